/*
 * Ties a port combo box, a connect/disconnect button and a status label to a PortArbeiter on a
 * thread of its own. Opening, closing, frame settings and clean-up are blocking queued calls, so
 * they run on the port's thread while the window waits for their result; writes are queued without
 * waiting. Bytes, frames and the loss of the port come back as queued signals. A lost port is
 * recorded in the process-wide Portstatus, whose red notice labels show it until the same
 * connection opens, closes or is destroyed. The button text doubles as the connection state
 * knopfGeklickt reads.
 */
#include "portverbindung.h"

#include "platform/interaction.h"
#include "platform/portarbeiter.h"
#include "platform/portzugriff.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QSerialPortInfo>

namespace {
const QString verbindenText = QStringLiteral("Verbinden");
const QString trennenText = QStringLiteral("Trennen");
} // namespace

ComPortComboBox::ComPortComboBox(QWidget* parent) : QComboBox(parent) {
    setObjectName(QStringLiteral("ComPortComboBox"));
    // Editable so an unlisted port can be typed; NoInsert keeps typed names out of the list.
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
}

void ComPortComboBox::showPopup() {
    // Emitted before the list opens, so the connected slot can refill it first.
    Q_EMIT aufklappen();
    QComboBox::showPopup();
}

Portstatus& Portstatus::instanz() {
    static Portstatus status;
    return status;
}

void Portstatus::verloren(const QObject* verbindung, const QString& text) {
    // Keyed by connection: a second loss replaces the first text, so each connection gives at most
    // one line.
    m_verloren.insert(verbindung, text);
    Q_EMIT geaendert();
}

void Portstatus::wiederDa(const QObject* verbindung) {
    // Only a connection that was marked lost changes the notice.
    if (m_verloren.remove(verbindung) > 0)
        Q_EMIT geaendert();
}

QString Portstatus::hinweis() const {
    QStringList zeilen;
    // Lines come in the map's key order, that is by connection address, not by time of loss.
    for (const QString& text : m_verloren)
        zeilen << text;
    return zeilen.join(u'\n');
}

QLabel* PortHinweisErstellen(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("PortHinweisLabel"));
    label->setWordWrap(true);
    label->setAutoFillBackground(true);
    QPalette rot = label->palette();
    rot.setColor(QPalette::Window, QColor(0xb0, 0, 0));
    rot.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(rot);
    QFont fett = label->font();
    fett.setBold(true);
    label->setFont(fett);
    label->setMargin(6);
    auto zeigen = [label] {
        const Portstatus& status = Portstatus::instanz();
        label->setText(status.hinweis());
        label->setVisible(status.gestoert());
    };
    // The label is the context, so the connection ends with the label; the direct call shows the
    // current state at once.
    QObject::connect(&Portstatus::instanz(), &Portstatus::geaendert, label, zeigen);
    zeigen();
    return label;
}

PortVerbindung::PortVerbindung(ComPortComboBox& comboBox, QAbstractButton& knopf, QLabel& status,
                               qint32 baudRate, const QString& platzhalter, QObject* parent)
    : QObject(parent), m_comboBox(comboBox), m_knopf(knopf), m_status(status), m_baudRate(baudRate),
      m_platzhalter(platzhalter), m_arbeiter(new PortArbeiter) {
    m_comboBox.setEditable(true);
    m_comboBox.lineEdit()->setPlaceholderText(platzhalter);
    m_knopf.setText(verbindenText);
    connect(&m_knopf, &QAbstractButton::clicked, this, &PortVerbindung::knopfGeklickt);
    connect(&m_comboBox, &ComPortComboBox::aufklappen, this, &PortVerbindung::portsSuchen);
    m_thread.setObjectName(QStringLiteral("Port"));
    // The worker has no parent, so it can move to the thread; the destructor deletes it after the
    // thread has stopped.
    m_arbeiter->moveToThread(&m_thread);
    // Queued: what the port's thread found reaches the window as events of its own.
    connect(m_arbeiter, &PortArbeiter::bytesEmpfangen, this, &PortVerbindung::empfangen,
            Qt::QueuedConnection);
    connect(m_arbeiter, &PortArbeiter::rahmenEmpfangen, this, &PortVerbindung::rahmenEmpfangen,
            Qt::QueuedConnection);
    connect(m_arbeiter, &PortArbeiter::verloren, this, &PortVerbindung::portVerloren, Qt::QueuedConnection);
    m_thread.start();
}

