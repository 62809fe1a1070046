// The start list file against files built byte by byte, and the list routines.

#include "model/startliste.h"
#include "support/guitest.h"
#include "support/testmain.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

namespace {

// Hand-made file images: every offset is written out here, independently of
// the program's writer.
void le32(QByteArray& b, qsizetype pos, qint32 v) {
    // Writes v in little-endian order: byte i gets bits 8i to 8i+7, so 2 becomes 02 00 00 00 and
    // -1 becomes FF FF FF FF. The cast to quint32 keeps the shift defined for negative values.
    // pos+3 must already lie inside b, because operator[] does not grow the array.
    for (int i = 0; i < 4; ++i)
        b[pos + i] = char((quint32(v) >> (8 * i)) & 0xFF);
}

// Lays out a length-prefixed string: one length byte at pos, then the bytes of t. Callers keep t
// at 255 bytes or fewer, and the slot starting at pos must be large enough. Bytes after the text
// keep their value, which is zero in fresh buffers.
void text(QByteArray& b, qsizetype pos, const QByteArray& t) {
    b[pos] = char(t.size());
    for (qsizetype i = 0; i < t.size(); ++i)
        b[pos + 1 + i] = t[i];
}

// Builds the version-2 header: 8212 zero bytes, with 2 in the four bytes at offset 4 and the class
// count in the last four bytes, 8208 to 8211. Every other header field stays zero, as the writer
// leaves it for a default race.
QByteArray kopfVersion2(qint32 klassen) {
    QByteArray b(8212, '\0');
    le32(b, 4, 2);
    le32(b, 8208, klassen);
    return b;
}

// Builds one class record of 272 bytes: the name with its length byte at 0, the category as a
// little-endian UTF-16 unit at 256 and 257, and the year range at 260 and 264.
QByteArray klasse(const QByteArray& name, char16_t kategorie, qint32 von, qint32 bis) {
    QByteArray b(272, '\0');
    text(b, 0, name);
    b[256] = char(kategorie & 0xFF);
    b[257] = char(kategorie >> 8);
    le32(b, 260, von);
    le32(b, 264, bis);
    return b;
}

// Builds one starter record of 1060 bytes. Byte 520 is the length of the one-character category at
// 521, and the class name follows at 522. Then come the scoring byte at 778, the run-one and
// run-two start indices at 780/784, the times at 788/792, the disqualification flags at 796/797
// and the reason text at 798. The defaults give an unstarted starter.
QByteArray starter(qint32 nummer, const QByteArray& name, qint32 jahrgang, const QByteArray& verein,
                   char kategorie, const QByteArray& klasse, quint8 sonderwertung = 0, qint32 index1 = 0,
                   qint32 index2 = 0, qint32 zeit1 = 0, qint32 zeit2 = 0, bool disq1 = false,
                   bool disq2 = false, const QByteArray& grund = {}) {
    QByteArray b(1060, '\0');
    le32(b, 0, nummer);
    text(b, 4, name);
    le32(b, 260, jahrgang);
    text(b, 264, verein);
    b[520] = 1;
    b[521] = kategorie;
    text(b, 522, klasse);
    b[778] = char(sonderwertung);
    le32(b, 780, index1);
    le32(b, 784, index2);
    le32(b, 788, zeit1);
    le32(b, 792, zeit2);
    b[796] = disq1;
    b[797] = disq2;
    text(b, 798, grund);
    return b;
}

// The race of the 11936-byte file: 2 classes, 3 starters.
QByteArray zweiKlassenDreiStarter() {
    // The total size is 8212 header bytes + 2 × 272 class bytes + 3 × 1060 starter bytes = 11936.
    // Race-data texts sit at 8 + index × 256; index 1 is the race name, as in wettkampfDerDatei.
    QByteArray b = kopfVersion2(2);
    text(b, 8 + 1 * 256, "Vereinsmeisterschaft");
    // The special-scoring block starts at 7176: each entry is a flag byte followed by its name,
    // and entries are 257 bytes apart. The names must equal those SonderwertungenVorbelegen fills
    // in, or the read-back comparison fails.
    b[7176 + 0] = 1;                     // SW1Anzeigen
    text(b, 7176 + 1, "Vereinswertung"); // SW1Name
    text(b, 7176 + 258, "Ortswertung");
    text(b, 7176 + 515, "Kreiswertung");
    text(b, 7176 + 772, "Regionalwertung");
    b[7176 + 1029] = 1; // SWHerren
    b[8206] = 2;        // AnzeigeGenauigkeit
    b[8207] = 1;        // RanglistenModus
    b += klasse("U12", u'm', 2013, 2014);
    // \xE4 is a single Windows-1252 byte, so this name is five bytes long.
    b += klasse("U14 \xE4", u'w', 2011, 2012);
    b += starter(7, "M\xFCller Max", 2013, "SC Oberau", 'm', "U12", 1, 2, 0, 62345, 0);
    b += starter(8, "Huber Anna", 2011, "SC Oberau", 'w', "U14 \xE4", 0, 1, 1, 59500, 61000);
    // The third starter has no start index or time, and is disqualified in run one with a reason
    // text.
    b += starter(9, "Brunner Eva", 2012, "TSV", 'w', "U14 \xE4", 0, 0, 0, 0, 0, true, false, "Tor 7");
    return b;
}

// This is the in-memory race that must write exactly the bytes of zweiKlassenDreiStarter, and that
// reading those bytes must give back. Fields not set here stay at their defaults on both sides.
TWettkampf wettkampfDerDatei() {
    TWettkampf w;
    w.WettkampfDaten[TWettkampfDaten::WettkampfName] = KurzText<>("Vereinsmeisterschaft");
    SonderwertungenVorbelegen(w.Sonderwertungen);
    w.Sonderwertungen.SW1Anzeigen = true;
    w.Sonderwertungen.SWHerren = true;
    w.AnzeigeGenauigkeit = 2;
    w.RanglistenModus = 1;
    w.KlassenListe = {{KurzText<>("U12"), u'm', 2013, 2014}, {KurzText<>("U14 \xE4"), u'w', 2011, 2012}};
    return w;
}

// Fills only the identity fields; indices, times, flags and scoring keep the TStarter defaults.
TStarter starterRecord(qint32 nummer, const char* name, qint32 jahr, const char* verein,
                       const char* kategorie, const char* klasse) {
    TStarter s;
    s.StartNummer = nummer;
    s.Name = KurzText<>(name);
    s.Jahrgang = jahr;
    s.Verein = KurzText<>(verein);
    s.Kategorie = KurzText<1>(kategorie);
    s.Wettkampfklasse = KurzText<>(klasse);
    return s;
}

// Matches the three starter records of zweiKlassenDreiStarter field by field.
TStartListe listeDerDatei() {
    TStarter a = starterRecord(7, "M\xFCller Max", 2013, "SC Oberau", "m", "U12");
    a.Sonderwertung = 1;
    a.StartIndexErsterLauf = 2;
    a.ZeitErsterLauf = 62345;
    TStarter b = starterRecord(8, "Huber Anna", 2011, "SC Oberau", "w", "U14 \xE4");
    b.StartIndexErsterLauf = 1;
    b.StartIndexZweiterLauf = 1;
    b.ZeitErsterLauf = 59500;
    b.ZeitZweiterLauf = 61000;
    TStarter c = starterRecord(9, "Brunner Eva", 2012, "TSV", "w", "U14 \xE4");
    c.DisqalifikationErsterLauf = true;
    c.GrundDerDisqualifikation = KurzText<>("Tor 7");
    return {a, b, c};
}

// Reads from an in-memory buffer through the device overload, so no file is needed. The tests
// expect 0 on success and 1 when the data is rejected.
int lesen(const QByteArray& bytes, TWettkampf& w, TStartListe& l) {
    QBuffer puffer;
    puffer.setData(bytes);
    puffer.open(QIODevice::ReadOnly);
    return StartListeLesen(puffer, w, l);
}

// A race in memory that a failed read must leave alone.
struct Vorher {
    TWettkampf wettkampf;
    TStartListe liste;
    // Every field set here differs from its default, so a test can see both whether a read changed
    // it and whether a read reset it.
    Vorher() {
        wettkampf.KlassenListe = {{KurzText<>("Alt"), u'm', 2000, 2001}};
        wettkampf.RanglistenModus = 1;
        wettkampf.AnzeigeGenauigkeit = 1;
        wettkampf.WettkampfDaten[TWettkampfDaten::Wetter] = KurzText<>("sonnig");
        liste = {starterRecord(1, "Alt", 2000, "V", "m", "Alt")};
    }
};

} // namespace

