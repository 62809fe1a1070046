/*
 * Shared fixture for the control-window tests. Rennumgebung can put a start list on disk as the
 * backup copy and queue the startup answer that loads it. It then builds a Programm and registers
 * an AnzeigeProtokoll as an extra display, so every board refresh is kept as an AnzeigeAufruf.
 * Helpers reach the form's widgets by object name, type numbers and times, pick run and view,
 * press the update button and trigger menu entries by path. The starter factory builds the records
 * the lists are made of, and ModalAufpasser closes modal dialogs while it lives.
 */
#pragma once

// A started program in a temporary working directory with scripted dialogs
// and a recording display behind the display board and the LED board.

#include "support/guitest.h"
#include "support/scriptedinteraction.h"
#include "support/startnummern.h"

#include "control/programm.h"
#include "displays/anzeige.h"
#include "model/laufzeit.h"
#include "model/startliste.h"
#include "preparation/startlistenform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

// One refresh of an audience display.
struct AnzeigeAufruf {
    // True for a refresh through informationenAnzeigen; art, lauf and startNummer then keep -1, 0
    // and 0, while an anzeigen call leaves zeilen empty.
    bool info = false;
    int art = -1;
    int lauf = 0;
    std::int32_t startNummer = 0;
    InfoZeilen zeilen;
};

// Draws nothing and only records. aufrufe grows in call order, so back() is always the latest
// refresh and size() counts the update presses that reached the boards.
class AnzeigeProtokoll : public Anzeige {
public:
    void anzeigen(int art, const TWettkampf&, int lauf, const TStartListe&,
                  std::int32_t startNummer) override {
        aufrufe.push_back({false, art, lauf, startNummer, {}});
    }
    void informationenAnzeigen(const InfoZeilen& zeilen) override {
        aufrufe.push_back({true, -1, 0, 0, zeilen});
    }
    // Only replaces the prepared lines and adds nothing to aufrufe, so typing info lines leaves
    // aufrufe empty until the update button is pressed.
    void informationenVorbereiten(const InfoZeilen& zeilen) override { vorbereiteteZeilen = zeilen; }
    // Counts the notifications and ignores the Wettkampf passed with them.
    void startListeGeaendert(const TWettkampf&) override { ++listeGeaendert; }

    std::vector<AnzeigeAufruf> aufrufe;
    InfoZeilen vorbereiteteZeilen;
    int listeGeaendert = 0;
};

// With the defaults the run-1 time and start index are 0, and nothing is set for run 2. Every
// record shares club SC Oberau, category m, class U12 and year 2014, so tests change Verein when
// they need to tell records apart.
inline TStarter starter(std::int32_t nummer, const char* name, std::int32_t zeit1 = 0,
                        std::int32_t index1 = 0) {
    TStarter s;
    s.StartNummer = nummer;
    s.Name = KurzText<>(name);
    s.Verein = KurzText<>("SC Oberau");
    s.Kategorie = KurzText<1>("m");
    s.Wettkampfklasse = KurzText<>("U12");
    s.Jahrgang = 2014;
    s.ZeitErsterLauf = zeit1;
    s.StartIndexErsterLauf = index1;
    return s;
}

// While it lives, every modal dialog that opens gets `aktion` and is then
// closed if it is still open, so no test can wait for a person.
class ModalAufpasser {
public:
    explicit ModalAufpasser(std::function<void(QWidget*)> aktion = {}) : m_aktion(std::move(aktion)) {
        // Polls every 5 ms because exec of a modal dialog blocks the caller; the timer still fires
        // inside the dialog's own event loop.
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            if (m_aktion)
                m_aktion(dialog);
            // The action may already have accepted or closed the dialog, so close is only called
            // if it is still shown.
            if (dialog->isVisible())
                dialog->close();
            // Counts every tick that found a modal widget; a dialog that stays open after close is
            // counted again on the next tick.
            ++geoeffnet;
        });
        m_timer.start();
    }
    int geoeffnet = 0;

