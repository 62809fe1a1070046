// Every list printout fits its texts to their columns: with long names,
// clubs, classes, reasons and protocol texts no text reaches into the next
// text of its line or past the right margin, and a cut text ends in "…".

#include "support/druckaufzeichnung.h"
#include "support/ergebnisrennen.h"
#include "support/testmain.h"

#include "model/laufzeit.h"
#include "reports/ranglistendruck.h"
#include "reports/startlistendruck.h"
#include "reports/teilnehmerdruck.h"

#include <QFontMetrics>
#include <QtTest>

#include <map>

using namespace ergebnisrennen;
using namespace Qt::StringLiterals;

namespace {

using Text = Druckaufzeichnung::Text;

// Windows-1252 bytes, as the records hold them.
const char* const LangerName = "Maximiliane-Josephine Freifrau von Hohenzollern-Sigmaringen-Oberstdorf";
// The club name, like the name above it, is far wider than its column, so every list must cut it.
const char* const LangerVerein = "Skiclub Oberstdorf-Kleinwalsertal und Umgebung e.V., Abteilung Alpin";
const char* const LangeKlasse = "Kinder und Sch\xfcler weiblich U12 mit Sonderwertung des Landkreises";

// Builds six starters with the long name, club and class, a short starter whose texts must stay
// whole, and a disqualified starter whose reason is long too. For i = 1 the starter gets number
// 111, year 2011, gender "w" and the times 62227 and 63013.
TStartListe langeListe() {
    TStartListe l;
    for (int i = 1; i <= 6; ++i) {
        TStarter s = starter(i * 111, LangerName, 2010 + i % 3, LangerVerein, i % 2 ? "w" : "m", LangeKlasse,
                             255, 61230 + i * 997, 62000 + i * 1013);
        l.push_back(s);
    }
    l.push_back(starter(7, "Kurz", 2011, "SC", "w", LangeKlasse, 0, 599990, 599990));
    TStarter disq = starter(8, LangerName, 2012, LangerVerein, "w", LangeKlasse, 1, 0, 0);
    disq.DisqalifikationErsterLauf = true;
    disq.GrundDerDisqualifikation = KurzText<>(
        "Torfehler an Tor 17, vom Torrichter gemeldet und von der Jury nach Videobeweis best\xe4tigt");
    l.push_back(disq);
    return l;
}

// Fills every protocol field with a long text first, so even fields without an entry of their own
// below hold one that is too wide.
TWettkampf langerWettkampf() {
    TWettkampf w = wettkampf();
    using WD = TWettkampfDaten;
    // Runs from Veranstalter up to, but not including, Anzahl, the count of the fields.
    for (int feld = WD::Veranstalter; feld < WD::Anzahl; ++feld)
        w.WettkampfDaten.Text[std::size_t(feld)] =
            KurzText<>("Ein sehr langer Eintrag in den Protokolldaten des Rennens am Fellhorn");
    w.WettkampfDaten[WD::WettkampfName] =
        KurzText<>("Offene Vereinsmeisterschaft im Riesentorlauf f\xfcr Kinder, Jugend und Erwachsene 2027");
    w.WettkampfDaten[WD::Wettbewerb] =
        KurzText<>("Riesentorlauf in zwei Durchg\xe4ngen auf der Familienabfahrt");
    w.WettkampfDaten[WD::Austragungsort] =
        KurzText<>("Oberstdorf-Kleinwalsertal, Skigebiet Fellhorn, Talstation der Kanzelwandbahn");
    w.WettkampfDaten[WD::Auswertung] = KurzText<>("Franz Xaver Zeitler und das Zeitnahmeteam des Skiclubs");
    w.Sonderwertungen.SW1Name =
        KurzText<>("Vereinswertung der Sch\xfcler und Jugend aus dem ganzen Landkreis");
    return w;
}

// Maps the data row to one printout. 0 and 1 are the ranking lists after run 1 and run 2, 2 is the
// protocol after run 2, 3 is the start list, and 4 and up are the participant lists with sorting
// druck - 4.
std::unique_ptr<Druckaufzeichnung> drucken(int druck) {
    auto a = std::make_unique<Druckaufzeichnung>();
    // Race and list are built before the drawing callback, which captures them by reference.
    const TWettkampf w = langerWettkampf();
    const TStartListe l = langeListe();
    seitenMalen(*a, [&](Druckflaeche& f) {
        switch (druck) {
        case 0:
        case 1:
        case 2:
            RanglistenMalen(f, druck == 2, druck == 0 ? 1 : 2, w, l, zeitpunkt());
            break;
        case 3:
            StartlisteMalen(
                f, StartlistenDruckDatenErstellen(w, l, TRangliste(l.begin(), l.end()), 1, zeitpunkt()));
            break;
        default:
            TeilnehmerlisteMalen(f, w, l, druck - 4, zeitpunkt());
            break;
        }
    });
    return a;
}

} // namespace