// Each slot runs as one Qt Test case. A slot ending in _data fills the row table for the slot of
// the same name without that suffix.
class TestStartliste : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void leereDatei_istGenau8212Bytes();
    void zweiKlassenDreiStarter_schreibenByteGenau();
    void zweiKlassenDreiStarter_lesen();
    void version0_ohneKopf();
    void version1_behaeltRanglistenModus();
    void kaputteDateien_data();
    void kaputteDateien();
    void unvollstaendigeSaetze_data();
    void unvollstaendigeSaetze();
    void fehlendeDatei_aendertNichts();
    void zufallsdateien_lesenOhneAbsturz();
    void texteWerdenBeim255stenByteAbgeschnitten();
    void schreiben_istAtomar();
    void schreiben_inUnbeschreibbarenOrdner();
    void sicherungskopie_imArbeitsverzeichnis();
    void listenRoutinen();
    void klasseFuerJahrgang_data();
    void klasseFuerJahrgang();
    void sonderwertungen();
};

void TestStartliste::leereDatei_istGenau8212Bytes() {
    TWettkampf w;
    // An empty race writes only the version-2 header with a class count of zero, and no records
    // after it.
    const QByteArray abbild = StartListeAbbild(w, {});
    QCOMPARE(abbild.size(), 8212);
    QCOMPARE(abbild, kopfVersion2(0));

    Vorher v;
    // A version-2 read replaces classes, list and race data wholesale, so none of the Vorher
    // values survive.
    QCOMPARE(lesen(abbild, v.wettkampf, v.liste), 0);
    QVERIFY(v.wettkampf.KlassenListe.empty());
    QVERIFY(v.liste.empty());
    QCOMPARE(v.wettkampf.WettkampfDaten, TWettkampfDaten{});
}

