#pragma once

// How a printout leaves the program. Every printout is a `Druckauftrag`: a
// title (the print job's name and the proposed PDF file name) and a painting
// routine that draws all pages on a `Druckflaeche` (platform/druckflaeche.h).
// The routine must draw from its own copies of the data (capture by value),
// because the preview may draw it again later.
//
// The operator gets the printout in the print preview window
// (`druckvorschauZeigen`), which shows the pages and offers the two ways out:
// "Drucken" (the print dialog, any printer) and "Als PDF speichern" (a save
// dialog, a PDF file the operator names). Both dialogs go through the
// Interaction layer, so tests answer them; the preview itself is a plain
// window that is shown, never run modally, so a test inspects and closes it.
//
//   Druckauftrag auftrag{titel, [kopie](Druckflaeche& f) { ... }};
//   druckvorschauZeigen(auftrag, this);        // the commands of the windows
//   druckeAufDrucker(auftrag);                 // print dialog, then print
//   druckeAlsPdf(auftrag, "liste.pdf");        // straight into a file
//   seitenMalen(seitenziel, auftrag.malen);    // any surface (tests: a recorder)

#include "platform/druckflaeche.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPrinter;
class QPrintPreviewWidget;
class QPushButton;

using Malroutine = std::function<void(Druckflaeche&)>;

struct Druckauftrag {
    QString titel;
    Malroutine malen;
};

// A4 portrait, the page set-up of every printout.
void seiteEinrichten(QPagedPaintDevice& geraet);

// Draws the document on a surface: begins painting, runs the routine, ends
// the last page (with its footer where the routine set one) and the painting.
// False when painting could not begin (no usable printer, unwritable file).
bool seitenMalen(Seitenziel& ziel, const Malroutine& malen);
bool seitenMalen(QPagedPaintDevice& geraet, const Malroutine& malen);

// The print dialog (ui().print) on a printer set up for the job; on OK the
// document is printed. True when it was printed.
bool druckeAufDrucker(const Druckauftrag& auftrag);

// Writes the document as a PDF file; the file is replaced atomically, so a
// failure leaves a previous file as it was. Result 0 written, 1 failed (the
// reason in `fehler` when given).
int druckeAlsPdf(const Druckauftrag& auftrag, const QString& dateiName, QString* fehler = nullptr);

// The save dialog for a PDF file, then druckeAlsPdf; a failure is shown as a
// message. True when a file was written.
bool druckeAlsPdfMitDialog(const Druckauftrag& auftrag);

// The print preview window: the pages of one printout, and the buttons
// "Drucken" (`DruckenButton`), "Als PDF speichern" (`PdfButton`) and
// "Schließen" (`SchliessenButton`). It deletes itself when closed.
class TDruckVorschau : public QWidget {
    Q_OBJECT
public:
    explicit TDruckVorschau(Druckauftrag auftrag, QWidget* parent = nullptr);
    ~TDruckVorschau() override;

    const Druckauftrag& auftrag() const { return m_auftrag; }
    QPrintPreviewWidget* vorschau() const { return m_vorschau; }
    // Number of pages the preview shows.
    int seitenAnzahl() const;

    void Drucken();
    void AlsPdfSpeichern();

private:
    Druckauftrag m_auftrag;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget* m_vorschau;
};

// Opens the preview window of a printout (objectName "DruckVorschau") and
// returns it at once. It is not modal: the race goes on while the operator
// looks at a list, and the list shows the data of the moment it was opened.
TDruckVorschau* druckvorschauZeigen(Druckauftrag auftrag, QWidget* parent = nullptr);
