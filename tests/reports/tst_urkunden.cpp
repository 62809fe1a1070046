// Certificates: the template file byte for byte, the choice of certificates,
// their texts, and the preview drawn as the printout is.

#include "support/druckaufzeichnung.h"
#include "support/ergebnisrennen.h"
#include "support/guitest.h"
#include "support/testmain.h"

#include "model/laufzeit.h"
#include "model/startliste.h"
#include "platform/codepage.h"
#include "reports/urkunden.h"

#include <QFile>
#include <QtTest>

using namespace ergebnisrennen;
namespace UE = UrkundenEintrag;

namespace {
// Reads the text of entry index of a certificate and converts it from the ANSI code page with
// fromAnsi, so the checks can compare against Unicode literals such as "Müller Anna".
QString textUtf(const TEintragListe& u, int index) {
    return fromAnsi(u.Eintrag[std::size_t(index)].Text.view());
}
} // namespace

class TestUrkunden : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before every test function, so each test starts in the Abschneiden
    // precision mode and the time strings compared below are formatted under that mode.
    void init() { GenauigkeitsmodusSetzen(Genauigkeit::Abschneiden); }

    // The default layout has one entry per kind, 15 in all, and each entry's text is the name of
    // its kind.
    void vorbelegung() {
        const TEintragListe l = UrkundenLayoutVorbelegen();
        QCOMPARE(l.AnzahlEintraege, 15);
        for (int i = 0; i < 15; ++i) {
            const TEintrag& e = l.Eintrag[std::size_t(i)];
            QCOMPARE(e.Sichtbar, 1);
            QCOMPARE(e.Schriftgroesse, 12);
            QCOMPARE(e.Schriftstil, 0);
            QCOMPARE(e.Schriftart.bytes(), std::string("Arial"));
            QCOMPARE(e.XPos, 10);
            // Entries are stacked 10 apart from the top: entry 0 at 10, entry 2 at 30, entry 14 at
            // 150.
            QCOMPARE(e.YPos, 10 + 10 * i);
            QCOMPARE(textUtf(l, i), EintragsName(i));
        }
        QCOMPARE(EintragsName(14), QStringLiteral("Sonderwertung"));
        // Index 15 is one past the last kind and yields the fallback name rather than an empty
        // string.
        QCOMPARE(EintragsName(15), QStringLiteral("unbekannt"));
        QCOMPARE(AusrichtungsName(1), QStringLiteral("Zentriert"));
    }

    // The record at its offsets: count, then 16 entries of 540 bytes.
    void vorlageBytes() {
        // Holds a temporary working directory for this test, in which the relative file name
        // "v.urk" is created.
        TemporaeresArbeitsverzeichnis verzeichnis;
        TEintragListe l = UrkundenLayoutVorbelegen();
        TEintrag& e = l.Eintrag[2];
        e.Sichtbar = 0;
        e.Schriftgroesse = 28;
        // Style bits 1 and 4 combined give 5, the byte checked at offset 8 of the entry.
        e.Schriftstil = 1 | 4;
        e.Schriftart = KurzText<>("Liberation Serif");
        e.Farbe = 0x00123456;
        e.Ausrichtung = 2;
        e.XPos = 205;
        e.YPos = 296;
        QCOMPARE(UrkundenVorlageSchreiben(QStringLiteral("v.urk"), l), 0);
        QFile datei(QStringLiteral("v.urk"));
        QVERIFY(datei.open(QIODevice::ReadOnly));
        const QByteArray b = datei.readAll();
        // 4 + 16 * 540 = 8644: all 16 entry slots are written, although the count says only 15 are
        // in use.
        QCOMPARE(b.size(), 8644);
        // The count 15 as a 32-bit little-endian number.
        QCOMPARE(b.left(4), QByteArray("\x0f\x00\x00\x00", 4));
        // Entry 2 begins after the count and two whole entries: 4 + 2 * 540 = 1084 bytes into the
        // file.
        const char* q = b.constData() + 4 + 2 * 540;
        // The visibility flag is the entry's first byte, 0 after Sichtbar was cleared.
        QCOMPARE(q[0], '\0');
        // Font size 28 is 0x1c, stored low byte first at offset 4 of the entry.
        QCOMPARE(QByteArray(q + 4, 4), QByteArray("\x1c\x00\x00\x00", 4));
        QCOMPARE(q[8], '\x05');
        // The font name is a length byte (0x10 = 16) followed by its 16 characters.
        QCOMPARE(QByteArray(q + 9, 17), QByteArray("\x10Liberation Serif"));
        // The colour 0x00123456 is stored low byte first at offset 268.
        QCOMPARE(QByteArray(q + 268, 4), QByteArray("\x56\x34\x12\x00", 4));
        QCOMPARE(q[272], '\x02');
        // X 205 is 0xcd and Y 296 is 0x0128, both 32-bit little-endian, at offsets 276 and 280.
        QCOMPARE(QByteArray(q + 276, 8), QByteArray("\xcd\x00\x00\x00\x28\x01\x00\x00", 8));
        // The text keeps the kind name, length byte 11 then "Startgruppe".
        QCOMPARE(QByteArray(q + 284, 12), QByteArray("\x0bStartgruppe"));

        TEintragListe gelesen;
        QCOMPARE(UrkundenVorlageLesen(QStringLiteral("v.urk"), gelesen), 0);
        // Reading the file back gives a list equal to the one written, so every field changed
        // above survives the round trip.
        QVERIFY(gelesen == l);
    }

    void vorlageFehler_data() {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<int>("ergebnis");
        QTest::addColumn<int>("anzahl");
        // UrkundenVorlageAbbild gives the same 8644 bytes the file writer produces, so each row
        // can be cut or patched from it.
        QByteArray voll = UrkundenVorlageAbbild(UrkundenLayoutVorbelegen());
        // 8643 bytes is one byte short of a full template: reading fails with 1 and the count
        // stays at the 7 set in the test.
        QTest::newRow("ein Byte zu kurz") << voll.left(8643) << 1 << 7;
        QTest::newRow("leer") << QByteArray() << 1 << 7;
        QByteArray zwanzig = voll;
        // Only the low byte of the little-endian count is changed, so the count reads as 20.
        zwanzig[0] = 20;
        QTest::newRow("20 Eintraege") << zwanzig << 0 << 15;
        QByteArray sechzehn = voll;
        sechzehn[0] = 16;
        // 16, the number of slots, is taken as it stands.
        QTest::newRow("16 Eintraege") << sechzehn << 0 << 16;
        // Bytes after the 8644 of a template are ignored: the read succeeds and the file's count
        // 15 is used.
        QTest::newRow("laenger") << voll + QByteArray("xyz") << 0 << 15;
    }
    // A file shorter than a record leaves the layout as it was; a count above
    // 16 is read as 15.
    void vorlageFehler() {
        QFETCH(QByteArray, inhalt);
        QFETCH(int, ergebnis);
        QFETCH(int, anzahl);
        TemporaeresArbeitsverzeichnis verzeichnis;
        QFile datei(QStringLiteral("f.urk"));
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write(inhalt);
        datei.close();
        TEintragListe l = UrkundenLayoutVorbelegen();
        // A count of 7 differs from every count the files hold, so the result shows whether the
        // read replaced it.
        l.AnzahlEintraege = 7;
        const TEintragListe vorher = l;
        QCOMPARE(UrkundenVorlageLesen(QStringLiteral("f.urk"), l), ergebnis);
        QCOMPARE(l.AnzahlEintraege, anzahl);
        // On failure the whole list, not only the count, must equal the copy taken before.
        if (ergebnis != 0)
            QVERIFY(l == vorher);
        QVERIFY(EintraegeInGebrauch(l) <= 16);
        // A name not created in this test gives 1 as well.
        QCOMPARE(UrkundenVorlageLesen(QStringLiteral("fehlt.urk"), l), 1);
    }

    void auswahl_data() {
        QTest::addColumn<int>("modus");
        QTest::addColumn<bool>("alle");
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<int>("sw");
        // 0 in the rank column means every rank; 1 to 3 pick one rank.
        QTest::addColumn<int>("rang");
        QTest::addColumn<QStringList>("erwartet"); // name/group/rank
        QTest::newRow("alle Klassen")
            << 0 << true << QString() << 0 << 0
            << QStringList{QStringLiteral("Müller Anna/U12/1"), QStringLiteral("Berger Tom/U12/2"),
                           QStringLiteral("Öztürk Ali/Herren/1")};
        QTest::newRow("alle Klassen, 1. Rang")
            << 0 << true << QString() << 0 << 1
            << QStringList{QStringLiteral("Müller Anna/U12/1"), QStringLiteral("Öztürk Ali/Herren/1")};
        QTest::newRow("U12, 2. Rang") << 0 << false << QStringLiteral("U12") << 0 << 2
                                      << QStringList{QStringLiteral("Berger Tom/U12/2")};
        // In this mode U12 has only two ranked starters, so asking for rank 3 gives no
        // certificate.
        QTest::newRow("U12, 3. Rang fehlt") << 0 << false << QStringLiteral("U12") << 0 << 3 << QStringList{};
        QTest::newRow("Klasse unbekannt") << 0 << false << QStringLiteral("U14") << 0 << 0 << QStringList{};
        // A scoring other than 0 narrows the certificates to the starters it covers: here only
        // Müller Anna.
        QTest::newRow("Schüler") << 0 << true << QString() << 1 << 0
                                 << QStringList{QStringLiteral("Müller Anna/U12/1")};
        // The women's overall ranking: one group over all classes, without a class name.
        QTest::newRow("Damen bei Klasse Herren") << 0 << false << QStringLiteral("Herren") << 16 << 0
                                                 << QStringList{QStringLiteral("Müller Anna//1")};
        // Mode 1 is the best-run mode: Zach Eva and Huber Max each have one disqualified run (see
        // texte) and are ranked here by their other run, though they get no certificate in the
        // other mode.
        QTest::newRow("bester Lauf") << 1 << true << QString() << 0 << 0
                                     << QStringList{QStringLiteral("Berger Tom/U12/1"),
                                                    QStringLiteral("Müller Anna/U12/2"),
                                                    QStringLiteral("Zach Eva/U12/3"),
                                                    QStringLiteral("Huber Max/Herren/1"),
                                                    QStringLiteral("Öztürk Ali/Herren/2")};
    }
    // The class, scoring and rank chosen give these certificates, in order.
    void auswahl() {
        QFETCH(int, modus);
        QFETCH(bool, alle);
        QFETCH(QString, klasse);
        QFETCH(int, sw);
        QFETCH(int, rang);
        QFETCH(QStringList, erwartet);
        UrkundenAuswahl a;
        a.alleKlassen = alle;
        a.klasse = toAnsi(klasse);
        a.sonderwertung = std::uint8_t(sw);
        a.rang = rang;
        // Each element of the result is a copy of the layout whose entry texts are filled in for
        // one certificate.
        const auto urkunden = UrkundenErstellen(UrkundenLayoutVorbelegen(), wettkampf(std::uint8_t(modus)), 2,
                                                liste(), a, zeitpunkt());
        QStringList ist;
        for (const TEintragListe& u : urkunden)
            ist << textUtf(u, UE::Name) + u'/' + textUtf(u, UE::Startgruppe) + u'/' + textUtf(u, UE::Rang);
        QCOMPARE(ist, erwartet);
    }

    // The texts of a certificate; "Beste Zeit: " in best-run mode, "disq."
    // for a disqualified run, the shared entries from the protocol data.
    void texte() {
        UrkundenAuswahl a;
        a.sonderwertung = 0;
        a.text1 = QStringLiteral("Herzlichen Glückwunsch");
        // The total 2:01,23 below is the sum of the runs 1:01,23 and 1:00,00.
        auto summe = UrkundenErstellen(UrkundenLayoutVorbelegen(), wettkampf(), 2, liste(), a, zeitpunkt());
        QCOMPARE(textUtf(summe[0], UE::Gesamtzeit), QStringLiteral("Zeit total: 2:01,23"));
        QCOMPARE(textUtf(summe[0], UE::Zeit1), QStringLiteral("Zeit 1. Lauf: 1:01,23"));
        QCOMPARE(textUtf(summe[0], UE::Zeit2), QStringLiteral("Zeit 2. Lauf: 1:00,00"));
        QCOMPARE(textUtf(summe[0], UE::Verein), QStringLiteral("SC Oberau"));
        QCOMPARE(textUtf(summe[0], UE::Wettbewerb), QStringLiteral("Vereinsmeisterschaft"));
        QCOMPARE(textUtf(summe[0], UE::Veranstalter), QStringLiteral("Skiclub Oberau"));
        QCOMPARE(textUtf(summe[0], UE::Veranstaltungsort), QStringLiteral("Oberau"));
        // The date entry shows the time from zeitpunkt() as day.month.two-digit year and time of
        // day.
        QCOMPARE(textUtf(summe[0], UE::Datum), QStringLiteral("14.02.27 10:30:05"));
        QCOMPARE(textUtf(summe[0], UE::Text1), QStringLiteral("Herzlichen Glückwunsch"));
        // Text1 comes from the selection; Text2 was not set and stays empty.
        QCOMPARE(textUtf(summe[0], UE::Text2), QString());
        // Scoring 0 is the class scoring, which writes no scoring name.
        QCOMPARE(textUtf(summe[0], UE::Sonderwertung), QString());

        a.sonderwertung = 4;
        const auto bester = UrkundenErstellen(
            UrkundenLayoutVorbelegen(), wettkampf(RanglistenModusWert::Bester), 2, liste(), a, zeitpunkt());
        QCOMPARE(bester.size(), std::size_t(2)); // Zach (U12) and Huber (Herren)
        // For Zach the best time is the first run, since the second is disqualified.
        QCOMPARE(textUtf(bester[0], UE::Gesamtzeit), QStringLiteral("Beste Zeit: 1:01,23"));
        QCOMPARE(textUtf(bester[0], UE::Zeit2), QStringLiteral("Zeit 2. Lauf: disq."));
        QCOMPARE(textUtf(bester[1], UE::Zeit1), QStringLiteral("Zeit 1. Lauf: disq."));
        QCOMPARE(textUtf(bester[1], UE::Gesamtzeit), QStringLiteral("Beste Zeit: 1:05,43"));
        // Scoring 4 writes its name "Senioren" into the Sonderwertung entry.
        QCOMPARE(textUtf(bester[1], UE::Sonderwertung), QStringLiteral("Senioren"));
    }

    // The preview at 2 pixels per millimetre and the printout on an A4 page
    // put every visible text at the same place of the sheet, in the same
    // font; only the preview has the position crosses.
    void fremdePositionen_data() {
        QTest::addColumn<QByteArray>("zahl");
        // Each value takes the place of a 32-bit position in the file's byte order.
        QTest::newRow("groesste") << QByteArray("\xff\xff\xff\x7f", 4);
        QTest::newRow("kleinste") << QByteArray("\x00\x00\x00\x80", 4);
        QTest::newRow("10 km") << QByteArray("\x80\x96\x98\x00", 4);
    }
    // A template whose positions lie far off the sheet (a damaged file, or a
    // number typed in the designer) is drawn in preview and printout alike:
    // its entries stay well-defined numbers far away from the page.
    void fremdePositionen() {
        QFETCH(QByteArray, zahl);
        QByteArray bytes = UrkundenVorlageAbbild(UrkundenLayoutVorbelegen());
        // Offsets within the image: X at 276 and Y at 280 of an entry, plus the 4-byte count in
        // front of entry 0.
        constexpr int xPos = 4 + 276, yPos = 4 + 280, eintrag = 540;
        // Entry 0 gets the value as X, entry 1 as Y, and entry 2 as both.
        bytes.replace(xPos, 4, zahl);
        bytes.replace(eintrag + yPos, 4, zahl);
        bytes.replace(2 * eintrag + xPos, 4, zahl);
        bytes.replace(2 * eintrag + yPos, 4, zahl);
        // Offset 272 of entry 2 is its alignment byte.
        bytes[2 * eintrag + 4 + 272] = 2; // right-aligned: the text's width is taken off
        TEintragListe l;
        // UrkundenVorlageAusAbbild parses the bytes in memory and must accept these positions.
        QVERIFY(UrkundenVorlageAusAbbild(bytes, l));

        // 420 by 594 pixels is the 210 by 297 mm sheet at 2 pixels per millimetre.
        Druckaufzeichnung vorschau(420, 594, 96);
        {
            QPainter p(&vorschau);
            UrkundeZeichnen(p, l, QSizeF(420, 594), 2, 2, QImage(), true);
        }
        Druckaufzeichnung druck;
        // seitenMalen runs the print job's paint function on a default recording, standing in for
        // the printer.
        seitenMalen(druck, UrkundenDruckauftrag(QStringLiteral("Urkunden"), {l}, QImage()).malen);
        for (const Druckaufzeichnung* flaeche : {&vorschau, &druck}) {
            // All 15 entries are still drawn on both surfaces; none is dropped for lying off the
            // sheet.
            QCOMPARE(flaeche->texte().size(), std::size_t(15));
            for (const auto& t : flaeche->texte()) {
                QVERIFY2(std::abs(t.punkt.x()) < 1e6 && std::abs(t.punkt.y()) < 1e6, qPrintable(t.text));
            }
        }
        // Entries at sane places are where they always are.
        QCOMPARE(vorschau.texte()[3].x, 20);
    }

    void vorschauWieDruck() {
        TEintragListe l = UrkundenLayoutVorbelegen();
        // Entry 0 becomes large, bold and centred about 105 mm; entry 6 is right-aligned at 200
        // mm; entry 3 is hidden; entry 5 gets a colour.
        l.Eintrag[0].Schriftgroesse = 36;
        l.Eintrag[0].Schriftstil = Schriftstil::Fett;
        l.Eintrag[0].Ausrichtung = 1;
        l.Eintrag[0].XPos = 105;
        l.Eintrag[0].YPos = 120;
        l.Eintrag[6].Ausrichtung = 2;
        l.Eintrag[6].XPos = 200;
        l.Eintrag[3].Sichtbar = 0;
        l.Eintrag[5].Farbe = 0x0000FF;

        Druckaufzeichnung vorschau(420, 594, 96);
        {
            QPainter p(&vorschau);
            UrkundeZeichnen(p, l, QSizeF(420, 594), 2, 2, QImage(), true);
        }
        Druckaufzeichnung druck;
        seitenMalen(druck, UrkundenDruckauftrag(QStringLiteral("Urkunden"), {l}, QImage()).malen);

        // 15 entries less the hidden entry 3 leave 14 texts on each surface.
        QCOMPARE(vorschau.texte().size(), std::size_t(14));
        QCOMPARE(druck.texte().size(), std::size_t(14));
        // Two lines per visible entry make up its position cross: 14 * 2 = 28.
        QCOMPARE(vorschau.linien().size(), std::size_t(28));
        QVERIFY(druck.linien().empty());
        QCOMPARE(druck.seiten(), 1);
        // Both surfaces draw the visible entries in the same order, so the i-th texts belong to
        // the same entry.
        for (std::size_t i = 0; i < 14; ++i) {
            const auto& v = vorschau.texte()[i];
            const auto& d = druck.texte()[i];
            QCOMPARE(v.text, d.text);
            QCOMPARE(v.schrift.bold(), d.schrift.bold());
            QCOMPARE(v.schrift.family(), d.schrift.family());
            // Position of the base line start as a share of the sheet.
            QVERIFY2(std::abs(v.punkt.x() / 420.0 - d.punkt.x() / 4961.0) < 0.005, qPrintable(v.text));
            QVERIFY2(std::abs(v.punkt.y() / 594.0 - d.punkt.y() / 7016.0) < 0.005, qPrintable(v.text));
        }
        // The hidden entry 3 is missing from the preview too.
        QVERIFY(!vorschau.finde(QStringLiteral("Zeit 1. Lauf")));
        // Centred about 105 mm.
        const auto& name = druck.texte()[0];
        const int breite = QFontMetrics(name.schrift, &druck).horizontalAdvance(name.text);
        // 105 * 4961 / 210 = 2480.5, the print x of 105 mm; the middle of the text, its start plus
        // half its width, may be off by one pixel.
        QVERIFY(std::abs(name.x + breite / 2 - druckRunden(105 * 4961 / 210.0)) <= 1);
    }

    // All certificates in one job, one page each, into a PDF.
    void pdf() {
        TemporaeresArbeitsverzeichnis verzeichnis;
        UrkundenAuswahl a;
        auto urkunden =
            UrkundenErstellen(UrkundenLayoutVorbelegen(), wettkampf(), 2, liste(), a, zeitpunkt());
        QCOMPARE(urkunden.size(), std::size_t(3));
        QCOMPARE(druckeAlsPdf(UrkundenDruckauftrag(UrkundenTitel(wettkampf()), urkunden, QImage()),
                              QStringLiteral("u.pdf")),
                 0);
        const QString t = pdfText(QStringLiteral("u.pdf"));
        // The extracted PDF text has three form feeds for the three certificates, one page each.
        QCOMPARE(t.count(u'\f'), 3);
        // Section 2 is the third page, Öztürk Ali's; section 0 is the first page.
        QVERIFY(t.section(u'\f', 2, 2).contains(QStringLiteral("Öztürk Ali")));
        QVERIFY(t.section(u'\f', 0, 0).contains(QStringLiteral("Zeit total: 2:01,23")));
    }
};

PISTORA_TEST_MAIN(TestUrkunden)
#include "tst_urkunden.moc"