void TestStartliste::zweiKlassenDreiStarter_schreibenByteGenau() {
    const QByteArray erwartet = zweiKlassenDreiStarter();
    QCOMPARE(erwartet.size(), 11936);
    const QByteArray geschrieben = StartListeAbbild(wettkampfDerDatei(), listeDerDatei());
    QCOMPARE(geschrieben.size(), erwartet.size());
    // The bytes are compared one at a time, so that a failure names the first differing offset.
    for (qsizetype i = 0; i < erwartet.size(); ++i)
        if (geschrieben[i] != erwartet[i])
            QFAIL(qPrintable(QStringLiteral("byte %1 differs").arg(i)));

    TemporaeresArbeitsverzeichnis ordner;
    QCOMPARE(
        StartListeSchreiben(ordner.pfad(QStringLiteral("r.stlst")), wettkampfDerDatei(), listeDerDatei()), 0);
    QFile datei(ordner.pfad(QStringLiteral("r.stlst")));
    QVERIFY(datei.open(QIODevice::ReadOnly));
    QCOMPARE(datei.readAll(), erwartet);
}

void TestStartliste::zweiKlassenDreiStarter_lesen() {
    Vorher v;
    QCOMPARE(lesen(zweiKlassenDreiStarter(), v.wettkampf, v.liste), 0);
    QCOMPARE(v.wettkampf, wettkampfDerDatei());
    QCOMPARE(v.liste, listeDerDatei());
    // Names keep their raw Windows-1252 bytes; 0xFC is not converted when read.
    QCOMPARE(v.liste.front().Name.bytes(), std::string("M\xFCller Max"));
}

