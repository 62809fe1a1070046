// The competition commands of the control window's menu: rating classes file,
// special scorings, display accuracy, ranking mode and protocol texts.

#include "rennumgebung.h"
#include "support/testmain.h"

#include "control/formatfehler.h"

#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {
// Writes the given bytes into a file in the environment's directory and returns its full path, or
// an empty string if the file can't be opened. The QFile closes when it goes out of scope, so the
// content is on disk before the caller hands the path to a dialog.
QString dateiAnlegen(const Rennumgebung& r, const QString& name, const QByteArray& inhalt) {
    QFile datei(r.verzeichnis.pfad(name));
    if (!datei.open(QIODevice::WriteOnly))
        return {};
    datei.write(inhalt);
    return datei.fileName();
}

// Converts each class name from Latin-1 and keeps the list order, so a test can compare the loaded
// classes with one QStringList.
QStringList klassenNamen(const TKlassenListe& klassen) {
    QStringList n;
    for (const TWettkampfklasse& k : klassen)
        n << QString::fromLatin1(k.Klasse.c_str());
    return n;
}

// Builds the message expected for a single bad line; for example, formatfehler(1) gives
// "Formatfehler in Zeile 1 in importierter Textdatei!".
QString formatfehler(int zeile) {
    return u"Formatfehler in Zeile "_s + QString::number(zeile) + u" in importierter Textdatei!"_s;
}
} // namespace

