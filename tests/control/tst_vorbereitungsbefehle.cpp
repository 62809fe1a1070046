// The control window's commands that prepare the start list: the import from
// a text file and the renumbering by classes, with what follows them.

#include "rennumgebung.h"
#include "support/testmain.h"

#include "platform/codepage.h"
#include "preparation/startlistenimport.h"

#include <QTableView>

using namespace Qt::StringLiterals;

namespace {
const QString ImportMenu = u"Startliste/aus DSV Textdatei importieren"_s;

QStringList namen(const TStartListe& l) {
    QStringList n;
    for (const TStarter& s : l)
        n << fromAnsi(s.Name.view());
    return n;
}

TStartListe zweiStarter() {
    TStartListe l;
    l.push_back(starter(1, "Alt Anna"));
    l.push_back(starter(2, "Alt Bea"));
    return l;
}

TWettkampf mitKlassen() {
    TWettkampf w;
    w.KlassenListe.push_back({KurzText<>("U12 m"), u'm', 2013, 2014});
    w.KlassenListe.push_back({KurzText<>("U14 w"), u'w', 2011, 2012});
    return w;
}

QString textDatei(const TemporaeresArbeitsverzeichnis& ort, const QByteArray& inhalt) {
    const QString pfad = ort.pfad(u"meldungen.txt"_s);
    QFile f(pfad);
    if (f.open(QIODevice::WriteOnly))
        f.write(inhalt);
    return pfad;
}

const QByteArray Meldeliste = "Nr\tStNr\tName\tKat\tJg\tVerein\tNat\tZ1\tZ2\tKlasse\n"
                              "1\t12\tNeu Nina\tw\t2012\tSC Au\t\t\t\tU14\n"
                              "2\t0\tFalsch\tw\t2012\tSC Au\t\t\t\tU14\n"
                              "3\t14\tNeu Otto\tM\t2013\tSV Tal\t\t\t\tU12\n"
                              "4\t15\tNeu Paul\tm\t2014\tSV Tal\t\t\t\tU12\n";

// The import layout dialog confirmed with "Importieren".
void layoutBestaetigen(QWidget* dialog) {
    if (auto* knopf = dialog->findChild<QPushButton*>(u"ImportierenButton"_s))
        QTest::mouseClick(knopf, Qt::LeftButton);
}
} // namespace