void TestStartliste::version0_ohneKopf() {
    // A version-0 file has no header, only bare starter records. Here it holds two records of 1060
    // bytes, and its first four bytes hold start number 5 instead of the zero that opens a header
    // file.
    const QByteArray datei =
        starter(5, "Ohne Kopf", 2010, "SV", 'm', "K") + starter(6, "Zweiter", 2011, "SV", 'w', "K");
    Vorher v;
    // This value differs from the default, so the check below can see that the read restores the
    // defaults.
    v.wettkampf.Sonderwertungen.SW2Name = KurzText<>("anders");
    const TKlassenListe klassenVorher = v.wettkampf.KlassenListe;
    // A headerless read clears the race data and resets special scoring, but keeps the classes,
    // ranking mode and display precision already in memory.
    QCOMPARE(lesen(datei, v.wettkampf, v.liste), 0);
    QCOMPARE(v.liste.size(), std::size_t(2));
    QCOMPARE(v.liste.front().StartNummer, 5);
    QCOMPARE(v.wettkampf.WettkampfDaten, TWettkampfDaten{});
    TSonderwertung vorbelegt;
    SonderwertungenVorbelegen(vorbelegt);
    QCOMPARE(v.wettkampf.Sonderwertungen, vorbelegt);
    QCOMPARE(v.wettkampf.KlassenListe, klassenVorher);
    QCOMPARE(v.wettkampf.RanglistenModus, std::uint8_t(1));
    QCOMPARE(v.wettkampf.AnzeigeGenauigkeit, std::uint8_t(1));
}

void TestStartliste::version1_behaeltRanglistenModus() {
    // Version 1: no ranking mode byte, the class count at 8207, classes from 8211.
    QByteArray b(8211, '\0');
    le32(b, 4, 1);
    // Race-data index 18 is read back as TWettkampfDaten::Wetter; the precision byte at 8206 has
    // the same place in both versions.
    text(b, 8 + 18 * 256, "Wetter 1");
    b[8206] = 2;
    le32(b, 8207, 1);
    b += klasse("U10", u'w', 2015, 2016);
    b += starter(3, "Eins", 2015, "V", 'w', "U10");

    Vorher v;
    v.wettkampf.RanglistenModus = 1;
    QCOMPARE(lesen(b, v.wettkampf, v.liste), 0);
    // The ranking mode keeps its value in memory, because a version-1 file has no byte for it.
    QCOMPARE(v.wettkampf.RanglistenModus, std::uint8_t(1));
    QCOMPARE(v.wettkampf.AnzeigeGenauigkeit, std::uint8_t(2));
    QCOMPARE(v.wettkampf.WettkampfDaten[TWettkampfDaten::Wetter], "Wetter 1");
    QCOMPARE(v.wettkampf.KlassenListe, (TKlassenListe{{KurzText<>("U10"), u'w', 2015, 2016}}));
    QCOMPARE(v.liste.size(), std::size_t(1));
    QCOMPARE(v.liste.front().Name, "Eins");

    // A version-2 file does set it.
    QByteArray b2 = kopfVersion2(0);
    v.wettkampf.RanglistenModus = 1;
    QCOMPARE(lesen(b2, v.wettkampf, v.liste), 0);
    // The zero byte at 8207 of the version-2 header overwrites the 1.
    QCOMPARE(v.wettkampf.RanglistenModus, std::uint8_t(0));
}

