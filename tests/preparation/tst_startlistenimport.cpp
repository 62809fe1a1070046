// The start list text import: the column layout and its file, the field rules
// line by line, header lines, blank lines and the two text encodings.

#include "model/startliste.h"
#include "platform/codepage.h"
#include "preparation/importfilterdialog.h"
#include "preparation/startlistenimport.h"
#include "support/guitest.h"
#include "support/testmain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// "Feld=Wert,Feld=Wert": the layout fields a table row changes.
TImportFilter layout(const QString& aenderungen) {
    // Starts from the TImportFilter defaults, which are the ones the dialog shows: one header
    // line, start number in column 2, name 3, category 4, year 5, club 6, times 8 and 9, class 10,
    // scoring 11, no first-name column, no times or scoring imported. Columns count from 1.
    TImportFilter f;
    // Maps each field name to a setter on f. The lambdas capture f by reference, which holds
    // because the map lives only within this call.
    const QHash<QString, std::function<void(int)>> felder{
        {u"AnzahlKopfzeilen"_s,
         [&f](int w) {
             f.AnzahlKopfzeilen = w;
         }},
        {u"StartnummerPos"_s,
         [&f](int w) {
             f.StartnummerPos = w;
         }},
        {u"WertungsklassePos"_s,
         [&f](int w) {
             f.WertungsklassePos = w;
         }},
        {u"Laufzeit1Import"_s,
         [&f](int w) {
             f.Laufzeit1Import = std::uint8_t(w);
         }},
        {u"Laufzeit2Import"_s,
         [&f](int w) {
             f.Laufzeit2Import = std::uint8_t(w);
         }},
        {u"SonderwertungPos"_s,
         [&f](int w) {
             f.SonderwertungPos = w;
         }},
        {u"SonderwertungImport"_s,
         [&f](int w) {
             f.SonderwertungImport = std::uint8_t(w);
         }},
        {u"StarternamePos"_s,
         [&f](int w) {
             f.StarternamePos = w;
         }},
        {u"VornamePos"_s,
         [&f](int w) {
             f.VornamePos = w;
         }},
    };
    // SkipEmptyParts turns an empty string into no changes, so QString() in the test data means
    // the default layout.
    for (const QString& paar : aenderungen.split(u',', Qt::SkipEmptyParts)) {
        const QStringList teile = paar.split(u'=');
        // Each pair must be "Name=Zahl" with a name from the map above.
        Q_ASSERT(teile.size() == 2 && felder.contains(teile[0]));
        // toInt yields 0 for text that is not a number.
        felder[teile[0]](teile[1].toInt());
    }
    return f;
}

// Number|Name|Year|Category|Club|Class|Time 1|Time 2|Scoring, start indices
// and disqualifications are checked to be empty on the side.
QString zeile(const TStarter& s) {
    // One string per starter, so a failed comparison prints every compared field at once. The nine
    // arguments fill %1 to %9 in order.
    return u"%1|%2|%3|%4|%5|%6|%7|%8|%9"_s.arg(s.StartNummer)
        .arg(fromAnsi(s.Name.view()))
        .arg(s.Jahrgang)
        .arg(fromAnsi(s.Kategorie.view()))
        .arg(fromAnsi(s.Verein.view()))
        .arg(fromAnsi(s.Wettkampfklasse.view()))
        .arg(s.ZeitErsterLauf)
        .arg(s.ZeitZweiterLauf)
        .arg(s.Sonderwertung);
}

QStringList zeilen(const TStartListe& liste) {
    QStringList z;
    for (const TStarter& s : liste) {
        z << zeile(s);
        // The import must leave start order, disqualifications and their reason empty. Any starter
        // where one of them is set gets this extra line, which no expected list contains.
        if (s.StartIndexErsterLauf || s.StartIndexZweiterLauf || s.DisqalifikationErsterLauf ||
            s.DisqalifikationZweiterLauf || !s.GrundDerDisqualifikation.empty())
            z << u"nicht leer"_s;
    }
    return z;
}

TKlassenListe klassen() {
    // A class name, its category and its first and last year of birth. A boy born in 2015 or 2016
    // falls into "U10 m"; no class covers girls of those years.
    return {{KurzText<>("U10 m"), u'm', 2015, 2016},
            {KurzText<>("U12 w"), u'w', 2013, 2014},
            {KurzText<>("U12 m"), u'm', 2013, 2014}};
}

// One header line, matching the default of one line to skip.
const QByteArray Kopf = "Nr\tStNr\tName\tKat\tJg\tVerein\tNat\tZeit1\tZeit2\tKlasse\n";

// The same line as an association export writes it: ten columns.
QByteArray dsv(const QByteArray& nummer, const QByteArray& name, const QByteArray& kat,
               const QByteArray& jahr, const QByteArray& klasse = "U12") {
    // Ten tab-separated columns in the default layout's order. The club is fixed, and the
    // nationality and both time columns are left empty.
    return "1\t" + nummer + "\t" + name + "\t" + kat + "\t" + jahr + "\tSC Oberau\t\t\t\t" + klasse + "\n";
}

} // namespace

