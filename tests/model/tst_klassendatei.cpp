// The rating classes text file: the line parser and reading whole files,
// including files that are no classes file at all.

#include "model/klassendatei.h"
#include "support/testmain.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

// A class as one comparable text: "name|category|first|last".
QString beschreibung(const QByteArray& name, char16_t kategorie, int von, int bis) {
    // fromLatin1 maps each byte to one code point, so expected and read names compare byte for
    // byte, whatever encoding the bytes stand for.
    return QString::fromLatin1(name) + u'|' + QChar(kategorie) + u'|' + QString::number(von) + u'|' +
           QString::number(bis);
}

// The texts keep the list's order, so comparing two QStringLists also checks the count and order
// of the classes.
QStringList beschreibungen(const TKlassenListe& klassen) {
    QStringList ergebnis;
    for (const TWettkampfklasse& k : klassen)
        ergebnis << beschreibung(QByteArray::fromStdString(k.Klasse.bytes()), k.Kategorie, k.VonJahrgang,
                                 k.BisJahrgang);
    return ergebnis;
}

} // namespace

// All rows share one temporary folder and one file name in it, so each row overwrites the file the
// row before left.
class KlassenDateiTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_ordner;

    // Truncate matters because the file name is reused: a shorter content must not keep the tail
    // of a longer one. A short or failed write aborts the run, since every expectation would then
    // test the wrong bytes.
    QString dateiMit(const QByteArray& inhalt) {
        const QString pfad = m_ordner.filePath(QStringLiteral("klassen.txt"));
        QFile datei(pfad);
        if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate) || datei.write(inhalt) != inhalt.size())
            qFatal("test file could not be written");
        return pfad;
    }

    // Reads `inhalt` as a classes file into a list that held an old class;
    // the numbers of the bad lines go to `fehler`.
    TKlassenListe lesen(const QByteArray& inhalt, QList<int>& fehler, int* ergebnis = nullptr) {
        // The old class "Alt" never appears in any expected list, so every dateiLesen row also
        // shows that reading replaces the list rather than appending to it.
        TKlassenListe klassen{TWettkampfklasse{KurzText<>("Alt"), u'm', 1950, 1960}};
        const int code =
            KlassenDateiLesen(dateiMit(inhalt), klassen, [&fehler](int zeile) { fehler << zeile; });
        if (ergebnis)
            *ergebnis = code;
        return klassen;
    }

