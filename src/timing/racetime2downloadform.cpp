/*
 * A modal dialog that receives a timer's export over a serial port and writes the times into the
 * race document. DownloadButtonClick arms a fresh Racetime2Dump and the single-shot wait timer.
 * bytesEmpfangen feeds each batch to the dump, stores each loaded record's time on the starter
 * with that number and reports the batch to the document once. beenden resets the buttons and
 * timer on completion, dump error, time-out, disconnect or cancel, and shows the counts or the
 * error unless it is called silently.
 */
#include "racetime2downloadform.h"

#include "model/startliste.h"
#include "platform/interaction.h"
#include "platform/portverbindung.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;

TRacetime2DownloadForm::TRacetime2DownloadForm(QWidget* parent)
    : QDialog(parent), m_comPortComboBox(new ComPortComboBox(this)),
      m_connectButton(new QPushButton(u"Verbinden"_s, this)), m_verbindungsLabel(new QLabel(this)),
      m_verbindung(new PortVerbindung(*m_comPortComboBox, *m_connectButton, *m_verbindungsLabel, 2400,
                                      u"COM Port auswählen!"_s, this)),
      m_downloadButton(new QPushButton(u"Download"_s, this)),
      m_abbrechenButton(new QPushButton(u"Abbrechen"_s, this)), m_downloadMemo(new QPlainTextEdit(this)),
      m_warteTimer(new QTimer(this)) {
    setObjectName(u"Racetime2DownloadForm"_s);
    setWindowTitle(u"Download"_s);
    m_connectButton->setObjectName(u"ConnectButton"_s);
    m_verbindungsLabel->setObjectName(u"VerbindungsLabel"_s);
    m_downloadButton->setObjectName(u"DownloadButton"_s);
    m_downloadButton->setAutoDefault(false);
    m_abbrechenButton->setObjectName(u"AbbrechenButton"_s);
    m_abbrechenButton->setAutoDefault(false);
    m_abbrechenButton->setEnabled(false);
    m_downloadMemo->setObjectName(u"DownloadMemo"_s);
    m_downloadMemo->setReadOnly(true);
    // No wrapping and a fixed-width font keep each record on one line with its columns aligned.
    m_downloadMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_downloadMemo->setFont(QFont(u"Courier New"_s));
    // Single shot and restarted on each batch of bytes, so it measures silence: a pause longer
    // than m_wartezeitMs ends the transfer as failed.
    m_warteTimer->setSingleShot(true);
    m_verbindung->geraetSetzen(u"RACETIME 2 Download"_s);

    connect(m_downloadButton, &QPushButton::clicked, this, &TRacetime2DownloadForm::DownloadButtonClick);
    connect(m_abbrechenButton, &QPushButton::clicked, this, &TRacetime2DownloadForm::AbbrechenButtonClick);
    connect(m_verbindung, &PortVerbindung::empfangen, this, &TRacetime2DownloadForm::bytesEmpfangen);
    // A disconnect matters only during a transfer, which it then ends with the error message.
    connect(m_verbindung, &PortVerbindung::getrennt, this, [this] {
        if (m_laeuft)
            beenden(false);
    });
    connect(m_warteTimer, &QTimer::timeout, this, [this] { beenden(false); });

    auto* raster = new QGridLayout(this);
    raster->addWidget(m_comPortComboBox, 0, 0);
    raster->addWidget(m_connectButton, 0, 1);
    raster->addWidget(m_verbindungsLabel, 1, 0, 1, 2);
    raster->addWidget(m_downloadButton, 2, 0);
    raster->addWidget(m_abbrechenButton, 2, 1);
    raster->addWidget(m_downloadMemo, 3, 0, 1, 2);
    resize(420, 360);
}

TRacetime2DownloadForm::~TRacetime2DownloadForm() = default;

void TRacetime2DownloadForm::OpenRaceTime2Download(RaceDocument& dokument) {
    // Kept for bytesEmpfangen; without it DownloadButtonClick refuses to start.
    m_dokument = &dokument;
    exec();
}

void TRacetime2DownloadForm::reject() {
    // A running transfer stops without a message and the port closes before the dialog ends.
    FormClose();
    QDialog::reject();
}

void TRacetime2DownloadForm::showEvent(QShowEvent* ereignis) {
    ComPortInit();
    QDialog::showEvent(ereignis);
}