// Files that are no start list: result 1 and nothing changed.
void TestStartliste::kaputteDateien_data() {
    QTest::addColumn<QByteArray>("datei");
    // These are full-length headers, so only their version number can cause the rejection.
    QByteArray version3 = kopfVersion2(0);
    le32(version3, 4, 3);
    QByteArray versionNegativ = kopfVersion2(0);
    le32(versionNegativ, 4, -1);
    QTest::newRow("leer") << QByteArray();
    QTest::newRow("drei Bytes") << QByteArray(3, '\x05');
    QTest::newRow("nur Markierung") << QByteArray(4, '\0');
    QTest::newRow("unbekannte Version 3") << version3;
    QTest::newRow("Version -1") << versionNegativ;
    QTest::newRow("Version 2, Kopf abgeschnitten") << kopfVersion2(0).left(5000);
    QTest::newRow("Version 1, Kopf abgeschnitten")
        << QByteArray::fromHex("0000000001000000") + QByteArray(100, 'x');
}

void TestStartliste::kaputteDateien() {
    QFETCH(QByteArray, datei);
    Vorher v;
    const Vorher unveraendert;
    // On rejection, both outputs must equal the starting values exactly.
    QCOMPARE(lesen(datei, v.wettkampf, v.liste), 1);
    QCOMPARE(v.wettkampf, unveraendert.wettkampf);
    QCOMPARE(v.liste, unveraendert.liste);
}

// Counts and lengths that the file does not hold: read what is there.
void TestStartliste::unvollstaendigeSaetze_data() {
    QTest::addColumn<QByteArray>("datei");
    QTest::addColumn<int>("klassen");
    QTest::addColumn<int>("starter");

    QByteArray kurzerStarter = zweiKlassenDreiStarter();
    // Chopping one byte leaves the third starter at 1059 bytes, so only two whole starters are
    // read.
    kurzerStarter.chop(1);
    QTest::newRow("letzter Starter zu kurz") << kurzerStarter << 2 << 2;

    // A negative class count reads as no classes, and the starter right after the header is still
    // read.
    QByteArray negativ = kopfVersion2(-5) + starter(1, "A", 2000, "V", 'm', "K");
    QTest::newRow("negative Klassenzahl") << negativ << 0 << 1;

    // A count of 2^31-1 cannot be met: the one class present is read, and no starter is taken from
    // what follows.
    QByteArray riesig = kopfVersion2(0x7FFFFFFF) + klasse("K", u'm', 1, 2);
    QTest::newRow("Klassenzahl groesser als die Datei") << riesig << 1 << 0;

    // The second class has only 100 of its 272 bytes, so one class is kept and the fragment is not
    // read as a starter.
    QByteArray klasseHalb = kopfVersion2(2) + klasse("K", u'm', 1, 2) + klasse("L", u'm', 1, 2).left(100);
    QTest::newRow("letzte Klasse zu kurz") << klasseHalb << 1 << 0;

    // 700 of 1060 bytes in a headerless file give no starter, and the read still returns 0.
    QTest::newRow("Version 0, halber Starter") << starter(4, "A", 2000, "V", 'm', "K").left(700) << 0 << 0;
}

void TestStartliste::unvollstaendigeSaetze() {
    QFETCH(QByteArray, datei);
    QFETCH(int, klassen);
    QFETCH(int, starter);
    TWettkampf w;
    TStartListe l;
    QCOMPARE(lesen(datei, w, l), 0);
    QCOMPARE(int(w.KlassenListe.size()), klassen);
    QCOMPARE(int(l.size()), starter);
}

void TestStartliste::fehlendeDatei_aendertNichts() {
    TemporaeresArbeitsverzeichnis ordner;
    Vorher v;
    const Vorher unveraendert;
    QCOMPARE(StartListeLesen(ordner.pfad(QStringLiteral("gibtsnicht.stlst")), v.wettkampf, v.liste), 1);
    QCOMPARE(v.wettkampf, unveraendert.wettkampf);
    QCOMPARE(v.liste, unveraendert.liste);
}

