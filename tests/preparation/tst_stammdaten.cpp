// The master data holder: loading at start, merging a start list with its
// message, what it does when the file cannot be read or written, the search.

#include "model/stammdatendatei.h"
#include "platform/codepage.h"
#include "preparation/stammdaten.h"
#include "support/guitest.h"
#include "support/scriptedinteraction.h"
#include "support/testmain.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

// Builds a master data record the way the program stores it. Text is converted with toAnsi into
// the program's code page, and the category may hold up to three characters.
TPerson person(const QString& name, int jahr, const QString& verein, const char* kategorie) {
    TPerson p;
    p.Name = KurzText<>(toAnsi(name));
    p.Jahrgang = jahr;
    p.Verein = KurzText<>(toAnsi(verein));
    p.Kategorie = KurzText<3>(kategorie);
    return p;
}

// Builds a start list entry with the same fields as person(), except that the category holds one
// character. It also has a fixed competition class, which has no counterpart in TPerson.
TStarter starter(const QString& name, int jahr, const QString& verein, const char* kategorie) {
    TStarter s;
    s.Name = KurzText<>(toAnsi(name));
    s.Jahrgang = jahr;
    s.Verein = KurzText<>(toAnsi(verein));
    s.Kategorie = KurzText<1>(kategorie);
    s.Wettkampfklasse = KurzText<>("K");
    return s;
}

// Writes "Stammdaten" relative to the current directory, which each test sets to a temporary one
// first. A failed QVERIFY here only leaves this helper.
void dateiSchreiben(const QByteArray& inhalt) {
    QFile datei(u"Stammdaten"_s);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write(inhalt);
}

// A missing file and an empty one both give an empty array.
QByteArray dateiLesen() {
    QFile datei(u"Stammdaten"_s);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

// Person i gets year 1950 + i % 60 and club "Verein " + i % 7, and odd i is "m". For example, i =
// 3 gives "Person 3", 1953, "Verein 3", "m".
TStammdatenListe personen(int anzahl) {
    TStammdatenListe liste;
    for (int i = 0; i < anzahl; ++i)
        liste.push_back(
            person(u"Person %1"_s.arg(i), 1950 + i % 60, u"Verein %1"_s.arg(i % 7), i % 2 ? "m" : "w"));
    return liste;
}

// Decodes the names back with fromAnsi, in list order, for readable comparisons.
QStringList namen(const TStammdatenListe& liste) {
    QStringList n;
    for (const TPerson& p : liste)
        n << fromAnsi(p.Name.view());
    return n;
}

} // namespace

class TestStammdaten : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ladenBeimErstellen();
    void erweiternMeldetNeueUndGesamt();
    void erweiternLiestDieDateiNeu();
    void erweiternOhneDatei();
    void unlesbareDateiWirdNichtUeberschrieben_data();
    void unlesbareDateiWirdNichtUeberschrieben();
    void speicherfehlerWirdGemeldet();
    void namenSuchen();
};

void TestStammdaten::ladenBeimErstellen() {
    TemporaeresArbeitsverzeichnis verzeichnis;
    ScriptedInteraction ui;
    // 1040 bytes: exactly two persons, in file order.
    dateiSchreiben(
        StammdatenAbbild({person(u"Zweite"_s, 2002, u"B"_s, "m"), person(u"Erste"_s, 2001, u"A"_s, "w")}));
    TStammdatenForm form;
    QCOMPARE(namen(form.Stammdaten()), (QStringList{u"Zweite"_s, u"Erste"_s}));
    QVERIFY(!form.isVisible());
    // The form is created hidden and loads the file in its constructor without asking or telling
    // anything.
    QCOMPARE(form.windowTitle(), u"StammdatenForm"_s);
    QVERIFY(ui.protokoll().isEmpty());

    // A missing file gives empty master data without a word.
    QFile::remove(u"Stammdaten"_s);
    TStammdatenForm ohneDatei;
    QVERIFY(ohneDatei.Stammdaten().empty());
    QVERIFY(ui.protokoll().isEmpty());
}

