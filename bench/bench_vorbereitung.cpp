// Start list preparation: the name search that runs on every keystroke in the
// starter entry dialog, the merge of a start list into the master data, and
// the grid window's refresh that runs after every stored time.

#include "benchutil.h"

#include "model/stammdatendatei.h"
#include "platform/codepage.h"
#include "preparation/stammdaten.h"
#include "preparation/starterform.h"
#include "preparation/startlistenform.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

#include <array>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// 24 surnames, several with umlauts, so that searches such as "mü" must handle non-ASCII letters.
const std::array<const char16_t*, 24> nachnamen = {
    u"Müller",   u"Schmidt",  u"Schneider", u"Fischer",    u"Weber", u"Meyer",   u"Wagner",  u"Becker",
    u"Schulz",   u"Hoffmann", u"Schäfer",   u"Koch",       u"Bauer", u"Richter", u"Klein",   u"Wolf",
    u"Schröder", u"Neumann",  u"Schwarz",   u"Zimmermann", u"Braun", u"Krüger",  u"Hofmann", u"Mühlbauer"};
const std::array<const char16_t*, 12> vornamen = {u"Anna", u"Lea",  u"Marie", u"Sophie", u"Lena",  u"Emma",
                                                  u"Paul", u"Leon", u"Felix", u"Jonas",  u"Lukas", u"Max"};

// Person i gets surname i % 24, first name (i / 24) % 12 and its own number. For i = 25 that is
// "Schmidt Lea 25", so no two names are equal. Years run 1950..2019, and there are 150 clubs.
TStammdatenListe stammdaten(int anzahl) {
    TStammdatenListe liste;
    liste.reserve(static_cast<std::size_t>(anzahl));
    for (int i = 0; i < anzahl; ++i) {
        TPerson p;
        const QString name =
            QString::fromUtf16(nachnamen[static_cast<std::size_t>(i) % nachnamen.size()]) + u' ' +
            QString::fromUtf16(vornamen[static_cast<std::size_t>(i / 24) % vornamen.size()]) + u' ' +
            QString::number(i);
        p.Name = decltype(p.Name)(toAnsi(name));
        p.Jahrgang = 1950 + i % 70;
        p.Verein = decltype(p.Verein)(toAnsi(u"Skiclub %1"_s.arg(i % 150)));
        p.Kategorie = decltype(p.Kategorie)(i % 2 ? "m" : "w");
        liste.push_back(std::move(p));
    }
    return liste;
}

// Numbers 1..anzahl. Names follow "surname Starter i", not the master data's pattern. Every third
// starter (i % 3 == 0) has no run 2 time or index, and every 17th is disqualified in run 2.
TStartListe startliste(int anzahl) {
    TStartListe liste;
    for (int i = 1; i <= anzahl; ++i) {
        TStarter s;
        s.StartNummer = i;
        s.Name =
            KurzText<>(toAnsi(QString::fromUtf16(nachnamen[static_cast<std::size_t>(i) % nachnamen.size()]) +
                              u" Starter "_s + QString::number(i)));
        s.Jahrgang = 1960 + i % 60;
        s.Verein = decltype(s.Verein)(toAnsi(u"Skiclub %1"_s.arg(i % 40)));
        s.Kategorie = decltype(s.Kategorie)(i % 2 ? "m" : "w");
        s.Wettkampfklasse = decltype(s.Wettkampfklasse)(toAnsi(u"Klasse %1"_s.arg(i % 20)));
        s.Sonderwertung = static_cast<std::uint8_t>(i % 16);
        s.ZeitErsterLauf = 45000 + i * 37;
        s.ZeitZweiterLauf = i % 3 ? 46000 + i * 41 : 0;
        s.StartIndexErsterLauf = i;
        s.StartIndexZweiterLauf = i % 3 ? i : 0;
        s.DisqalifikationZweiterLauf = i % 17 == 0;
        liste.push_back(std::move(s));
    }
    return liste;
}

TSonderwertung sonderwertungen() {
    TSonderwertung sw;
    sw.SW1Name = decltype(sw.SW1Name)("Vereinswertung");
    sw.SW2Name = decltype(sw.SW2Name)("Ortswertung");
    sw.SW3Name = decltype(sw.SW3Name)("Kreiswertung");
    sw.SW4Name = decltype(sw.SW4Name)("Regionalwertung");
    return sw;
}

} // namespace

