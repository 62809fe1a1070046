// The protocol data file (".wkd"): one 7168-byte image of the 28 protocol
// texts, checked against bytes built by hand.

#include "model/protokolldatei.h"
#include "support/guitest.h"
#include "support/testmain.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

namespace {

// 28 fields of 256 bytes each.
constexpr qsizetype Groesse = 7168;

// A file image built byte by byte: the text of field n at n × 256, its length
// byte first; every byte without meaning holds `fuellung`.
QByteArray abbild(const QList<QPair<int, QByteArray>>& texte, char fuellung = '\0',
                  qsizetype groesse = Groesse) {
    // All length bytes are set to zero, so a field missing from texte reads as empty and only
    // bytes outside the texts hold the filler.
    QByteArray b(groesse, fuellung);
    for (int feld = 0; feld < 28; ++feld)
        b[feld * 256] = '\0';
    for (const auto& [feld, text] : texte) {
        // Lengths up to 255 fit the byte; 255 becomes '\xFF'.
        b[feld * 256] = static_cast<char>(text.size());
        for (qsizetype i = 0; i < text.size(); ++i)
            b[feld * 256 + 1 + i] = text[i];
    }
    return b;
}

QByteArray dateiInhalt(const QString& pfad) {
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

void schreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    QCOMPARE(datei.write(inhalt), inhalt.size());
}

// Every field holds something, so that a shifted field would show.
TWettkampfDaten vollstaendigeDaten() {
    TWettkampfDaten d;
    // Each field gets its own text, so two swapped fields would not compare equal.
    for (int i = 0; i < TWettkampfDaten::Anzahl; ++i)
        d.Text[static_cast<std::size_t>(i)] = KurzText<>("Feld " + std::to_string(i));
    return d;
}

// The same texts as bytes for fields 0 to 27, for comparing with vollstaendigeDaten.
QList<QPair<int, QByteArray>> vollstaendigeTexte() {
    QList<QPair<int, QByteArray>> texte;
    for (int i = 0; i < 28; ++i)
        texte.append({i, "Feld " + QByteArray::number(i)});
    return texte;
}

// A device that hands out its bytes in small pieces, as a pipe or a network
// share may.
class Stueckweise : public QBuffer {
public:
    using QBuffer::QBuffer;

protected:
    // At most 1000 bytes per call means 7168 bytes need at least eight reads, so a reader that
    // stops after one short read gets no whole record.
    qint64 readData(char* ziel, qint64 hoechstens) override {
        return QBuffer::readData(ziel, std::min<qint64>(hoechstens, 1000));
    }
};

} // namespace

// Lets TWettkampfDaten be a column of the data-driven tests.
Q_DECLARE_METATYPE(TWettkampfDaten)

class TestProtokollDatei : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void schreibenIstByteGenau_data();
    void schreibenIstByteGenau();
    void lesen_data();
    void lesen();
    void lesenVonEinemGeraet();
    void schreibenErsetztDieDateiGanz();
    void schreibenMeldetFehlschlag();
};

void TestProtokollDatei::schreibenIstByteGenau_data() {
    QTest::addColumn<TWettkampfDaten>("daten");
    QTest::addColumn<QByteArray>("erwartet");

    TWettkampfDaten nurName;
    nurName[TWettkampfDaten::WettkampfName] = KurzText<>("Kreiscup");
    // WettkampfName is field 1, so its length byte is at 256 and its text follows.
    QTest::newRow("nur Wettkampfname: Bytes 256 bis 511") << nurName << abbild({{1, "Kreiscup"}});

    QTest::newRow("alle 28 Felder in ihrer Reihenfolge")
        << vollstaendigeDaten() << abbild(vollstaendigeTexte());

    TWettkampfDaten randfaelle;
    randfaelle[TWettkampfDaten::Wettbewerb] = KurzText<>("Riesentorlauf f\xFCr Sch\xFCler");
    // 255 bytes, the most a length byte holds, fill field 27 up to the file's last byte.
    randfaelle[TWettkampfDaten::Vorlauf2DG2] = KurzText<>(std::string(255, '\xE4'));
    QTest::newRow("Windows-1252 und 255 Zeichen im letzten Feld")
        << randfaelle << abbild({{0, "Riesentorlauf f\xFCr Sch\xFCler"}, {27, QByteArray(255, '\xE4')}});

    // Empty data give a file of zeros only.
    QTest::newRow("leer") << TWettkampfDaten{} << QByteArray(Groesse, '\0');
}

void TestProtokollDatei::schreibenIstByteGenau() {
    QFETCH(TWettkampfDaten, daten);
    QFETCH(QByteArray, erwartet);
    TemporaeresArbeitsverzeichnis ordner;
    const QString pfad = ordner.pfad(QStringLiteral("protokoll.wkd"));
    QVERIFY(WettkampfDatenDateiSchreiben(pfad, daten));
    QCOMPARE(dateiInhalt(pfad), erwartet);

    TWettkampfDaten gelesen;
    // The written file read back must give the same data.
    QCOMPARE(WettkampfDatenDateiLesen(pfad, gelesen), WettkampfDatenDatei::Gelesen);
    QCOMPARE(gelesen, daten);
}