private:
    std::function<void(QWidget*)> m_aktion;
    // Declared after m_aktion, so it is destroyed first and the lambda can no longer run once the
    // action is gone.
    QTimer m_timer;
};

class Rennumgebung {
public:
    // Starts the program; a given list is left as backup copy in the working
    // directory and loaded by answering "Yes".
    explicit Rennumgebung(const TStartListe& sicherung = {}, const TWettkampf& wettkampf = {}) {
        // The precision mode is global, so it is set before the program exists and no earlier test
        // can leave another mode behind.
        GenauigkeitsmodusSetzen(Genauigkeit::Abschneiden);
        const bool laden = !sicherung.empty();
        if (laden)
            StartListeSchreiben(SicherungskopieDateiName, wettkampf, sicherung);
        // Queued before Programm is built because the backup-copy question is asked while it is
        // constructed; without a list a No is queued.
        dialoge.antworteFrage(laden);
        programm = std::make_unique<Programm>();
        // Registered before starten, so calls made from then on are recorded as well.
        programm->controlForm().anzeigeHinzufuegen(anzeige);
        programm->starten();
        // Keeps the startup dialogs for tests that check them, then empties the log so each test
        // sees only its own dialogs.
        startFragen = dialoge.protokoll();
        dialoge.zuruecksetzen();
        // The copy that was loaded is removed, so sicherungskopie() only finds a file the program
        // wrote afterwards.
        if (laden)
            QFile::remove(SicherungskopieDateiName);
    }

    TControlForm& form() { return programm->controlForm(); }
    TStartListe& liste() { return form().dokument().startListe; }
    TWettkampf& wettkampf() { return form().dokument().wettkampf; }
    template <typename T> T* feld(const char* name) { return kind<T>(&form(), name); }
    QString text(const char* name) { return feld<QLineEdit>(name)->text(); }

    void nummerEintippen(const QString& text) { eintippen(feld<QLineEdit>("StartNummerEdit"), text); }
    void zeitEintippen(int lauf, const QString& minuten, const QString& sekunden) {
        eintippen(feld<QLineEdit>(lauf == 1 ? "Lauf1MinutenEdit" : "Lauf2MinutenEdit"), minuten);
        eintippen(feld<QLineEdit>(lauf == 1 ? "Lauf1SekundenEdit" : "Lauf2SekundenEdit"), sekunden);
    }
    void laufWaehlen(int lauf) {
        feld<QAbstractButton>(lauf == 1 ? "DurchgangRadioGroup1" : "DurchgangRadioGroup2")->click();
    }
    void ansichtWaehlen(int index) { feld<QComboBox>("AnsichtComboBox")->setCurrentIndex(index); }
    // Button3 is the "Anzeigetafel Aktualisieren" button, the one that stores the typed time and
    // refreshes the boards.
    void aktualisieren() { QTest::mouseClick(feld<QPushButton>("Button3"), Qt::LeftButton); }
    // Returns false without triggering when the path finds no action or the action is disabled, so
    // tests wrap it in QVERIFY.
    bool menu(const QString& pfad) {
        QAction* aktion = menuAktion(&form(), pfad);
        if (!aktion || !aktion->isEnabled())
            return false;
        aktion->trigger();
        return true;
    }

    // The backup copy on disk, read back; empty when there is none.
    std::optional<TStartListe> sicherungskopie() {
        TWettkampf w;
        TStartListe l;
        // The backup copy may still be being written, so the read waits for that first.
        sicherungAbwarten();
        // An unreadable file also gives nullopt, so a missing file and a broken one look the same
        // to the caller.
        if (!QFile::exists(SicherungskopieDateiName) || StartListeLesen(SicherungskopieDateiName, w, l) != 0)
            return std::nullopt;
        return l;
    }

    TemporaeresArbeitsverzeichnis verzeichnis;
    ScriptedInteraction dialoge;
    QList<ScriptedInteraction::Eintrag> startFragen;
    AnzeigeProtokoll anzeige;
    // Declared last, so the program is destroyed before the display, the dialog script and the
    // working directory it uses.
    std::unique_ptr<Programm> programm;
};
