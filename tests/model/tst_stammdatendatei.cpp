// The master data file "Stammdaten": record images, damaged files, the merge
// identity and the name search.

#include "model/stammdatendatei.h"
#include "support/guitest.h"
#include "support/testmain.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>

// Registers TPerson with Qt's meta type system so it can be a QTest data column and be read with
// QFETCH.
Q_DECLARE_METATYPE(TPerson)

namespace {

// One record built byte by byte; `fuellung` goes into every byte that carries no meaning.
QByteArray satz(std::string_view name, std::int32_t jahr, std::string_view verein, std::string_view kategorie,
                char fuellung = '\0') {
    // A record is 520 bytes. The name length sits at 0, with up to 255 name bytes from 1. The year
    // takes four little-endian bytes at 256 to 259. The club length is at 260, with its bytes from
    // 261. The category length is at 516, with three bytes from 517 to 519. For example, 2010 is
    // 0x7DA and is written DA 07 00 00, while -1 becomes FF FF FF FF.
    QByteArray s(520, fuellung);
    s[0] = static_cast<char>(name.size());
    for (std::size_t i = 0; i < name.size(); ++i)
        s[1 + static_cast<qsizetype>(i)] = name[i];
    // Converting to unsigned first keeps the shifts well defined for negative years such as -1.
    const auto u = static_cast<std::uint32_t>(jahr);
    for (int i = 0; i < 4; ++i)
        s[256 + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    s[260] = static_cast<char>(verein.size());
    for (std::size_t i = 0; i < verein.size(); ++i)
        s[261 + static_cast<qsizetype>(i)] = verein[i];
    s[516] = static_cast<char>(kategorie.size());
    for (std::size_t i = 0; i < kategorie.size(); ++i)
        s[517 + static_cast<qsizetype>(i)] = kategorie[i];
    return s;
}

TPerson person(std::string_view name, std::int32_t jahr, std::string_view verein,
               std::string_view kategorie) {
    TPerson p;
    p.Name = KurzText<>(name);
    p.Jahrgang = jahr;
    p.Verein = KurzText<>(verein);
    p.Kategorie = KurzText<3>(kategorie);
    return p;
}

// Carries the same four fields as a person but as a start list entry, the input
// StammdatenZusammenfuehren takes; its category is a KurzText<1>.
TStarter starter(std::string_view name, std::int32_t jahr, std::string_view verein,
                 std::string_view kategorie) {
    TStarter s;
    s.Name = KurzText<>(name);
    s.Jahrgang = jahr;
    s.Verein = KurzText<>(verein);
    s.Kategorie = KurzText<1>(kategorie);
    return s;
}

// Reads from an in-memory QBuffer opened read-only, so StammdatenLesen's record parsing is tested
// without the file system.
TStammdatenListe lesen(const QByteArray& bytes) {
    QBuffer puffer;
    puffer.setData(bytes);
    puffer.open(QIODevice::ReadOnly);
    return StammdatenLesen(puffer);
}

// Names hold single Latin-1 bytes such as 0xFC, so they are decoded as Latin-1 to give comparable
// QStrings.
QStringList namen(const TStammdatenListe& liste) {
    QStringList n;
    for (const TPerson& p : liste)
        n << QString::fromLatin1(p.Name.c_str());
    return n;
}

} // namespace

class TestStammdatenDatei : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void satzabbildIstByteGenau();
    void satzLesenIgnoriertBytesHinterDenTexten();
    void unvollstaendigerLetzterSatzGehtAlleinVerloren_data();
    void unvollstaendigerLetzterSatzGehtAlleinVerloren();
    void datenmuellStuerztNichtAb();
    void ladenAusDemArbeitsverzeichnis();
    void ladenVonFehlenderUndUnlesbarerDatei();
    void speichernErsetztDieDateiGanz();
    void speichernMeldetFehlschlag();
    void gleichePerson_data();
    void gleichePerson();
    void zusammenfuehren();
    void zusammenfuehrenFolgtGleichePerson_data();
    void zusammenfuehrenFolgtGleichePerson();
    void namenSuchen_data();
    void namenSuchen();
};

