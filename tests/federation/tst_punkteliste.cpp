// The association's points lists: fixed-width lines built by hand (widths
// in characters, in UTF-8 and Windows-1252), the ZIP as the association
// sends it, and the matching of the start list's competitors.

#include "federation/punkteliste.h"
#include "federation/zipdatei.h"
#include "support/testmain.h"

#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Column ruler:
// 1234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456
const QByteArray huber = "30001     HUBER               Max           2012      SC Musterberg                "
                         " BSV-MU       112.40  M";
// A female record whose points column holds a two-digit figure; spaltenLesen expects "87.15" to be
// read as Hundertstel(8715) and the last column as 'F'.
const QByteArray lang = "30017     LANG                Marie         2011      SV Talheim                    "
                        "SSV-Ost       87.15  F";
// Fills the ten-character points column with 9999.99, the widest figure the test reads back,
// expected as Hundertstel(999999).
const QByteArray oeztuerk = "30023     OEZTUERK            Emil          2012      WSV Beispielstadt         "
                            "    WSV         9999.99  M";
// 106 characters, 107 bytes: the "ü" of the association is one character.
const QByteArray sued =
    "30031     BAUER               Lisa          2012      SC Sonthofen                  SSV-S\xc3\xbc"
    "d        0.00  F";
// The children's list carries no points.
const QByteArray kind = "40001     KLEIN               Ida           2016      SC Musterberg                 "
                        "BSV-MU               F";
// The closing line of a list: code 1000, then the title and as-of date that spaltenLesen expects
// in Titel and Stand; it is far shorter than the 106-character records.
const QByteArray trailer = "1000      LSV-PKT.LISTE       08.02.2025    ";

// Joins with CRLF and puts no line ending after the last line, so every list built here ends
// without a terminator; zeilenenden checks a trailing ending and blank line separately.
QByteArray listenText(const QList<QByteArray>& zeilen) {
    return zeilen.join("\r\n");
}

// Builds a list entry directly, without the parser; club and association are the same for all, so
// matching can only depend on code, names, year and sex.
TListenEintrag eintrag(const char* code, const char* nachname, const char* vorname, int jahrgang,
                       char geschlecht) {
    TListenEintrag e;
    e.Code = QString::fromUtf8(code);
    e.Nachname = QString::fromUtf8(nachname);
    e.Vorname = QString::fromUtf8(vorname);
    e.Jahrgang = jahrgang;
    e.Verein = u"SC Musterberg"_s;
    e.Verband = u"BSV-MU"_s;
    // Deriving the points from the year gives each entry a figure that can be traced: year 2012
    // gives 10000 + 2012 = 12012 hundredths, the 120.12 that uebernehmen expects for Huber.
    e.Punkte = 10000 + jahrgang;
    e.Geschlecht = geschlecht;
    return e;
}

// One clean target (30001) and near misses that differ in one thing only: a second person with the
// same data under another code (30099), another year (30002), a longer first name (30003), one
// line repeated with the same code (30060), and names that fill or overflow their columns.
TPunkteliste abgleichsListe() {
    TPunkteliste l;
    l.Name = u"DSVSA2504"_s;
    l.Eintraege = {
        eintrag("30001", "HUBER", "Max", 2012, 'M'),
        eintrag("30017", "LANG", "Marie", 2011, 'F'),
        eintrag("30099", "LANG", "Marie", 2011, 'F'),
        // 14 characters: the list's column is full, the name may go on.
        eintrag("30050", "MUELLER", "Anna-Katharina", 2012, 'F'),
        eintrag("30002", "HUBER", "Max", 2013, 'M'),
        eintrag("30003", "HUBER", "Maxi", 2012, 'M'),
        eintrag("30060", "SCHMIDT", "Lena", 2012, 'F'),
        eintrag("30060", "SCHMIDT", "Lena", 2012, 'F'),
        // 20 characters: the last name may be cut off.
        eintrag("30070", "SCHWARZENBERGER-HOLZ", "Jan", 2011, 'M'),
    };
    return l;
}

// The name holds last and first name in one text, as a start list has it; the one-character
// category ("m" or "w") is what abgleich compares with the list's 'M' or 'F'.
TStarter starter(std::int32_t nummer, const char* name, int jahrgang, const char* kategorie) {
    TStarter s;
    s.StartNummer = nummer;
    s.Name = KurzText<>(name);
    s.Jahrgang = jahrgang;
    s.Kategorie = KurzText<1>(kategorie);
    s.Verein = KurzText<>("Irgendein Verein");
    return s;
}

} // namespace

