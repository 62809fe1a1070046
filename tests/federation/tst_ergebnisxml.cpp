// The result files for the associations: golden files of a small race with
// every status, each file written validated against the XML Schemas in
// tests/data/federation with xmllint, the ZIP's listing, the checks before
// writing and `pistora export --format`.

#include "federation/ergebnisxml.h"
#include "federation/zipdatei.h"
#include "model/rennendatei.h"
#include "support/testmain.h"
#include "support/verbandsrennen.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Builds the path under the folder named by the PISTORA_TESTDATA environment variable; if that
// variable is unset, the path starts at "/federation/", so every golden and schema lookup then
// misses.
QString testdaten(const QString& name) {
    return qEnvironmentVariable("PISTORA_TESTDATA") + u"/federation/"_s + name;
}

// Returns an empty array when the file cannot be opened, so a missing golden file shows up as a
// content difference in golden rather than as an error of its own.
QByteArray lesen(const QString& pfad) {
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

// True only when the file opened and every byte of the content was written.
bool schreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile datei(pfad);
    return datei.open(QIODevice::WriteOnly) && datei.write(inhalt) == inhalt.size();
}

// Compares with a golden file; a difference leaves the file written beside
// the temporary folder's others, so that it can be looked at.
void golden(const QByteArray& ist, const QString& name) {
    // In a helper like this one, QFAIL and QVERIFY return only from the helper; the failure is
    // still recorded for the test, but the calling test function goes on running.
    const QByteArray soll = lesen(testdaten(name));
    if (ist != soll) {
        // The copy goes into the system temporary folder with a "pistora-ist-" prefix, so that it
        // can be compared by hand with the golden file or copied over it.
        const QString abgelegt = QDir::temp().filePath(u"pistora-ist-"_s + name);
        schreiben(abgelegt, ist);
        QFAIL(qPrintable(u"%1 differs from its golden file; written to %2"_s.arg(name, abgelegt)));
    }
}

// xmllint against a schema; the report names what does not fit.
void gueltig(const QString& xml, const QString& schema) {
    QProcess xmllint;
    // With --noout, xmllint prints no document, only what breaks the schema, on standard error;
    // that text becomes the failure message below.
    xmllint.start(u"xmllint"_s, {u"--noout"_s, u"--schema"_s, testdaten(schema), xml});
    // Allows ten seconds to start and thirty to finish; a timeout fails the check instead of
    // hanging the test.
    QVERIFY2(xmllint.waitForStarted(10000), "xmllint is missing (Debian package libxml2-utils)");
    QVERIFY(xmllint.waitForFinished(30000));
    QVERIFY2(xmllint.exitCode() == 0, xmllint.readAllStandardError().constData());
}

void gueltigeDaten(const QByteArray& inhalt, const QString& schema) {
    // The temporary folder and the file in it are removed when this function returns, so the
    // validation has to run inside it.
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(u"datei.xml"_s);
    QVERIFY(schreiben(pfad, inhalt));
    gueltig(pfad, schema);
}

const QString DsvSchema = u"dsv-ergebnisliste-1.0.2.xsd"_s;
const QString FisSchema = u"fis-ergebnisliste.xsd"_s;

// A fixed moment handed to DsvErgebnisSchreiben, so that every run passes the same value.
const QDateTime Zeitpunkt(QDate(2025, 2, 8), QTime(15, 30));

} // namespace