void TestStammdatenDatei::satzabbildIstByteGenau() {
    // Covers an umlaut byte in a name, empty texts with year -1, and every text at full length:
    // 255 name and club bytes and a three-letter category.
    const TStammdatenListe liste = {person("M\xFCller Anna", 2010, "SC Oberau", "w"), person("", -1, "", ""),
                                    person(std::string(255, 'x'), 1999, std::string(255, 'y'), "mmm")};
    const QByteArray erwartet = satz("M\xFCller Anna", 2010, "SC Oberau", "w") + satz("", -1, "", "") +
                                satz(std::string(255, 'x'), 1999, std::string(255, 'y'), "mmm");
    // Checks both directions: writing gives exactly the hand-built bytes, and reading those bytes
    // gives back the list.
    QCOMPARE(StammdatenAbbild(liste), erwartet);
    QCOMPARE(lesen(erwartet), liste);
}

void TestStammdatenDatei::satzLesenIgnoriertBytesHinterDenTexten() {
    // Every unused byte is 0x7F, so any byte read past a length prefix would show up in the
    // compared texts.
    const TStammdatenListe liste = lesen(satz("Anna", 2011, "SV", "m", '\x7F'));
    QCOMPARE(liste.size(), std::size_t(1));
    QCOMPARE(liste[0], person("Anna", 2011, "SV", "m"));
}

void TestStammdatenDatei::unvollstaendigerLetzterSatzGehtAlleinVerloren_data() {
    QTest::addColumn<int>("rest");
    QTest::addColumn<int>("personen");
    // 1040 bytes is two whole records. 1041 and 1559 add 1 and 519 bytes of a third record, at
    // most one byte short of 520.
    QTest::newRow("1040 Bytes: genau zwei") << 0 << 2;
    QTest::newRow("1041 Bytes") << 1 << 2;
    QTest::newRow("1559 Bytes") << 519 << 2;
}

void TestStammdatenDatei::unvollstaendigerLetzterSatzGehtAlleinVerloren() {
    QFETCH(int, rest);
    QFETCH(int, personen);
    const QByteArray datei = satz("Erste", 2001, "A", "w") + satz("Zweite", 2002, "B", "m") +
                             satz("Dritte", 2003, "C", "w").left(rest);
    const TStammdatenListe liste = lesen(datei);
    QCOMPARE(int(liste.size()), personen);
    QCOMPARE(namen(liste), (QStringList{QStringLiteral("Erste"), QStringLiteral("Zweite")}));
    // The second record's year shows its fields were read at its own offset 520, unaffected by the
    // partial third.
    QCOMPARE(liste[1].Jahrgang, 2002);
}

void TestStammdatenDatei::datenmuellStuerztNichtAb() {
    // The fixed seed makes the random bytes, and so any failure, repeat on every run.
    QRandomGenerator zufall(4711);
    // Fifty whole records plus a 77-byte tail, too short to be a record.
    QByteArray muell(520 * 50 + 77, '\0');
    for (char& b : muell)
        b = static_cast<char>(zufall.bounded(256));
    // Every length byte at its maximum, the category's far beyond its 3 characters.
    for (qsizetype i = 0; i + 520 <= muell.size(); i += 520) {
        muell[i] = '\xFF';
        muell[i + 260] = '\xFF';
        muell[i + 516] = '\xFF';
    }
    const TStammdatenListe liste = lesen(muell);
    // Random content must still give one person per whole record, with the tail dropped.
    QCOMPARE(liste.size(), std::size_t(50));
    for (const TPerson& p : liste) {
        // A name length of 255 fits its field exactly, while the category's 255 must be cut to 3.
        QCOMPARE(p.Name.size(), std::size_t(255));
        QCOMPARE(p.Kategorie.size(), std::size_t(3));
    }
    // Searching and merging such persons is as safe as any other.
    NamenSuchen(liste, "ab");
    // A merge with an empty start list has nothing to add and must report 0.
    TStammdatenListe kopie = liste;
    QCOMPARE(StammdatenZusammenfuehren(kopie, TStartListe{}), 0);
}

