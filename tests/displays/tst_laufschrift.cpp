// The LED running-text board on a real pseudo-terminal: every frame is read
// back byte for byte on the board's end.

#include "displays/laufschriftform.h"
#include "model/laufzeit.h"
#include "model/racedocument.h"
#include "platform/portverbindung.h"
#include "support/guitest.h"
#include "support/pseudoterminal.h"
#include "support/scriptedinteraction.h"
#include "support/testmain.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Only the first-run fields are set; the second-run fields keep the defaults of TStarter until a
// test writes them.
TStarter laeufer(std::int32_t nummer, const char* name, const char* klasse, std::int32_t index,
                 std::int32_t zeit) {
    TStarter s;
    s.StartNummer = nummer;
    s.Name = KurzText<>(name);
    s.Wettkampfklasse = KurzText<>(klasse);
    s.StartIndexErsterLauf = index;
    s.ZeitErsterLauf = zeit;
    return s;
}

// Class "Schüler" (Windows-1252 bytes) with four finishers, "Damen" with one,
// "Herren" with nobody finished yet.
TStartListe rennen() {
    // By time in class Schüler: 11 with 59500, 13 with 60000, 12 with 62345, 10 with 63000; under
    // Genauigkeit::Abschneiden, set in init, 62345 reaches the board as 1:02,34.
    TStartListe liste;
    liste.push_back(laeufer(10, "Anna Berger", "Sch\xFCler", 1, 63000));
    liste.push_back(laeufer(11, "J\xF6rg M\xFCller", "Sch\xFCler", 2, 59500));
    liste.push_back(laeufer(12, "Max Moser", "Sch\xFCler", 4, 62345));
    liste.push_back(laeufer(13, "Eva Huber", "Sch\xFCler", 3, 60000));
    liste.push_back(laeufer(20, "Lea Gruber", "Damen", 5, 70000));
    liste.push_back(laeufer(30, "Tom Wolf", "Herren", 0, 0));
    return liste;
}

// The frame the board must receive for a text.
QByteArray rahmen(char modus, const QByteArray& text) {
    // Start byte 0x02, the mode character, the fixed "601", the text and a closing carriage
    // return, so a frame is always six bytes longer than its text.
    return QByteArray("\x02") + modus + "601" + text + '\r';
}

} // namespace

class TestLaufschrift : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void rahmenAufbau_data();
    void rahmenAufbau();
    void zielzeitUndFuenfSekundenSpaeterDieGanzeZeile();
    void disqualifizierterImZiel_data();
    void disqualifizierterImZiel();
    void ohneStartOderZiel_data();
    void ohneStartOderZiel();
    void zweiZieleinlaeufeInnerhalbVonFuenfSekunden();
    void ranglistenUmlauf();
    void willkommenUndInformationen();
    void ohneVerbindungWirdNichtsGesendet();
    void geaenderteStartlisteImUmlauf();
    void abgezogeneTafelWirdGemeldetUndDasRennenGehtWeiter();
    void schliessenTrenntDenPort();

private:
    void verbinden();

    // Collects the messages the form shows; it is reset in init, so last() and size() concern only
    // the running test.
    ScriptedInteraction m_ui;
    std::unique_ptr<PseudoTerminal> m_tafel;
    std::unique_ptr<TLaufschriftForm> m_form;
    TStartListe m_liste;
    TWettkampf m_wettkampf;
};

void TestLaufschrift::init() {
    // Messages and precision are reset for each test, and the race list and competition are
    // rebuilt, so any test may change them freely.
    m_ui.zuruecksetzen();
    GenauigkeitsmodusSetzen(Genauigkeit::Abschneiden);
    // The pseudo-terminal must exist before verbinden, which types its path into the form's port
    // box.
    m_tafel = std::make_unique<PseudoTerminal>();
    QVERIFY(m_tafel->ok());
    m_form = std::make_unique<TLaufschriftForm>();
    m_liste = rennen();
    m_wettkampf = TWettkampf();
    verbinden();
}

void TestLaufschrift::cleanup() {
    m_form.reset();
    m_tafel.reset();
}

