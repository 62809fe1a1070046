// The companion file beside a start list: its JSON against hand-written
// text, unknown keys kept, damaged files refused, and the start list written
// and read together with it, byte for byte as before.

#include "model/rennendatei.h"
#include "model/startliste.h"
#include "model/verbandsdaten.h"
#include "support/testmain.h"
#include "support/verbandsrennen.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Reads a whole file, or returns an empty array when it cannot be opened, so a missing file
// compares equal to an empty one.
QByteArray lesen(const QString& pfad) {
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

// A failing QVERIFY or QCOMPARE here returns from this helper only; the failure is still recorded,
// but the calling test goes on.
void schreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    QCOMPARE(datei.write(inhalt), inhalt.size());
}

// A parse error or a top-level array yields an empty object, so comparing two results compares the
// JSON content, ignoring key order and whitespace.
QJsonObject alsObjekt(const QByteArray& json) {
    return QJsonDocument::fromJson(json).object();
}

// A companion as another version of the program may write it: every known
// key, and keys this one does not know at every level.
const QByteArray handgeschrieben = R"({
  "pistoraVerbandsdaten": 1,
  "zukunft": {"a": [1, 2]},
  "rennen": {
    "rennId": "8123MUSL", "codex": "9876", "nation": "GER", "disziplin": "GS",
    "kategorie": "PRSK3", "geschlecht": "m", "saison": 2025, "datum": "2025-02-08",
    "punkteliste": "DSVSA2504", "anzahlLaeufe": 1, "wetterdienst": "DWD",
    "jury": [{"funktion": "Referee", "nachname": "Brandt", "verein": "SV Talheim", "telefon": "0123"}],
    "laeufe": [{"kursname": "Nordhang", "tore": 38, "richtungsaenderungen": 36, "temperaturStart": -4.5,
                "kurssetzer": {"nachname": "Dorn", "verein": "SC Musterberg"},
                "vorlaeufer": [{"nachname": "Eck", "verein": "SC Musterberg"}], "startzeit": "10:00",
                "funk": "Kanal 3"}, {}],
    "strafpunkte": {"fWert": 1010, "mindeststrafe": 25, "zuschlag": 0.5, "quelle": "Reglement 2025"}
  },
  "starter": [
    {"startnummer": 4, "nichtImZiel": [false, true], "dsvCode": "30001", "verband": "BSV-MU",
     "listenpunkte": 112.4, "notiz": "Ersatzski"},
    {"startnummer": 9, "nichtAngetreten": [true, false], "disqualifikationsTor": [12, null]}
  ]
})";

} // namespace

