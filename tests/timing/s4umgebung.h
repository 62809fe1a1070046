/*
 * Sets up the S4 timing form for tests. S4Umgebung installs a clock the test moves, fills the
 * document with generated starters and registers a recording display as a board follower before it
 * opens the form. Its helpers feed built device lines into the form, press its controls and read
 * its child widgets by object name. Members are constructed in declaration order, so the document,
 * the display and the import dialog exist before the form that is given them, and the form is
 * destroyed first.
 */
#pragma once

// The S4 window on its own race document, in a temporary working directory,
// with scripted dialogs, a clock the test sets and a recording display.

#include "support/guitest.h"
#include "support/scriptedinteraction.h"

#include "displays/anzeige.h"
#include "model/racedocument.h"
#include "model/startliste.h"
#include "platform/clock.h"
#include "timing/alges4onlineform.h"
#include "timing/decoder/s4zeile.h"
#include "timing/importstartfolgedialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <vector>

class TestUhr : public Clock {
public:
    // Code asking Clock for the time sees only this value, which moves only through weiter() or a
    // direct assignment.
    QDateTime now() const override { return jetzt; }
    void weiter(int ms) { jetzt = jetzt.addMSecs(ms); }
    QDateTime jetzt{QDate(2026, 1, 10), QTime(10, 0)};
};

// Records kind, run and bib of each anzeigen call so tests can compare whole call sequences;
// information lines are ignored.
class AnzeigeProtokoll : public Anzeige {
public:
    void anzeigen(int art, const TWettkampf&, int lauf, const TStartListe&,
                  std::int32_t startNummer) override {
        aufrufe.push_back({art, lauf, startNummer});
    }
    void informationenAnzeigen(const InfoZeilen&) override {}
    struct Aufruf {
        int art;
        int lauf;
        std::int32_t startNummer;
        bool operator==(const Aufruf&) const = default;
    };
    std::vector<Aufruf> aufrufe;
};

inline TStarter s4Starter(std::int32_t nummer) {
    TStarter s;
    s.StartNummer = nummer;
    // The name is built from the bib, for example "Starter 7" for 7.
    s.Name = KurzText<>(std::string("Starter ") + std::to_string(nummer));
    s.Verein = KurzText<>("SC Oberau");
    s.Kategorie = KurzText<1>("m");
    s.Wettkampfklasse = KurzText<>("U12");
    s.Jahrgang = 2014;
    return s;
}

// An S4 line of that impulse at a time of day "HH:MM:SS.zzz", without its CR.
inline QByteArray s4Zeile(S4Impuls impuls, const char* uhrzeit) {
    return S4ZeileBauen(impuls,
                        QTime::fromString(QString::fromLatin1(uhrzeit), QStringLiteral("HH:mm:ss.zzz")))
        .chopped(1);
}

struct S4Umgebung {
    explicit S4Umgebung(int starter = 30) {
        Clock::install(&uhr);
        for (int n = 1; n <= starter; ++n)
            dokument.startListe.push_back(s4Starter(n));
        for (Anzeige* anzeige : anzeigen)
            dokument.folgerHinzufuegen(Folgerrolle::Tafel, AnzeigeFolger(*anzeige, Folgerrolle::Tafel));
        form.AlgeS4OnlineFenster(1);
    }
    // Uninstalling keeps the installed pointer from outliving uhr.
    ~S4Umgebung() { Clock::install(nullptr); }

    // true passes the line as complete; the tests pass false for a line the framing dropped.
    void start(const char* uhrzeit) { form.ZeileEmpfangen(s4Zeile(S4Impuls::Start, uhrzeit), true); }
    void ziel(const char* uhrzeit) { form.ZeileEmpfangen(s4Zeile(S4Impuls::Ziel, uhrzeit), true); }
    template <typename T> T* w(const char* name) { return kind<T>(&form, name); }
    QString amStart() { return w<QLabel>("AmStartPanel")->text(); }
    QString imZiel() { return w<QLabel>("ImZielPanel")->text(); }
    QString laufZeit() { return w<QLineEdit>("LaufZeitEdit")->text(); }
    QStringList liste(const char* name) {
        QStringList zeilen;
        auto* box = w<QListWidget>(name);
        for (int i = 0; i < box->count(); ++i)
            zeilen << box->item(i)->text();
        return zeilen;
    }
    QStringList auswahl(const char* name) {
        QStringList eintraege;
        auto* box = w<QComboBox>(name);
        for (int i = 0; i < box->count(); ++i)
            eintraege << box->itemText(i);
        return eintraege;
    }
    // Chooses a number in one of the two boxes as the operator does.
    void waehlen(const char* box, const QString& nummer) {
        auto* b = w<QComboBox>(box);
        const int index = b->findText(nummer);
        // On failure QVERIFY2 returns from this helper only, and the calling test goes on.
        QVERIFY2(index >= 0, qPrintable(nummer));
        b->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to act
        // like an operator's choice.
        Q_EMIT b->activated(index);
    }
    void klicken(const char* name) { QTest::mouseClick(w<QAbstractButton>(name), Qt::LeftButton); }
    // Dereferences the lookup directly, so the bib must be in the start list.
    TStarter& starter(std::int32_t nummer) { return *StarterMitNummer(nummer, dokument.startListe); }

    TemporaeresArbeitsverzeichnis verzeichnis;
    ScriptedInteraction dialoge;
    TestUhr uhr;
    RaceDocument dokument;
    AnzeigeProtokoll anzeige;
    std::vector<Anzeige*> anzeigen{&anzeige};
    TImportStartFolgeDialog importDialog;
    TAlgeS4OnlineForm form{dokument, importDialog};
};