// Garbage of every length, with and without a plausible header: the reader
// ends with 0 or 1 and never reads more records than the bytes can hold.
void TestStartliste::zufallsdateien_lesenOhneAbsturz() {
    // The seed is fixed, so every run checks the same 300 files and a failure can be replayed.
    QRandomGenerator zufall(20261212);
    for (int i = 0; i < 300; ++i) {
        QByteArray datei(zufall.bounded(0, 30000), Qt::Uninitialized);
        for (char& b : datei)
            b = char(zufall.bounded(256));
        // Every third file long enough for a header gets a zero first field and version 1 for even
        // i or 2 for odd i. Random bytes then also reach the class and starter loops.
        if (i % 3 == 0 && datei.size() >= 8212) {
            le32(datei, 0, 0);
            le32(datei, 4, 1 + i % 2);
        }
        TWettkampf w;
        TStartListe l;
        const int ergebnis = lesen(datei, w, l);
        QVERIFY(ergebnis == 0 || ergebnis == 1);
        // Each starter needs 1060 bytes and each class 272, so more records than the file can hold
        // would mean the reader made up data.
        QVERIFY(qint64(l.size()) * 1060 <= datei.size());
        QVERIFY(qint64(w.KlassenListe.size()) * 272 <= datei.size());
        // The category stays at one character even when a random length byte claims more.
        for (const TStarter& s : l)
            QVERIFY(s.Kategorie.size() <= 1);
    }
}

void TestStartliste::texteWerdenBeim255stenByteAbgeschnitten() {
    TStarter s;
    // KurzText<> keeps at most 255 bytes and KurzText<1> keeps one, dropping the rest: 1000 x's
    // become 255, and "mw" becomes "m".
    s.Name = KurzText<>(std::string(1000, 'x'));
    s.Kategorie = KurzText<1>("mw");
    QCOMPARE(s.Name.size(), std::size_t(255));
    QCOMPARE(s.Kategorie, "m");

    // Length bytes above the capacity in a foreign file are bounded as well.
    QByteArray b = kopfVersion2(0) + starter(1, "A", 2000, "V", 'm', "K");
    // 8212 + 520 is the category length byte of the first starter after an empty version-2 header.
    b[8212 + 520] = char(200); // category length 200 in a one-character field
    TWettkampf w;
    TStartListe l;
    QCOMPARE(lesen(b, w, l), 0);
    QCOMPARE(l.front().Kategorie.size(), std::size_t(1));
}

// A write that fails half-way leaves the previous file whole: the new content
// is written beside it and renamed over it only when complete.
void TestStartliste::schreiben_istAtomar() {
    TemporaeresArbeitsverzeichnis ordner;
    const QString pfad = ordner.pfad(QStringLiteral("rennen.stlst"));
    QCOMPARE(StartListeSchreiben(pfad, wettkampfDerDatei(), listeDerDatei()), 0);

    TStartListe gross;
    for (int i = 1; i <= 200; ++i)
        gross.push_back(starterRecord(i, "Neu", 2000, "V", "m", "U12"));

    // The file system refuses files above 20,000 bytes from here on.
    rlimit alt{};
    getrlimit(RLIMIT_FSIZE, &alt);
    // Going past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. Ignoring it makes
    // the write fail with an error instead.
    const auto altesSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit klein = alt;
    klein.rlim_cur = 20000;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &klein), 0);
    QString fehler;
    const int ergebnis = StartListeSchreiben(pfad, wettkampfDerDatei(), gross, &fehler);
    // The limit and the handler are restored before any check, so a failing comparison cannot
    // leave them in force for later tests.
    setrlimit(RLIMIT_FSIZE, &alt);
    std::signal(SIGXFSZ, altesSignal);

    QCOMPARE(ergebnis, 1);
    QVERIFY(!fehler.isEmpty());
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::ReadOnly));
    QCOMPARE(datei.readAll(), zweiKlassenDreiStarter());
    // Only the target remains, so no partial new file is left beside it.
    QCOMPARE(QDir(ordner.pfad()).entryList(QDir::Files), QStringList{QStringLiteral("rennen.stlst")});
}