// Each test slot works in its own temporary folder, made fresh by init.
class TestBegleitdatei : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before every test function; replacing the pointer destroys the previous
    // QTemporaryDir and removes its folder, so no test sees another's files.
    void init() {
        m_ordner = std::make_unique<QTemporaryDir>();
        QVERIFY(m_ordner->isValid());
    }

    // The extension ".stlst" is replaced whatever its case, and the name is appended to when there
    // is none; a dot in a folder name is not taken as an extension, so "/a.stlst/Rennen" only
    // gains ".pistora.json".
    void dateiName_data() {
        QTest::addColumn<QString>("startliste");
        QTest::addColumn<QString>("begleitdatei");
        QTest::newRow("Endung") << u"/a/Rennen.stlst"_s << u"/a/Rennen.pistora.json"_s;
        QTest::newRow("Sicherungskopie") << u"Sicherungskopie.stlst"_s << u"Sicherungskopie.pistora.json"_s;
        QTest::newRow("grosse Endung") << u"RENNEN.STLST"_s << u"RENNEN.pistora.json"_s;
        QTest::newRow("ohne Endung") << u"Rennen"_s << u"Rennen.pistora.json"_s;
        QTest::newRow("Punkt im Ordner") << u"/a.stlst/Rennen"_s << u"/a.stlst/Rennen.pistora.json"_s;
    }
    void dateiName() {
        QFETCH(QString, startliste);
        QFETCH(QString, begleitdatei);
        QCOMPARE(BegleitdateiName(startliste), begleitdatei);
    }

    // Every known key lands in its field; numbers become exact hundredths and tenths.
    void handgeschriebeneDateiLesen() {
        QString fehler;
        // The error text is passed so that a refusal shows its reason in the failure message.
        const std::optional<TVerbandsdaten> d = BegleitdateiAusAbbild(handgeschrieben, &fehler);
        QVERIFY2(d, qPrintable(fehler));
        const TVerbandsRennen& r = d->Rennen;
        QCOMPARE(r.RennId, u"8123MUSL"_s);
        QCOMPARE(r.Disziplin, u"GS"_s);
        QCOMPARE(r.Saison, 2025);
        QCOMPARE(r.Datum, QDate(2025, 2, 8));
        QCOMPARE(r.AnzahlLaeufe, 1);
        QCOMPARE(r.Jury.size(), std::size_t(1));
        QCOMPARE(r.Jury[0].Funktion, u"Referee"_s);
        QCOMPARE(r.Laeufe[0].Tore, 38);
        // The text holds -4.5 degrees; it is stored in tenths, so -4.5 × 10 = -45.
        QCOMPARE(r.Laeufe[0].TemperaturStart, -45);
        QCOMPARE(r.Laeufe[0].Kurssetzer.Nachname, u"Dorn"_s);
        QCOMPARE(r.Laeufe[0].Vorlaeufer.size(), std::size_t(1));
        // "fWert": 1010 in hundredths is 1010 × 100 = 101000, and "zuschlag": 0.5 is 50.
        QCOMPARE(r.Strafpunkte.FWert, Hundertstel(101000));
        QCOMPARE(r.Strafpunkte.Zuschlag, Hundertstel(50));
        // The text has no "hoechstwert" key, so the optional stays empty.
        QVERIFY(!r.Strafpunkte.Hoechstwert);
        QCOMPARE(d->Starter.size(), std::size_t(2));
        // StarterDaten looks a record up by start number, not by its position in the array.
        const TVerbandsStarter& vier = d->StarterDaten(4);
        QCOMPARE(vier.NichtImZiel, (std::array<bool, 2>{false, true}));
        QCOMPARE(vier.Listenpunkte, Hundertstel(11240));
        QCOMPARE(vier.DsvCode, u"30001"_s);
        const TVerbandsStarter& neun = d->StarterDaten(9);
        QCOMPARE(neun.NichtAngetreten, (std::array<bool, 2>{true, false}));
        QCOMPARE(neun.DisqualifikationsTor[0], 12);
        // A JSON null in the array reads as no gate.
        QVERIFY(!neun.DisqualifikationsTor[1]);
        // A start number without a record yields an empty record instead of failing.
        QVERIFY(d->StarterDaten(5).leer());
    }

    // Writing again keeps what this program does not know, at every level.
    void unbekannteSchluesselBleiben() {
        // The error pointer is optional and left out here.
        const std::optional<TVerbandsdaten> d = BegleitdateiAusAbbild(handgeschrieben);
        QVERIFY(d);
        const QJsonObject wieder = alsObjekt(BegleitdateiAbbild(*d));
        // The whole written object equals the input as JSON, so every key survives a round trip,
        // the unknown ones included.
        QCOMPARE(wieder, alsObjekt(handgeschrieben));
        QCOMPARE(wieder[u"zukunft"_s].toObject()[u"a"_s].toArray().size(), 2);
        QCOMPARE(wieder[u"rennen"_s].toObject()[u"strafpunkte"_s].toObject()[u"quelle"_s].toString(),
                 u"Reglement 2025"_s);
        QCOMPARE(wieder[u"starter"_s].toArray()[0].toObject()[u"notiz"_s].toString(), u"Ersatzski"_s);

        // A changed value is written, the unknown keys beside it stay.
        TVerbandsdaten geaendert = *d;
        // Clears run 2 of starter 4; with both runs false again, the key "nichtImZiel" is dropped
        // from that starter, while "notiz" beside it stays.
        NichtImZielSetzen(geaendert, 4, 2, false);
        const QJsonObject vier =
            alsObjekt(BegleitdateiAbbild(geaendert))[u"starter"_s].toArray()[0].toObject();
        QVERIFY(!vier.contains(u"nichtImZiel"_s));
        QCOMPARE(vier[u"notiz"_s].toString(), u"Ersatzski"_s);
    }

    void rundreiseDesRennens() {
        // A full race from the shared test data must come back equal field for field.
        const TVerbandsdaten d = verbandsrennen::verbandsdaten();
        const std::optional<TVerbandsdaten> wieder = BegleitdateiAusAbbild(BegleitdateiAbbild(d));
        QVERIFY(wieder);
        QVERIFY(*wieder == d);
    }

    // Values of a wrong type are no values; the rest is read.
    void falscheTypenWerdenIgnoriert() {
        // Expected results: the string season gives no value, 7 runs come out as 2, start numbers
        // 0, -3, 2.5 and the bare string are dropped, the second record for 5 is dropped so the
        // first wins, the string points and the non-boolean flags are ignored, and 1e20 is no gate
        // while 4 is.
        const QByteArray json = R"({"pistoraVerbandsdaten": 1,
            "rennen": {"saison": "2025", "anzahlLaeufe": 7, "laeufe": "x", "tore": 1e300,
                       "strafpunkte": {"fWert": "730", "hoechstwert": 1e300}},
            "starter": [{"startnummer": 0}, {"startnummer": -3}, {"startnummer": 2.5}, "x",
                        {"startnummer": 5, "listenpunkte": "12", "nichtAngetreten": [1, "ja"],
                         "disqualifikationsTor": [1e20, 4]},
                        {"startnummer": 5, "dsvCode": "zweiter"}]})";
        const std::optional<TVerbandsdaten> d = BegleitdateiAusAbbild(json);
        QVERIFY(d);
        QVERIFY(!d->Rennen.Saison);
        QCOMPARE(d->Rennen.AnzahlLaeufe, 2);
        QVERIFY(!d->Rennen.Strafpunkte.FWert);
        QVERIFY(!d->Rennen.Strafpunkte.Hoechstwert);
        QCOMPARE(d->Starter.size(), std::size_t(1));
        const TVerbandsStarter& fuenf = d->StarterDaten(5);
        QVERIFY(!fuenf.Listenpunkte);
        QCOMPARE(fuenf.NichtAngetreten, (std::array<bool, 2>{false, false}));
        QVERIFY(!fuenf.DisqualifikationsTor[0]);
        QCOMPARE(fuenf.DisqualifikationsTor[1], 4);
        QVERIFY(fuenf.DsvCode.isEmpty());
    }

    // Each row must be refused with a message: empty input, binary data, text cut off after 200
    // bytes, a JSON array, and an object without the "pistoraVerbandsdaten" key.
    void keineBegleitdatei_data() {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::newRow("leer") << QByteArray();
        // The length is given explicitly, since the data begins with a zero byte that would end a
        // C string.
        QTest::newRow("kein JSON") << QByteArray("\x00\x01stlst", 7);
        QTest::newRow("abgeschnitten") << handgeschrieben.left(200);
        QTest::newRow("Feld") << QByteArray("[1, 2]");
        QTest::newRow("fremdes JSON") << QByteArray(R"({"name": "x"})");
    }
    void keineBegleitdatei() {
        QFETCH(QByteArray, inhalt);
        QString fehler;
        QVERIFY(!BegleitdateiAusAbbild(inhalt, &fehler));
        // Every refusal fills the error text.
        QVERIFY(!fehler.isEmpty());
    }

    void nichtAngetretenUndNichtImZiel() {
        TVerbandsdaten d;
        // Runs are numbered from 1: run 1 is index 0 of the array.
        NichtAngetretenSetzen(d, 7, 1, true);
        QCOMPARE(d.StarterDaten(7).NichtAngetreten, (std::array<bool, 2>{true, false}));
        // One run holds one of the two.
        NichtImZielSetzen(d, 7, 1, true);
        QCOMPARE(d.StarterDaten(7).NichtAngetreten, (std::array<bool, 2>{false, false}));
        QCOMPARE(d.StarterDaten(7).NichtImZiel, (std::array<bool, 2>{true, false}));
        // Run 2 is marked here so that the next step can show that it is left alone.
        NichtAngetretenSetzen(d, 7, 2, true);
        // A stored time clears its run only.
        ZeitGespeichert(d, 7, 1);
        QCOMPARE(d.StarterDaten(7).NichtImZiel, (std::array<bool, 2>{false, false}));
        QCOMPARE(d.StarterDaten(7).NichtAngetreten, (std::array<bool, 2>{false, true}));
        // Unmarking everything leaves no record behind.
        ZeitGespeichert(d, 7, 2);
        QVERIFY(d.Starter.empty());
        QVERIFY(d.leer());
        // A stored time for a start number without a record creates none.
        ZeitGespeichert(d, 99, 1);
        QVERIFY(d.Starter.empty());
    }

    // The start list is written exactly as without additions; the companion
    // lies beside it and comes back with it.
    void rennenSchreibenUndLesen() {
        const QString datei = m_ordner->filePath(u"Rennen.stlst"_s);
        const TWettkampf w = verbandsrennen::wettkampf();
        const TStartListe liste = verbandsrennen::startliste();
        const TVerbandsdaten d = verbandsrennen::verbandsdaten();
        QString fehler;
        // RennenSchreiben returns 0 on success; schreibfehler shows 1 on failure.
        QCOMPARE(RennenSchreiben(datei, w, liste, d, &fehler), 0);
        // The start list bytes equal StartListeAbbild of the same data, so the additions leave the
        // ".stlst" unchanged.
        QCOMPARE(lesen(datei), StartListeAbbild(w, liste));
        QCOMPARE(lesen(m_ordner->filePath(u"Rennen.pistora.json"_s)), BegleitdateiAbbild(d));

        TWettkampf w2;
        TStartListe l2;
        TVerbandsdaten d2;
        // Reading into fresh objects must reproduce all three parts.
        QCOMPARE(RennenLesen(datei, w2, l2, d2, &fehler), RennenDatei::Gelesen);
        QVERIFY(w2 == w);
        QVERIFY(l2 == liste);
        QVERIFY(d2 == d);
    }

    // A race without additions stays a bare start list, as other programs know it.
    void ohneZusaetzeKeineBegleitdatei() {
        const QString datei = m_ordner->filePath(u"Rennen.stlst"_s);
        const TStartListe liste = verbandsrennen::startliste();
        // With empty additions no companion file is created: the folder holds only the start list.
        QCOMPARE(RennenSchreiben(datei, TWettkampf{}, liste, TVerbandsdaten{}), 0);
        QCOMPARE(QDir(m_ordner->path()).entryList(QDir::Files), QStringList{u"Rennen.stlst"_s});

        TWettkampf w;
        TStartListe l;
        // The additions are filled beforehand, so the check below shows that reading without a
        // companion empties them.
        TVerbandsdaten d = verbandsrennen::verbandsdaten();
        QCOMPARE(RennenLesen(datei, w, l, d), RennenDatei::Gelesen);
        QVERIFY(d.leer());
        QCOMPARE(l.size(), liste.size());
    }

    // Once there is a companion it is kept up to date, even when emptied, so
    // that an old one never outlives its additions.
    void geleerteZusaetzeWerdenGeschrieben() {
        const QString datei = m_ordner->filePath(u"Rennen.stlst"_s);
        // The first write creates a companion; the second, with empty additions, must overwrite it
        // instead of leaving the old data behind.
        QCOMPARE(RennenSchreiben(datei, TWettkampf{}, {}, verbandsrennen::verbandsdaten()), 0);
        QCOMPARE(RennenSchreiben(datei, TWettkampf{}, {}, TVerbandsdaten{}), 0);
        TVerbandsdaten d;
        // BegleitdateiLesen succeeds, so the emptied companion exists and is readable.
        QVERIFY(BegleitdateiLesen(datei, d));
        QVERIFY(d.leer());
    }

    // A damaged companion: the start list is read, the caller learns why the
    // additions are missing, and nothing is overwritten on the way.
    void defekteBegleitdatei() {
        const QString datei = m_ordner->filePath(u"Rennen.stlst"_s);
        QCOMPARE(RennenSchreiben(datei, TWettkampf{}, verbandsrennen::startliste(), TVerbandsdaten{}), 0);
        const QString json = m_ordner->filePath(u"Rennen.pistora.json"_s);
        // A companion cut off inside the starter array, which cannot be parsed.
        schreiben(json, "{\"pistoraVerbandsdaten\": 1, \"starter\": [");
        TWettkampf w;
        TStartListe l;
        TVerbandsdaten d = verbandsrennen::verbandsdaten();
        QString fehler;
        // The start list is still read; only the additions are reported as damaged.
        QCOMPARE(RennenLesen(datei, w, l, d, &fehler), RennenDatei::BegleitdateiDefekt);
        // 14 is the number of starters in the shared test start list.
        QCOMPARE(l.size(), std::size_t(14));
        // The preset additions are cleared rather than kept, so stale data does not pass for the
        // file's content.
        QVERIFY(d.leer());
        QVERIFY2(fehler.contains(u"Rennen.pistora.json"_s), qPrintable(fehler));
        // Reading does not repair or rewrite the damaged file.
        QCOMPARE(lesen(json), QByteArray("{\"pistoraVerbandsdaten\": 1, \"starter\": ["));
    }

    void startlisteFehlt() {
        // All outputs are preset, so the checks below show that a missing start list leaves the
        // list and the additions untouched.
        TWettkampf w = verbandsrennen::wettkampf();
        TStartListe l = verbandsrennen::startliste();
        TVerbandsdaten d = verbandsrennen::verbandsdaten();
        QString fehler;
        QCOMPARE(RennenLesen(m_ordner->filePath(u"fehlt.stlst"_s), w, l, d, &fehler),
                 RennenDatei::NichtGelesen);
        QVERIFY(l == verbandsrennen::startliste());
        QVERIFY(d == verbandsrennen::verbandsdaten());
    }

    // Writing into a folder that does not exist fails and says so.
    void schreibfehler() {
        QString fehler;
        // The subfolder "fehlt" does not exist in the fresh temporary folder.
        QCOMPARE(RennenSchreiben(m_ordner->filePath(u"fehlt/Rennen.stlst"_s), TWettkampf{}, {},
                                 verbandsrennen::verbandsdaten(), &fehler),
                 1);
        QVERIFY(!fehler.isEmpty());
    }

    // Accepted forms: one or two decimals, a whole number, leading blanks and a minus sign; the
    // value is in hundredths, so "9999" is 999900.
    void hundertstelTexte_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("wert");
        QTest::newRow("zwei Stellen") << u"112.40"_s << qint64(11240);
        QTest::newRow("eine Stelle") << u"112.4"_s << qint64(11240);
        QTest::newRow("ganz") << u"9999"_s << qint64(999900);
        QTest::newRow("Blanks") << u"   0.00"_s << qint64(0);
        QTest::newRow("negativ") << u"-0.05"_s << qint64(-5);
    }
    void hundertstelTexte() {
        QFETCH(QString, text);
        QFETCH(qint64, wert);
        QCOMPARE(HundertstelAusText(text), Hundertstel(wert));
        // Formatting a value and parsing the text again gives the same value, e.g. 11240 comes
        // back as 11240.
        QCOMPARE(HundertstelAusText(HundertstelText(wert)), Hundertstel(wert));
    }

    // Refused forms: empty, three decimals, a comma, a dot without digits on one side, letters, an
    // exponent, a double sign and a fourteen-digit number; each text is also its row name.
    void keineHundertstel_data() {
        QTest::addColumn<QString>("text");
        for (const char* t : {"", "1.234", "1,5", "1.", ".5", "x", "1e3", "--1", "99999999999999"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    void keineHundertstel() {
        QFETCH(QString, text);
        // A refused text yields an empty optional rather than zero.
        QVERIFY(!HundertstelAusText(text));
    }

private:
    // Held by pointer so that init can replace it before every test.
    std::unique_ptr<QTemporaryDir> m_ordner;
};

PISTORA_TEST_MAIN(TestBegleitdatei)
#include "tst_begleitdatei.moc"