private Q_SLOTS:
    // Codes as the rows expect them: 0 valid; 1 too few fields; 2 an empty field or a bad first
    // year; 3 a bad category, a bad last year or a fifth field; 4 first year after last year.
    void zeileZerlegen_data() {
        QTest::addColumn<QByteArray>("zeile");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("klasse"); // only checked for code 0

        // A 1000-character name is not an error; the rows expect it cut to its first 255 bytes.
        const QByteArray tausend(1000, 'K');
        QTest::newRow("gueltig") << QByteArray("U12\tm\t2013\t2014") << 0
                                 << beschreibung("U12", u'm', 2013, 2014);
        QTest::newRow("W wird w") << QByteArray("U12\tW\t2013\t2014") << 0
                                  << beschreibung("U12", u'w', 2013, 2014);
        // Only the first character of the category is read, so "weiblich" gives 'w'.
        QTest::newRow("nur erstes Zeichen zaehlt")
            << QByteArray("Damen\tweiblich\t1960\t1990") << 0 << beschreibung("Damen", u'w', 1960, 1990);
        QTest::newRow("ein Jahrgang")
            << QByteArray("AK 30\tM\t1995\t1995") << 0 << beschreibung("AK 30", u'm', 1995, 1995);
        QTest::newRow("Windows-1252-Name")
            << QByteArray("Sch\xFCler\tm\t2010\t2011") << 0 << beschreibung("Sch\xFCler", u'm', 2010, 2011);
        QTest::newRow("Name mit 1000 Zeichen")
            << (tausend + "\tm\t2013\t2014") << 0 << beschreibung(QByteArray(255, 'K'), u'm', 2013, 2014);

        QTest::newRow("leere Zeile") << QByteArray() << 1 << QString();
        QTest::newRow("kein Tab") << QByteArray("U12 m 2013 2014") << 1 << QString();
        QTest::newRow("zwei Tabs") << QByteArray("U12\tm\t2013") << 1 << QString();
        QTest::newRow("vier Tabs") << QByteArray("U12\tm\t2013\t2014\t") << 3 << QString();
        QTest::newRow("erster groesser als letzter") << QByteArray("U12\tm\t2015\t2013") << 4 << QString();
        // The category 'x' alone gives 3, but the reversed years win and the line gets 4.
        QTest::newRow("4 ersetzt fruehere Codes") << QByteArray("U12\tx\t2015\t2013") << 4 << QString();
        QTest::newRow("leerer Name") << QByteArray("\tm\t2013\t2014") << 2 << QString();
        QTest::newRow("leere Kategorie") << QByteArray("U12\t\t2013\t2014") << 2 << QString();
        QTest::newRow("Kategorie x") << QByteArray("U12\tx\t2013\t2014") << 3 << QString();
        QTest::newRow("erster Jahrgang abc") << QByteArray("U12\tm\tabc\t2014") << 2 << QString();
        QTest::newRow("erster Jahrgang leer") << QByteArray("U12\tm\t\t2014") << 2 << QString();
        // Fields are not trimmed: a trailing space makes the year invalid.
        QTest::newRow("erster Jahrgang mit Leerzeichen")
            << QByteArray("U12\tm\t2013 \t2014") << 2 << QString();
        QTest::newRow("letzter Jahrgang abc") << QByteArray("U12\tm\t2013\tabc") << 3 << QString();
        // An empty last year counts as an empty field (2), not as a bad last year (3).
        QTest::newRow("letzter Jahrgang leer") << QByteArray("U12\tm\t2013\t") << 2 << QString();
        QTest::newRow("erster Jahrgang -1") << QByteArray("U12\tm\t-1\t2014") << 2 << QString();
        QTest::newRow("letzter Jahrgang -1") << QByteArray("U12\tm\t2013\t-1") << 3 << QString();
        // 99999999999 does not fit in 32 bits; the line is rejected rather than given a wrapped
        // year.
        QTest::newRow("Jahrgang ueber 32 Bit") << QByteArray("U12\tm\t99999999999\t2014") << 2 << QString();
        // The line parser does not strip CR; only the file reader treats CR as a line break.
        QTest::newRow("CR bleibt im letzten Feld") << QByteArray("U12\tm\t2013\t2014\r") << 3 << QString();
    }

    void zeileZerlegen() {
        QFETCH(QByteArray, zeile);
        QFETCH(int, code);
        QFETCH(QString, klasse);

        KlassenZeile ergebnis;
        // The view is given an explicit length, so the parser sees exactly the row's bytes, also
        // for the empty line.
        QCOMPARE(
            KlassenZeileZerlegen(std::string_view(zeile.constData(), std::size_t(zeile.size())), ergebnis),
            code);
        // On failure the filled-in KlassenZeile is not checked.
        if (code == 0)
            QCOMPARE(beschreibung(QByteArray::fromStdString(ergebnis.Klasse), ergebnis.Kategorie,
                                  ergebnis.VonJahrgang, ergebnis.BisJahrgang),
                     klasse);
    }

    void dateiLesen_data() {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QStringList>("klassen");
        QTest::addColumn<QList<int>>("fehlerZeilen");

        const QString u12 = beschreibung("U12", u'm', 2013, 2014);
        const QString u14 = beschreibung("U14", u'w', 2011, 2012);

        QTest::newRow("Kopfzeile wird gemeldet, der Rest geladen")
            << QByteArray("Klasse\tKategorie\tVon\tBis\nU12\tm\t2013\t2014\nU14\tw\t2011\t2012\n")
            << QStringList{u12, u14} << QList<int>{1};
        // The second U12 is dropped without a report, and the first one's category and years stay.
        QTest::newRow("doppelter Name: der erste zaehlt, still")
            << QByteArray("U12\tm\t2013\t2014\nU12\tw\t2000\t2001\nU14\tw\t2011\t2012\n")
            << QStringList{u12, u14} << QList<int>{};
        // CR LF is one line break, so the CR never reaches the last field, where it would give
        // code 3.
        QTest::newRow("CRLF") << QByteArray("U12\tm\t2013\t2014\r\nU14\tw\t2011\t2012\r\n")
                              << QStringList{u12, u14} << QList<int>{};
        QTest::newRow("nur CR, letzte Zeile ohne Umbruch")
            << QByteArray("U12\tm\t2013\t2014\rU14\tw\t2011\t2012") << QStringList{u12, u14} << QList<int>{};
        QTest::newRow("Zeilennummern zaehlen jede Zeile")
            << QByteArray("U12\tm\t2013\t2014\r\n\r\nfalsch\nU14\tw\t2011\t2012\n\n") << QStringList{u12, u14}
            << QList<int>{2, 3, 5};
        // Fields 1, 2 and 4 with an invalid category: all bad, and the list ends up empty.
        QTest::newRow("nur falsche Zeilen")
            << QByteArray("a\nb\tc\nd\te\tf\tg\n") << QStringList{} << QList<int>{1, 2, 3};
        // An empty file still reads as Gelesen, empties the list and reports nothing.
        QTest::newRow("leere Datei") << QByteArray() << QStringList{} << QList<int>{};
        // Editors save the file as UTF-8 or as Windows-1252; the class names are
        // the same Windows-1252 bytes either way, and a byte-order mark is no
        // part of the first line.
        const QString schueler = beschreibung("Sch\xFCler \x80", u'm', 2008, 2011);
        // Without dropping the three byte-order-mark bytes they would become part of the first
        // name.
        QTest::newRow("UTF-8 mit BOM")
            << QByteArray("\xEF\xBB\xBFSch\xC3\xBCler \xE2\x82\xAC\tm\t2008\t2011\n") << QStringList{schueler}
            << QList<int>{};
        QTest::newRow("UTF-8 ohne BOM") << QByteArray("Sch\xC3\xBCler \xE2\x82\xAC\tm\t2008\t2011\n")
                                        << QStringList{schueler} << QList<int>{};
        QTest::newRow("Windows-1252")
            << QByteArray("Sch\xFCler \x80\tm\t2008\t2011\n") << QStringList{schueler} << QList<int>{};
        // A UTF-8 character with no Windows-1252 byte is stored as '?'.
        QTest::newRow("UTF-8 ohne Windows-1252-Zeichen")
            << QByteArray("U12 \xE4\xB8\xAD\tm\t2013\t2014\n")
            << QStringList{beschreibung("U12 ?", u'm', 2013, 2014)} << QList<int>{};
        // Both names are equal once cut to 255 bytes, so the second is a duplicate and is dropped
        // silently.
        QTest::newRow("Namen gleich in den ersten 255 Zeichen")
            << (QByteArray(1000, 'A') + "\tm\t1\t2\n" + QByteArray(999, 'A') + "B\tw\t3\t4\n")
            << QStringList{beschreibung(QByteArray(255, 'A'), u'm', 1, 2)} << QList<int>{};
    }

    // The file replaces the list that was there, also with fewer classes.
    void dateiLesen() {
        QFETCH(QByteArray, inhalt);
        QFETCH(QStringList, klassen);
        QFETCH(QList<int>, fehlerZeilen);

        QList<int> fehler;
        int ergebnis = -1;
        const TKlassenListe gelesen = lesen(inhalt, fehler, &ergebnis);
        // The file counts as read even when lines were bad; those only go to the callback.
        QCOMPARE(ergebnis, KlassenDateiErgebnis::Gelesen);
        QCOMPARE(beschreibungen(gelesen), klassen);
        QCOMPARE(fehler, fehlerZeilen);
    }

    // A missing file neither touches the list nor calls the callback.
    void fehlendeDateiLaesstListeStehen() {
        TKlassenListe klassen{TWettkampfklasse{KurzText<>("U12"), u'm', 2013, 2014}};
        const TKlassenListe vorher = klassen;
        int meldungen = 0;
        QCOMPARE(KlassenDateiLesen(m_ordner.filePath(QStringLiteral("fehlt.txt")), klassen,
                                   [&meldungen](int) { ++meldungen; }),
                 KlassenDateiErgebnis::NichtGeoeffnet);
        QVERIFY(klassen == vorher);
        QCOMPARE(meldungen, 0);
        // Nobody has to listen to the bad lines.
        QCOMPARE(KlassenDateiLesen(dateiMit("falsch\nU14\tw\t2011\t2012\n"), klassen, {}), 0);
        QCOMPARE(beschreibungen(klassen), QStringList{beschreibung("U14", u'w', 2011, 2012)});
    }

    // Random bytes, NULs and a line of several megabytes: every line is
    // counted, nothing crashes, and what is valid is still loaded.
    void binaererMuell() {
        QByteArray muell(1 << 20, '\0');
        // The fixed seed makes the random bytes, and so the line count, the same on each run.
        QRandomGenerator zufall(4711);
        for (char& c : muell)
            c = char(zufall.bounded(256));
        // Ending on 'x' keeps a random '\r' from joining the appended '\n' into one CR LF, which
        // would make the line count below one too high.
        muell.back() = 'x';
        const QByteArray langeZeile(3 << 20, 'x'); // no line break in three megabytes
        const QByteArray inhalt = muell + '\n' + langeZeile + "\tm\t1\t2\nU12\tm\t2013\t2014";

        QList<int> fehler;
        int ergebnis = -1;
        const TKlassenListe gelesen = lesen(inhalt, fehler, &ergebnis);
        QCOMPARE(ergebnis, 0);
        QVERIFY(!gelesen.empty());
        QCOMPARE(beschreibungen(gelesen).constLast(), beschreibung("U12", u'm', 2013, 2014));
        // Each LF and each lone CR ends a line, CR LF once. With b breaks the random block has b +
        // 1 lines, then the long line and the U12 line: b + 3 lines, U12 being the last.
        const int zeilen = int(muell.count('\n') + muell.count('\r') - muell.count("\r\n")) + 3;
        QVERIFY(!fehler.isEmpty());
        // Unlike the 1000-character name, the three-megabyte line is reported as bad.
        QVERIFY(fehler.constLast() == zeilen - 1); // the overlong line, the one before the last
        for (const TWettkampfklasse& k : gelesen)
            QVERIFY(k.Klasse.size() <= 255);
    }

    // 100,000 lines, all valid and all different, then all bad: a duplicate
    // check of quadratic cost or a message per line would show here.
    void hunderttausendZeilen() {
        QByteArray gueltig;
        QByteArray falsch;
        for (int i = 1; i <= 100000; ++i) {
            gueltig += "Klasse " + QByteArray::number(i) + "\tm\t2000\t2001\r\n";
            falsch += "Zeile " + QByteArray::number(i) + "\r\n";
        }

        QList<int> fehler;
        // First and last names show the classes stay in file order.
        TKlassenListe gelesen = lesen(gueltig, fehler);
        QCOMPARE(gelesen.size(), std::size_t(100000));
        QVERIFY(fehler.isEmpty());
        QVERIFY(gelesen.front().Klasse == "Klasse 1");
        QVERIFY(gelesen.back().Klasse == "Klasse 100000");

        // fehler is reused; the valid read added nothing to it.
        gelesen = lesen(falsch, fehler);
        QVERIFY(gelesen.empty());
        // One report per line, numbered 1 to 100000 in order.
        QCOMPARE(fehler.size(), 100000);
        QCOMPARE(fehler.constFirst(), 1);
        QCOMPARE(fehler.constLast(), 100000);
    }
};

PISTORA_TEST_MAIN(KlassenDateiTest)
#include "tst_klassendatei.moc"