void TestStartliste::schreiben_inUnbeschreibbarenOrdner() {
    TemporaeresArbeitsverzeichnis ordner;
    QFile blockiert(ordner.pfad(QStringLiteral("datei")));
    QVERIFY(blockiert.open(QIODevice::WriteOnly));
    blockiert.close();
    // The parent of the target is a plain file: no user can create it.
    QCOMPARE(StartListeSchreiben(ordner.pfad(QStringLiteral("datei/x.stlst")), TWettkampf{}, {}), 1);
}

void TestStartliste::sicherungskopie_imArbeitsverzeichnis() {
    TemporaeresArbeitsverzeichnis ordner;
    // SicherungskopieSchreiben takes no path; the test expects its file as Sicherungskopie.stlst
    // inside ordner.
    QCOMPARE(SicherungskopieSchreiben(wettkampfDerDatei(), listeDerDatei()), 0);
    TWettkampf w;
    TStartListe l;
    QCOMPARE(StartListeLesen(ordner.pfad(QStringLiteral("Sicherungskopie.stlst")), w, l), 0);
    QCOMPARE(l, listeDerDatei());
}

void TestStartliste::listenRoutinen() {
    TStartListe l = listeDerDatei();
    // A second starter with number 8 tests lookup by a duplicate number.
    l.push_back(starterRecord(8, "Doppelt", 2000, "V", "m", "U12"));

    QCOMPARE(StarterMitNummer(8, l)->Name, "Huber Anna"); // first match in list order
    QVERIFY(!StarterMitNummer(99, l));

    // The result is the highest start index in the run plus one. Run one holds 2, 1, 0, 0, giving
    // 3; run two holds 0, 1, 0, 0, giving 2; an empty list gives 1.
    QCOMPARE(NaechsterStartIndex(1, l), 3);
    QCOMPARE(NaechsterStartIndex(2, l), 2);
    QCOMPARE(NaechsterStartIndex(1, {}), 1);
    TStartListe indizes(3);
    int i = 0;
    for (TStarter& s : indizes)
        s.StartIndexZweiterLauf = std::array{1, 3, 2}[i++];
    // The run-two indices 1, 3, 2 are set out of order, and the result 4 follows the highest, 3.
    QCOMPARE(NaechsterStartIndex(2, indizes), 4);

    // The last starter is the one holding the highest index in the run: number 7, with index 2.
    QCOMPARE(LetzterStarterImLauf(1, l)->StartNummer, 7);
    TStartListe ohne = {starterRecord(1, "A", 2000, "V", "m", "K")};
    // Index 0 means not in the run, so a list where nobody has an index gives null.
    QVERIFY(!LetzterStarterImLauf(1, ohne));
    // The predecessor of index 2 is the starter holding index 1; index 1 has no predecessor.
    QCOMPARE(VorgaengerImLauf(1, 2, l)->StartNummer, 8);
    QVERIFY(!VorgaengerImLauf(1, 1, l));

    TKlassenListe klassen{{KurzText<>("x"), u'm', 1, 2}};
    // The existing list is replaced by the distinct class names of the starters, in order of first
    // appearance, with category and years zero. U12 appears twice in l and still gives one entry,
    // and "x" is gone.
    KlassenAusStartListe(klassen, l);
    QCOMPARE(klassen, (TKlassenListe{{KurzText<>("U12"), 0, 0, 0}, {KurzText<>("U14 \xE4"), 0, 0, 0}}));
    QCOMPARE(KlassenAnzahl(klassen), 2);

    std::int32_t hoch = -1, tief = -1;
    // Both outputs become 0 for an empty list instead of staying at -1.
    JahrgangsSpanne({}, hoch, tief);
    QCOMPARE(hoch, 0);
    QCOMPARE(tief, 0);
    TStartListe jahre = {starterRecord(1, "A", 1990, "", "m", ""), starterRecord(2, "B", 2005, "", "m", "")};
    // hoch receives the latest year and tief the earliest.
    JahrgangsSpanne(jahre, hoch, tief);
    QCOMPARE(hoch, 2005);
    QCOMPARE(tief, 1990);
}