void TestLaufschrift::verbinden() {
    // Connecting goes through the form's own widgets as a user would: the path is typed in, the
    // button clicked, then the connection and its message are checked.
    auto* combo = kind<ComPortComboBox>(m_form.get(), "ComPortComboBox");
    QVERIFY(combo);
    combo->setEditText(m_tafel->pfad());
    QTest::mouseClick(kind<QPushButton>(m_form.get(), "VerbindenButton"), Qt::LeftButton);
    QVERIFY(m_form->verbindung().istVerbunden());
    QCOMPARE(m_ui.nachrichten().last(), u"COM Port wurde aktiviert"_s);
}

void TestLaufschrift::rahmenAufbau_data() {
    QTest::addColumn<int>("modus");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // Longer than any frame allows: the text is cut to 249 bytes, which with the six frame bytes
    // makes the largest frame of 255.
    const QString lang300 = QString(300, u'x');
    // "ä" is two bytes in UTF-8 but one on the board: the cut counts board bytes.
    const QString umlautAmSchnitt = QString(247, u'a') + u"\u00e4\u00f6\u00fc"_s;
    QTest::newRow("Zielzeit") << TLaufschriftForm::ModusZielzeit << u"1:02,34"_s
                              << QByteArray("\x02\x32\x36\x30\x31"
                                            "1:02,34\x0D");
    QTest::newRow("Text") << TLaufschriftForm::ModusText << u"Hallo"_s
                          << QByteArray("\x02\x34\x36\x30\x31Hallo\x0D");
    QTest::newRow("leer") << TLaufschriftForm::ModusText << QString()
                          << QByteArray("\x02\x34\x36\x30\x31\x0D");
    QTest::newRow("300 Zeichen") << TLaufschriftForm::ModusText << lang300
                                 << rahmen('4', QByteArray(249, 'x'));
    // 247 times a plus ä and ö fill the 249 bytes, so ü is dropped whole rather than split.
    QTest::newRow("Umlaut am Schnitt")
        << TLaufschriftForm::ModusText << umlautAmSchnitt << rahmen('4', QByteArray(247, 'a') + "\xE4\xF6");
    // In Windows-1252 ü becomes 0xFC and the euro sign 0x80; a character with no byte there
    // becomes a question mark.
    QTest::newRow("Umlaute und Euro")
        << TLaufschriftForm::ModusText << u"M\u00fcller \u20ac \u4e2d"_s << rahmen('4', "M\xFCller \x80 ?");
    // Carriage return, line feed and the start byte inside the text each become a space, so no
    // text can end or open a frame early.
    QTest::newRow("Steuerzeichen im Text")
        << TLaufschriftForm::ModusText << u"A\rB\nC\u0002D"_s << rahmen('4', "A B C D");
}

void TestLaufschrift::rahmenAufbau() {
    QFETCH(int, modus);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    // LedRahmen is static, so the frame is built without the board or a connection.
    const QByteArray gebaut = TLaufschriftForm::LedRahmen(modus, text);
    QCOMPARE(gebaut, bytes);
    // Every row stays between the empty frame of 6 bytes and the 255-byte limit.
    QVERIFY(gebaut.size() >= 6 && gebaut.size() <= 255);
}

void TestLaufschrift::zielzeitUndFuenfSekundenSpaeterDieGanzeZeile() {
    // Number 12 is third of his class: 59,50 (11), 60,00 (13), 62,34 (12), 63,00 (10).
    m_form->LedLaufschrift(AnzeigeArt::LaufenderWettkampf, m_wettkampf, 1, m_liste, 12);
    // A finish first sends the time alone, in mode 2, and arms the five-second timer; the rotation
    // timer stays off.
    const QByteArray zeit = rahmen('2', "1:02,34");
    QCOMPARE(m_tafel->lesen(zeit.size()), zeit);
    QCOMPARE(m_form->anzeigeText(), u"1:02,34"_s);
    QVERIFY(m_form->zeitanzeigeTimer().isActive());
    QCOMPARE(m_form->zeitanzeigeTimer().interval(), 5000);
    QVERIFY(!m_form->rangListenTimer().isActive());

    // Restarting with zero makes the timer fire at once instead of after five seconds.
    m_form->zeitanzeigeTimer().start(0); // the five seconds are over
    const QByteArray zeile = rahmen('4', "12 Max Moser 1:02,34 Rang 3");
    QCOMPARE(m_tafel->lesen(zeile.size()), zeile);
    QCOMPARE(m_form->anzeigeText(), u"12 Max Moser 1:02,34 Rang 3"_s);
    QVERIFY(!m_form->zeitanzeigeTimer().isActive());
    // A one-byte read with a short wait finds nothing: the timer fired once and sent no second
    // line.
    QCOMPARE(m_tafel->lesen(1, 50), QByteArray());
}

