#include "portverbindung.h"

#include "platform/interaction.h"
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
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
}

void ComPortComboBox::showPopup() {
    Q_EMIT aufklappen();
    QComboBox::showPopup();
}

PortVerbindung::PortVerbindung(ComPortComboBox& comboBox, QAbstractButton& knopf, QLabel& status,
                               qint32 baudRate, const QString& platzhalter, QObject* parent)
    : QObject(parent), m_comboBox(comboBox), m_knopf(knopf), m_status(status), m_baudRate(baudRate),
      m_platzhalter(platzhalter) {
    m_comboBox.setEditable(true);
    m_comboBox.lineEdit()->setPlaceholderText(platzhalter);
    m_knopf.setText(verbindenText);
    connect(&m_knopf, &QAbstractButton::clicked, this, &PortVerbindung::knopfGeklickt);
    connect(&m_comboBox, &ComPortComboBox::aufklappen, this, &PortVerbindung::portsSuchen);
    connect(&m_port, &SeriellerPort::empfangen, this, &PortVerbindung::empfangen);
    connect(&m_port, &SeriellerPort::verloren, this, &PortVerbindung::portVerloren);
}

QString PortVerbindung::gewaehlterPort() const {
    const QString text = m_comboBox.currentText().trimmed();
    return text == m_platzhalter ? QString() : text;
}

void PortVerbindung::portsSuchen() {
    const QString text = m_comboBox.currentText();
    const QStringList ports = SeriellerPort::verfuegbarePorts();
    m_comboBox.clear();
    for (const QString& port : ports) {
        m_comboBox.addItem(port);
        // The adapter's own description helps to find the right one of several.
        for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
            if (SeriellerPort::anzeigeName(info) == port && !info.description().isEmpty())
                m_comboBox.setItemData(m_comboBox.count() - 1, info.description(), Qt::ToolTipRole);
        }
    }
    m_comboBox.setEditText(text);
}

void PortVerbindung::knopfGeklickt() {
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
    if (!m_port.oeffnen(name, m_baudRate)) {
        ui().message(PortNichtGeoeffnetText(name), Interaction::programTitle());
        return;
    }
    m_status.clear();
    m_knopf.setText(trennenText);
    Q_EMIT verbunden();
    ui().message(QStringLiteral("COM Port wurde aktiviert"), Interaction::programTitle());
}

void PortVerbindung::trennen() {
    m_port.schliessen();
    m_knopf.setText(verbindenText);
    m_status.clear();
    Q_EMIT getrennt();
    ui().message(QStringLiteral("COM Port wurde deaktiviert"), Interaction::programTitle());
}

void PortVerbindung::schliessen() {
    const bool warOffen = m_port.istOffen();
    m_port.schliessen();
    m_knopf.setText(verbindenText);
    if (warOffen)
        Q_EMIT getrennt();
}

bool PortVerbindung::schreiben(const QByteArray& bytes) {
    return m_port.schreiben(bytes);
}

QString PortVerbindung::verlorenText(const QString& port, const QString& grund) {
    return QStringLiteral("Verbindung zu %1 verloren (%2). Gerät prüfen und neu verbinden.").arg(port, grund);
}

void PortVerbindung::portVerloren(const QString& grund) {
    m_knopf.setText(verbindenText);
    m_status.setText(verlorenText(m_port.name(), grund));
    Q_EMIT getrennt();
    Q_EMIT verloren(grund);
}
