// The serial connection of a device window on real pseudo-terminals: connect
// and disconnect, bytes both ways, ports held elsewhere, and a device that
// vanishes while connected.

#include "platform/portverbindung.h"
#include "support/pseudoterminal.h"
#include "support/scriptedinteraction.h"
#include "support/testmain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>

namespace {

// A device window as far as its connection goes.
struct Fenster {
    QWidget widget;
    ComPortComboBox* comboBox = new ComPortComboBox(&widget);
    QPushButton* knopf = new QPushButton(&widget);
    QLabel* status = new QLabel(&widget);
    PortVerbindung verbindung{*comboBox, *knopf, *status, 9600, QStringLiteral("COM Port auswählen!"),
                              &widget};
    QByteArray empfangen;

    Fenster() {
        QObject::connect(&verbindung, &PortVerbindung::empfangen, &widget,
                         [this](const QByteArray& bytes) { empfangen += bytes; });
    }
    void waehle(const QString& port) { comboBox->setEditText(port); }
    void klick() { QTest::mouseClick(knopf, Qt::LeftButton); }
};

} // namespace

class TestSeriellerPort : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void verbindenEmpfangenSendenTrennen();
    void ohneGewaehltenPort_data();
    void ohneGewaehltenPort();
    void nichtOeffenbarerPort();
    void belegtePortsWerdenNichtGelistet();
    void aufklappenLaesstDieVerbindungStehen();
    void entferntesGeraetWirdGemeldetUndNeuVerbindenGeht();
    void schreibfehlerBeiEntferntemGeraet();
    void schliessenOhneMeldung();

private:
    ScriptedInteraction m_ui;
};

void TestSeriellerPort::init() {
    m_ui.zuruecksetzen();
}

void TestSeriellerPort::verbindenEmpfangenSendenTrennen() {
    PseudoTerminal geraet;
    QVERIFY(geraet.ok());
    Fenster f;
    QCOMPARE(f.knopf->text(), QStringLiteral("Verbinden"));
    f.waehle(geraet.pfad());
    f.klick();
    QVERIFY(f.verbindung.istVerbunden());
    QCOMPARE(f.knopf->text(), QStringLiteral("Trennen"));
    QCOMPARE(m_ui.nachrichten(), QStringList{QStringLiteral("COM Port wurde aktiviert")});

    // Bytes of the device reach the window through the event loop, in whatever pieces.
    const QByteArray rahmen = QByteArray("  1  255   00 59.01   \r") + char(0xE4) + char(0x00) + "\n";
    QVERIFY(geraet.schreiben(rahmen.first(5)));
    QVERIFY(geraet.schreiben(rahmen.sliced(5)));
    QTRY_COMPARE(f.empfangen, rahmen);

    // And what the window sends arrives byte for byte.
    const QByteArray an = QByteArray("\x02\x30\x36\x30\x31\xDC\r", 7);
    QVERIFY(f.verbindung.schreiben(an));
    QCOMPARE(geraet.lesen(an.size()), an);

    f.klick();
    QVERIFY(!f.verbindung.istVerbunden());
    QCOMPARE(f.knopf->text(), QStringLiteral("Verbinden"));
    QCOMPARE(m_ui.nachrichten().last(), QStringLiteral("COM Port wurde deaktiviert"));
    QVERIFY(!f.verbindung.schreiben("x"));
    // The port is free again.
    QCOMPARE(SeriellerPort::oeffenbarePorts({geraet.pfad()}), QStringList{geraet.pfad()});
    QCOMPARE(m_ui.unbeantwortet(), 0);
}

void TestSeriellerPort::ohneGewaehltenPort_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("leer") << QString();
    QTest::newRow("nur Leerzeichen") << QStringLiteral("   ");
    QTest::newRow("Platzhalter") << QStringLiteral("COM Port auswählen!");
}

void TestSeriellerPort::ohneGewaehltenPort() {
    QFETCH(QString, text);
    Fenster f;
    f.waehle(text);
    QSignalSpy verbunden(&f.verbindung, &PortVerbindung::verbunden);
    f.klick();
    QCOMPARE(m_ui.nachrichten(), QStringList{QStringLiteral("Bitte zuerst einen COM Port auswählen!")});
    QCOMPARE(f.knopf->text(), QStringLiteral("Verbinden"));
    QCOMPARE(verbunden.count(), 0);
}

void TestSeriellerPort::nichtOeffenbarerPort() {
    Fenster f;
    f.waehle(QStringLiteral("/dev/gibt-es-nicht-ttyUSB9"));
    f.klick();
    QCOMPARE(m_ui.nachrichten(), QStringList{QStringLiteral("COM Port konnte nicht geöffnet werden")});
    QCOMPARE(f.knopf->text(), QStringLiteral("Verbinden"));
    QVERIFY(!f.verbindung.istVerbunden());
}