void TestStammdatenDatei::ladenAusDemArbeitsverzeichnis() {
    TemporaeresArbeitsverzeichnis verzeichnis;
    // StammdatenLaden without a path must find this file, written under the bare name Stammdaten,
    // which QFile resolves against the current directory.
    QFile datei(QStringLiteral("Stammdaten"));
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write(satz("Anna", 2010, "SC", "w") + satz("Bert", 2009, "SV", "m"));
    datei.close();

    // The old entry must be replaced, not kept in front of Anna and Bert.
    TStammdatenListe liste = {person("alt", 1, "", "")};
    QCOMPARE(StammdatenLaden(liste), StammdatenLadeErgebnis::Gelesen);
    QCOMPARE(namen(liste), (QStringList{QStringLiteral("Anna"), QStringLiteral("Bert")}));
}

void TestStammdatenDatei::ladenVonFehlenderUndUnlesbarerDatei() {
    TemporaeresArbeitsverzeichnis verzeichnis;
    TStammdatenListe liste = {person("alt", 1, "", "")};
    // A missing file is reported as Fehlt and still clears the list.
    QCOMPARE(StammdatenLaden(liste), StammdatenLadeErgebnis::Fehlt);
    QVERIFY(liste.empty());

    // A folder of that name exists but can never be read as the file.
    QVERIFY(QDir().mkdir(QStringLiteral("Stammdaten")));
    liste = {person("alt", 1, "", "")};
    // NichtLesbar differs from Fehlt, so a caller can tell a missing file from one that exists but
    // cannot be read. The list is cleared in both cases.
    QCOMPARE(StammdatenLaden(liste), StammdatenLadeErgebnis::NichtLesbar);
    QVERIFY(liste.empty());

    // A file that opens but fails while it is read (the process's own memory,
    // read from address 0) is no empty file: a merge must not replace it.
    const QString lesefehler = QStringLiteral("/proc/self/mem");
    // Where /proc/self/mem is absent, only this last case is skipped; the two checks above have
    // already run.
    if (!QFile::exists(lesefehler))
        QSKIP("no file that fails while being read on this system");
    liste = {person("alt", 1, "", "")};
    // The second argument gives the path explicitly instead of the default Stammdaten.
    QCOMPARE(StammdatenLaden(liste, lesefehler), StammdatenLadeErgebnis::NichtLesbar);
    QVERIFY(liste.empty());
}

void TestStammdatenDatei::speichernErsetztDieDateiGanz() {
    TemporaeresArbeitsverzeichnis verzeichnis;
    QFile alt(QStringLiteral("Stammdaten"));
    QVERIFY(alt.open(QIODevice::WriteOnly));
    // 5000 old bytes, far more than the new 520-byte record, so a file only overwritten in place
    // would keep a tail and fail the comparison.
    alt.write(QByteArray(5000, 'z'));
    alt.close();

    // 0 means success here; the failing save below returns 1.
    QCOMPARE(StammdatenSpeichern({person("Anna", 2010, "SC", "w")}), 0);
    QFile neu(QStringLiteral("Stammdaten"));
    QVERIFY(neu.open(QIODevice::ReadOnly));
    QCOMPARE(neu.readAll(), satz("Anna", 2010, "SC", "w"));
    // Nothing of the temporary file is left behind.
    QCOMPARE(QDir().entryList(QDir::Files), QStringList{QStringLiteral("Stammdaten")});
}

void TestStammdatenDatei::speichernMeldetFehlschlag() {
    TemporaeresArbeitsverzeichnis verzeichnis;
    QString fehler;
    // The folder fehlt is never created, so the save must fail, return 1 and fill the error text
    // passed by pointer.
    QCOMPARE(StammdatenSpeichern({person("Anna", 2010, "SC", "w")},
                                 verzeichnis.pfad(QStringLiteral("fehlt/Stammdaten")), &fehler),
             1);
    QVERIFY(!fehler.isEmpty());
}

