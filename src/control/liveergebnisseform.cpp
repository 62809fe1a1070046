/*
 * Shows and drives the live results server: the form owns the server, registers it with the
 * control window as a display while it runs and removes it when it stops. A one-second timer,
 * running only while the server is up, refreshes the status text, the flood counter and the
 * address list. Choosing an address in the list feeds the QR code area, which redraws the code at
 * whole pixels per module.
 */
#include "liveergebnisseform.h"

#include "controlform.h"

#include "live/liveserver.h"
#include "platform/interaction.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QNetworkInterface>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TQrCodeFlaeche::TQrCodeFlaeche(QWidget* parent) : QWidget(parent) {
    setObjectName(u"QrCodeFlaeche"_s);
    setMinimumSize(232, 232);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TQrCodeFlaeche::setText(const QString& text) {
    m_text = text;
    // An empty text gives an empty matrix, which paintEvent treats as nothing to draw.
    m_matrix = text.isEmpty() ? QrMatrix{} : QrCodeErzeugen(text);
    setToolTip(text);
    update();
}

// Whole pixels per module, so that every module is equally sharp; four
// modules of white around it, as readers need.
void TQrCodeFlaeche::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (m_matrix.breite == 0)
        return;
    // Modules across: the code plus four quiet modules on each side; a 25-wide code needs 33.
    const int module = m_matrix.breite + 8;
    // At 232 by 232 and 33 modules each module is 7 px (231 px in all); x0 = (232 - 231) / 2 + 28
    // = 28. At least 1 px even when the widget is too small.
    const int kante = std::max(1, std::min(width(), height()) / module);
    const int x0 = (width() - kante * module) / 2 + 4 * kante;
    const int y0 = (height() - kante * module) / 2 + 4 * kante;
    for (int y = 0; y < m_matrix.breite; ++y)
        for (int x = 0; x < m_matrix.breite; ++x)
            if (m_matrix.dunkel(x, y))
                p.fillRect(x0 + x * kante, y0 + y * kante, kante, kante, Qt::black);
}

// The server reads the current run through the lambda at the moment it needs it, so a change of
// run needs no separate notice.
TLiveErgebnisseForm::TLiveErgebnisseForm(TControlForm& control)
    : m_control(control), m_server(std::make_unique<TLiveServer>(
                              control.dokument(), [&control] { return control.aktuelleLaufNummer(); })),
      m_portSpinBox(new QSpinBox(this)), m_startStopButton(new QPushButton(u"Starten"_s, this)),
      m_statusLabel(new QLabel(this)), m_adressenListe(new QListWidget(this)),
      m_qrCode(new TQrCodeFlaeche(this)) {
    setObjectName(u"LiveErgebnisseForm"_s);
    setWindowTitle(u"Live-Ergebnisse im Netzwerk"_s);
    m_portSpinBox->setObjectName(u"PortSpinBox"_s);
    m_portSpinBox->setRange(1, 65535);
    m_portSpinBox->setValue(8080);
    m_startStopButton->setObjectName(u"StartStopButton"_s);
    m_statusLabel->setObjectName(u"StatusLabel"_s);
    m_statusLabel->setWordWrap(true);
    m_adressenListe->setObjectName(u"AdressenListe"_s);
    // The list is at most five text lines high; the QR code takes the space that is left.
    m_adressenListe->setMaximumHeight(m_adressenListe->fontMetrics().height() * 5);

    connect(m_startStopButton, &QPushButton::clicked, this, &TLiveErgebnisseForm::StartStopClick);
    // Choosing an address redraws the QR code for exactly that address.
    connect(m_adressenListe, &QListWidget::currentTextChanged, m_qrCode, &TQrCodeFlaeche::setText);
    m_statusTimer.setInterval(1000);
    connect(&m_statusTimer, &QTimer::timeout, this, &TLiveErgebnisseForm::zustandZeigen);

    auto* oben = new QHBoxLayout;
    oben->addWidget(new QLabel(u"Port"_s, this));
    oben->addWidget(m_portSpinBox);
    oben->addStretch(1);
    oben->addWidget(m_startStopButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben);
    layout->addWidget(m_statusLabel);
    layout->addWidget(new QLabel(u"Adressen für Telefone im selben Netz:"_s, this));
    layout->addWidget(m_adressenListe);
    layout->addWidget(m_qrCode, 1);
    resize(360, 520);
    // Shows the stopped state before the first start.
    zustandZeigen();
}

TLiveErgebnisseForm::~TLiveErgebnisseForm() {
    // The server is stopped and removed from the control window's displays here, before the
    // unique_ptr member destroys it.
    stoppen();
}