// Qt Test runs each private slot as a test; a slot with a _data twin runs once for every row that
// twin adds.
class TestPunkteliste : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void spaltenLesen() {
        // One two-byte character makes the record one byte longer than its 106 characters, so the
        // columns below are only found if the parser counts characters, not bytes.
        QCOMPARE(QString::fromUtf8(sued).size(), 106);
        QCOMPARE(sued.size(), 107);
        const TPunkteliste l =
            PunktelisteLesen(listenText({huber, lang, oeztuerk, sued, kind, trailer}), u"DSVSA2504.txt"_s);
        // The list's name comes from the file name given, without its extension.
        QCOMPARE(l.Name, u"DSVSA2504"_s);
        QCOMPARE(l.Titel, u"LSV-PKT.LISTE"_s);
        QCOMPARE(l.Stand, QDate(2025, 2, 8));
        QCOMPARE(l.FehlerhafteZeilen, 0);
        // Five records; the trailer becomes no entry and counts as no faulty line.
        QCOMPARE(l.Eintraege.size(), std::size_t(5));
        const TListenEintrag& h = l.Eintraege[0];
        QCOMPARE(h.Code, u"30001"_s);
        QCOMPARE(h.Nachname, u"HUBER"_s);
        QCOMPARE(h.Vorname, u"Max"_s);
        QCOMPARE(h.Jahrgang, 2012);
        QCOMPARE(h.Verein, u"SC Musterberg"_s);
        QCOMPARE(h.Verband, u"BSV-MU"_s);
        // Points are kept in hundredths: "112.40" becomes 11240.
        QCOMPARE(h.Punkte, Hundertstel(11240));
        QCOMPARE(h.Geschlecht, 'M');
        QCOMPARE(l.Eintraege[1].Geschlecht, 'F');
        QCOMPARE(l.Eintraege[1].Punkte, Hundertstel(8715));
        QCOMPARE(l.Eintraege[2].Punkte, Hundertstel(999999));
        QCOMPARE(l.Eintraege[3].Verband, u"SSV-Süd"_s);
        QCOMPARE(l.Eintraege[3].Punkte, Hundertstel(0));
        QCOMPARE(l.Eintraege[3].Geschlecht, 'F');
        // The children's blank points column gives no points at all, which the test keeps apart
        // from the explicit 0.00 of sued above.
        QVERIFY(!l.Eintraege[4].Punkte);
    }

    // Older lists in the Windows code page give the same entries.
    void windowsCodepage() {
        QByteArray ansi = sued;
        // The two UTF-8 bytes of "ü" become the single Windows-1252 byte, so the line is back to
        // 106 bytes and is no longer valid UTF-8 there.
        ansi.replace("\xc3\xbc", "\xfc");
        QCOMPARE(ansi.size(), 106);
        const TPunkteliste utf8 = PunktelisteLesen(listenText({huber, sued, trailer}), u"a.txt"_s);
        const TPunkteliste cp1252 = PunktelisteLesen(listenText({huber, ansi, trailer}), u"a.txt"_s);
        QCOMPARE(cp1252.FehlerhafteZeilen, 0);
        // Equal entries mean the association "SSV-Süd" is decoded the same from either encoding.
        QVERIFY(cp1252.Eintraege == utf8.Eintraege);
    }

    void zeilenenden() {
        const QByteArray lf = huber + "\n" + lang + "\n";
        const QByteArray crlfMitEnde = huber + "\r\n" + lang + "\r\n\r\n";
        // LF-only lines and CRLF lines with a blank line at the end must give the same entries.
        QCOMPARE(PunktelisteLesen(lf, u"x"_s).Eintraege, PunktelisteLesen(crlfMitEnde, u"x"_s).Eintraege);
        QCOMPARE(PunktelisteLesen(lf, u"x"_s).Eintraege.size(), std::size_t(2));
        // Without a trailer the title stays empty rather than being taken from a record.
        QVERIFY(PunktelisteLesen(lf, u"x"_s).Titel.isEmpty());
    }

    // Each row spoils one field of huber, and the offsets show the layout: code in columns 1–5,
    // last name 11–30, year 45–48, points 95–104, column 105 blank, sex in 106. For example, "zu
    // kurz" cuts the line to 105 characters and so drops the sex.
    void fehlerhafteZeilen_data() {
        QTest::addColumn<QByteArray>("zeile");
        QTest::newRow("zu kurz") << huber.left(105);
        QTest::newRow("Code nicht numerisch") << QByteArray(huber).replace(0, 5, "3000X");
        QTest::newRow("Jahrgang") << QByteArray(huber).replace(44, 4, "12  ");
        QTest::newRow("Geschlecht") << QByteArray(huber).replace(105, 1, "W");
        QTest::newRow("Punkte") << QByteArray(huber).replace(94, 10, "    112,40");
        QTest::newRow("Spalte 105 belegt") << QByteArray(huber).replace(104, 1, "X");
        QTest::newRow("Rest nach dem Geschlecht") << huber + "  X";
        QTest::newRow("ohne Nachname") << QByteArray(huber).replace(10, 20, QByteArray(20, ' '));
    }
    void fehlerhafteZeilen() {
        QFETCH(QByteArray, zeile);
        // Putting the bad line between two good ones shows that it is counted once and skipped,
        // and that parsing goes on to the following line.
        const TPunkteliste l = PunktelisteLesen(listenText({huber, zeile, lang}), u"x"_s);
        QCOMPARE(l.FehlerhafteZeilen, 1);
        QCOMPARE(l.Eintraege.size(), std::size_t(2));
    }

    // A record whose code happens to be 1000 is a record: the trailer is shorter.
    void codeTausendIstKeinTrailer() {
        // Writes 1000 into the code field of a full-length record, so only the length can tell it
        // from the trailer.
        const QByteArray satz = QByteArray(huber).replace(0, 5, "1000 ");
        const TPunkteliste l = PunktelisteLesen(listenText({satz, trailer}), u"x"_s);
        QCOMPARE(l.Eintraege.size(), std::size_t(1));
        QCOMPARE(l.Eintraege[0].Code, u"1000"_s);
        QCOMPARE(l.Titel, u"LSV-PKT.LISTE"_s);
    }

    // The association's ZIP: the lists in the order pupils, adults, children
    // whatever their case and place in the archive; other files are skipped.
    void zipDerPunktelisten() {
        // Builds the archive in memory with a fixed time stamp. The lists are stored as children,
        // adults, pupils, the reverse of the expected order, and one name is in lower case, so the
        // result shows sorting by kind and not the archive's order.
        const std::optional<QByteArray> zip = ZipSchreiben(
            {{u"regionen.txt"_s, "BSV-MU   Muster\r\n"},
             {u"dsvka2016.txt"_s, listenText({kind, "1000      KINDER.LISTE        16.04.2020    "})},
             {u"DSVA2010.txt"_s, listenText({huber, "1000      DSV-PKT.LISTE       16.04.2020    "})},
             {u"DSVSA20end.txt"_s, listenText({lang, sued, trailer})},
             {u"liesmich.pdf"_s, "%PDF"}},
            QDateTime(QDate(2025, 2, 8), QTime(12, 0)));
        QVERIFY(zip);
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(u"Punktelisten.zip"_s);
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        // PunktelistenLesen takes a path, so the archive must be on disk; close() flushes it
        // before it is read.
        datei.write(*zip);
        datei.close();

        QString fehler;
        const std::optional<std::vector<TPunkteliste>> listen = PunktelistenLesen(pfad, &fehler);
        QVERIFY2(listen, qPrintable(fehler));
        QCOMPARE(listen->size(), std::size_t(3));
        // Names come from the file names in upper case, e.g. "DSVSA20end.txt" gives "DSVSA20END".
        QCOMPARE((*listen)[0].Name, u"DSVSA20END"_s);
        QCOMPARE((*listen)[0].Eintraege.size(), std::size_t(2));
        QCOMPARE((*listen)[1].Name, u"DSVA2010"_s);
        QCOMPARE((*listen)[1].Titel, u"DSV-PKT.LISTE"_s);
        QCOMPARE((*listen)[2].Name, u"DSVKA2016"_s);
        QVERIFY(!(*listen)[2].Eintraege[0].Punkte);
    }

    void einzelneDatei() {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(u"DSVSA2504.txt"_s);
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write(listenText({huber, lang, trailer}));
        datei.close();
        // A plain text file, not an archive, gives exactly one list named after the file.
        const std::optional<std::vector<TPunkteliste>> listen = PunktelistenLesen(pfad);
        QVERIFY(listen);
        QCOMPARE(listen->size(), std::size_t(1));
        QCOMPARE(listen->front().Name, u"DSVSA2504"_s);
        QCOMPARE(listen->front().Eintraege.size(), std::size_t(2));
    }

    // Rows that must yield no list and a non-empty error: no data, text without records, a trailer
    // alone, a cut-off archive start, and an archive holding only a file that is not a list.
    void keineListe_data() {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::newRow("leer") << QByteArray();
        QTest::newRow("Text") << QByteArray("Vereinsmeisterschaft\r\n");
        QTest::newRow("nur Trailer") << trailer;
        QTest::newRow("beschädigte ZIP") << QByteArray("PK\x03\x04\x14\x00\x00\x00\x08\x00", 10);
        const std::optional<QByteArray> ohneListe =
            ZipSchreiben({{u"regionen.txt"_s, "x"}}, QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
        // If ZipSchreiben fails, the row falls back to empty data, which must fail as well.
        QTest::newRow("ZIP ohne Liste") << ohneListe.value_or(QByteArray());
    }
    void keineListe() {
        QFETCH(QByteArray, inhalt);
        QString fehler;
        QVERIFY(!PunktelistenAusDaten(inhalt, u"Liste.txt"_s, &fehler));
        QVERIFY(!fehler.isEmpty());
    }

    void dateiFehlt() {
        QString fehler;
        QVERIFY(!PunktelistenLesen(u"/nirgends/DSVSA.zip"_s, &fehler));
        // The error message names the path that could not be read.
        QVERIFY(fehler.contains(u"/nirgends/DSVSA.zip"_s));
    }

    // The rows show the rules expected of the matcher: word order, comma, case and blanks do not
    // matter; year and sex must agree; a first name must match whole, not just its start; names
    // cut off by the list's columns still match; and identical repeated lines count as one person.
    void abgleich_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("jahrgang");
        QTest::addColumn<QByteArray>("kategorie");
        QTest::addColumn<int>("art");
        QTest::addColumn<QStringList>("codes");
        const int gefunden = int(Abgleich::Gefunden);
        const int nicht = int(Abgleich::NichtGefunden);
        const int mehrdeutig = int(Abgleich::Mehrdeutig);
        QTest::newRow("Nachname Vorname")
            << QByteArray("Huber Max") << 2012 << QByteArray("m") << gefunden << QStringList{u"30001"_s};
        QTest::newRow("mit Komma") << QByteArray("HUBER, Max") << 2012 << QByteArray("m") << gefunden
                                   << QStringList{u"30001"_s};
        QTest::newRow("Vorname Nachname")
            << QByteArray("Max Huber") << 2012 << QByteArray("m") << gefunden << QStringList{u"30001"_s};
        QTest::newRow("Blanks") << QByteArray("  huber   max ") << 2012 << QByteArray("m") << gefunden
                                << QStringList{u"30001"_s};
        QTest::newRow("anderes Geschlecht")
            << QByteArray("Huber Max") << 2012 << QByteArray("w") << nicht << QStringList{};
        QTest::newRow("anderer Jahrgang")
            << QByteArray("Huber Max") << 2011 << QByteArray("m") << nicht << QStringList{};
        QTest::newRow("Vorname nur Anfang")
            << QByteArray("Huber Ma") << 2012 << QByteArray("m") << nicht << QStringList{};
        QTest::newRow("zwei Personen") << QByteArray("Lang Marie") << 2011 << QByteArray("w") << mehrdeutig
                                       << QStringList{u"30017"_s, u"30099"_s};
        QTest::newRow("abgeschnittener Vorname") << QByteArray("Mueller Anna-Katharina Sophie") << 2012
                                                 << QByteArray("w") << gefunden << QStringList{u"30050"_s};
        QTest::newRow("abgeschnittener Nachname") << QByteArray("Schwarzenberger-Holzner Jan") << 2011
                                                  << QByteArray("m") << gefunden << QStringList{u"30070"_s};
        QTest::newRow("doppelte Zeile")
            << QByteArray("Schmidt Lena") << 2012 << QByteArray("w") << gefunden << QStringList{u"30060"_s};
        // The byte 0xFC stands for "ü" in the start list; the list spells the name MUELLER, and
        // the matcher is not expected to turn one into the other.
        QTest::newRow("Umlaut wird nicht geraten") << QByteArray("M\xfc"
                                                                 "ller Anna-Katharina")
                                                   << 2012 << QByteArray("w") << nicht << QStringList{};
        QTest::newRow("nur ein Wort")
            << QByteArray("Huber") << 2012 << QByteArray("m") << nicht << QStringList{};
        QTest::newRow("ohne Kategorie")
            << QByteArray("Huber Max") << 2012 << QByteArray("") << nicht << QStringList{};
    }
    void abgleich() {
        QFETCH(QByteArray, name);
        QFETCH(int, jahrgang);
        QFETCH(QByteArray, kategorie);
        QFETCH(int, art);
        QFETCH(QStringList, codes);
        const TPunkteliste liste = abgleichsListe();
        // A start list with a single competitor, number 7, so the result can be checked by its
        // start number.
        const TStartListe starterListe{starter(7, name.constData(), jahrgang, kategorie.constData())};
        const std::vector<TAbgleichErgebnis> ergebnis = PunktelisteAbgleichen(starterListe, liste);
        QCOMPARE(ergebnis.size(), std::size_t(1));
        QCOMPARE(ergebnis[0].StartNummer, 7);
        QCOMPARE(int(ergebnis[0].Art), art);
        QStringList gefunden;
        // Treffer holds indices into the list's entries, which are mapped to their codes here.
        for (std::size_t t : ergebnis[0].Treffer)
            gefunden << liste.Eintraege[t].Code;
        // Sorted so that the comparison does not depend on the order of the hits.
        gefunden.sort();
        QCOMPARE(gefunden, codes);
    }

    // Only the competitors found take over code, association, points and the
    // list's spelling; the others keep what they had.
    void uebernehmen() {
        // One competitor is found, one is ambiguous (the two Lang Marie entries) and one is not
        // found, so only one takeover is counted.
        const TPunkteliste liste = abgleichsListe();
        const TStartListe starterListe{starter(1, "Huber Max", 2012, "m"),
                                       starter(2, "Lang Marie", 2011, "w"),
                                       starter(3, "Unbekannt Uwe", 2010, "m")};
        TVerbandsdaten daten;
        // Data set in advance for competitor 2, as StarterDaten(2) reads back, must survive
        // because that competitor's match was ambiguous.
        daten.Starter[2].Verband = u"alt"_s;
        daten.Starter[2].NichtAngetreten[0] = true;
        const int anzahl = AbgleichUebernehmen(PunktelisteAbgleichen(starterListe, liste), liste, daten);
        QCOMPARE(anzahl, 1);
        const TVerbandsStarter& eins = daten.StarterDaten(1);
        QCOMPARE(eins.DsvCode, u"30001"_s);
        QCOMPARE(eins.Verband, u"BSV-MU"_s);
        // From eintrag: 10000 + 2012 = 12012 hundredths.
        QCOMPARE(eins.Listenpunkte, Hundertstel(12012));
        QCOMPARE(eins.Nachname, u"HUBER"_s);
        QCOMPARE(eins.Vorname, u"Max"_s);
        QCOMPARE(daten.StarterDaten(2).Verband, u"alt"_s);
        QVERIFY(daten.StarterDaten(2).DsvCode.isEmpty());
        // A competitor who is not found gets no data at all.
        QVERIFY(daten.StarterDaten(3).leer());
        // The name of the list used is stored with the race.
        QCOMPARE(daten.Rennen.Punkteliste, u"DSVSA2504"_s);
    }

    // The master data gain the list's persons once, by the same person rule.
    void stammdatenFuellen() {
        // Huber appears twice in the list, and the person already present differs from him only in
        // the case of name and club, so only Lang and Bauer are added: 2 new persons.
        const TPunkteliste l =
            PunktelisteLesen(listenText({huber, lang, huber, sued, trailer}), u"DSVSA2504.txt"_s);
        TStammdatenListe stammdaten;
        TPerson vorhanden;
        vorhanden.Name = KurzText<>("Huber MAX");
        vorhanden.Jahrgang = 2012;
        vorhanden.Verein = KurzText<>("sc musterberg");
        vorhanden.Kategorie = KurzText<3>("m");
        stammdaten.push_back(vorhanden);
        QCOMPARE(StammdatenAusPunkteliste(stammdaten, l), 2);
        QCOMPARE(stammdaten.size(), std::size_t(3));
        // New persons are stored as last name then first name, with the list's spelling, and the
        // sex as a lower-case category.
        QCOMPARE(stammdaten[1].Name.bytes(), std::string("LANG Marie"));
        QCOMPARE(stammdaten[1].Kategorie.bytes(), std::string("w"));
        QCOMPARE(stammdaten[1].Jahrgang, 2011);
        QCOMPARE(stammdaten[2].Verein.bytes(), std::string("SC Sonthofen"));
        // A second run adds nothing, because every person in the list is now present.
        QCOMPARE(StammdatenAusPunkteliste(stammdaten, l), 0);
    }
};

PISTORA_TEST_MAIN(TestPunkteliste)
#include "tst_punkteliste.moc"