void TRacetime2DownloadForm::closeEvent(QCloseEvent* ereignis) {
    FormClose();
    QDialog::closeEvent(ereignis);
}

void TRacetime2DownloadForm::ComPortInit() {
    m_downloadMemo->clear();
}

void TRacetime2DownloadForm::FormClose() {
    if (m_laeuft)
        beenden(false, false);
    m_verbindung->schliessen();
}

void TRacetime2DownloadForm::DownloadButtonClick() {
    if (m_laeuft)
        return;
    m_downloadMemo->clear();
    m_geladen = 0;
    m_zugeordnet = 0;
    // Without a port no export can come.
    if (!m_verbindung->istVerbunden() || !m_dokument) {
        ui().message(u"Übertragungsfehler"_s, Interaction::programTitle());
        return;
    }
    // A fresh dump, so nothing from an earlier or aborted transfer carries over.
    m_dump = Racetime2Dump();
    m_laeuft = true;
    m_downloadButton->setText(u"Export am Ractime starten!"_s);
    m_downloadButton->setEnabled(false);
    m_abbrechenButton->setEnabled(true);
    // If the device sends nothing within m_wartezeitMs, the timer ends the transfer as failed.
    m_warteTimer->start(m_wartezeitMs);
}

// Ends the transfer and closes the port: nothing more comes in unasked.
void TRacetime2DownloadForm::AbbrechenButtonClick() {
    // Ended silently, so the message below is the only one shown.
    if (m_laeuft)
        beenden(false, false);
    m_verbindung->schliessen();
    ui().message(u"Übertragungsfehler"_s, Interaction::programTitle());
}

void TRacetime2DownloadForm::bytesEmpfangen(const QByteArray& bytes) {
    if (!m_laeuft)
        return; // nothing is expected: bytes before "Download" are no export
    // Restarted before parsing, so the wait counts from the latest bytes.
    m_warteTimer->start(m_wartezeitMs);
    const std::vector<Racetime2Satz> saetze = m_dump.empfangen(bytes);
    if (m_dump.zustand() != Racetime2Dump::Zustand::Kopf)
        m_downloadButton->setText(u"Daten werden empfangen..."_s);
    bool geaendert = false;
    Zeitmeldung meldung;
    meldung.tafelnZeigen = false; // a download leaves the boards as they are
    meldung.tafelArt = meldung.laufschriftArt = 5;
    for (const Racetime2Satz& satz : saetze) {
        m_downloadMemo->appendPlainText(QString::fromLatin1(satz.text));
        // Drawn at once, so each record shows while a long batch is still being handled.
        m_downloadMemo->repaint();
        if (!satz.geladen)
            continue;
        // m_geladen counts every loaded record, m_zugeordnet only those whose start number is in
        // the start list; the difference is the times with no starter.
        ++m_geladen;
        // The run comes from the record, not from the control window. A later
        // record of the same starter and run overwrites an earlier one.
        if (TStarter* starter = StarterMitNummer(satz.startNummer, m_dokument->startListe)) {
            ++m_zugeordnet;
            starter->Zeit(satz.lauf) = satz.zeit;
            geaendert = true;
            // The report carries the run and number of the batch's last assigned record.
            meldung.lauf = satz.lauf;
            meldung.startNummer = satz.startNummer;
        }
    }
    // The times of this batch, at once: grid, live results, backup copy.
    if (geaendert)
        m_dokument->zeitGeaendert(meldung);
    // Checked after the records, so those that arrive with the end of the export are stored before
    // the transfer finishes.
    if (m_dump.zustand() == Racetime2Dump::Zustand::Fertig)
        beenden(true);
    else if (m_dump.zustand() == Racetime2Dump::Zustand::Fehler)
        beenden(false);
}

void TRacetime2DownloadForm::beenden(bool erfolgreich, bool melden) {
    m_laeuft = false;
    m_warteTimer->stop();
    m_dump.abbrechen();
    m_downloadButton->setText(u"Download"_s);
    m_downloadButton->setEnabled(true);
    m_abbrechenButton->setEnabled(false);
    // The counters stay as they are until the next Download, so this message can use them.
    if (!melden)
        return;
    if (erfolgreich)
        ui().message(u"%1 Zeiten geladen, %2 Zeiten zugeordnet"_s.arg(m_geladen).arg(m_zugeordnet),
                     Interaction::programTitle());
    else
        ui().message(u"Übertragungsfehler"_s, Interaction::programTitle());
}