void TestStartliste::klasseFuerJahrgang_data() {
    QTest::addColumn<int>("jahrgang");
    QTest::addColumn<QChar>("kategorie");
    QTest::addColumn<int>("position");
    QTest::addColumn<QByteArray>("klasse");
    // The first class whose category matches exactly and whose range holds the year wins, so U12
    // shadows the identical U12b. The upper bound counts as inside, the category match is
    // case-sensitive, and no match returns -1.
    QTest::newRow("erste passende") << 2013 << QChar(u'm') << 0 << QByteArray("U12");
    QTest::newRow("Grenze oben") << 2014 << QChar(u'm') << 0 << QByteArray("U12");
    QTest::newRow("andere Kategorie") << 2013 << QChar(u'w') << 2 << QByteArray("U12w");
    QTest::newRow("Grossbuchstabe passt nicht") << 2013 << QChar(u'M') << -1 << QByteArray("keine");
    QTest::newRow("kein Jahrgang") << 1900 << QChar(u'm') << -1 << QByteArray("keine");
}

void TestStartliste::klasseFuerJahrgang() {
    QFETCH(int, jahrgang);
    QFETCH(QChar, kategorie);
    QFETCH(int, position);
    QFETCH(QByteArray, klasse);
    const TKlassenListe klassen{{KurzText<>("U12"), u'm', 2013, 2014},
                                {KurzText<>("U12b"), u'm', 2013, 2014},
                                {KurzText<>("U12w"), u'w', 2013, 2014}};
    // The name starts as "vorher", so each row can see it overwritten, with "keine" when nothing
    // matches.
    std::string name = "vorher";
    QCOMPARE(KlasseFuerJahrgang(jahrgang, kategorie.unicode(), klassen, name), position);
    QCOMPARE(QByteArray::fromStdString(name), klasse);
}

void TestStartliste::sonderwertungen() {
    TSonderwertung sw;
    sw.SW3Anzeigen = true;
    // Filling in the defaults also clears flags set earlier, such as SW3Anzeigen.
    SonderwertungenVorbelegen(sw);
    QVERIFY(!sw.SW3Anzeigen);
    // Names are looked up by a single scoring bit: 16 and 32 are the totals for women and men.
    QCOMPARE(SonderwertungsName(1, sw), "Vereinswertung");
    QCOMPARE(SonderwertungsName(8, sw), "Regionalwertung");
    QCOMPARE(SonderwertungsName(16, sw), "Gesamtwertung Damen");
    QCOMPARE(SonderwertungsName(32, sw), "Gesamtwertung Herren");
    // Zero gives an empty name, and a value with two bits set, such as 3, gives "nicht definiert".
    QCOMPARE(SonderwertungsName(0, sw), "");
    QCOMPARE(SonderwertungsName(3, sw), "nicht definiert");
    // The mask has one bit per shown scoring; after the defaults, none is shown.
    QCOMPARE(SonderwertungsMaske(sw), std::uint8_t(0));
    sw.SW2Anzeigen = sw.SWHerren = true;
    QCOMPARE(SonderwertungsMaske(sw), std::uint8_t(2 | 32));

    TWettkampf w = wettkampfDerDatei();
    // Only the race-data texts are cleared; the classes stay.
    WettkampfDatenLeeren(w);
    QCOMPARE(w.WettkampfDaten, TWettkampfDaten{});
    QCOMPARE(w.KlassenListe.size(), std::size_t(2));
}

PISTORA_TEST_MAIN(TestStartliste)
#include "tst_startliste.moc"