void TestStammdaten::erweiternMeldetNeueUndGesamt() {
    TemporaeresArbeitsverzeichnis verzeichnis;
    ScriptedInteraction ui;
    // 117 records give 117 × 520 bytes.
    const TStammdatenListe alt = personen(117);
    dateiSchreiben(StammdatenAbbild(alt));
    TStammdatenForm form;

    // Matching ignores case in the name, club and category: "PERSON 3"/1953/"verein 3"/"m" is
    // record 3 of the file. The two Bert entries are one person. Anna with another club counts as
    // a new person.
    const TStartListe liste = {starter(u"PERSON 3"_s, 1953, u"verein 3"_s, "m"), // already known
                               starter(u"Neu Anna"_s, 2010, u"SC"_s, "w"),
                               starter(u"Neu Bert"_s, 2009, u"SC"_s, "m"),
                               starter(u"neu bert"_s, 2009, u"sc"_s, "M"),  // the same person again
                               starter(u"Neu Anna"_s, 2010, u"SV"_s, "w")}; // changed club
    form.StammdatenErweitern(liste);
    // 117 known + 3 new = 120.
    QCOMPARE(ui.nachrichten(), QStringList{u"Neue Einträge: 3, Gesamt: 120"_s});

    TStammdatenListe erwartet = alt;
    erwartet.push_back(person(u"Neu Anna"_s, 2010, u"SC"_s, "w"));
    erwartet.push_back(person(u"Neu Bert"_s, 2009, u"SC"_s, "m"));
    erwartet.push_back(person(u"Neu Anna"_s, 2010, u"SV"_s, "w"));
    // New records keep the spelling of their first appearance and follow the old ones in list
    // order. The file is compared byte for byte.
    QCOMPARE(dateiLesen(), StammdatenAbbild(erwartet));
    QCOMPARE(form.Stammdaten(), erwartet);

    // Twice in a row adds nothing; an empty list neither.
    ui.zuruecksetzen();
    form.StammdatenErweitern(liste);
    form.StammdatenErweitern(TStartListe{});
    QCOMPARE(ui.nachrichten(),
             (QStringList{u"Neue Einträge: 0, Gesamt: 120"_s, u"Neue Einträge: 0, Gesamt: 120"_s}));
    // Still 120 records after both calls, at 520 bytes each.
    QCOMPARE(dateiLesen().size(), 120 * 520);
}

void TestStammdaten::erweiternLiestDieDateiNeu() {
    TemporaeresArbeitsverzeichnis verzeichnis;
    ScriptedInteraction ui;
    dateiSchreiben(StammdatenAbbild(personen(2)));
    TStammdatenForm form;
    // Another copy of the program grew the file meanwhile.
    dateiSchreiben(StammdatenAbbild(personen(5)));
    form.StammdatenErweitern({starter(u"Neu"_s, 2000, u"SC"_s, "w")});
    // 5 + 1 = 6, not 2 + 1, so merging reads the file again rather than using what was loaded at
    // start.
    QCOMPARE(ui.nachrichten(), QStringList{u"Neue Einträge: 1, Gesamt: 6"_s});
    QCOMPARE(dateiLesen().size(), 6 * 520);
}

void TestStammdaten::erweiternOhneDatei() {
    TemporaeresArbeitsverzeichnis verzeichnis;
    ScriptedInteraction ui;
    TStammdatenForm form;
    // With no file, an empty merge still reports and a first entry creates the file.
    form.StammdatenErweitern(TStartListe{});
    form.StammdatenErweitern({starter(u"Erste"_s, 2000, u"SC"_s, "w")});
    QCOMPARE(ui.nachrichten(),
             (QStringList{u"Neue Einträge: 0, Gesamt: 0"_s, u"Neue Einträge: 1, Gesamt: 1"_s}));
    QCOMPARE(dateiLesen(), StammdatenAbbild({person(u"Erste"_s, 2000, u"SC"_s, "w")}));
}

void TestStammdaten::unlesbareDateiWirdNichtUeberschrieben_data() {
    QTest::addColumn<bool>("ordner");
    // "Stammdaten" is a folder holding a file, so opening it as a file fails.
    QTest::newRow("laesst sich nicht oeffnen") << true;
    // "Stammdaten" is a symbolic link that opens but fails while being read.
    QTest::newRow("Lesefehler mitten im Lesen") << false;
}