// A port that another window of ours or another program holds is not offered
// and cannot be connected a second time; the free one is offered.
void TestSeriellerPort::belegtePortsWerdenNichtGelistet() {
    PseudoTerminal a, b, frei;
    Fenster f;
    f.waehle(a.pfad());
    f.klick();
    QVERIFY(f.verbindung.istVerbunden());
    QSerialPort andererProzess;
    andererProzess.setPortName(b.pfad());
    QVERIFY(andererProzess.open(QIODevice::ReadWrite));

    QCOMPARE(SeriellerPort::oeffenbarePorts({a.pfad(), b.pfad(), frei.pfad()}), QStringList{frei.pfad()});

    Fenster zweites;
    zweites.waehle(a.pfad());
    zweites.klick();
    QVERIFY(!zweites.verbindung.istVerbunden());
    QCOMPARE(m_ui.nachrichten().last(), QStringLiteral("COM Port konnte nicht geöffnet werden"));

    // The probe did not disturb the held connection.
    QVERIFY(a.schreiben("ok\r"));
    QTRY_COMPARE(f.empfangen, QByteArray("ok\r"));
}

void TestSeriellerPort::aufklappenLaesstDieVerbindungStehen() {
    PseudoTerminal geraet;
    Fenster f;
    f.waehle(geraet.pfad());
    f.klick();
    QVERIFY(f.verbindung.istVerbunden());
    f.comboBox->showPopup();
    f.comboBox->hidePopup();
    QVERIFY(f.verbindung.istVerbunden());
    QCOMPARE(f.comboBox->currentText(), geraet.pfad());
    for (int i = 0; i < f.comboBox->count(); ++i)
        QVERIFY(f.comboBox->itemText(i) != geraet.pfad());
    QVERIFY(geraet.schreiben("weiter\r"));
    QTRY_COMPARE(f.empfangen, QByteArray("weiter\r"));
}

void TestSeriellerPort::entferntesGeraetWirdGemeldetUndNeuVerbindenGeht() {
    auto geraet = std::make_unique<PseudoTerminal>();
    Fenster f;
    QSignalSpy verloren(&f.verbindung, &PortVerbindung::verloren);
    f.waehle(geraet->pfad());
    f.klick();
    QVERIFY(f.verbindung.istVerbunden());
    const int nachrichten = int(m_ui.nachrichten().size());
    const QString alterPfad = geraet->pfad();

    QVERIFY(geraet->schreiben("letzter\r"));
    QTRY_COMPARE(f.empfangen, QByteArray("letzter\r"));
    geraet.reset(); // the adapter is pulled
    QTRY_COMPARE(verloren.count(), 1);
    QVERIFY(!f.verbindung.istVerbunden());
    QCOMPARE(f.knopf->text(), QStringLiteral("Verbinden"));
    QVERIFY2(f.status->text().contains(QStringLiteral("verloren")), qPrintable(f.status->text()));
    QVERIFY(f.status->text().contains(alterPfad));
    // Shown in the window only: no message box.
    QCOMPARE(m_ui.nachrichten().size(), nachrichten);
    QTest::qWait(50);
    QCOMPARE(verloren.count(), 1);

    // Replugged under a new name.
    PseudoTerminal neu;
    f.waehle(neu.pfad());
    f.klick();
    QVERIFY(f.verbindung.istVerbunden());
    QVERIFY(f.status->text().isEmpty());
    QVERIFY(neu.schreiben("wieder da\r"));
    QTRY_COMPARE(f.empfangen, QByteArray("letzter\rwieder da\r"));
}

void TestSeriellerPort::schreibfehlerBeiEntferntemGeraet() {
    auto tafel = std::make_unique<PseudoTerminal>();
    Fenster f;
    QSignalSpy verloren(&f.verbindung, &PortVerbindung::verloren);
    f.waehle(tafel->pfad());
    f.klick();
    tafel.reset();
    // Whether the loss shows at the write itself or on the port afterwards, it is reported once.
    f.verbindung.schreiben(QByteArray(64, 'x'));
    QTRY_COMPARE(verloren.count(), 1);
    QCOMPARE(f.knopf->text(), QStringLiteral("Verbinden"));
    QVERIFY(!f.verbindung.schreiben("y"));
}

void TestSeriellerPort::schliessenOhneMeldung() {
    PseudoTerminal geraet;
    Fenster f;
    f.waehle(geraet.pfad());
    f.klick();
    QSignalSpy getrennt(&f.verbindung, &PortVerbindung::getrennt);
    const int nachrichten = int(m_ui.nachrichten().size());
    f.verbindung.schliessen();
    QCOMPARE(getrennt.count(), 1);
    QCOMPARE(f.knopf->text(), QStringLiteral("Verbinden"));
    QCOMPARE(m_ui.nachrichten().size(), nachrichten);
    QCOMPARE(SeriellerPort::oeffenbarePorts({geraet.pfad()}), QStringList{geraet.pfad()});
}

PISTORA_TEST_MAIN(TestSeriellerPort)
#include "tst_seriellerport.moc"