// Jörg Müller (11) has 0:59,50 in run 1; the finish of the run shown is his.
void TestLaufschrift::disqualifizierterImZiel_data() {
    QTest::addColumn<int>("lauf");
    QTest::addColumn<bool>("disq1");
    QTest::addColumn<bool>("disq2");
    QTest::addColumn<int>("modus");
    QTest::addColumn<QByteArray>("zeit");
    QTest::addColumn<QByteArray>("zeile");
    const QByteArray disq = "disq.";
    const QByteArray disqZeile = "11 J\xF6rg M\xFCller disq.";
    QTest::newRow("disqualified in run 1") << 1 << true << false << 0 << disq << disqZeile;
    QTest::newRow("run 2, disqualified in run 1") << 2 << true << false << 0 << disq << disqZeile;
    QTest::newRow("disqualified in run 2") << 2 << false << true << 0 << disq << disqZeile;
    // Ranked by the better run: the run-1 disqualification is no result of run 2.
    QTest::newRow("better run: run 2 time, disqualified in run 1")
        << 2 << true << false << int(RanglistenModusWert::Bester) << QByteArray("1:01,00")
        << QByteArray("11 J\xF6rg M\xFCller 1:01,00 Rang 2");
    // A disqualification in the run shown is one, whatever the other run ranks.
    QTest::newRow("better run: disqualified in run 2")
        << 2 << false << true << int(RanglistenModusWert::Bester) << disq << disqZeile;
}

void TestLaufschrift::disqualifizierterImZiel() {
    QFETCH(int, lauf);
    QFETCH(bool, disq1);
    QFETCH(bool, disq2);
    QFETCH(int, modus);
    QFETCH(QByteArray, zeit);
    QFETCH(QByteArray, zeile);
    // Number 11 also gets a second run, 61000 with start index 1, so run 2 has a time to show when
    // only run 1 is disqualified.
    for (TStarter& s : m_liste)
        if (s.StartNummer == 11) {
            s.DisqalifikationErsterLauf = disq1;
            s.DisqalifikationZweiterLauf = disq2;
            s.ZeitZweiterLauf = 61000;
            s.StartIndexZweiterLauf = 1;
        }
    // The rows pass 0 or Bester; under Bester run 2 ranks 11 by 61000 behind 13's 60000 and ahead
    // of 62345 and 63000, hence "1:01,00 Rang 2".
    m_wettkampf.RanglistenModus = std::uint8_t(modus);
    m_form->LedLaufschrift(AnzeigeArt::LaufenderWettkampf, m_wettkampf, lauf, m_liste, 11);
    // Called directly in place of the five-second wait, so the full line follows at once.
    m_form->ZeitanzeigeTimerTimer();
    const QByteArray erwartet = rahmen('2', zeit) + rahmen('4', zeile);
    QCOMPARE(m_tafel->lesen(erwartet.size()), erwartet);
    QCOMPARE(m_tafel->lesen(1, 50), QByteArray());
}

// By the road of the race document the board learns who did not start or
// did not finish the run shown: "n.a.S." or "n.i.Z." instead of a time, and
// the line without a rank. A disqualification in the run comes first.
void TestLaufschrift::ohneStartOderZiel_data() {
    QTest::addColumn<int>("nummer");
    QTest::addColumn<int>("lauf");
    QTest::addColumn<bool>("nichtAngetreten"); // else: did not finish
    QTest::addColumn<bool>("disq");
    QTest::addColumn<QByteArray>("zeit");
    QTest::addColumn<QByteArray>("zeile");
    QTest::newRow("n.i.Z. im 1. Lauf")
        << 30 << 1 << false << false << QByteArray("n.i.Z.") << QByteArray("30 Tom Wolf n.i.Z.");
    QTest::newRow("n.a.S. im 2. Lauf nach einer Zeit im 1.")
        << 11 << 2 << true << false << QByteArray("n.a.S.") << QByteArray("11 J\xF6rg M\xFCller n.a.S.");
    QTest::newRow("disqualifiziert geht vor")
        << 30 << 1 << false << true << QByteArray("disq.") << QByteArray("30 Tom Wolf disq.");
}

