// The federation additions follow their competitors when the start list is
// numbered anew.

#include "federation/startnummern.h"
#include "model/startfolge.h"
#include "model/startliste.h"
#include "support/testmain.h"
#include "support/verbandsrennen.h"

using namespace Qt::StringLiterals;

class TestStartnummern : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void umnummerieren() {
        TStartListe liste = verbandsrennen::startliste();
        for (TStarter& s : liste)
            s.StartIndexErsterLauf = s.StartIndexZweiterLauf = 0;
        TVerbandsdaten d = verbandsrennen::verbandsdaten();
        d.Starter[99].DsvCode = u"99999"_s;  // nobody's: stays
        d.Starter[101].DsvCode = u"12000"_s; // nobody's, but taken by a competitor below
        // Pairs each starter's address with its number before sorting, so the lookup below relies
        // on sorting and renumbering leaving every starter at the same address.
        const TStartnummernVorher vorher = StartnummernMerken(liste);
        QCOMPARE(AlphabetischSortieren(liste), 0);
        // Numbering starts at 101, the number that already holds an entry belonging to no
        // competitor.
        StartNummernVergeben(liste, 101, 10);

        for (const TStarter& s : liste) {
            const std::int32_t alt = std::find_if(vorher.begin(), vorher.end(), [&s](const auto& p) {
                                         return p.first == &s;
                                     })->second;
            // Every starter must get a new number, or the renumbering below would prove nothing.
            QVERIFY(alt != s.StartNummer);
        }
        // Each competitor's entry should now sit under the new number, equal to the untouched data
        // stored under the old one.
        StartnummernNachziehen(d, vorher);
        for (const auto& [starter, alt] : vorher)
            QVERIFY2(d.StarterDaten(starter->StartNummer) ==
                         verbandsrennen::verbandsdaten().StarterDaten(alt),
                     qPrintable(u"%1 -> %2"_s.arg(alt).arg(starter->StartNummer)));
        QCOMPARE(d.StarterDaten(99).DsvCode, u"99999"_s);
        QVERIFY(StarterMitNummer(101, liste));
        // A competitor now owns 101, so their entry replaces the orphaned one there rather than
        // leaving it empty.
        QVERIFY(d.StarterDaten(101).DsvCode != u"12000"_s);
        QVERIFY(!d.StarterDaten(101).DsvCode.isEmpty());
        // No competitor has a number below 101 any more: the old keys are gone.
        QVERIFY(d.Starter.begin()->first == 99);
        // Keys are ordered, so 101 directly follows 99.
        QCOMPARE(std::next(d.Starter.begin())->first, 101);
    }
};

PISTORA_TEST_MAIN(TestStartnummern)
#include "tst_startnummern.moc"