class TestDruckSpalten : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test, so the precision mode is the same for every printout whatever ran
    // earlier.
    void init() { GenauigkeitsmodusSetzen(Genauigkeit::Abschneiden); }

    void keinTextInDerNaechstenSpalte_data() {
        QTest::addColumn<int>("druck");
        QTest::newRow("Rangliste Lauf 1") << 0;
        QTest::newRow("Rangliste Lauf 2") << 1;
        QTest::newRow("Protokoll") << 2;
        QTest::newRow("Startliste") << 3;
        // Adding 4 keeps these rows apart from the ranking and start lists; the default branch of
        // drucken subtracts it again.
        QTest::newRow("Teilnehmer alphabetisch") << 4 + TeilnehmerSortierung::Alphabetisch;
        QTest::newRow("Teilnehmer nach Jahrgang") << 4 + TeilnehmerSortierung::Jahrgang;
        QTest::newRow("Teilnehmer nach Vereinen") << 4 + TeilnehmerSortierung::Verein;
    }
    void keinTextInDerNaechstenSpalte() {
        QFETCH(int, druck);
        const auto a = drucken(druck);
        // Same right margin as the printout: 4961 - 372.075 = 4588.925, rounded to 4589.
        const int rechterRand = druckRunden(4961 - 4961 * 0.075);

        // Texts on the same page with the same top edge form one printed line.
        std::map<std::pair<int, int>, std::vector<Text>> zeilen;
        for (const Text& t : a->texte())
            zeilen[{t.seite, t.oben}].push_back(t);
        int gekuerzt = 0;
        for (auto& [ort, zeile] : zeilen) {
            std::sort(zeile.begin(), zeile.end(), [](const Text& x, const Text& y) { return x.x < y.x; });
            for (std::size_t i = 0; i < zeile.size(); ++i) {
                const Text& t = zeile[i];
                // The width is measured with the font metrics of the recording device, the same
                // device the printout drew on.
                const int ende = t.x + QFontMetrics(t.schrift, a.get()).horizontalAdvance(t.text);
                // Right-aligned texts end on the margin, give or take the rounding.
                const int grenze = i + 1 < zeile.size() ? zeile[i + 1].x : rechterRand + 1;
                // Each text may end exactly where the next one in its line starts; the last one
                // may end one pixel past the margin.
                QVERIFY2(ende <= grenze,
                         qPrintable(u"Seite %1: \"%2\" reicht bis %3, die nächste Spalte beginnt "
                                    u"bei %4"_s.arg(ort.first)
                                        .arg(t.text)
                                        .arg(ende)
                                        .arg(grenze)));
                // A text ending in "…" was shortened to fit its column.
                if (t.text.endsWith(u'…'))
                    ++gekuerzt;
            }
        }
        // The long texts were cut, not left out.
        QVERIFY(gekuerzt > 0);
        // The long name still shows its beginning, so it was cut and not dropped.
        QVERIFY(!a->beginnend(u"Maximilian"_s).empty());
        QVERIFY(!a->beginnend(u"Skiclub Oberstdorf"_s).empty());
        // The full long name never appears uncut.
        QVERIFY(a->alle(QString::fromLatin1(LangerName)).empty());
        // Short texts stay whole.
        QVERIFY(a->finde(u"Kurz"_s));
    }
};

PISTORA_TEST_MAIN(TestDruckSpalten)
#include "tst_druckspalten.moc"