// Only a to z fold: those letters may differ in case, an umlaut byte must match exactly, and a
// trailing space makes the club different.
void TestStammdatenDatei::gleichePerson_data() {
    QTest::addColumn<TPerson>("a");
    QTest::addColumn<TPerson>("b");
    QTest::addColumn<bool>("gleich");
    const TPerson anna = person("Anna M\xFCller", 2010, "SC Oberau", "w");
    QTest::newRow("gleich") << anna << anna << true;
    QTest::newRow("a bis z in anderer Schreibung")
        << anna << person("ANNA m\xFCLLER", 2010, "sc oBERAU", "W") << true;
    QTest::newRow("Umlaut nur exakt") << anna << person("Anna M\xDCller", 2010, "SC Oberau", "w") << false;
    QTest::newRow("anderer Jahrgang") << anna << person("Anna M\xFCller", 2011, "SC Oberau", "w") << false;
    QTest::newRow("anderer Verein") << anna << person("Anna M\xFCller", 2010, "SV Unterau", "w") << false;
    QTest::newRow("andere Kategorie") << anna << person("Anna M\xFCller", 2010, "SC Oberau", "m") << false;
    QTest::newRow("Verein laenger") << anna << person("Anna M\xFCller", 2010, "SC Oberau ", "w") << false;
}

void TestStammdatenDatei::gleichePerson() {
    QFETCH(TPerson, a);
    QFETCH(TPerson, b);
    QFETCH(bool, gleich);
    QCOMPARE(GleichePerson(a, b), gleich);
    // Both argument orders are checked, so the result must not depend on which person comes first.
    QCOMPARE(GleichePerson(b, a), gleich);
}

void TestStammdatenDatei::zusammenfuehren() {
    TStammdatenListe liste = {person("Anna", 2010, "SC", "w")};
    const TStartListe startliste = {starter("ANNA", 2010, "sc", "w"), // already known
                                    starter("Bert", 2009, "SV", "m"), // new
                                    starter("bert", 2009, "sv", "m"), // the same in this list
                                    starter("Anna", 2010, "SV", "w"), // changed club: a second entry
                                    starter("Carl", 2008, "SC", "")}; // no category at all
    // Three entries are added in start list order: Bert, Anna with club SV, and Carl with no
    // category. ANNA matches the stored Anna, and bert matches the Bert appended just before it.
    QCOMPARE(StammdatenZusammenfuehren(liste, startliste), 3);
    QCOMPARE(namen(liste), (QStringList{QStringLiteral("Anna"), QStringLiteral("Bert"),
                                        QStringLiteral("Anna"), QStringLiteral("Carl")}));
    // The appended entry keeps the spelling of the first matching starter, Bert from SV, not the
    // later bert.
    QCOMPARE(liste[1], person("Bert", 2009, "SV", "m"));
    QCOMPARE(liste[2].Verein, "SV");
    // Twice in a row adds nothing.
    QCOMPARE(StammdatenZusammenfuehren(liste, startliste), 0);
    QCOMPARE(liste.size(), std::size_t(4));
    // An empty start list adds nothing.
    QCOMPARE(StammdatenZusammenfuehren(liste, TStartListe{}), 0);
}

void TestStammdatenDatei::zusammenfuehrenFolgtGleichePerson_data() {
    QTest::addColumn<TPerson>("eintrag");
    QTest::addColumn<TPerson>("neuePerson");
    QTest::addColumn<bool>("gleich");
    const TPerson uli = person("\xDCli Sch\xFCtz", 2010, "SC \xD6tztal", "m");
    QTest::newRow("genau gleich") << uli << uli << true;
    QTest::newRow("a bis z in anderer Schreibung")
        << uli << person("\xDCLI sCH\xFCTZ", 2010, "sc \xD6TZTAL", "M") << true;
    QTest::newRow("anderer Jahrgang")
        << uli << person("\xDCli Sch\xFCtz", 2011, "SC \xD6tztal", "m") << false;
    QTest::newRow("\xDC gegen \xFC im Namen")
        << uli << person("\xFCli Sch\xFCtz", 2010, "SC \xD6tztal", "m") << false;
    QTest::newRow("\xD6 gegen \xF6 im Verein")
        << uli << person("\xDCli Sch\xFCtz", 2010, "SC \xF6tztal", "m") << false;
    QTest::newRow("andere Kategorie")
        << uli << person("\xDCli Sch\xFCtz", 2010, "SC \xD6tztal", "w") << false;
}