void TestProtokollDatei::lesen_data() {
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<int>("ergebnis");
    QTest::addColumn<TWettkampfDaten>("erwartet");

    TWettkampfDaten kreiscup;
    kreiscup[TWettkampfDaten::WettkampfName] = KurzText<>("Kreiscup");
    kreiscup[TWettkampfDaten::Vorlauf2DG2] = KurzText<>("Vorl\xE4ufer");
    const QByteArray kreiscupBytes = abbild({{1, "Kreiscup"}, {27, "Vorl\xE4ufer"}});

    QTest::newRow("genau ein Satz") << kreiscupBytes << WettkampfDatenDatei::Gelesen << kreiscup;
    // 0x7F behind the texts is ignored because the length byte decides where a text ends.
    QTest::newRow("Bytes hinter den Texten ohne Bedeutung")
        << abbild({{1, "Kreiscup"}, {27, "Vorl\xE4ufer"}}, '\x7F') << WettkampfDatenDatei::Gelesen
        << kreiscup;
    // A longer file is read by its first record only.
    QTest::newRow("8000 Bytes: nur die ersten 7168 zaehlen")
        << abbild({{1, "Kreiscup"}, {27, "Vorl\xE4ufer"}}, 'x', 8000) << WettkampfDatenDatei::Gelesen
        << kreiscup;
    QTest::newRow("alle Felder an ihrer Stelle")
        << abbild(vollstaendigeTexte()) << WettkampfDatenDatei::Gelesen << vollstaendigeDaten();

    TWettkampfDaten lang;
    lang[TWettkampfDaten::Wettbewerb] = KurzText<>(std::string(255, 'a'));
    // A text of 255 bytes ends exactly at the next field's length byte.
    QTest::newRow("Laengenbyte 255 laeuft nicht ins naechste Feld")
        << abbild({{0, QByteArray(255, 'a')}}) << WettkampfDatenDatei::Gelesen << lang;

    // Anything short of a whole record leaves the record untouched.
    const TWettkampfDaten unveraendert = vollstaendigeDaten();
    // An incomplete file must not touch the record; starting from the full data shows any field
    // that was overwritten.
    QTest::newRow("ein Byte zu kurz")
        << kreiscupBytes.left(7167) << WettkampfDatenDatei::Unvollstaendig << unveraendert;
    QTest::newRow("100 Bytes") << kreiscupBytes.left(100) << WettkampfDatenDatei::Unvollstaendig
                               << unveraendert;
    QTest::newRow("leer") << QByteArray() << WettkampfDatenDatei::Unvollstaendig << unveraendert;
}

void TestProtokollDatei::lesen() {
    QFETCH(QByteArray, inhalt);
    QFETCH(int, ergebnis);
    QFETCH(TWettkampfDaten, erwartet);
    TemporaeresArbeitsverzeichnis ordner;
    const QString pfad = ordner.pfad(QStringLiteral("protokoll.wkd"));
    schreiben(pfad, inhalt);

    TWettkampfDaten daten = vollstaendigeDaten();
    QCOMPARE(WettkampfDatenDateiLesen(pfad, daten), ergebnis);
    QCOMPARE(daten, erwartet);
}

void TestProtokollDatei::lesenVonEinemGeraet() {
    // Bytes in small pieces still make the whole record; a missing file is none.
    QByteArray bytes = abbild({{1, "Kreiscup"}}, 'x', 9000);
    Stueckweise puffer(&bytes);
    QVERIFY(puffer.open(QIODevice::ReadOnly));
    TWettkampfDaten daten;
    QCOMPARE(WettkampfDatenLesen(puffer, daten), WettkampfDatenDatei::Gelesen);
    QCOMPARE(daten[TWettkampfDaten::WettkampfName], "Kreiscup");
    // Reading stops after exactly one record, not at the end of the 9000 bytes.
    QCOMPARE(puffer.pos(), Groesse);

    TemporaeresArbeitsverzeichnis ordner;
    TWettkampfDaten vorher = vollstaendigeDaten();
    QCOMPARE(WettkampfDatenDateiLesen(ordner.pfad(QStringLiteral("fehlt.wkd")), vorher),
             WettkampfDatenDatei::NichtGeoeffnet);
    QCOMPARE(vorher, vollstaendigeDaten());
}

void TestProtokollDatei::schreibenErsetztDieDateiGanz() {
    TemporaeresArbeitsverzeichnis ordner;
    const QString pfad = ordner.pfad(QStringLiteral("protokoll.wkd"));
    // The old file is longer than a record; after writing it must be exactly 7168 bytes.
    schreiben(pfad, QByteArray(9000, 'z'));
    QVERIFY(WettkampfDatenDateiSchreiben(pfad, TWettkampfDaten{}));
    QCOMPARE(dateiInhalt(pfad), QByteArray(Groesse, '\0'));
    // Nothing of the temporary file is left behind.
    QCOMPARE(QDir(ordner.pfad()).entryList(QDir::Files), QStringList{QStringLiteral("protokoll.wkd")});
}

void TestProtokollDatei::schreibenMeldetFehlschlag() {
    TemporaeresArbeitsverzeichnis ordner;
    QString fehler;
    // The folder "fehlt" does not exist, so the write fails and an error text is set.
    QVERIFY(!WettkampfDatenDateiSchreiben(ordner.pfad(QStringLiteral("fehlt/protokoll.wkd")),
                                          vollstaendigeDaten(), &fehler));
    QVERIFY(!fehler.isEmpty());
    // The failed write leaves no file of its own behind in the folder.
    QVERIFY(QDir(ordner.pfad()).entryList(QDir::Files).isEmpty());
}

PISTORA_TEST_MAIN(TestProtokollDatei)
#include "tst_protokolldatei.moc"