void TestLaufschrift::ohneStartOderZiel() {
    QFETCH(int, nummer);
    QFETCH(int, lauf);
    QFETCH(bool, nichtAngetreten);
    QFETCH(bool, disq);
    QFETCH(QByteArray, zeit);
    QFETCH(QByteArray, zeile);
    // This path runs through the race document and the display follower in the board's role, so
    // the did-not-start and did-not-finish marks reach the board from dok.verbandsdaten.
    RaceDocument dok;
    dok.wettkampf = m_wettkampf;
    dok.startListe = m_liste;
    // Only number 30's first run can be disqualified here, which the third row uses to show that
    // disq. wins over n.i.Z.
    for (TStarter& s : dok.startListe)
        if (s.StartNummer == 30)
            s.DisqalifikationErsterLauf = disq;
    if (nichtAngetreten)
        NichtAngetretenSetzen(dok.verbandsdaten, nummer, lauf, true);
    else
        NichtImZielSetzen(dok.verbandsdaten, nummer, lauf, true);
    Zeitmeldung meldung;
    meldung.laufschriftArt = AnzeigeArt::LaufenderWettkampf;
    meldung.lauf = lauf;
    meldung.startNummer = nummer;
    AnzeigeFolger(*m_form, Folgerrolle::Laufschrift)(dok, meldung);
    m_form->ZeitanzeigeTimerTimer();
    const QByteArray erwartet = rahmen('2', zeit) + rahmen('4', zeile);
    QCOMPARE(m_tafel->lesen(erwartet.size()), erwartet);
    QCOMPARE(m_tafel->lesen(1, 50), QByteArray());
}

void TestLaufschrift::zweiZieleinlaeufeInnerhalbVonFuenfSekunden() {
    m_form->LedLaufschrift(AnzeigeArt::LaufenderWettkampf, m_wettkampf, 1, m_liste, 12);
    QTest::qWait(100);
    m_form->LedLaufschrift(AnzeigeArt::LaufenderWettkampf, m_wettkampf, 1, m_liste, 11);
    // After the second finish the timer still has more than 4500 of its 5000 left, so it is
    // expired by hand below.
    QCOMPARE(m_form->zeitanzeigeTimer().remainingTime() > 4500, true);
    m_form->ZeitanzeigeTimerTimer();
    const QByteArray erwartet =
        rahmen('2', "1:02,34") + rahmen('2', "0:59,50") + rahmen('4', "11 J\xF6rg M\xFCller 0:59,50 Rang 1");
    // Both times go out as they arrive, but only number 11's full line follows; number 12's line
    // is never sent.
    QCOMPARE(m_tafel->lesen(erwartet.size()), erwartet);
    // Only the second competitor's full line follows.
    QCOMPARE(m_tafel->lesen(1, 50), QByteArray());
}