QStringList TLiveErgebnisseForm::adressen(quint16 port) {
    QStringList liste;
    for (const QNetworkInterface& schnittstelle : QNetworkInterface::allInterfaces()) {
        const auto flags = schnittstelle.flags();
        // Interfaces that are down, not running or loopback are skipped, and only IPv4 addresses
        // are offered.
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning) ||
            (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& eintrag : schnittstelle.addressEntries()) {
            const QHostAddress a = eintrag.ip();
            if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
                liste << u"http://%1:%2/"_s.arg(a.toString()).arg(port);
        }
    }
    // An address reported more than once appears once.
    liste.removeDuplicates();
    return liste;
}

void TLiveErgebnisseForm::StartStopClick() {
    if (m_server->laeuft()) {
        stoppen();
        return;
    }
    QString fehler;
    // On failure the server is not registered as a display and the timer stays off.
    if (!m_server->starten(quint16(m_portSpinBox->value()), &fehler)) {
        ui().message(u"Der Server konnte auf Port %1 nicht gestartet werden: %2"_s.arg(m_portSpinBox->value())
                         .arg(fehler),
                     windowTitle());
        zustandZeigen();
        return;
    }
    // Registered with the default role, so the document's changes reach the server only while it
    // runs.
    m_control.anzeigeHinzufuegen(*m_server);
    m_bisherAbgewiesen = 0;
    m_ansturm = 0;
    m_statusTimer.start();
    zustandZeigen();
}

void TLiveErgebnisseForm::stoppen() {
    // The timer stops even when the server is already off; the early return makes a second call,
    // such as the destructor after a click, remove nothing twice.
    m_statusTimer.stop();
    if (!m_server->laeuft())
        return;
    // Removed from the displays before it stops, so no refresh reaches a stopped server.
    m_control.anzeigeEntfernen(*m_server);
    m_server->stoppen();
    zustandZeigen();
}

void TLiveErgebnisseForm::zustandZeigen() {
    const bool laeuft = m_server->laeuft();
    m_startStopButton->setText(laeuft ? u"Beenden"_s : u"Starten"_s);
    m_portSpinBox->setEnabled(!laeuft);
    // The chosen address is taken before the list may be rebuilt, so the choice can be restored.
    const QString gewaehlt =
        m_adressenListe->currentItem() ? m_adressenListe->currentItem()->text() : QString();
    if (!laeuft) {
        m_statusLabel->setText(u"Der Server ist aus."_s);
        m_adressenListe->clear();
        m_qrCode->setText(QString());
        return;
    }
    const int n = m_server->clientAnzahl();
    QString text =
        n == 1 ? u"Der Server läuft auf Port %1, 1 Seite ist geöffnet."_s.arg(m_server->port())
               : u"Der Server läuft auf Port %1, %2 Seiten sind geöffnet."_s.arg(m_server->port()).arg(n);
    const std::uint64_t abgewiesen = m_server->abgewiesen();
    text += u"\nVerbundene Telefone: %1, abgewiesen: %2"_s.arg(m_server->verbindungen()).arg(abgewiesen);
    // A flood shows as long as connections are turned away, and ten seconds beyond.
    if (abgewiesen > m_bisherAbgewiesen) {
        m_ansturm += abgewiesen - m_bisherAbgewiesen;
        m_ruhigeSekunden = 0;
    } else if (m_ansturm > 0 && ++m_ruhigeSekunden >= 10) {
        m_ansturm = 0;
    }
    m_bisherAbgewiesen = abgewiesen;
    if (m_ansturm > 0)
        text +=
            u"\nAnsturm: %1 Verbindungen abgewiesen, die Zeitnahme läuft ungestört weiter."_s.arg(m_ansturm);
    m_statusLabel->setText(text);
    QStringList liste = adressen(m_server->port());
    // Without any usable network address, localhost is offered so the QR code still shows
    // something.
    if (liste.isEmpty())
        liste << u"http://localhost:%1/"_s.arg(m_server->port());
    QStringList bisher;
    for (int i = 0; i < m_adressenListe->count(); ++i)
        bisher << m_adressenListe->item(i)->text();
    // Rebuilt only when the addresses change, so the refresh each second keeps the operator's
    // selection and the drawn code.
    if (bisher != liste) {
        m_adressenListe->clear();
        m_adressenListe->addItems(liste);
        // A chosen address that is gone gives indexOf -1, so the first row is taken.
        const int index = std::max(0, int(liste.indexOf(gewaehlt)));
        m_adressenListe->setCurrentRow(index);
    }
}
