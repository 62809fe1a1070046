// The results printouts of a large race into PDF files: the ranking lists of
// 1,000 starters in 20 classes, the protocol, and 200 certificates in one
// job. Aim: no printout keeps the operator waiting more than a second.

#include "benchutil.h"
#include "model/laufzeit.h"
#include "reports/druckausgabe.h"
#include "reports/ranglistendruck.h"
#include "reports/urkunden.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include <string>

namespace {

// A race of `anzahl` finished starters in `klassen` classes, both runs timed.
TStartListe grossesRennen(int anzahl, int klassen) {
    TStartListe liste;
    for (int i = 1; i <= anzahl; ++i) {
        TStarter s;
        s.StartNummer = i;
        s.Name = KurzText<>("Starterin Nummer " + std::to_string(i));
        s.Verein = KurzText<>("Skiclub " + std::to_string(i % 37));
        s.Kategorie = KurzText<1>(i % 2 ? "w" : "m");
        s.Wettkampfklasse = KurzText<>("Klasse " + std::to_string(i % klassen));
        s.Jahrgang = 1950 + i % 60;
        s.Sonderwertung = std::uint8_t(i % 16);
        s.ZeitErsterLauf = 55000 + (i * 7919) % 30000;
        s.ZeitZweiterLauf = 56000 + (i * 104729) % 30000;
        s.DisqalifikationZweiterLauf = i % 41 == 0;
        liste.push_back(s);
    }
    return liste;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QTemporaryDir ordner(QDir::current().filePath(QStringLiteral("bench-XXXXXX")));
    QDir::setCurrent(ordner.path());

    TWettkampf w;
    w.WettkampfDaten[TWettkampfDaten::WettkampfName] = KurzText<>("Bezirksmeisterschaft");
    w.Sonderwertungen.SWDamen = true;
    w.Sonderwertungen.SWHerren = true;
    const TStartListe liste = grossesRennen(1000, 20);
    const QDateTime jetzt = QDateTime::currentDateTime();
    std::printf("Start list: %zu starters in 20 classes\n", liste.size());

    messen("Ranking lists run 2 (overall, women, men) into a PDF", 5, [&] {
        druckeAlsPdf(RanglistenDruckauftrag(false, 2, w, liste, jetzt), QStringLiteral("ranglisten.pdf"));
    });
    messen("Protocol run 2 into a PDF", 5, [&] {
        druckeAlsPdf(RanglistenDruckauftrag(true, 2, w, liste, jetzt), QStringLiteral("protokoll.pdf"));
    });

    // 200 certificates: the three best of 20 classes are 60; the layout is
    // repeated to a job of 200 pages.
    UrkundenAuswahl auswahl;
    std::vector<TEintragListe> drei =
        UrkundenErstellen(UrkundenLayoutVorbelegen(), w, 2, liste, auswahl, jetzt);
    std::vector<TEintragListe> urkunden;
    while (!drei.empty() && urkunden.size() < 200)
        urkunden.push_back(drei[urkunden.size() % drei.size()]);
    std::printf("Certificates: %zu\n", urkunden.size());
    messen("200 certificates in one job into a PDF", 5, [&] {
        druckeAlsPdf(UrkundenDruckauftrag(QStringLiteral("Urkunden"), urkunden, QImage()),
                     QStringLiteral("urkunden.pdf"));
    });
    return 0;
}