void TestLaufschrift::ranglistenUmlauf() {
    // The rankings page sends the first class, Schüler, at once and arms the 25-second rotation
    // timer.
    m_form->LedLaufschrift(AnzeigeArt::Ranglisten, m_wettkampf, 1, m_liste, -1);
    const QByteArray schueler =
        rahmen('4', " +++ Sch\xFCler: 1. J\xF6rg M\xFCller (11) * 2. Eva Huber (13) * 3. Max Moser (12) * ");
    // Four Schüler have finished but the line names three; number 10, fourth with 63000, is left
    // out.
    QCOMPARE(m_tafel->lesen(schueler.size()), schueler);
    QVERIFY(m_form->rangListenTimer().isActive());
    QCOMPARE(m_form->rangListenTimer().interval(), 25000);

    // An interval of one second stands for the 25 seconds.
    m_form->rangListenTimer().start(1000); // 25 seconds later, in short
    const QByteArray damen = rahmen('4', " +++ Damen: 1. Lea Gruber (20) * ");
    QCOMPARE(m_tafel->lesen(damen.size()), damen);
    // The display text is the frame without its five leading bytes (start byte, mode and "601")
    // and the closing carriage return.
    QCOMPARE(m_form->anzeigeText(), QString::fromLatin1(damen.mid(5).chopped(1)));
    // Stopped so that the direct calls below step the rotation by hand.
    m_form->rangListenTimer().stop();
    // "Herren" has nobody ranked: nothing is sent, the board keeps its text.
    m_form->RangListenTimerTimer();
    QCOMPARE(m_tafel->lesen(1, 50), QByteArray());
    QCOMPARE(m_form->anzeigeText(), QString::fromLatin1(damen.mid(5).chopped(1)));
    // And round again.
    m_form->RangListenTimerTimer();
    QCOMPARE(m_tafel->lesen(schueler.size()), schueler);

    // The information lines stop the rotation.
    m_form->LedLaufschriftInfo({});
    QVERIFY(!m_form->rangListenTimer().isActive());
}

void TestLaufschrift::willkommenUndInformationen() {
    TWettkampfDaten& d = m_wettkampf.WettkampfDaten;
    d[TWettkampfDaten::Streckenname] = KurzText<>("Zw\xF6lferkogel");
    d[TWettkampfDaten::WettkampfName] = KurzText<>("Clubmeisterschaft");
    d[TWettkampfDaten::Veranstalter] = KurzText<>("SC Pistora");
    d[TWettkampfDaten::Ausrichter] = KurzText<>("Skiclub");
    m_form->LedLaufschrift(AnzeigeArt::Willkommen, m_wettkampf, 1, m_liste, -1);
    const QByteArray willkommen =
        rahmen('4', "Zw\xF6lferkogel *** Clubmeisterschaft *** SC Pistora *** Skiclub");
    QCOMPARE(m_tafel->lesen(willkommen.size()), willkommen);

    m_form->LedLaufschriftInfo(
        {u"Start 10 Uhr"_s, QString(), u"Siegerehrung"_s, QString(), u"Gl\u00fchwein"_s});
    // The five lines are joined with " * "; an empty line leaves two spaces between neighbouring
    // stars.
    const QByteArray info = rahmen('4', "Start 10 Uhr *  * Siegerehrung *  * Gl\xFChwein");
    QCOMPARE(m_tafel->lesen(info.size()), info);
    m_form->LedLaufschriftInfo({});
    // An empty list still fills five empty slots, giving four separators.
    const QByteArray leer = rahmen('4', " *  *  *  * ");
    QCOMPARE(m_tafel->lesen(leer.size()), leer);
    QCOMPARE(m_form->anzeigeText(), u" *  *  *  * "_s);
}

void TestLaufschrift::ohneVerbindungWirdNichtsGesendet() {
    // A second click on the button disconnects while the board is still plugged in.
    QTest::mouseClick(kind<QPushButton>(m_form.get(), "VerbindenButton"), Qt::LeftButton);
    QCOMPARE(m_ui.nachrichten().last(), u"COM Port wurde deaktiviert"_s);
    m_form->LedLaufschrift(AnzeigeArt::LaufenderWettkampf, m_wettkampf, 1, m_liste, 12);
    QVERIFY(!m_form->zeitanzeigeTimer().isActive());
    m_form->LedLaufschrift(AnzeigeArt::Ranglisten, m_wettkampf, 1, m_liste, -1);
    QVERIFY(!m_form->rangListenTimer().isActive());
    m_form->LedLaufschriftInfo({u"x"_s});
    // Neither timer runs, the board gets no byte and the form's display text stays empty.
    QCOMPARE(m_tafel->lesen(1, 100), QByteArray());
    QVERIFY(m_form->anzeigeText().isEmpty());
}

