/*
 * Sends a print job to a printer, to a PDF file or to a preview window, and every path draws
 * through seitenMalen. seitenMalen opens a QPainter on the device, wraps it in a Druckflaeche,
 * runs the job's routine and finishes the last page. seiteEinrichten gives each device the A4
 * portrait set-up before painting. The PDF path writes into the device that DateiSicherSchreiben
 * hands over. Dialogs and messages go through ui(). TDruckVorschau owns the QPrinter that its
 * preview widget draws on, and it reruns the routine whenever the widget asks.
 */
#include "druckausgabe.h"

#include "model/dateisicherung.h"
#include "platform/interaction.h"

#include <QHBoxLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Resolution of PDF files: fine enough that the rounded positions of the
// layout are invisible, the same as a good laser printer.
constexpr int PdfAufloesung = 600;

QString dateiNameAusTitel(const QString& titel) {
    QString name = titel.trimmed();
    for (QChar& c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' ||
            c == u'>' || c == u'|')
            c = u'_';
    return name + QStringLiteral(".pdf");
}

} // namespace

void seiteEinrichten(QPagedPaintDevice& geraet) {
    geraet.setPageSize(QPageSize(QPageSize::A4));
    geraet.setPageOrientation(QPageLayout::Portrait);
    // The printable area is the whole sheet where the device allows it (PDF,
    // preview); a printer keeps its own unprintable edges.
    geraet.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// When painting cannot begin, the routine never runs and the result is false.
bool seitenMalen(Seitenziel& ziel, const Malroutine& malen) {
    QPainter maler;
    if (!maler.begin(&ziel.geraet()))
        return false;
    {
        Druckflaeche flaeche(maler, ziel);
        malen(flaeche);
        flaeche.abschliessen();
    }
    // end can still fail after all pages were drawn, and that failure is the result.
    return maler.end();
}

bool seitenMalen(QPagedPaintDevice& geraet, const Malroutine& malen) {
    // PapierSeitenziel is the Seitenziel for real pages of a paged device.
    PapierSeitenziel ziel(geraet);
    return seitenMalen(ziel, malen);
}

bool druckeAufDrucker(const Druckauftrag& auftrag) {
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setDocName(auftrag.titel);
    seiteEinrichten(drucker);
    // A cancelled dialog returns false with no message.
    if (!ui().print(drucker))
        return false;
    // The dialog may have changed the orientation, so portrait is set again before painting.
    drucker.setPageOrientation(QPageLayout::Portrait);
    if (!seitenMalen(drucker, auftrag.malen)) {
        ui().message(QStringLiteral("Der Drucker konnte nicht angesprochen werden."),
                     Interaction::programTitle());
        return false;
    }
    return true;
}

// The routine's result decides the write, so a painting failure returns 1 as well.
int druckeAlsPdf(const Druckauftrag& auftrag, const QString& dateiName, QString* fehler) {
    // A full disk while the pages are written names itself in `fehler`; pages
    // that could not be painted leave the previous file as it was.
    const bool geschrieben = DateiSicherSchreiben(
        dateiName,
        [&](QIODevice& datei) {
            // The writer gets the handed-over device rather than the target name, so every byte
            // goes through DateiSicherSchreiben.
            QPdfWriter pdf(&datei);
            pdf.setResolution(PdfAufloesung);
            pdf.setTitle(auftrag.titel);
            pdf.setCreator(QStringLiteral("Pistora V2.5.2"));
            seiteEinrichten(pdf);
            return seitenMalen(pdf, auftrag.malen);
        },
        fehler);
    return geschrieben ? 0 : 1;
}

bool druckeAlsPdfMitDialog(const Druckauftrag& auftrag) {
    FileDialogOptions optionen;
    optionen.caption = QStringLiteral("Als PDF speichern");
    optionen.filter = QStringLiteral("PDF-Dateien (*.pdf)|*.pdf");
    optionen.defaultSuffix = QStringLiteral("pdf");
    optionen.initialFile = dateiNameAusTitel(auftrag.titel);
    const QString dateiName = ui().saveFileName(optionen);
    // An empty name means the dialog was cancelled: false, and no message.
    if (dateiName.isEmpty())
        return false;
    QString fehler;
    if (druckeAlsPdf(auftrag, dateiName, &fehler) != 0) {
        // The reason from druckeAlsPdf follows on a second line.
        ui().message(QStringLiteral("Fehler beim Speichern der Datei\n") + fehler,
                     Interaction::programTitle());
        return false;
    }
    return true;
}

TDruckVorschau::TDruckVorschau(Druckauftrag auftrag, QWidget* parent)
    : QWidget(parent, Qt::Window), m_auftrag(std::move(auftrag)),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName(QStringLiteral("DruckVorschau"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Druckvorschau - ") + m_auftrag.titel);

    // PDF output means the preview's printer needs no physical printer.
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setDocName(m_auftrag.titel);
    seiteEinrichten(*m_printer);

    auto* drucken = new QPushButton(QStringLiteral("Drucken..."), this);
    drucken->setObjectName(QStringLiteral("DruckenButton"));
    auto* pdf = new QPushButton(QStringLiteral("Als PDF speichern..."), this);
    pdf->setObjectName(QStringLiteral("PdfButton"));
    auto* schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    schliessen->setObjectName(QStringLiteral("SchliessenButton"));

    m_vorschau = new QPrintPreviewWidget(m_printer.get(), this);
    m_vorschau->setObjectName(QStringLiteral("VorschauWidget"));
    m_vorschau->setViewMode(QPrintPreviewWidget::SinglePageView);
    m_vorschau->setZoomMode(QPrintPreviewWidget::FitInView);
    // Every updatePreview emits paintRequested, and the routine then draws again from the window's
    // own copy of the job; the result is ignored.
    connect(m_vorschau, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { seitenMalen(*printer, m_auftrag.malen); });

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(drucken);
    knoepfe->addWidget(pdf);
    knoepfe->addStretch();
    knoepfe->addWidget(schliessen);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(knoepfe);
    layout->addWidget(m_vorschau, 1);
    resize(700, 900);

    // Printing and saving build their own printer or writer, so the preview's printer is never
    // used for output.
    connect(drucken, &QPushButton::clicked, this, &TDruckVorschau::Drucken);
    connect(pdf, &QPushButton::clicked, this, &TDruckVorschau::AlsPdfSpeichern);
    connect(schliessen, &QPushButton::clicked, this, &QWidget::close);
}

// Members are destroyed before QWidget deletes its children, so without this delete m_printer
// would go before the preview.
TDruckVorschau::~TDruckVorschau() {
    // The preview draws on the printer: it goes first.
    delete m_vorschau;
}

int TDruckVorschau::seitenAnzahl() const {
    // Only meaningful after updatePreview has painted the pages.
    return m_vorschau->pageCount();
}

void TDruckVorschau::Drucken() {
    druckeAufDrucker(m_auftrag);
}

void TDruckVorschau::AlsPdfSpeichern() {
    druckeAlsPdfMitDialog(m_auftrag);
}

TDruckVorschau* druckvorschauZeigen(Druckauftrag auftrag, QWidget* parent) {
    auto* fenster = new TDruckVorschau(std::move(auftrag), parent);
    fenster->show();
    // Paints the pages at once; the window owns itself from here and deletes itself when closed.
    fenster->vorschau()->updatePreview();
    return fenster;
}