// The merge takes a starter as known exactly when GleichePerson says so,
// against the master data and against the starters appended before.
void TestStammdatenDatei::zusammenfuehrenFolgtGleichePerson() {
    QFETCH(TPerson, eintrag);
    QFETCH(TPerson, neuePerson);
    QFETCH(bool, gleich);
    QCOMPARE(GleichePerson(eintrag, neuePerson), gleich);
    // Turns a test person into a starter with the same four fields, the form the merge reads.
    const auto alsStarter = [](const TPerson& p) {
        return starter(p.Name.view(), p.Jahrgang, p.Verein.view(), p.Kategorie.view());
    };

    // eintrag sits behind another person, so a match must be found beyond the first entry.
    TStammdatenListe liste = {person("Vorher", 2000, "SC", "w"), eintrag};
    // There is one addition exactly when GleichePerson says the two differ, and the new person is
    // then appended last with its fields as given.
    QCOMPARE(StammdatenZusammenfuehren(liste, {alsStarter(neuePerson)}), gleich ? 0 : 1);
    QCOMPARE(liste.size(), gleich ? std::size_t(2) : std::size_t(3));
    if (!gleich)
        QCOMPARE(liste.back(), neuePerson);

    TStammdatenListe leer;
    // Into an empty list, the second starter is dropped when it matches the first one just
    // appended. The front keeps the first starter's spelling.
    QCOMPARE(StammdatenZusammenfuehren(leer, {alsStarter(eintrag), alsStarter(neuePerson)}), gleich ? 1 : 2);
    QCOMPARE(leer.front(), eintrag);
}

void TestStammdatenDatei::namenSuchen_data() {
    QTest::addColumn<QByteArray>("suchwort");
    QTest::addColumn<QStringList>("treffer");
    // Expected names are built from Latin-1 bytes to match the decoding in namen.
    const auto l1 = [](const char* s) {
        return QString::fromLatin1(s);
    };
    // m and M fold, so both spellings of the first letter match. The umlaut byte 0xFC against its
    // capital 0xDC does not fold, so M\xDCLLER DORA stays out.
    QTest::newRow("m\xFC: M\xFC und m\xFC, nicht M\xDC")
        << QByteArray("m\xFC") << QStringList{l1("M\xFCller Anna"), l1("m\xFCller bert"), l1("M\xFCnz Carl")};
    QTest::newRow("gross geschrieben")
        << QByteArray("M\xFC") << QStringList{l1("M\xFCller Anna"), l1("m\xFCller bert"), l1("M\xFCnz Carl")};
    QTest::newRow("M\xDC findet nur M\xDC") << QByteArray("M\xDC") << QStringList{l1("M\xDCLLER DORA")};
    // A one-character word finds nothing, and the empty word neither.
    QTest::newRow("ein Zeichen") << QByteArray("m") << QStringList{};
    QTest::newRow("leer") << QByteArray() << QStringList{};
    // Six characters still search. The next row shows that seven find nothing, even though a name
    // begins with those seven.
    QTest::newRow("sechs Zeichen") << QByteArray("m\xFCller")
                                   << QStringList{l1("M\xFCller Anna"), l1("m\xFCller bert")};
    QTest::newRow("sieben Zeichen, obwohl ein Name so beginnt") << QByteArray("m\xFCller ") << QStringList{};
    // The space counts as a character, so the three-character word finds Ed E. The six characters
    // of ed eva can never match the four-character Ed E.
    QTest::newRow("Leerzeichen zaehlen mit") << QByteArray("Ed ") << QStringList{l1("Ed E")};
    QTest::newRow("kuerzerer Name passt nie") << QByteArray("ed eva") << QStringList{};
}

void TestStammdatenDatei::namenSuchen() {
    QFETCH(QByteArray, suchwort);
    QFETCH(QStringList, treffer);
    const TStammdatenListe liste = {
        person("M\xFCller Anna", 2010, "SC", "w"), person("Meier", 2010, "SC", "w"),
        person("m\xFCller bert", 2009, "SV", "m"), person("M\xDCLLER DORA", 2000, "", "w"),
        person("M\xFCnz Carl", 2008, "SC", "m"),   person("Ed E", 1990, "", "m")};
    // Each expected list follows the order in which the names appear in liste.
    QCOMPARE(namen(NamenSuchen(liste, suchwort.toStdString())), treffer);
}

PISTORA_TEST_MAIN(TestStammdatenDatei)
#include "tst_stammdatendatei.moc"