void TestStammdaten::unlesbareDateiWirdNichtUeberschrieben() {
    QFETCH(bool, ordner);
    TemporaeresArbeitsverzeichnis verzeichnis;
    ScriptedInteraction ui;
    // Created before the file is made unreadable, so its start-up load finds no file and stays
    // silent.
    TStammdatenForm form;
    // "Stammdaten" exists but cannot be read: a folder of that name, or a link
    // to a file that opens and then fails while it is read (the process's own
    // memory from address 0).
    const QString lesefehler = u"/proc/self/mem"_s;
    if (ordner) {
        QVERIFY(QDir().mkdir(u"Stammdaten"_s));
        QFile zeuge(u"Stammdaten/zeuge"_s);
        QVERIFY(zeuge.open(QIODevice::WriteOnly));
    } else {
        if (!QFile::exists(lesefehler))
            QSKIP("no file that fails while being read on this system");
        QVERIFY(QFile::link(lesefehler, u"Stammdaten"_s));
    }
    form.StammdatenErweitern({starter(u"Neu"_s, 2000, u"SC"_s, "w")});
    QCOMPARE(ui.nachrichten(),
             QStringList{u"Stammdaten konnten nicht gelesen werden! Es wurde nichts hinzugefügt."_s});
    // Nothing was written over the unreadable entry: the folder and its file remain, and the link
    // still points where it did.
    if (ordner) {
        QVERIFY(QFileInfo(u"Stammdaten"_s).isDir());
        QVERIFY(QFile::exists(u"Stammdaten/zeuge"_s));
    } else {
        QCOMPARE(QFileInfo(u"Stammdaten"_s).symLinkTarget(), lesefehler);
    }
}

void TestStammdaten::speicherfehlerWirdGemeldet() {
    TemporaeresArbeitsverzeichnis verzeichnis;
    ScriptedInteraction ui;
    // A working directory that vanished: nothing can be created in it.
    QVERIFY(QDir().mkdir(u"weg"_s));
    // Steps into "weg" and then removes it, so the current directory no longer exists and no file
    // can be created there.
    QVERIFY(QDir::setCurrent(verzeichnis.pfad(u"weg"_s)));
    QVERIFY(QDir(verzeichnis.pfad()).rmdir(u"weg"_s));
    TStammdatenForm form;
    form.StammdatenErweitern({starter(u"Neu"_s, 2000, u"SC"_s, "w")});
    const QStringList meldungen = ui.nachrichten();
    // The merge is reported first, then the failed save, whose message may carry more detail after
    // its fixed start.
    QCOMPARE(meldungen.size(), 2);
    QCOMPARE(meldungen.at(0), u"Neue Einträge: 1, Gesamt: 1"_s);
    QVERIFY2(meldungen.at(1).startsWith(u"Stammdaten konnten nicht gespeichert werden!"_s),
             qPrintable(meldungen.at(1)));
    // Returns to a directory that exists before the temporary one goes out of scope.
    QVERIFY(QDir::setCurrent(verzeichnis.pfad()));
}

void TestStammdaten::namenSuchen() {
    TemporaeresArbeitsverzeichnis verzeichnis;
    // Names differ only in case, in file order, and are stored through the code page.
    dateiSchreiben(StammdatenAbbild({person(u"Müller Anna"_s, 2010, u"SC"_s, "w"),
                                     person(u"MÜLLER DORA"_s, 2011, u"SC"_s, "w"),
                                     person(u"müller bert"_s, 2009, u"SV"_s, "m")}));
    TStammdatenForm form;
    // Results come in file order. "mü" and "MÜ" pick different records, so the letters after the
    // first are compared with their case.
    QCOMPARE(namen(form.NamenSuchen(u"mü"_s)), (QStringList{u"Müller Anna"_s, u"müller bert"_s}));
    QCOMPARE(namen(form.NamenSuchen(u"MÜ"_s)), QStringList{u"MÜLLER DORA"_s});
    // A single letter finds nothing, and neither does a trailing space, even though "müller bert"
    // starts with "müller ".
    QVERIFY(form.NamenSuchen(u"m"_s).empty());
    QVERIFY(form.NamenSuchen(u"müller "_s).empty());
}

PISTORA_TEST_MAIN(TestStammdaten)
#include "tst_stammdaten.moc"