int main(int argc, char** argv) {
    // Set before QApplication exists, because the platform is chosen when it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const TStammdatenListe personen = stammdaten(20000);
    std::printf("NamenSuchen, %zu persons in the master data\n", personen.size());
    // The hit list keeps its storage from one search to the next, as the master data holder's does.
    TStammdatenListe treffer;
    // Four search words: a lowercase umlaut, a short prefix, a longer prefix and one likely to
    // match nothing.
    for (const QString& wort : {u"mü"_s, u"Sc"_s, u"Schnei"_s, u"xy"_s}) {
        const std::string suchwort = toAnsi(wort);
        // One untimed search fills treffer, so the title can show the hit count.
        NamenSuchen(personen, suchwort, treffer);
        const QByteArray titel =
            (u"  NamenSuchen \""_s + wort + u"\" ("_s + QString::number(treffer.size()) + u" hits)"_s)
                .toUtf8();
        messen(titel.constData(), 200, [&] { NamenSuchen(personen, suchwort, treffer); });
    }

    // "zu Stammdaten hinzufügen": a start list into large master data, once all
    // new and once all known already.
    {
        const TStartListe neue = startliste(2000);
        TStammdatenListe bekannt = personen;
        // bekannt receives the 2,000 starters once, so the later "all known" runs merge starters
        // that are already present.
        StammdatenZusammenfuehren(bekannt, neue);
        std::printf("StammdatenZusammenfuehren, %zu starters into %zu persons\n", neue.size(),
                    personen.size());
        // Each run merges into a fresh copy; the copy alone, for comparison.
        messen("  copy of the master data alone", 20, [&] { TStammdatenListe liste = personen; });
        messen("  all new", 20, [&] {
            // The merge changes its list, so each run starts from a fresh copy.
            TStammdatenListe liste = personen;
            StammdatenZusammenfuehren(liste, neue);
        });
        messen("  all known", 20, [&] {
            TStammdatenListe liste = bekannt;
            StammdatenZusammenfuehren(liste, neue);
        });
    }

    // The whole keystroke in the dialog: search, suggestion lines, list box.
    {
        QTemporaryDir verzeichnis;
        const QString vorher = QDir::currentPath();
        // The master data is saved into a temporary working directory; the previous directory is
        // restored afterwards.
        QDir::setCurrent(verzeichnis.path());
        StammdatenSpeichern(personen);
        TStammdatenForm stammdatenForm;
        TStarterForm form(stammdatenForm);
        TStartListe liste;
        form.NeuerStarterVorbereiten({}, sonderwertungen(), liste);
        form.show();
        auto* name = form.findChild<QLineEdit*>(u"StarterNameEdit"_s);
        for (const QString& wort : {u"mü"_s, u"Sc"_s}) {
            const QByteArray titel = (u"  keystroke in the starter dialog, \""_s + wort + u"\""_s).toUtf8();
            messen(titel.constData(), 100, [&] {
                name->setText(wort);
                // setText does not emit textEdited, which Qt sends only for user edits, so the
                // signal is emitted by hand to run the dialog's reaction.
                Q_EMIT name->textEdited(wort);
            });
        }
        QDir::setCurrent(vorher);
    }

    const TStartListe starter = startliste(2000);
    const TSonderwertung sw = sonderwertungen();
    std::printf("Start list grid window, %zu starters\n", starter.size());
    TStartListenForm grid;
    grid.resize(1280, 800);
    grid.StartListeAnzeigen(true, sw, starter);
    // The first full display and its paint happen before any timing.
    QApplication::processEvents();

    // A time arrives: one record changes, the list is shown again and the
    // window repaints what changed.
    TStartListe laufend = starter;
    // Incremented before use, so the first change falls on the second record; the iterator wraps
    // back to the start at the end.
    auto naechster = laufend.begin();
    messen("  refresh after a stored time, with repaint", 200, [&] {
        if (++naechster == laufend.end())
            naechster = laufend.begin();
        // Changes one record by 10 per run, so each refresh has exactly one altered row.
        naechster->ZeitZweiterLauf += 10;
        grid.StartListeAnzeigen(false, sw, laufend);
        QApplication::processEvents();
    });
    messen("  refresh without a change, with repaint", 200, [&] {
        grid.StartListeAnzeigen(false, sw, laufend);
        QApplication::processEvents();
    });
    // A list loaded or reordered: every row is new and all visible cells are drawn again.
    const TStartListe andere = startliste(1999);
    bool umschalten = false;
    messen("  full refresh, every row new, with repaint", 100, [&] {
        umschalten = !umschalten;
        grid.StartListeAnzeigen(true, sw, umschalten ? andere : starter);
        QApplication::processEvents();
    });
    messen("  full refresh, every row new, without the repaint", 100, [&] {
        umschalten = !umschalten;
        grid.StartListeAnzeigen(true, sw, umschalten ? andere : starter);
    });
    QApplication::processEvents();
    // repaint paints at once instead of queueing, so the call's duration is the paint itself.
    messen("  repaint of the whole window alone", 100, [&] { grid.repaint(); });
    return 0;
}
