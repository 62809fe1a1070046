// The ranking export of a race with federation additions: what stands in the
// companion beside the start list (d.n.s., d.n.f., codes, list points, the
// column "Punkte") changes no byte of the file.

#include "support/ergebnisrennen.h"
#include "support/guitest.h"
#include "support/testmain.h"
#include "support/verbandsrennen.h"

#include "model/laufzeit.h"
#include "model/rennendatei.h"
#include "model/startliste.h"
#include "reports/ranglistenexport.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

QByteArray lesen(const QString& pfad) {
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

QByteArray golden(const QString& name) {
    return lesen(qEnvironmentVariable("PISTORA_TESTDATA") + u"/export/"_s + name);
}

// Additions of every kind for the results race: codes and list points for
// all, the column "Punkte" on, d.n.f. in run 2 for the one without a run-2
// time and d.n.s. for a number that is not in the list.
TVerbandsdaten zusaetze() {
    TVerbandsdaten d;
    d.Rennen.Disziplin = u"GS"_s;
    d.Rennen.PunkteSpalte = true;
    for (const std::int32_t nummer : {1, 2, 3, 4, 5})
        d.Starter[nummer] =
            verbandsrennen::zusatz(QByteArray::number(30000 + nummer).constData(), "BSV-MU", 5000 + nummer);
    NichtImZielSetzen(d, 3, 2, true);
    NichtAngetretenSetzen(d, 6, 1, true);
    return d;
}

int exportieren(int lauf, const QString& rennen, const QString& ausgabe) {
    return RanglistenExportBefehl({u"--lauf"_s, QString::number(lauf), rennen, ausgabe});
}

} // namespace

class TestRanglistenExportVerband : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { GenauigkeitsmodusSetzen(Genauigkeit::Abschneiden); }

    void wieDieGoldeneDatei_data() {
        QTest::addColumn<int>("lauf");
        QTest::addColumn<int>("modus");
        QTest::addColumn<QString>("datei");
        QTest::newRow("Lauf 1") << 1 << int(RanglistenModusWert::Addition) << u"lauf1.txt"_s;
        QTest::newRow("Lauf 2 Summe") << 2 << int(RanglistenModusWert::Addition) << u"lauf2-summe.txt"_s;
        QTest::newRow("Lauf 2 bester") << 2 << int(RanglistenModusWert::Bester) << u"lauf2-bester.txt"_s;
    }
    // The race written with its companion exports the bytes of the golden
    // file of the same race without one.
    void wieDieGoldeneDatei() {
        QFETCH(int, lauf);
        QFETCH(int, modus);
        QFETCH(QString, datei);
        ergebnisrennen::FesteUhr uhr;
        TemporaeresArbeitsverzeichnis verzeichnis;
        const QByteArray soll = golden(datei);
        QVERIFY(!soll.isEmpty());
        QCOMPARE(RennenSchreiben(u"rennen.stlst"_s, ergebnisrennen::wettkampf(std::uint8_t(modus)),
                                 ergebnisrennen::liste(), zusaetze()),
                 0);
        QVERIFY(QFile::exists(BegleitdateiName(u"rennen.stlst"_s)));
        QCOMPARE(exportieren(lauf, u"rennen.stlst"_s, u"aus.txt"_s), 0);
        QCOMPARE(lesen(u"aus.txt"_s), soll);
    }

    // The federation race with every status: with its companion and without
    // it the same bytes, in neither a word of n.a.S. or n.i.Z.
    void verbandsrennenMitUndOhneBegleitdatei_data() {
        QTest::addColumn<int>("lauf");
        QTest::newRow("Lauf 1") << 1;
        QTest::newRow("Lauf 2") << 2;
    }
    void verbandsrennenMitUndOhneBegleitdatei() {
        QFETCH(int, lauf);
        ergebnisrennen::FesteUhr uhr;
        TemporaeresArbeitsverzeichnis verzeichnis;
        TVerbandsdaten daten = verbandsrennen::verbandsdaten();
        daten.Rennen.PunkteSpalte = true;
        QCOMPARE(
            RennenSchreiben(u"mit.stlst"_s, verbandsrennen::wettkampf(), verbandsrennen::startliste(), daten),
            0);
        QVERIFY(QFile::exists(BegleitdateiName(u"mit.stlst"_s)));
        QCOMPARE(
            StartListeSchreiben(u"ohne.stlst"_s, verbandsrennen::wettkampf(), verbandsrennen::startliste()),
            0);
        QCOMPARE(exportieren(lauf, u"mit.stlst"_s, u"mit.txt"_s), 0);
        QCOMPARE(exportieren(lauf, u"ohne.stlst"_s, u"ohne.txt"_s), 0);
        const QByteArray mit = lesen(u"mit.txt"_s);
        QVERIFY(!mit.isEmpty());
        QCOMPARE(mit, lesen(u"ohne.txt"_s));
        QCOMPARE(mit, RanglistenExportAbbild(lauf, verbandsrennen::wettkampf(), verbandsrennen::startliste(),
                                             ergebnisrennen::zeitpunkt()));
        QVERIFY(!mit.contains("n.a.S.") && !mit.contains("n.i.Z.") && !mit.contains("Punkte"));
    }
};

PISTORA_TEST_MAIN(TestRanglistenExportVerband)
#include "tst_ranglistenexport.moc"