class TestWettkampfBefehle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The accuracy mode is global state that anzeigegenauigkeitWechselt changes. Setting it before
    // and after every test keeps each test starting from "abschneiden".
    void init() { GenauigkeitsmodusSetzen(Genauigkeit::Abschneiden); }
    void cleanup() { GenauigkeitsmodusSetzen(Genauigkeit::Abschneiden); }

    void wertungsklassenMitKopfzeile() {
        Rennumgebung r;
        const QString datei = dateiAnlegen(r, u"klassen.txt"_s,
                                           "Klasse\tKategorie\tVon\tBis\r\n"
                                           "U12\tm\t2013\t2014\r\n"
                                           "U12\tw\t2000\t2001\r\n"
                                           "U14\tW\t2011\t2012\r\n");
        r.dialoge.antworteDatei(datei);
        QVERIFY(r.menu(u"Wettkampf/Wertungsklassen"_s));
        QCOMPARE(r.dialoge.protokoll()[0].art, ScriptedInteraction::Art::Oeffnen);
        QCOMPARE(r.dialoge.protokoll()[0].caption, u"Wertungsklassen (Text) (*.txt)|*.txt"_s);
        QCOMPARE(r.dialoge.nachrichten(), QStringList{formatfehler(1)});
        // Only the first U12 line ends up in the list, and the second one causes no message. The
        // category "W" is stored as lowercase 'w'.
        const TKlassenListe erwartet{{KurzText<>("U12"), u'm', 2013, 2014},
                                     {KurzText<>("U14"), u'w', 2011, 2012}};
        QCOMPARE(r.wettkampf().KlassenListe, erwartet);
        // Reading this file creates no backup copy of the start list.
        QVERIFY(!r.sicherungskopie());

        // A second file replaces the whole list.
        r.dialoge.zuruecksetzen();
        // Uses a plain "\n" line ending this time, so both line-ending styles are covered.
        r.dialoge.antworteDatei(dateiAnlegen(r, u"zwei.txt"_s, "Bambini\tm\t2018\t2020\n"));
        QVERIFY(r.menu(u"Wettkampf/Wertungsklassen"_s));
        QVERIFY(r.dialoge.nachrichten().isEmpty());
        QCOMPARE(klassenNamen(r.wettkampf().KlassenListe), QStringList{u"Bambini"_s});
    }

    // Covers four cases that read nothing: an uppercase extension, a different extension, a file
    // that doesn't exist, and a cancelled dialog, which is given as an empty answer.
    void wertungsklassenNichtGelesen_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("anlegen");
        QTest::newRow("Endung groß") << u"KLASSEN.TXT"_s << true;
        QTest::newRow("andere Endung") << u"klassen.csv"_s << true;
        QTest::newRow("fehlt") << u"fehlt.txt"_s << false;
        QTest::newRow("abgebrochen") << QString() << false;
    }
    void wertungsklassenNichtGelesen() {
        QFETCH(QString, name);
        QFETCH(bool, anlegen);
        TWettkampf w;
        w.KlassenListe.push_back({KurzText<>("Alt"), u'm', 1990, 2000});
        Rennumgebung r(TStartListe{starter(1, "Anna")}, w);
        if (anlegen)
            dateiAnlegen(r, name, "U12\tm\t2013\t2014\n");
        // An empty name becomes an empty dialog answer, which stands for the user pressing cancel.
        r.dialoge.antworteDatei(name.isEmpty() ? QString() : r.verzeichnis.pfad(name));
        QVERIFY(r.menu(u"Wettkampf/Wertungsklassen"_s));
        // The open dialog is the only logged interaction: no message and no question follows.
        QCOMPARE(r.dialoge.protokoll().size(), 1);
        // The class list that was there before, with "Alt", stays untouched.
        QCOMPARE(klassenNamen(r.wettkampf().KlassenListe), QStringList{u"Alt"_s});
    }

    // A wrong file costs a few clicks, and its valid lines still count.
    void wertungsklassenAusFalscherDatei_data() {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QStringList>("meldungen");
        QTest::addColumn<QStringList>("klassen");

        QByteArray viele;
        for (int i = 1; i < 100000; ++i)
            viele += "Zeile " + QByteArray::number(i) + "\n";
        viele += "U16\tm\t2009\t2010\n";
        QStringList ersteFuenf;
        for (int i = 1; i <= 5; ++i)
            ersteFuenf << formatfehler(i);
        QTest::newRow("100000 Zeilen")
            << viele << (ersteFuenf << u"Formatfehler in 99994 weiteren Zeilen in importierter Textdatei!"_s)
            << QStringList{u"U16"_s};

        // A deterministic 4096-byte block that includes zero bytes. No class may be read from it,
        // and at least one message must appear.
        QByteArray binaer(4096, '\0');
        for (int i = 0; i < binaer.size(); ++i)
            binaer[i] = static_cast<char>((i * 7919) % 251);
        QTest::newRow("Binärdaten") << binaer << QStringList{} << QStringList{};

        // A 1000-character class name is accepted without a message, but only its first 255
        // characters are kept.
        const QByteArray langerName(1000, 'K');
        QTest::newRow("Klassenname mit 1000 Zeichen") << QByteArray(langerName + "\tm\t2013\t2014\n")
                                                      << QStringList{} << QStringList{QString(255, u'K')};
    }
    void wertungsklassenAusFalscherDatei() {
        QFETCH(QByteArray, inhalt);
        QFETCH(QStringList, meldungen);
        QFETCH(QStringList, klassen);
        Rennumgebung r;
        r.dialoge.antworteDatei(dateiAnlegen(r, u"falsch.txt"_s, inhalt));
        QVERIFY(r.menu(u"Wettkampf/Wertungsklassen"_s));
        // Holds for every row: at most the individual messages plus one summary line.
        QVERIFY(r.dialoge.nachrichten().size() <= FormatfehlerSammler::EinzelnGemeldet + 1);
        // Which bytes of the garbage happen to end a line is of no interest,
        // only that the messages stay few.
        if (qstrcmp(QTest::currentDataTag(), "Binärdaten") != 0)
            QCOMPARE(r.dialoge.nachrichten(), meldungen);
        else
            QVERIFY(!r.dialoge.nachrichten().isEmpty());
        QCOMPARE(klassenNamen(r.wettkampf().KlassenListe), klassen);
    }

    // A list imported before the classes were loaded: loading them offers to
    // give the competitors without a class theirs by year and category.
    // Competitors with a class keep it; who fits no class is named.
    void klassenNachDemLadenZuordnen_data() {
        QTest::addColumn<bool>("antwort");
        QTest::addColumn<QStringList>("klassen");
        QTest::addColumn<QStringList>("meldungen");
        QTest::newRow("ja") << true << QStringList{u"U12"_s, u"U14"_s, u"Eigene"_s, u"keine"_s}
                            << QStringList{u"2 Startern wurde eine Wertungsklasse zugeordnet.\nOhne passende "
                                           u"Wertungsklasse (Jahrgang oder Kategorie): Nr. 4"_s};
        // When the answer is no, every starter is left as it was, including the empty class of
        // starter 2.
        QTest::newRow("nein") << false << QStringList{u"keine"_s, QString(), u"Eigene"_s, u"keine"_s}
                              << QStringList{};
    }
    // Starter 1 (2014, m) fits U12 and starter 2 (2011, w) fits U14. Starter 4 (2014, w) fits
    // neither, because U12 is for 'm' only. Starter 3 keeps "Eigene". Both "keine" and the empty
    // name count as having no class, which makes three starters.
    void klassenNachDemLadenZuordnen() {
        QFETCH(bool, antwort);
        QFETCH(QStringList, klassen);
        QFETCH(QStringList, meldungen);
        TStartListe liste;
        for (const auto& [nummer, jahr, kategorie, klasse] :
             {std::tuple{1, 2014, "m", "keine"}, std::tuple{2, 2011, "w", ""},
              std::tuple{3, 2014, "m", "Eigene"}, std::tuple{4, 2014, "w", "keine"}}) {
            TStarter s = starter(nummer, "Name");
            s.Jahrgang = jahr;
            s.Kategorie = KurzText<1>(kategorie);
            s.Wettkampfklasse = KurzText<>(klasse);
            liste.push_back(s);
        }
        Rennumgebung r(liste);
        r.dialoge.antworteDatei(
            dateiAnlegen(r, u"klassen.txt"_s, "U12\tm\t2013\t2014\nU14\tw\t2011\t2012\n"));
        r.dialoge.antworteFrage(antwort);
        QVERIFY(r.menu(u"Wettkampf/Wertungsklassen"_s));
        QCOMPARE(r.dialoge.fragen(),
                 QStringList{u"3 Starter ohne Wertungsklasse. Wertungsklassen nach Jahrgang und Kategorie "
                             u"zuordnen?"_s});
        // Entry 0 is the file dialog, so the question is the second logged interaction.
        QCOMPARE(r.dialoge.protokoll()[1].caption, u"Zuordnung der Wertungsklassen"_s);
        QStringList ist;
        for (const TStarter& s : r.liste())
            ist << QString::fromLatin1(s.Wettkampfklasse.c_str());
        QCOMPARE(ist, klassen);
        QCOMPARE(r.dialoge.nachrichten(), meldungen);
        // A backup copy exists only after the assignment was accepted, and it matches the list as
        // it stands afterwards.
        QCOMPARE(r.sicherungskopie().has_value(), antwort);
        if (antwort)
            QCOMPARE(*r.sicherungskopie(), r.liste());

        // Nobody without a class: nothing is asked.
        r.dialoge.zuruecksetzen();
        // Every starter now has a class, so loading a file again must not ask anything.
        for (TStarter& s : r.liste())
            s.Wettkampfklasse = KurzText<>("U12");
        r.dialoge.antworteDatei(dateiAnlegen(r, u"klassen.txt"_s, "U12\tm\t2013\t2014\n"));
        QVERIFY(r.menu(u"Wettkampf/Wertungsklassen"_s));
        QVERIFY(r.dialoge.fragen().isEmpty());
    }

    // With fewer lines than EinzelnGemeldet, each line gets its own message. With EinzelnGemeldet
    // + 1 lines, the last message is a summary that uses the singular "Zeile" for one line, and
    // anzahl still counts every line.
    void formatfehlerSammler() {
        FormatfehlerSammler wenige;
        wenige.zeile(3);
        wenige.zeile(8);
        QCOMPARE(wenige.meldungen(), (QStringList{formatfehler(3), formatfehler(8)}));

        FormatfehlerSammler genau;
        for (int i = 1; i <= FormatfehlerSammler::EinzelnGemeldet + 1; ++i)
            genau.zeile(i);
        QCOMPARE(genau.meldungen().size(), FormatfehlerSammler::EinzelnGemeldet + 1);
        QCOMPARE(genau.meldungen().constLast(),
                 u"Formatfehler in 1 weiteren Zeile in importierter Textdatei!"_s);
        QCOMPARE(genau.anzahl(), FormatfehlerSammler::EinzelnGemeldet + 1);
    }

    void anzeigegenauigkeitWechselt() {
        Rennumgebung r;
        // Starting from "abschneiden", the menu cycles runden → anzeigen → abschneiden → runden.
        // So four presses end at Runden.
        for (int i = 0; i < 4; ++i)
            QVERIFY(r.menu(u"Wettkampf/Anzeigegenauigkeit ändern"_s));
        QCOMPARE(r.dialoge.nachrichten(),
                 (QStringList{u"Anzeigegenauigkeit wurde auf \"Tausendstel runden\" gesetzt!"_s,
                              u"Anzeigegenauigkeit wurde auf \"Tausendstel anzeigen\" gesetzt!"_s,
                              u"Anzeigegenauigkeit wurde auf \"Tausendstel abschneiden\" gesetzt!"_s,
                              u"Anzeigegenauigkeit wurde auf \"Tausendstel runden\" gesetzt!"_s}));
        QCOMPARE(r.dialoge.protokoll()[0].caption, Interaction::programTitle());
        QCOMPARE(Genauigkeitsmodus(), Genauigkeit::Runden);
        // Changing the mode leaves the competition's AnzeigeGenauigkeit field at 0.
        QCOMPARE(r.wettkampf().AnzeigeGenauigkeit, 0);
    }

    void ranglistenModusUeberDasMenu() {
        Rennumgebung r;
        QCOMPARE(r.wettkampf().RanglistenModus, 0);
        bool additionGewaehlt = false;
        {
            // Runs when the modal dialog opens. It records whether Addition is preselected, then
            // picks Bester and confirms.
            ModalAufpasser aufpasser([&](QWidget* dialog) {
                additionGewaehlt = kind<QRadioButton>(dialog, "AdditionRadioButton")->isChecked();
                kind<QRadioButton>(dialog, "BesterRadioButton")->click();
                kind<QPushButton>(dialog, "OkButton")->click();
            });
            QVERIFY(r.menu(u"Wettkampf/Ranglisten-Modus ändern"_s));
            // The command opened exactly one modal dialog.
            QCOMPARE(aufpasser.geoeffnet, 1);
        }
        QVERIFY(additionGewaehlt);
        // Choosing Bester changes RanglistenModus from 0 to 1 and makes no backup copy.
        QCOMPARE(r.wettkampf().RanglistenModus, 1);
        QVERIFY(!r.sicherungskopie());
    }

    void sonderwertungenUeberDasMenu() {
        Rennumgebung r;
        {
            ModalAufpasser aufpasser([](QWidget* dialog) {
                // Fills in the name of the first special scoring and enables the ladies' scoring
                // before confirming.
                eintippen(kind<QLineEdit>(dialog, "SW1Edit"), u"Clubwertung"_s);
                kind<QCheckBox>(dialog, "SWDamenCheckBox")->setChecked(true);
                kind<QPushButton>(dialog, "OKButton")->click();
            });
            QVERIFY(r.menu(u"Wettkampf/Sonderwertungen"_s));
        }
        QCOMPARE(r.wettkampf().Sonderwertungen.SW1Name, "Clubwertung");
        QVERIFY(r.wettkampf().Sonderwertungen.SWDamen);
    }

    void protokollDatenUeberDasMenu() {
        Rennumgebung r;
        {
            ModalAufpasser aufpasser([](QWidget* dialog) {
                eintippen(kind<QLineEdit>(dialog, "WettkampfnameEdit"), u"Vereinsmeisterschaft Rießersee"_s);
                kind<QPushButton>(dialog, "OKButton")->click();
            });
            QVERIFY(r.menu(u"Wettkampf/Protokoll-Daten"_s));
        }
        // The name is expected as Latin-1 bytes. The literal is split after \xDF so that the hex
        // escape doesn't swallow the letter 'e' that follows it.
        QCOMPARE(r.wettkampf().WettkampfDaten[TWettkampfDaten::WettkampfName], "Vereinsmeisterschaft Rie\xDF"
                                                                               "ersee");
    }
};

PISTORA_TEST_MAIN(TestWettkampfBefehle)
#include "tst_wettkampfbefehle.moc"
