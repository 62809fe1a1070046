// The race model under the load of a large race: rankings, start list files,
// the backup copy and the run time texts.

#include "benchdaten.h"
#include "benchutil.h"
#include "model/laufzeit.h"
#include "model/rangliste.h"
#include "model/startliste.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include <string>

// Times the race model's heavy calls with messen: ranking one class or every class of a
// 10,000-starter list, writing and reading that list as a start list file, writing the backup copy
// of a smaller race, and forming run time texts. All work runs in a temporary folder that is made
// the working directory. The German locale is set before any of it, and the one ranking r is
// reused by every ranking call.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // In the working directory, so that the flush to disk meets a real disk
    // (the system's temporary folder may live in memory).
    QTemporaryDir ordner(QDir::current().filePath(QStringLiteral("bench-XXXXXX")));
    QDir::setCurrent(ordner.path());

    // 10,000 starters spread by i % 50 put exactly 200 into each class, so "Klasse 7" holds the
    // 200 the labels name.
    const TWettkampf w = BeispielWettkampf(50);
    const TStartListe liste = BeispielStartliste(10000, 50);
    std::printf("Start list: %zu starters in %zu classes\n", liste.size(), w.KlassenListe.size());

    TRangliste r;
    messen("RanglisteErstellen, one class of 200, run 1", 200,
           [&] { RanglisteErstellen(1, "Klasse 7", 0, 0, liste, r); });
    messen("RanglisteErstellen, one class of 200, run 2 sum", 200,
           [&] { RanglisteErstellen(2, "Klasse 7", 0, 0, liste, r); });
    // Only the third argument differs between the "sum" and "best" measurements of run 2.
    messen("RanglisteErstellen, one class of 200, run 2 best", 200,
           [&] { RanglisteErstellen(2, "Klasse 7", 1, 0, liste, r); });
    messen("RanglisteErstellen, all 50 classes, run 2 sum", 20, [&] {
        for (const TWettkampfklasse& k : w.KlassenListe)
            RanglisteErstellen(2, k.Klasse.view(), 0, 0, liste, r);
    });

    const QString datei = ordner.filePath(QStringLiteral("gross.stlst"));
    messen("StartListeSchreiben, 10,000 starters (10.6 MB, synced)", 10,
           [&] { StartListeSchreiben(datei, w, liste); });
    // The containers are fresh in each repetition, so every read starts from empty ones.
    messen("StartListeLesen, 10,000 starters", 10, [&] {
        TWettkampf gelesen;
        TStartListe l;
        StartListeLesen(datei, gelesen, l);
    });

    const TWettkampf klein = BeispielWettkampf(5);
    const TStartListe tausend = BeispielStartliste(1000, 5);
    messen("SicherungskopieSchreiben, 1,000 starters (synced)", 50,
           [&] { SicherungskopieSchreiben(klein, tausend); });
    messen("per stored time: rank a class of 200 + backup of 1,000", 50, [&] {
        // With 1,000 starters spread by i % 5, "Klasse 3" again holds 200.
        RanglisteErstellen(1, "Klasse 3", 0, 0, tausend, r);
        SicherungskopieSchreiben(klein, tausend);
    });

    GenauigkeitsmodusSetzen(Genauigkeit::Runden);
    std::int32_t t = 0;
    messen("LaufzeitText, 100,000 calls (divide by 100,000)", 10, [&] {
        for (int i = 0; i < 100000; ++i)
            t += LaufzeitText(50000 + i).size();
    });
    // The summed text lengths decide the exit status, so the results of the loop are used.
    return t == 42 ? 1 : 0;
}