PortVerbindung::~PortVerbindung() {
    Portstatus::instanz().wiederDa(this);
    // Blocks until the port and timer are freed on their own thread; only then is the thread
    // stopped and the worker deleted here.
    QMetaObject::invokeMethod(
        m_arbeiter, [a = m_arbeiter] { a->aufraeumen(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    delete m_arbeiter;
}

void PortVerbindung::rahmenSchneiden(qint64 zeitLimitMs) {
    QMetaObject::invokeMethod(
        m_arbeiter, [a = m_arbeiter, zeitLimitMs] { a->rahmenEinstellen(zeitLimitMs); },
        Qt::BlockingQueuedConnection);
}

void PortVerbindung::protokollSetzen(const QString& instrument, int lauf) {
    // Called directly from the window's thread; the worker guards these values with its mutex.
    m_arbeiter->protokollSetzen(instrument, lauf);
}

bool PortVerbindung::oeffnen(const QString& name) {
    bool ok = false;
    QString fehler;
    // ok and fehler are written by reference, which holds because the call waits until the lambda
    // has run.
    QMetaObject::invokeMethod(
        m_arbeiter, [&, a = m_arbeiter, baud = m_baudRate] { ok = a->oeffnen(name, baud, &fehler); },
        Qt::BlockingQueuedConnection);
    // fehler is only written on failure, so a successful open clears an earlier error text.
    m_fehlerText = fehler;
    if (!ok)
        return false;
    m_verbunden = true;
    m_portName = name;
    m_status.clear();
    m_knopf.setText(trennenText);
    Portstatus::instanz().wiederDa(this);
    return true;
}

bool PortVerbindung::stillVerbinden(const QString& name) {
    // Closing first emits getrennt for the old port; unlike verbinden, no notice is shown either
    // way.
    if (m_verbunden)
        schliessen();
    m_comboBox.setEditText(name);
    if (!oeffnen(name))
        return false;
    Q_EMIT verbunden();
    return true;
}

QString PortVerbindung::gewaehlterPort() const {
    const QString text = m_comboBox.currentText().trimmed();
    // The placeholder text counts as no port chosen.
    return text == m_platzhalter ? QString() : text;
}

void PortVerbindung::portsSuchen() {
    // Saved because clearing the box also wipes the edited text.
    const QString text = m_comboBox.currentText();
    // The machine's ports are listed once; each is probed once.
    QMap<QString, QString> beschreibungen;
    for (const QSerialPortInfo& info : SeriellerPort::anschluesse())
        beschreibungen.insert(SeriellerPort::anzeigeName(info), info.description());
    const QStringList ports = SeriellerPort::verfuegbarePorts(beschreibungen.keys());
    m_comboBox.clear();
    for (const QString& port : ports) {
        m_comboBox.addItem(port);
        // The adapter's own description helps to find the right one of several.
        if (const QString beschreibung = beschreibungen.value(port); !beschreibung.isEmpty())
            m_comboBox.setItemData(m_comboBox.count() - 1, beschreibung, Qt::ToolTipRole);
    }
    m_comboBox.setEditText(text);
}

void PortVerbindung::knopfGeklickt() {
    // The button text is the state: "Verbinden" means not connected.
    if (m_knopf.text() == verbindenText)
        verbinden();
    else
        trennen();
}

void PortVerbindung::verbinden() {
    const QString name = gewaehlterPort();
    if (name.isEmpty()) {
        ui().message(QStringLiteral("Bitte zuerst einen COM Port auswählen!"), Interaction::programTitle());
        return;
    }
    if (!oeffnen(name)) {
        ui().message(PortNichtGeoeffnetText(name), Interaction::programTitle());
        return;
    }
    Q_EMIT verbunden();
    ui().message(QStringLiteral("COM Port wurde aktiviert"), Interaction::programTitle());
}

void PortVerbindung::trennen() {
    // Unlike schliessen, getrennt is always emitted and the operator is told.
    QMetaObject::invokeMethod(
        m_arbeiter, [a = m_arbeiter] { a->schliessen(); }, Qt::BlockingQueuedConnection);
    m_verbunden = false;
    Portstatus::instanz().wiederDa(this);
    m_knopf.setText(verbindenText);
    m_status.clear();
    Q_EMIT getrennt();
    ui().message(QStringLiteral("COM Port wurde deaktiviert"), Interaction::programTitle());
}

void PortVerbindung::schliessen() {
    const bool warOffen = m_verbunden;
    QMetaObject::invokeMethod(
        m_arbeiter, [a = m_arbeiter] { a->schliessen(); }, Qt::BlockingQueuedConnection);
    m_verbunden = false;
    // The operator closed the window: the connection is no longer missed.
    Portstatus::instanz().wiederDa(this);
    m_knopf.setText(verbindenText);
    if (warOffen)
        Q_EMIT getrennt();
}

// Queued to the port's thread: a board that is slow to take its bytes never
// holds up the window. A failed write loses the port there, and is told here.
bool PortVerbindung::schreiben(const QByteArray& bytes) {
    if (!m_verbunden)
        return false;
    // The bytes are copied into the call; true only means queued, not written.
    QMetaObject::invokeMethod(
        m_arbeiter, [a = m_arbeiter, bytes] { a->schreiben(bytes); }, Qt::QueuedConnection);
    return true;
}

QString PortVerbindung::verlorenText(const QString& port, const QString& grund) {
    return QStringLiteral("Verbindung zu %1 verloren (%2). Gerät prüfen und neu verbinden.").arg(port, grund);
}

void PortVerbindung::portVerloren(const QString& grund) {
    if (!m_verbunden)
        return; // closed by the operator meanwhile
    m_verbunden = false;
    m_fehlerText = grund;
    m_knopf.setText(verbindenText);
    // State, label and notice are set before the signals, the beep and the modal message, which
    // blocks until acknowledged.
    m_status.setText(verlorenText(m_portName, grund));
    const QString geraet = m_geraet.isEmpty() ? QStringLiteral("Gerät") : m_geraet;
    Portstatus::instanz().verloren(
        this, QStringLiteral("Verbindung verloren: %1 an %2. Bitte Gerät prüfen und neu verbinden.")
                  .arg(geraet, m_portName));
    Q_EMIT getrennt();
    Q_EMIT verloren(grund);
    signalton();
    ui().message(QStringLiteral("Die Verbindung zu %1 an %2 ist verloren (%3).\n\n"
                                "Bitte Kabel und Gerät prüfen und im Fenster \"%1\" neu verbinden.")
                     .arg(geraet, m_portName, grund),
                 Interaction::programTitle());
}