class TestStartlistenImport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void zeilenregeln_data() {
        QTest::addColumn<QByteArray>("datei");
        QTest::addColumn<QString>("aenderungen");
        QTest::addColumn<bool>("ausDatei");
        QTest::addColumn<bool>("klassenGeladen");
        QTest::addColumn<QStringList>("erwartet");
        QTest::addColumn<int>("fehlerhaft");

        const QString anna = u"12|Anna Berger|2008|w|SC Oberau|U12|0|0|0"_s;
        QTest::newRow("Standardzeile") << Kopf + dsv("12", "Anna Berger", "w", "2008") << QString() << true
                                       << false << QStringList{anna} << 0;
        // chopped(1) drops the final newline; the last line must still be read.
        QTest::newRow("ohne Zeilenende am Schluss") << Kopf + dsv("12", "Anna Berger", "w", "2008").chopped(1)
                                                    << QString() << true << false << QStringList{anna} << 0;
        QTest::newRow("nur Kopfzeile") << Kopf << QString() << true << false << QStringList{} << 0;
        // An empty file and a file holding only the header yield no starters and no faulty lines.
        QTest::newRow("leere Datei") << QByteArray() << QString() << true << false << QStringList{} << 0;
        // Upper-case letters are lowered, and "weiblich" is taken as "w".
        QTest::newRow("Kategorien W M w m")
            << Kopf + dsv("1", "A", "W", "2008") + dsv("2", "B", "M", "2008") +
                   dsv("3", "C", "weiblich", "2008") + dsv("4", "D", "m", "2008")
            << QString() << true << false
            << QStringList{u"1|A|2008|w|SC Oberau|U12|0|0|0"_s, u"2|B|2008|m|SC Oberau|U12|0|0|0"_s,
                           u"3|C|2008|w|SC Oberau|U12|0|0|0"_s, u"4|D|2008|m|SC Oberau|U12|0|0|0"_s}
            << 0;
        // "x", an empty category and " m" with a leading blank are all rejected when more columns
        // follow. Each counts as one faulty line.
        QTest::newRow("Kategorie x oder leer vor weiteren Spalten")
            << Kopf + dsv("1", "A", "x", "2008") + dsv("2", "B", "", "2008") + dsv("3", "C", " m", "2008")
            << QString() << true << false << QStringList{} << 3;
        // Years from 1900 to 2100 inclusive are accepted; 1899, 2101, an empty year and "08/15"
        // are not.
        QTest::newRow("Jahrgaenge 1900 und 2100 gelten")
            << Kopf + dsv("1", "A", "w", "1900") + dsv("2", "B", "w", "2100") << QString() << true << false
            << QStringList{u"1|A|1900|w|SC Oberau|U12|0|0|0"_s, u"2|B|2100|w|SC Oberau|U12|0|0|0"_s} << 0;
        QTest::newRow("Jahrgaenge 1899, 2101, leer und keine Zahl")
            << Kopf + dsv("1", "A", "w", "1899") + dsv("2", "B", "w", "2101") + dsv("3", "C", "w", "") +
                   dsv("4", "D", "w", "08/15")
            << QString() << true << false << QStringList{} << 4;
        // The start number must be a positive whole number. Surrounding blanks are allowed: " 7 "
        // gives 7.
        QTest::newRow("Startnummern 0, -5, A1 und leer")
            << Kopf + dsv("0", "A", "w", "2008") + dsv("-5", "B", "w", "2008") + dsv("A1", "C", "w", "2008") +
                   dsv("", "D", "w", "2008") + dsv(" 7 ", "E", "w", "2008")
            << QString() << true << false << QStringList{u"7|E|2008|w|SC Oberau|U12|0|0|0"_s} << 4;
        // Columns 15 to 20 are never looked at, not even by a layout that names them.
        QTest::newRow("20 Spalten") << Kopf +
                                           "1\t5\tEva\tw\t2009\tSV Au\t\t\t\tU12\t3\t\t\t\t1\t2\t3\t4\t5\t6\n"
                                    << u"SonderwertungPos=15,SonderwertungImport=1"_s << true << false
                                    << QStringList{u"5|Eva|2009|w|SV Au|U12|0|0|0"_s} << 0;
        // With scoring at column 14, its value 4 is read and the 7 in column 15 is ignored.
        QTest::newRow("Spalte 14 wird noch gelesen")
            << Kopf + "1\t5\tEva\tw\t2009\tSV Au\t\t\t\tU12\t\t\t\t4\t7\n"
            << u"SonderwertungPos=14,SonderwertungImport=1"_s << true << false
            << QStringList{u"5|Eva|2009|w|SV Au|U12|0|0|4"_s} << 0;
        // "1:02,50" becomes 62500 ms. "DNF" is no time and stays 0. The scoring value 258 is
        // stored as its low byte, 2.
        QTest::newRow("Zeiten und Sonderwertung")
            << Kopf + "1\t5\tEva\tw\t2009\tSV Au\t\t1:02,50\tDNF\tU12\t258\n"
            << u"Laufzeit1Import=1,Laufzeit2Import=1,SonderwertungImport=1"_s << true << false
            << QStringList{u"5|Eva|2009|w|SV Au|U12|62500|0|2"_s} << 0;
        QTest::newRow("Zeiten ohne Import bleiben 0")
            << Kopf + "1\t5\tEva\tw\t2009\tSV Au\t\t1:02,50\t1:03,00\tU12\t1\n"
            << QString() << true << false << QStringList{u"5|Eva|2009|w|SV Au|U12|0|0|0"_s} << 0;
        // With classes by year but no classes loaded, the class is "keine" whatever the file says.
        QTest::newRow("keine Klassen geladen")
            << Kopf + dsv("1", "A", "w", "2014", "Egal") << QString() << false << false
            << QStringList{u"1|A|2014|w|SC Oberau|keine|0|0|0"_s} << 0;
        // 2014 w gives "U12 w", 2013 M gives "U12 m", and 2016 w has no matching class, so it gets
        // "keine".
        QTest::newRow("Klassen nach Jahrgang und Kategorie")
            << Kopf + dsv("1", "A", "w", "2014", "Egal") + dsv("2", "B", "M", "2013", "Egal") +
                   dsv("3", "C", "w", "2016", "Egal")
            << QString() << false << true
            << QStringList{u"1|A|2014|w|SC Oberau|U12 w|0|0|0"_s, u"2|B|2013|m|SC Oberau|U12 m|0|0|0"_s,
                           u"3|C|2016|w|SC Oberau|keine|0|0|0"_s}
            << 0;
        // The class is given from the whole line, wherever its column stands.
        QTest::newRow("Klassenspalte vor dem Jahrgang")
            << Kopf + dsv("1", "A", "m", "2015") << u"WertungsklassePos=1"_s << false << true
            << QStringList{u"1|A|2015|m|SC Oberau|U10 m|0|0|0"_s} << 0;
        // No class column, or an empty class in it: the class of year and
        // category, also when classes were to come from the file.
        QTest::newRow("Klassenspalte 0, Klassen aus der Datei")
            << Kopf + dsv("1", "A", "m", "2015") + dsv("2", "B", "w", "2014") << u"WertungsklassePos=0"_s
            << true << true
            << QStringList{u"1|A|2015|m|SC Oberau|U10 m|0|0|0"_s, u"2|B|2014|w|SC Oberau|U12 w|0|0|0"_s} << 0;
        QTest::newRow("Klassenspalte 0, Klassen nach Jahrgang")
            << Kopf + dsv("1", "A", "m", "2015") << u"WertungsklassePos=0"_s << false << true
            << QStringList{u"1|A|2015|m|SC Oberau|U10 m|0|0|0"_s} << 0;
        // An empty class column, or one holding only a blank, falls back to the class for year and
        // category.
        QTest::newRow("leere Klasse in der Datei")
            << Kopf + dsv("1", "A", "m", "2015", "") + dsv("2", "B", "m", "2015", " ") << QString() << true
            << true
            << QStringList{u"1|A|2015|m|SC Oberau|U10 m|0|0|0"_s, u"2|B|2015|m|SC Oberau|U10 m|0|0|0"_s} << 0;
        // A line without a start number is nobody: a footer, a line that ends
        // before the number's column, a start number column beyond the line.
        QTest::newRow("Fusszeile ohne Startnummer")
            << Kopf + dsv("12", "Anna Berger", "w", "2008") + "Anzahl Teilnehmer: 1\n"
            << QString() << true << false << QStringList{anna} << 1;
        // With the number column at 0 or past column 14, no line has a start number, so the one
        // data line is counted as faulty.
        QTest::newRow("Startnummernspalte 0") << Kopf + dsv("12", "Anna Berger", "w", "2008")
                                              << u"StartnummerPos=0"_s << true << false << QStringList{} << 1;
        QTest::newRow("Startnummernspalte 15")
            << Kopf + dsv("12", "Anna Berger", "w", "2008") << u"StartnummerPos=15"_s << true << false
            << QStringList{} << 1;
        // First and last name in two columns: "Name Vorname".
        QTest::newRow("Vorname in eigener Spalte")
            << Kopf + "1\t12\t Berger \tw\t2008\tSC Oberau\tAnna\t\t\tU12\n" +
                   "1\t13\tHuber\tw\t2008\tSC Oberau\t\t\t\tU12\n"
            << u"VornamePos=7"_s << true << false
            << QStringList{u"12|Berger Anna|2008|w|SC Oberau|U12|0|0|0"_s,
                           u"13|Huber|2008|w|SC Oberau|U12|0|0|0"_s}
            << 0;
        // Column 12 lies beyond this six-column line, so no first name is added. Class position 0
        // with no classes loaded gives "keine".
        QTest::newRow("Vornamenspalte nicht erreicht")
            << Kopf + "1\t12\tBerger\tw\t2008\tSC Oberau\n"
            << u"VornamePos=12,WertungsklassePos=0"_s << true << false
            << QStringList{u"12|Berger|2008|w|SC Oberau|keine|0|0|0"_s} << 0;
        // Classes taken from the file keep their spelling, so "Bambini" and "bambini" stay
        // different.
        QTest::newRow("Klassen aus der Datei")
            << Kopf + dsv("1", "A", "w", "2014", "Bambini") + dsv("2", "B", "m", "2014", "bambini")
            << QString() << true << true
            << QStringList{u"1|A|2014|w|SC Oberau|Bambini|0|0|0"_s, u"2|B|2014|m|SC Oberau|bambini|0|0|0"_s}
            << 0;
        QTest::newRow("0 Kopfzeilen") << dsv("12", "Anna Berger", "w", "2008") << u"AnzahlKopfzeilen=0"_s
                                      << true << false << QStringList{anna} << 0;
        QTest::newRow("3 Kopfzeilen") << "Rennen\nDatum\n" + Kopf + dsv("12", "Anna Berger", "w", "2008")
                                      << u"AnzahlKopfzeilen=3"_s << true << false << QStringList{anna} << 0;
        // A file shorter than its header count yields nothing, and nothing is counted as faulty.
        QTest::newRow("3 Kopfzeilen, Datei kuerzer")
            << "Rennen\nDatum\n"_ba << u"AnzahlKopfzeilen=3"_s << true << false << QStringList{} << 0;
        // Every line starts empty: what a short line does not reach stays empty,
        // and blank lines (CR LF, trailing blanks) add nobody.
        QTest::newRow("kurze Zeile und Leerzeilen")
            << Kopf + dsv("12", "Anna Berger", "w", "2008").replace("\n", "\r\n") +
                   "\r\n1\t13\tBen\r\n \t \r\n\n"
            << QString() << true << false << QStringList{anna, u"13|Ben|0|||keine|0|0|0"_s} << 0;
        // The name is cut to 255 bytes, the length the record field keeps.
        QTest::newRow("Name laenger als 255")
            << Kopf + dsv("1", QByteArray(300, 'x'), "w", "2008") << QString() << true << false
            << QStringList{u"1|"_s + QString(255, u'x') + u"|2008|w|SC Oberau|U12|0|0|0"_s} << 0;
    }
    void zeilenregeln() {
        QFETCH(QByteArray, datei);
        QFETCH(QString, aenderungen);
        QFETCH(bool, ausDatei);
        QFETCH(bool, klassenGeladen);
        QFETCH(QStringList, erwartet);
        QFETCH(int, fehlerhaft);

        // The same path the file import takes: decode the bytes, then parse with the layout, the
        // class source and the loaded classes.
        const StartlistenImport ergebnis =
            StartlisteAusText(textDateiDekodieren(datei), layout(aenderungen),
                              ausDatei ? KlassenHerkunft::AusDatei : KlassenHerkunft::NachJahrgang,
                              klassenGeladen ? klassen() : TKlassenListe{});
        QCOMPARE(zeilen(ergebnis.starter), erwartet);
        // importiert counts accepted starters; fehlerhaft counts rejected lines, apart from
        // headers and blank lines.
        QCOMPARE(ergebnis.importiert, int(erwartet.size()));
        QCOMPARE(ergebnis.fehlerhaft, fehlerhaft);
    }

    // The separator is found per file; a quoted value may hold it, and two
    // quotes inside a quoted value stand for one.
    void trennzeichen_data() {
        QTest::addColumn<QByteArray>("datei");
        QTest::addColumn<QString>("erkannt");
        QTest::addColumn<QStringList>("erwartet");
        QTest::addColumn<int>("fehlerhaft");
        const QString anna = u"12|Anna Berger|2008|w|SC Oberau|U12|0|0|0"_s;
        QTest::newRow("Tabulator, Kommas in Namen")
            << Kopf + dsv("12", "Anna Berger", "w", "2008") + dsv("13", "Berger, Tom", "m", "2008")
            << u"Tabulator"_s << QStringList{anna, u"13|Berger, Tom|2008|m|SC Oberau|U12|0|0|0"_s} << 0;
        // Semicolons win even though the time "1:02,50" holds a comma.
        QTest::newRow("Semikolon, Kommas in Zeiten")
            << QByteArray("Nr;StNr;Name;Kat;Jg;Verein;Nat;Z1;Z2;Klasse\r\n"
                          "1;12;Anna Berger;w;2008;SC Oberau;;1:02,50;;U12\r\n")
            << u"Semikolon"_s << QStringList{anna} << 0;
        QTest::newRow("Semikolon in Anführungszeichen")
            << QByteArray("Nr;StNr;Name;Kat;Jg;Verein;Nat;Z1;Z2;Klasse\n"
                          "1;12;\"Anna Berger\";w;2008;\"SC Oberau; Abt. \"\"Ski\"\"\";;;;U12\n")
            << u"Semikolon"_s << QStringList{u"12|Anna Berger|2008|w|SC Oberau; Abt. \"Ski\"|U12|0|0|0"_s}
            << 0;
        QTest::newRow("Komma") << QByteArray("Nr,StNr,Name,Kat,Jg,Verein,Nat,Z1,Z2,Klasse\n"
                                             "1,12,\"Berger, Anna\",w,2008,SC Oberau,,,,U12\n")
                               << u"Komma"_s << QStringList{u"12|Berger, Anna|2008|w|SC Oberau|U12|0|0|0"_s}
                               << 0;
        // One column has no separator to find, so tab is named. The line "12" ends before the
        // start number column and counts as faulty.
        QTest::newRow("nur eine Spalte") << QByteArray("Kopf\n12\n") << u"Tabulator"_s << QStringList{} << 1;
    }
    void trennzeichen() {
        QFETCH(QByteArray, datei);
        QFETCH(QString, erkannt);
        QFETCH(QStringList, erwartet);
        QFETCH(int, fehlerhaft);
        const QString text = textDateiDekodieren(datei);
        // Each file's separator is detected first and then passed in, so the parse uses the
        // separator that was detected.
        const QChar zeichen = TrennzeichenErkennen(text);
        QCOMPARE(TrennzeichenName(zeichen), erkannt);
        const StartlistenImport ergebnis =
            StartlisteAusText(text, TImportFilter{}, KlassenHerkunft::AusDatei, {}, zeichen);
        QCOMPARE(zeilen(ergebnis.starter), erwartet);
        QCOMPARE(ergebnis.fehlerhaft, fehlerhaft);

        // The file as the import reads it from disk gives the same.
        TemporaeresArbeitsverzeichnis ort;
        QFile f(ort.pfad(u"liste.csv"_s));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(datei);
        f.close();
        StartlistenImport vonPlatte;
        // Reading from disk detects the separator on its own. 0 means the file was read.
        QCOMPARE(StartlistenImportDateiLesen(f.fileName(), TImportFilter{}, KlassenHerkunft::AusDatei, {},
                                             vonPlatte),
                 0);
        QCOMPARE(zeilen(vonPlatte.starter), erwartet);
    }

    void spaltenTeilen_data() {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QStringList>("spalten");
        QTest::newRow("leere Werte") << u"a;;b"_s << QStringList{u"a"_s, QString(), u"b"_s};
        // A separator at the very end adds no empty column, but "a;;" keeps the empty value
        // between its two separators.
        QTest::newRow("Trennzeichen am Ende") << u"a;b;"_s << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("leerer Wert vor dem Ende") << u"a;;"_s << QStringList{u"a"_s, QString()};
        QTest::newRow("Anführung mit Trennzeichen") << u"\"a;b\";c"_s << QStringList{u"a;b"_s, u"c"_s};
        QTest::newRow("doppelte Anführung")
            << u"\"sagt \"\"hi\"\"\";x"_s << QStringList{u"sagt \"hi\""_s, u"x"_s};
        // An unclosed quote runs to the end of the line and takes the separator into the value.
        QTest::newRow("Anführung nicht geschlossen") << u"\"a;b"_s << QStringList{u"a;b"_s};
        // A quote that does not open the value is an ordinary character.
        QTest::newRow("Anführung mitten im Wert") << u"5\" Ski;x"_s << QStringList{u"5\" Ski"_s, u"x"_s};
        // At most fourteen columns are returned; anything after column 14 is dropped.
        QTest::newRow("höchstens 14 Spalten") << u"1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16"_s
                                              << u"1;2;3;4;5;6;7;8;9;10;11;12;13;14"_s.split(u';');
    }
    void spaltenTeilen() {
        QFETCH(QString, zeile);
        QFETCH(QStringList, spalten);
        QCOMPARE(SpaltenTeilen(zeile, u';'), spalten);
    }

    // Today's exports are UTF-8, older ones Windows-1252, spreadsheets write
    // UTF-16: the same umlauts give the same record bytes. A character
    // Windows-1252 lacks becomes "?".
    void utf8UndWindows1252GebenDieselbenSaetze() {
        const QString name = u"Jürgen Öhlmüller-Weiß"_s;
        const QString verein = u"SC Hörnle Łódź"_s;
        const auto datei = [&](const QByteArray& n, const QByteArray& v) {
            return Kopf + "1\t3\t" + n + "\tm\t2010\t" + v + "\t\t\t\tÄltere\n";
        };
        // A plain byte literal's encoding depends on how the source is compiled. Replacing
        // "Ältere" with bytes from an explicit conversion puts UTF-8 here and the single-byte
        // encoding below.
        const QByteArray utf8 = datei(name.toUtf8(), verein.toUtf8()).replace("Ältere", u"Ältere"_s.toUtf8());
        QByteArray ansi =
            datei(QByteArray::fromStdString(toAnsi(name)), QByteArray::fromStdString(toAnsi(verein)));
        ansi.replace("Ältere", QByteArray::fromStdString(toAnsi(u"Ältere"_s)));
        // Makes sure the single-byte file really differs from the UTF-8 one.
        QVERIFY(ansi.contains('\xFC')); // ü as the single Windows-1252 byte
        // "Unicode text" of a spreadsheet program: UTF-16 LE behind its mark.
        const QString utf16Text = QString::fromUtf8(utf8);
        // The byte-order mark FF FE marks UTF-16 little-endian. Each code unit is then written low
        // byte first. All characters here are single code units.
        QByteArray utf16("\xFF\xFE", 2);
        for (const QChar c : utf16Text)
            utf16 += char(c.unicode() & 0xFF), utf16 += char(c.unicode() >> 8);

        TemporaeresArbeitsverzeichnis ort;
        StartlistenImport ausUtf8;
        StartlistenImport ausAnsi;
        StartlistenImport ausUtf16;
        for (const auto& [dateiName, inhalt, ergebnis] :
             {std::tuple{u"utf8.txt"_s, utf8, &ausUtf8}, std::tuple{u"ansi.txt"_s, ansi, &ausAnsi},
              std::tuple{u"utf16.txt"_s, utf16, &ausUtf16}}) {
            QFile f(ort.pfad(dateiName));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(inhalt);
            f.close();
            QCOMPARE(StartlistenImportDateiLesen(f.fileName(), TImportFilter{}, KlassenHerkunft::AusDatei, {},
                                                 *ergebnis),
                     0);
        }
        // All three encodings must give identical records, field by field.
        QCOMPARE(ausUtf8.starter, ausAnsi.starter);
        QCOMPARE(ausUtf16.starter, ausAnsi.starter);
        QCOMPARE(ausUtf16.fehlerhaft, 0);
        QCOMPARE(ausUtf8.starter.size(), std::size_t(1));
        const TStarter& s = ausUtf8.starter.front();
        // The expected bytes are in the records' single-byte encoding; the hex escapes are those
        // bytes.
        QCOMPARE(s.Name.bytes(), std::string("J\xFCrgen \xD6hlm\xFCller-Wei\xDF"));
        // The literal is split because "\xF3d" would read as one longer hex escape. The two
        // characters the encoding lacks arrive as '?'.
        QCOMPARE(s.Verein.bytes(), std::string("SC H\xF6rnle ?\xF3"
                                               "d?"));
        QCOMPARE(s.Wettkampfklasse.bytes(), std::string("\xC4ltere"));
    }

    void dateiFehler() {
        StartlistenImport ergebnis;
        // A missing file returns 1, a read failure after opening returns 2, and 0 means success.
        QCOMPARE(StartlistenImportDateiLesen(u"/nicht/da.txt"_s, {}, KlassenHerkunft::AusDatei, {}, ergebnis),
                 1);
        // A file that opens but fails while it is read.
        if (!QFile::exists(u"/proc/self/mem"_s))
            QSKIP("no file here fails on reading");
        QCOMPARE(
            StartlistenImportDateiLesen(u"/proc/self/mem"_s, {}, KlassenHerkunft::AusDatei, {}, ergebnis), 2);
        // After the failed read the result holds no starters.
        QVERIFY(ergebnis.starter.empty());
    }

    // The layout record, laid out byte by byte.
    void filterAbbild() {
        TImportFilter f;
        f.AnzahlKopfzeilen = 3;
        f.StartnummerPos = 1;
        f.StarternamePos = -2;
        f.KategoriePos = 258;
        f.JahrgangPos = 5;
        f.VereinPos = 6;
        f.WertungsklassePos = 14;
        f.Laufzeit1Pos = 8;
        f.Laufzeit1Import = 1;
        f.Laufzeit2Pos = 9;
        f.Laufzeit2Import = 0;
        f.SonderwertungPos = 15;
        f.SonderwertungImport = 1;
        // The thirteen fields set above, four bytes each in declaration order, 52 bytes in all.
        const QByteArray erwartet = QByteArray::fromHex("03000000"
                                                        "01000000"
                                                        "feffffff"
                                                        "02010000"
                                                        "05000000"
                                                        "06000000"
                                                        "0e000000"
                                                        "08000000"
                                                        "01000000"
                                                        "09000000"
                                                        "00000000"
                                                        "0f000000"
                                                        "01000000");
        QCOMPARE(erwartet.size(), 52);
        // The record as every version reads it, then the tagged first-name column.
        f.VornamePos = 7;
        // The first-name column is written after the 52 bytes as the tag "VORN" and four more
        // bytes, and reading the image back gives the same filter.
        QCOMPARE(ImportFilterAbbild(f), erwartet + "VORN" + QByteArray::fromHex("07000000"));
        QCOMPARE(ImportFilterAusAbbild(ImportFilterAbbild(f)), f);
        // A file of an older version: 52 bytes, no first-name column.
        TImportFilter alt = f;
        alt.VornamePos = 0;
        // A 52-byte image with no tag leaves VornamePos at 0.
        QCOMPARE(ImportFilterAusAbbild(erwartet), alt);
        // Padding carries no meaning; bytes after the record without the tag are not read.
        QByteArray mitMuell = erwartet + "zusatz1234";
        // Offsets 33 and 49 lie inside the four-byte slots of the two one-byte import flags, after
        // the flag byte itself. Changing them must not change the result, nor must trailing bytes
        // without the tag.
        mitMuell[33] = 'x';
        mitMuell[49] = 'y';
        QCOMPARE(ImportFilterAusAbbild(mitMuell), alt);
        // A tag followed by only two bytes is not read as a first-name column.
        QCOMPARE(ImportFilterAusAbbild(erwartet + "VORN" + QByteArray::fromHex("0700")), alt);
        // Fewer than 52 bytes is no filter at all.
        QCOMPARE(ImportFilterAusAbbild(erwartet.left(51)), std::nullopt);
    }

    // The dialog shows the stored layout or the defaults and stores what the
    // operator confirms with "Importieren".
    void dialogSpeichertLayout() {
        TemporaeresArbeitsverzeichnis ort;
        TImportFilterDialog dialog;
        QCOMPARE(dialog.windowTitle(), u"Import-Format"_s);
        const QList<QPair<const char*, QString>> vorgaben{
            {"AnzahlKopfzeilenEdit", u"1"_s},   {"StartnummerPosEdit", u"2"_s},
            {"StarternamePosEdit", u"3"_s},     {"KategoriePosEdit", u"4"_s},
            {"JahrgangPosEdit", u"5"_s},        {"VereinPosEdit", u"6"_s},
            {"WertungsklassePosEdit", u"10"_s}, {"Laufzeit1PosEdit", u"8"_s},
            {"Laufzeit2PosEdit", u"9"_s},       {"SonderwertungPosEdit", u"11"_s},
            {"VornamePosEdit", u"0"_s}};

        // A short file counts as none: the defaults are shown.
        QFile kurz(ImportFilterDateiName);
        QVERIFY(kurz.open(QIODevice::WriteOnly));
        // 51 bytes is one short of a full record, so the dialog falls back to its defaults.
        kurz.write(QByteArray(51, '\7'));
        kurz.close();

        TImportFilter filter;
        // 99 is not shown in the dialog. The dialog starts from the stored layout or the defaults,
        // not from the filter passed in.
        filter.StartnummerPos = 99;
        bool gezeigt = false;
        // These checks run while ImportFilterDefinieren below shows the dialog. gezeigt proves
        // they ran at all.
        imDialog(dialog, [&] {
            for (const auto& [name, text] : vorgaben)
                QCOMPARE(kind<QLineEdit>(&dialog, name)->text(), text);
            QVERIFY(!kind<QCheckBox>(&dialog, "Laufzeit1PosCheckBox")->isChecked());
            eintippen(kind<QLineEdit>(&dialog, "AnzahlKopfzeilenEdit"), u"0"_s);
            eintippen(kind<QLineEdit>(&dialog, "StartnummerPosEdit"), u"7"_s);
            // A field that is not a number keeps its default of 5, which is why erwartet leaves
            // JahrgangPos alone.
            eintippen(kind<QLineEdit>(&dialog, "JahrgangPosEdit"), u"abc"_s); // not a number: the default
            eintippen(kind<QLineEdit>(&dialog, "SonderwertungPosEdit"), u"-3"_s);
            eintippen(kind<QLineEdit>(&dialog, "VornamePosEdit"), u"4"_s);
            // Each ticked box sets its import flag to 1.
            kind<QCheckBox>(&dialog, "Laufzeit2PosCheckBox")->click();
            kind<QCheckBox>(&dialog, "SonderwertungPosCheckBox")->click();
            gezeigt = true;
            QTest::mouseClick(kind<QPushButton>(&dialog, "ImportierenButton"), Qt::LeftButton);
        });
        // "Importieren" returns true, fills the filter and writes its image to the layout file.
        QVERIFY(dialog.ImportFilterDefinieren(filter));
        QVERIFY(gezeigt);
        TImportFilter erwartet;
        erwartet.AnzahlKopfzeilen = 0;
        erwartet.StartnummerPos = 7;
        erwartet.SonderwertungPos = -3;
        erwartet.Laufzeit2Import = 1;
        erwartet.SonderwertungImport = 1;
        erwartet.VornamePos = 4;
        QCOMPARE(filter, erwartet);
        QFile datei(ImportFilterDateiName);
        QVERIFY(datei.open(QIODevice::ReadOnly));
        QCOMPARE(datei.readAll(), ImportFilterAbbild(erwartet));
        datei.close();

        // Next time the stored layout is shown; closing the window changes nothing.
        TImportFilter unberuehrt;
        imDialog(dialog, [&] {
            QCOMPARE(kind<QLineEdit>(&dialog, "StartnummerPosEdit")->text(), u"7"_s);
            QCOMPARE(kind<QLineEdit>(&dialog, "SonderwertungPosEdit")->text(), u"-3"_s);
            QCOMPARE(kind<QLineEdit>(&dialog, "VornamePosEdit")->text(), u"4"_s);
            QVERIFY(kind<QCheckBox>(&dialog, "Laufzeit2PosCheckBox")->isChecked());
            QVERIFY(!kind<QCheckBox>(&dialog, "Laufzeit1PosCheckBox")->isChecked());
            eintippen(kind<QLineEdit>(&dialog, "StartnummerPosEdit"), u"1"_s);
            dialog.close();
        });
        // Closing without "Importieren" returns false, leaves the filter as it was and does not
        // rewrite the file, so the typed "1" is lost.
        QVERIFY(!dialog.ImportFilterDefinieren(unberuehrt));
        QCOMPARE(unberuehrt, TImportFilter{});
        QVERIFY(datei.open(QIODevice::ReadOnly));
        QCOMPARE(datei.readAll(), ImportFilterAbbild(erwartet));
    }

    // The dialog shows the separator found in the file and its first rows as
    // numbered columns, headed by the fields the layout gives them; another
    // separator chosen splits the rows anew and is handed back.
    void dialogZeigtVorschau() {
        TemporaeresArbeitsverzeichnis ort;
        TImportFilterDialog dialog;
        // One header line and twelve data lines, more than the preview shows.
        QString text = u"StNr;Nachname;Vorname;Kat\n"_s;
        for (int i = 1; i <= 12; ++i)
            text += QString::number(i) + u";Müller;Anna, Eva;w\n"_s;
        QChar trennzeichen = u'x';
        TImportFilter filter;
        bool gezeigt = false;
        imDialog(dialog, [&] {
            auto* box = kind<QComboBox>(&dialog, "TrennzeichenComboBox");
            auto* vorschau = kind<QTableWidget>(&dialog, "VorschauTableWidget");
            // Semicolons are detected, since the commas only occur inside "Anna, Eva".
            QCOMPARE(box->currentText(), u"Semikolon"_s);
            QCOMPARE(vorschau->rowCount(), TImportFilterDialog::VorschauZeilen);
            QCOMPARE(vorschau->columnCount(), 4);
            QCOMPARE(vorschau->item(1, 1)->text(), u"Müller"_s);
            QCOMPARE(vorschau->item(1, 2)->text(), u"Anna, Eva"_s);
            // Row 0 is the one header line of the default layout, so the data starts at row 1.
            QCOMPARE(vorschau->verticalHeaderItem(0)->text(), u"Kopf"_s);
            // The heading names the field whose column number it is: by default the start number
            // is in column 2.
            QCOMPARE(vorschau->horizontalHeaderItem(1)->text(), u"2\nStartnummer"_s);
            eintippen(kind<QLineEdit>(&dialog, "StartnummerPosEdit"), u"1"_s);
            eintippen(kind<QLineEdit>(&dialog, "StarternamePosEdit"), u"2"_s);
            eintippen(kind<QLineEdit>(&dialog, "VornamePosEdit"), u"3"_s);
            QCOMPARE(vorschau->horizontalHeaderItem(0)->text(), u"1\nStartnummer"_s);
            QCOMPARE(vorschau->horizontalHeaderItem(1)->text(), u"2\nName"_s);
            QCOMPARE(vorschau->horizontalHeaderItem(2)->text(), u"3\nVorname"_s);
            // Split by commas, "1;Müller;Anna, Eva;w" gives two columns.
            box->setCurrentIndex(box->findText(u"Komma"_s));
            QCOMPARE(vorschau->columnCount(), 2);
            QCOMPARE(vorschau->item(1, 0)->text(), u"1;Müller;Anna"_s);
            gezeigt = true;
            QTest::mouseClick(kind<QPushButton>(&dialog, "ImportierenButton"), Qt::LeftButton);
        });
        // The third argument receives the separator chosen in the dialog.
        QVERIFY(dialog.ImportFilterDefinieren(filter, text, &trennzeichen));
        QVERIFY(gezeigt);
        QCOMPARE(trennzeichen, QChar(u','));
        QCOMPARE(filter.VornamePos, 3);
        // The confirmed layout is read back from its file.
        QCOMPARE(ImportFilterLesen(), std::optional(filter));
    }
};

PISTORA_TEST_MAIN(TestStartlistenImport)
#include "tst_startlistenimport.moc"