class TestVorbereitungsBefehle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The new list replaces the old one whole, with everything that follows a
    // replaced list: nobody current, fields empty, backup, grid, displays.
    void importErsetztDieStartliste() {
        Rennumgebung r(zweiStarter(), mitKlassen());
        r.nummerEintippen(u"2"_s);
        QVERIFY((r.form().aktuellerStarter() != nullptr));
        QVERIFY(r.menu(u"Startliste/Startliste anzeigen"_s));
        const QString datei = textDatei(r.verzeichnis, Meldeliste);

        r.dialoge.antworteFrage(true);
        r.dialoge.antworteDatei(datei);
        r.dialoge.antworteFrage(true); // classes from the file
        {
            ModalAufpasser aufpasser(layoutBestaetigen);
            QVERIFY(r.menu(ImportMenu));
            QCOMPARE(aufpasser.geoeffnet, 1);
        }
        const auto& protokoll = r.dialoge.protokoll();
        QCOMPARE(protokoll.size(), 4);
        QCOMPARE(protokoll[0].caption, u"Startliste öffnen"_s);
        QCOMPARE(protokoll[0].text,
                 u"Die aktuelle Startliste ist evtl. noch nicht gespeichert! Trotzdem öffnen?"_s);
        QCOMPARE(protokoll[1].caption, u"DSV Textdateien (*.txt)|*.txt"_s);
        QCOMPARE(protokoll[2].caption, u"Zuordnung der Wertungsklassen"_s);
        QCOMPARE(protokoll[2].text,
                 u"Wertungsklassen aus Datei verwenden? (andernfalls erfolgt die Zuordnung "
                 u"entsprechend der unter \"Wettkampf\" geladenen Einteilung)"_s);
        QCOMPARE(protokoll[3].text, u"3 Starter importiert, 1 fehlerhafte Zeilen"_s);
        QCOMPARE(r.dialoge.unbeantwortet(), 0);

        QCOMPARE(namen(r.liste()), (QStringList{u"Neu Nina"_s, u"Neu Otto"_s, u"Neu Paul"_s}));
        QCOMPARE(nummern(r.liste()), (QList<int>{12, 14, 15}));
        QCOMPARE(r.wettkampf().KlassenListe.size(), 2u);
        QCOMPARE(r.wettkampf().KlassenListe[0].Klasse, "U14");
        QCOMPARE(r.wettkampf().KlassenListe[1].Klasse, "U12");
        QCOMPARE(r.sicherungskopie(), std::optional(r.liste()));
        QVERIFY(!(r.form().aktuellerStarter() != nullptr));
        QCOMPARE(r.text("StartNummerEdit"), QString());
        QCOMPARE(r.text("StarterNameEdit"), QString());
        QCOMPARE(r.anzeige.listeGeaendert, 1);
        auto* gitter = kind<QTableView>(&r.programm->startListenForm(), "StarterStringGrid");
        QCOMPARE(gitter->model()->rowCount(), 3);
        QVERIFY(QFile::exists(ImportFilterDateiName));
    }

    // "No" to the class question: classes by year from the loaded ones, which stay.
    void importKlassenNachJahrgang() {
        Rennumgebung r;
        r.wettkampf().KlassenListe = mitKlassen().KlassenListe;
        r.dialoge.antworteFrage(true);
        r.dialoge.antworteDatei(textDatei(r.verzeichnis, Meldeliste));
        r.dialoge.antworteFrage(false);
        ModalAufpasser aufpasser(layoutBestaetigen);
        QVERIFY(r.menu(ImportMenu));
        QStringList klassen;
        for (const TStarter& s : r.liste())
            klassen << fromAnsi(s.Wettkampfklasse.view());
        QCOMPARE(klassen, (QStringList{u"U14 w"_s, u"U12 m"_s, u"U12 m"_s}));
        QCOMPARE(r.wettkampf().KlassenListe, mitKlassen().KlassenListe);
    }

    // Every way out before the list is replaced leaves it as it was; a file
    // that cannot be opened or fails while it is read says so.
    void importAbbruecheLassenDieListe_data() {
        QTest::addColumn<int>("schritt");
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("erste Frage nein") << 0 << QString() << QString();
        QTest::newRow("Layout geschlossen") << 1 << QString() << QString();
        QTest::newRow("Dateiauswahl abgebrochen") << 2 << QString() << QString();
        QTest::newRow("Datei fehlt") << 3 << u"fehlt.txt"_s << u"Fehler beim Öffnen der DSV Textdatei"_s;
        QTest::newRow("Lesefehler") << 3 << u"/proc/self/mem"_s << u"Fehler beim Lesen der DSV Textdatei"_s;
    }
    void importAbbruecheLassenDieListe() {
        QFETCH(int, schritt);
        QFETCH(QString, datei);
        QFETCH(QString, meldung);
        if (datei.startsWith(u"/proc"_s) && !QFile::exists(datei))
            QSKIP("no file here fails on reading");
        Rennumgebung r(zweiStarter(), mitKlassen());
        r.nummerEintippen(u"2"_s);
        const TStartListe vorher = r.liste();
        const TStarter* aktuell = r.form().aktuellerStarter();
        r.dialoge.antworteFrage(schritt > 0);
        if (schritt > 2)
            r.dialoge.antworteDatei(datei.startsWith(u'/') ? datei : r.verzeichnis.pfad(datei));
        r.dialoge.antworteFrage(true);
        ModalAufpasser aufpasser(schritt > 1 ? layoutBestaetigen : std::function<void(QWidget*)>());
        QVERIFY(r.menu(ImportMenu));
        QCOMPARE(r.liste(), vorher);
        QCOMPARE(r.form().aktuellerStarter(), aktuell);
        QCOMPARE(r.dialoge.nachrichten(), meldung.isEmpty() ? QStringList() : QStringList{meldung});
        QCOMPARE(r.anzeige.listeGeaendert, 0);
        QVERIFY(!r.sicherungskopie());
    }
};

PISTORA_TEST_MAIN(TestVorbereitungsBefehle)
#include "tst_vorbereitungsbefehle.moc"