class TestErgebnisXml : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The schemas themselves take the invented examples of both interfaces.
    void schemasNehmenDieBeispiele() {
        gueltig(testdaten(u"dsv-beispiel.xml"_s), DsvSchema);
        gueltig(testdaten(u"fis-beispiel.xml"_s), FisSchema);
    }

    void zeiten_data() {
        QTest::addColumn<qint64>("hundertstel");
        QTest::addColumn<QString>("dsv");
        QTest::addColumn<QString>("fis");
        // The DSV form always has two-digit minutes: 3115 hundredths give "00:31.15". The FIS form
        // drops zero minutes and leading zeros: "31.15", and 530 gives "5.30".
        QTest::newRow("unter einer Minute") << qint64(3115) << u"00:31.15"_s << u"31.15"_s;
        QTest::newRow("einstellig") << qint64(530) << u"00:05.30"_s << u"5.30"_s;
        QTest::newRow("eine Minute") << qint64(6000) << u"01:00.00"_s << u"1:00.00"_s;
        QTest::newRow("Gesamtzeit") << qint64(11842) << u"01:58.42"_s << u"1:58.42"_s;
        QTest::newRow("Rueckstand") << qint64(145) << u"00:01.45"_s << u"1.45"_s;
        // 366235 hundredths are 3662.35 s, that is 61 min 2.35 s; both forms keep counting minutes
        // past 60 rather than showing hours.
        QTest::newRow("ueber eine Stunde") << qint64(366235) << u"61:02.35"_s << u"61:02.35"_s;
    }
    void zeiten() {
        QFETCH(qint64, hundertstel);
        QFETCH(QString, dsv);
        QFETCH(QString, fis);
        QCOMPARE(DsvZeitText(hundertstel), dsv);
        QCOMPARE(FisZeitText(hundertstel), fis);
    }

    void saison_data() {
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<int>("saison");
        // The rows show that dates from July on count to the season of the following year, while
        // dates up to the end of June count to their own year.
        QTest::newRow("Februar") << QDate(2025, 2, 8) << 2025;
        QTest::newRow("November") << QDate(2015, 11, 15) << 2016;
        QTest::newRow("Juli") << QDate(2025, 7, 1) << 2026;
        QTest::newRow("Juni") << QDate(2025, 6, 30) << 2025;
    }
    void saison() {
        QFETCH(QDate, datum);
        QFETCH(int, saison);
        QCOMPARE(SaisonFuerDatum(datum), saison);
    }

    // What the protocol texts already hold is not asked twice; the race's own
    // values win.
    void protokolldatenFuellenLuecken() {
        // The race's own values are merged with the competition's protocol texts; the checks below
        // take each field from whichever source the fixture filled.
        const TVerbandsRennen r = WirksamesRennen(verbandsrennen::verbandsdaten().Rennen,
                                                  verbandsrennen::wettkampf().WettkampfDaten);
        QCOMPARE(r.Rennname, u"Schülerslalom"_s);
        QCOMPARE(r.Ort, u"Musterberg"_s);
        QCOMPARE(r.Veranstalter, u"SC Musterberg"_s);
        QCOMPARE(r.Zeitmessung, u"ALGE TdC 8001"_s);
        const TLaufdaten& l1 = r.Laeufe[0];
        QCOMPARE(l1.Kursname, u"Nordhang"_s);
        QCOMPARE(l1.Laenge, 410);
        QCOMPARE(l1.Starthoehe, 980);
        QCOMPARE(l1.Zielhoehe, 850);
        QCOMPARE(l1.Tore, 38);
        QCOMPARE(l1.Richtungsaenderungen, 36);
        QCOMPARE(l1.Startzeit, u"10:00"_s);
        QCOMPARE(l1.Wetter, u"sonnig, Kunstschnee"_s);
        QCOMPARE(l1.TemperaturStart, -45);
        QCOMPARE(l1.TemperaturZiel, -20);
        const TLaufdaten& l2 = r.Laeufe[1];
        QCOMPARE(l2.Laenge, 405);
        QCOMPARE(l2.Tore, 37);
        QCOMPARE(l2.Richtungsaenderungen, 35);
        QCOMPARE(l2.Startzeit, u"12:30"_s);
        // The second run has no weather of its own, and none is carried over from the first run.
        QVERIFY(l2.Wetter.isEmpty());
    }

    void unbrauchbareProtokolltexte() {
        TWettkampfDaten p;
        // Each text carries more than a bare value ("ca. 400 m", "38 Tore"), an hour past 23, or
        // no number at all, so every field it would fill stays zero or empty.
        p[TWettkampfDaten::StreckenLaenge] = KurzText<>("ca. 400 m");
        p[TWettkampfDaten::ToreDG1] = KurzText<>("38 Tore");
        p[TWettkampfDaten::Startzeit] = KurzText<>("25:00");
        p[TWettkampfDaten::Temperatur] = KurzText<>("kalt");
        const TVerbandsRennen r = WirksamesRennen(TVerbandsRennen{}, p);
        QVERIFY(!r.Laeufe[0].Laenge);
        QVERIFY(!r.Laeufe[0].Tore);
        QVERIFY(r.Laeufe[0].Startzeit.isEmpty());
        QVERIFY(!r.Laeufe[0].TemperaturStart);
        // The finish height had no text at all; it stays zero as well.
        QVERIFY(!r.Laeufe[0].Zielhoehe);
    }

    void dsvGolden() {
        const QByteArray xml = DsvErgebnisXml(verbandsrennen::wettkampf(), verbandsrennen::startliste(),
                                              verbandsrennen::verbandsdaten());
        // The output is checked against the schema first and then against the golden file, so a
        // schema break is reported even when the golden file was updated along with it.
        gueltigeDaten(xml, DsvSchema);
        golden(xml, u"dsv-rennen.xml"_s);
    }

    void fisGolden() {
        const QByteArray xml = FisErgebnisXml(verbandsrennen::wettkampf(), verbandsrennen::startliste(),
                                              verbandsrennen::fisDaten());
        gueltigeDaten(xml, FisSchema);
        golden(xml, u"fis-rennen.xml"_s);
    }

    // A mixed FIS race holds both genders, ranked each on its own, and no penalty.
    void fisGemischt() {
        TVerbandsdaten d = verbandsrennen::fisDaten();
        // A lower-case "a" in the race data comes out as Gender="A" in the header.
        d.Rennen.Geschlecht = u"a"_s;
        const QByteArray xml = FisErgebnisXml(verbandsrennen::wettkampf(), verbandsrennen::startliste(), d);
        gueltigeDaten(xml, FisSchema);
        QVERIFY(xml.contains("<Raceheader Sector=\"AL\" Gender=\"A\">"));
        QVERIFY(xml.contains("<Gender>F</Gender>"));
        QVERIFY(!xml.contains("penalty>"));
        // Exactly two first places: one for each gender, since each is ranked on its own.
        QCOMPARE(xml.count("<Rank>1</Rank>"), 2);
    }

    // The ZIP named after the race id holds the XML named after it.
    void dsvZip() {
        QTemporaryDir ordner;
        QString datei;
        QStringList probleme;
        // The written path is returned through datei, and the problems through probleme; both are
        // checked below.
        QVERIFY(DsvErgebnisSchreiben(ordner.path(), verbandsrennen::wettkampf(), verbandsrennen::startliste(),
                                     verbandsrennen::verbandsdaten(), Zeitpunkt, &datei, &probleme));
        // The ZIP takes its name from the race id in the fixture.
        QCOMPARE(datei, ordner.filePath(u"8123MUSL.zip"_s));
        const QByteArray zip = lesen(datei);
        // Compares the archive's listing with a stored text, which covers entry names and whatever
        // else the listing shows, not just the content.
        QCOMPARE(ZipVerzeichnis(zip).toUtf8(), lesen(testdaten(u"dsv-rennen.zip.txt"_s)));
        const std::optional<std::vector<TZipEintrag>> eintraege = ZipLesen(zip);
        QVERIFY(eintraege);
        // Exactly one entry, whose content must equal the same golden file as the plain XML.
        QCOMPARE(eintraege->size(), std::size_t(1));
        QCOMPARE(eintraege->front().Name, u"8123MUSL.xml"_s);
        gueltigeDaten(eintraege->front().Inhalt, DsvSchema);
        golden(eintraege->front().Inhalt, u"dsv-rennen.xml"_s);
    }

    void fisDatei() {
        QTemporaryDir ordner;
        QString datei;
        QStringList probleme;
        QVERIFY(FisErgebnisSchreiben(ordner.path(), verbandsrennen::wettkampf(), verbandsrennen::startliste(),
                                     verbandsrennen::fisDaten(), &datei, &probleme));
        // The FIS file is a bare XML named by the fixture's race data, not a ZIP.
        QCOMPARE(datei, ordner.filePath(u"GER9876.xml"_s));
        gueltig(datei, FisSchema);
    }

    // What a file needs and the race lacks is named, one item a line, and
    // nothing is written.
    void fehlendeAngaben() {
        QTemporaryDir ordner;
        TVerbandsdaten d = verbandsrennen::verbandsdaten();
        d.Rennen.Datum = QDate();
        d.Rennen.Jury.clear();
        d.Rennen.Laeufe[1].Kurssetzer = {};
        d.Starter[3].DsvCode.clear();
        d.Starter[12].Verband.clear();
        QStringList probleme;
        // Passing nullptr for the file path is allowed when only the problems are wanted.
        QVERIFY(!DsvErgebnisSchreiben(ordner.path(), verbandsrennen::wettkampf(),
                                      verbandsrennen::startliste(), d, Zeitpunkt, nullptr, &probleme));
        // The list is compared in full and in order: race items first, then the run, then the
        // starters, each on its own line.
        QCOMPARE(
            probleme,
            (QStringList{u"Das Renndatum fehlt."_s,
                         u"Die Jury (Wettkampfleiter, Schiedsrichter oder Trainervertreter) fehlt."_s,
                         u"2. Lauf: der Kurssetzer mit Verein fehlt."_s,
                         u"Startnummer 12: der Verband fehlt."_s, u"Startnummer 3: der DSV-Code fehlt."_s}));
        // An empty folder proves that nothing, not even a partial file, was written.
        QVERIFY(QDir(ordner.path()).isEmpty());

        TVerbandsdaten f = verbandsrennen::fisDaten();
        // A five-digit codex and a spelled-out nation fail the four-digit and three-letter rules
        // and are reported as missing.
        f.Rennen.Codex = u"98765"_s;
        f.Rennen.Nation = u"Deutschland"_s;
        f.Starter[2].FisCode.clear();
        f.Starter[12].FisCode.clear(); // a woman: not in the men's file
        // The comparison below expects only the FIS items, so this call leaves none of the earlier
        // DSV problems in the list.
        QVERIFY(!FisErgebnisSchreiben(ordner.path(), verbandsrennen::wettkampf(),
                                      verbandsrennen::startliste(), f, nullptr, &probleme));
        QCOMPARE(probleme,
                 (QStringList{u"Der Codex (vier Ziffern) fehlt."_s, u"Die Nation (drei Buchstaben) fehlt."_s,
                              u"Startnummer 2: der FIS-Code fehlt."_s}));
        QVERIFY(QDir(ordner.path()).isEmpty());
    }

    // Values the schema would refuse are named before anything is written.
    void ungueltigeWerte() {
        TVerbandsdaten d = verbandsrennen::verbandsdaten();
        d.Rennen.Kategorie = u"U14"_s;
        d.Rennen.Saison = 25;
        d.Rennen.Laeufe[1].Startzeit = u"12.30"_s;
        d.Starter[1].DsvCode = u"1234567890"_s;
        // DsvPruefen reports the problems without writing anything; a ten-digit code counts as a
        // missing code.
        QCOMPARE(
            DsvPruefen(verbandsrennen::wettkampf(), verbandsrennen::startliste(), d),
            (QStringList{u"Die Saison ist keine vierstellige Jahreszahl."_s,
                         u"2. Lauf: die Startzeit 12.30 ist keine Uhrzeit (HH:MM)."_s,
                         u"Die Kategorie U14 ist keine des DSV (DP, PR, PRKI, PRKI1, PRKI2, PRSK1, PRSK2, "
                         u"PRSK3, FSJ, FS, SO)."_s,
                         u"Startnummer 1: der DSV-Code fehlt."_s}));
    }

    // The race id names a file: it may not lead anywhere else.
    void rennIdAlsDateiname_data() {
        QTest::addColumn<QString>("id");
        // Each id would either leave the target folder or hold a character other than letters and
        // digits; all three are refused with the same single message.
        QTest::newRow("Ordner") << u"../8123MUSL"_s;
        QTest::newRow("Pfad") << u"/tmp/x"_s;
        QTest::newRow("Blank") << u"8123 MUSL"_s;
    }
    void rennIdAlsDateiname() {
        QFETCH(QString, id);
        TVerbandsdaten d = verbandsrennen::verbandsdaten();
        d.Rennen.RennId = id;
        QTemporaryDir ordner;
        QStringList probleme;
        QVERIFY(!DsvErgebnisSchreiben(ordner.path(), verbandsrennen::wettkampf(),
                                      verbandsrennen::startliste(), d, Zeitpunkt, nullptr, &probleme));
        QCOMPARE(probleme, QStringList{u"Die Renn-ID darf nur Buchstaben und Ziffern enthalten."_s});
    }

    // `pistora export --format` reads the start list and its companion.
    void programm() {
        const QString pistora = qEnvironmentVariable("PISTORA_PROGRAMM");
        // This test runs the built program, so it is skipped unless the environment variable names
        // it.
        if (pistora.isEmpty())
            QSKIP("PISTORA_PROGRAMM not set");
        QTemporaryDir ordner;
        const QString rennen = ordner.filePath(u"Rennen.stlst"_s);
        // RennenSchreiben returns 0 on success; the start list file written here is the input for
        // every export run below.
        QCOMPARE(RennenSchreiben(rennen, verbandsrennen::wettkampf(), verbandsrennen::startliste(),
                                 verbandsrennen::verbandsdaten()),
                 0);
        // Runs an export and returns "timeout", or "exit N" followed by standard error when the
        // exit status differs from the expected one, so the failure message of a comparison shows
        // what went wrong.
        const auto ausfuehren = [&](const QStringList& argumente, int status) {
            QProcess p;
            p.start(pistora, QStringList{u"export"_s} + argumente);
            if (!p.waitForFinished(30000))
                return QByteArray("timeout");
            if (p.exitCode() != status)
                return QByteArray("exit ") + QByteArray::number(p.exitCode()) + p.readAllStandardError();
            return p.readAllStandardOutput() + p.readAllStandardError();
        };

        QByteArray ausgabe = ausfuehren({u"--format"_s, u"dsv-xml"_s, rennen}, 0);
        // On success the program prints the path of the file it wrote; without an output folder
        // the ZIP lands beside the start list.
        QCOMPARE(ausgabe.trimmed(), ordner.filePath(u"8123MUSL.zip"_s).toUtf8());
        const std::optional<std::vector<TZipEintrag>> zip =
            ZipLesen(lesen(ordner.filePath(u"8123MUSL.zip"_s)));
        QVERIFY(zip);
        golden(zip->front().Inhalt, u"dsv-rennen.xml"_s);

        // The FIS run gets its own folder as the third argument, so its output cannot be mixed up
        // with the DSV ZIP.
        QDir(ordner.path()).mkdir(u"fis"_s);
        TVerbandsdaten fis = verbandsrennen::fisDaten();
        // The companion file is written next to the start list; the export reads the race data
        // from it instead of the fixture's DSV data.
        QVERIFY(BegleitdateiSchreiben(rennen, fis));
        // The --format=value spelling is accepted as well as the two-argument form.
        ausgabe = ausfuehren({u"--format=fis-xml"_s, rennen, ordner.filePath(u"fis"_s)}, 0);
        QCOMPARE(ausgabe.trimmed(), ordner.filePath(u"fis/GER9876.xml"_s).toUtf8());
        golden(lesen(ordner.filePath(u"fis/GER9876.xml"_s)), u"fis-rennen.xml"_s);

        // The race lacks something: each item on its own line, nothing written.
        fis.Rennen.Codex.clear();
        QVERIFY(BegleitdateiSchreiben(rennen, fis));
        // Exit status 1 marks a race that lacks something; each missing item is printed after the
        // "pistora export:" prefix.
        ausgabe = ausfuehren({u"--format"_s, u"fis-xml"_s, rennen, ordner.filePath(u"fis"_s)}, 1);
        QVERIFY2(ausgabe.contains("pistora export: Der Codex (vier Ziffern) fehlt."), ausgabe.constData());

        // Exit status 2 marks a call the program cannot use, here an unknown format; status 1
        // marks a start list file that does not exist.
        ausgabe = ausfuehren({u"--format"_s, u"csv"_s, rennen}, 2);
        QVERIFY2(ausgabe.contains("dsv-xml oder fis-xml"), ausgabe.constData());
        ausgabe = ausfuehren({u"--format"_s, u"dsv-xml"_s, ordner.filePath(u"fehlt.stlst"_s)}, 1);
        QVERIFY2(ausgabe.contains("fehlt.stlst"), ausgabe.constData());
        ausgabe = ausfuehren({u"--format"_s, u"dsv-xml"_s, rennen, ordner.filePath(u"kein-ordner"_s)}, 2);
        // --help succeeds with status 0 even when other arguments come before it, and its text
        // names both formats.
        QVERIFY(
            ausfuehren({u"--format"_s, u"dsv-xml"_s, u"--help"_s}, 0).contains("--format dsv-xml|fis-xml"));
    }
};

PISTORA_TEST_MAIN(TestErgebnisXml)
#include "tst_ergebnisxml.moc"
