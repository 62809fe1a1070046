#pragma once

#include "model/datensaetze.h"

#include <QDialog>
#include <QString>

#include <array>

class QLineEdit;

// The protocol data dialog: the 28 texts of the official protocol, with
// their own ".wkd" file.
//
// WettkampfDatenHolen is FelderFuellen, exec() and, on "Übernehmen",
// FelderAuslesen. A test drives it without ever blocking by arming a
// zero-delay QTimer::singleShot before the call; the timer fires inside the
// dialog's event loop, where the test finds the edits and the buttons
// OpenButton, SaveButton and OKButton by objectName (the file dialogs are
// answered by ScriptedInteraction) and must end by closing the dialog in
// every case (`if (form.isVisible()) form.reject();`, which is what closing
// the window does), so that a failing check can never leave it open.
//
// Through the control window's menu the same works with the dialog found as
// QApplication::activeModalWidget() inside the timer, or by its objectName
// "WettkampfdatenForm".
class TWettkampfdatenForm : public QDialog {
    Q_OBJECT
public:
    explicit TWettkampfdatenForm(QWidget* parent = nullptr);

    // Shows the texts and writes them back when closed with "Übernehmen".
    // Closed in any other way the record stays as it was, even when a file
    // was opened meanwhile.
    void WettkampfDatenHolen(TWettkampfDaten& w);

    // Puts the 28 texts into the edits.
    void FelderFuellen(const TWettkampfDaten& w);
    // Stores the 28 edit texts, each cut to 255 characters, into the record.
    void FelderAuslesen(TWettkampfDaten& w) const;

    // Button "Öffnen": loads a ".wkd" file into the edits and shows its path
    // as the caption. The record itself changes only with "Übernehmen".
    void DatenDateiOeffnen();
    // Button "Speichern": saves what the edits show now.
    void DatenDateiSpeichern();

private:
    std::array<QLineEdit*, TWettkampfDaten::Anzahl> m_edits{};
};