// Competitors removed while the rankings rotate: the board never shows what
// is gone, and the class on show goes on from where it is.
void TestLaufschrift::geaenderteStartlisteImUmlauf() {
    m_form->LedLaufschrift(AnzeigeArt::Ranglisten, m_wettkampf, 1, m_liste, -1);
    // The first frames are read off unchecked; only what is sent after the list changes is
    // compared.
    m_tafel->lesen(20);
    m_tafel->verfuegbar();
    m_form->RangListenTimerTimer(); // Damen on the board
    m_tafel->lesen(20);
    m_tafel->verfuegbar();
    // Removing number 20 empties Damen, the class on show, and removing 11 moves 13, 12 and 10 up
    // in Schüler.
    m_liste.remove_if([](const TStarter& s) { return s.StartNummer == 20 || s.StartNummer == 11; });
    // The rotation carries on from Damen, so the next step is Herren and then Schüler.
    m_form->startListeGeaendert(m_wettkampf);
    m_form->RangListenTimerTimer(); // Herren: nobody ranked
    m_form->RangListenTimerTimer(); // Schüler without number 11
    const QByteArray schueler =
        rahmen('4', " +++ Sch\xFCler: 1. Eva Huber (13) * 2. Max Moser (12) * 3. Anna Berger (10) * ");
    QCOMPARE(m_tafel->lesen(schueler.size()), schueler);

    // With no competitor left the rotation has nothing to show and its timer stops.
    m_liste.clear();
    m_form->startListeGeaendert(m_wettkampf);
    QVERIFY(!m_form->rangListenTimer().isActive());
}

void TestLaufschrift::abgezogeneTafelWirdGemeldetUndDasRennenGehtWeiter() {
    const int nachrichten = int(m_ui.nachrichten().size());
    // Destroying the pseudo-terminal makes the next send on the still-open port fail.
    m_tafel.reset(); // the board's cable is pulled
    m_form->LedLaufschriftInfo({u"Hallo"_s});
    auto* knopf = kind<QPushButton>(m_form.get(), "VerbindenButton");
    // The loss is checked with waiting: the button returns to "Verbinden" and the status names the
    // lost connection.
    QTRY_COMPARE(knopf->text(), u"Verbinden"_s);
    QVERIFY(kind<QLabel>(m_form.get(), "StatusLabel")->text().contains(u"verloren"_s));
    // Said once, naming the board, so that nobody races on with a dark board.
    QCOMPARE(m_ui.nachrichten().size(), nachrichten + 1);
    QVERIFY(m_ui.nachrichten().last().contains(u"LED Laufschrift"_s));
    // The race goes on: further calls send nothing and do not fail.
    m_form->LedLaufschrift(AnzeigeArt::LaufenderWettkampf, m_wettkampf, 1, m_liste, 12);
    m_form->ZeitanzeigeTimerTimer();

    // The board is plugged in again.
    m_tafel = std::make_unique<PseudoTerminal>();
    verbinden();
    // A new connection clears the status left by the loss.
    QVERIFY(kind<QLabel>(m_form.get(), "StatusLabel")->text().isEmpty());
    m_form->LedLaufschriftInfo({u"wieder da"_s});
    const QByteArray info = rahmen('4', "wieder da *  *  *  * ");
    QCOMPARE(m_tafel->lesen(info.size()), info);
}

void TestLaufschrift::schliessenTrenntDenPort() {
    // Shown first so that close() acts on a visible window.
    m_form->show();
    m_form->LedLaufschrift(AnzeigeArt::Ranglisten, m_wettkampf, 1, m_liste, -1);
    m_form->close();
    QVERIFY(!m_form->verbindung().istVerbunden());
    QVERIFY(!m_form->rangListenTimer().isActive());
    QCOMPARE(kind<QPushButton>(m_form.get(), "VerbindenButton")->text(), u"Verbinden"_s);
    // After the close the terminal's path is listed as openable again, so the form no longer holds
    // the port.
    QCOMPARE(SeriellerPort::oeffenbarePorts({m_tafel->pfad()}), QStringList{m_tafel->pfad()});
    // A late timer after the close sends nothing.
    m_tafel->verfuegbar();
    m_form->RangListenTimerTimer();
    QCOMPARE(m_tafel->lesen(1, 50), QByteArray());
}

PISTORA_TEST_MAIN(TestLaufschrift)
#include "tst_laufschrift.moc"
