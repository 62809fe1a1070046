#pragma once

#include "model/datensaetze.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLineEdit;

// The special scorings dialog: names and switches of the four scorings and
// the women's and men's overall rankings.
//
// SonderwertungenBearbeiten is FelderFuellen, exec() and, on "OK",
// FelderAuslesen. A test drives it without ever blocking by arming a
// zero-delay QTimer::singleShot before the call; the timer fires inside the
// dialog's event loop, where the test finds the controls by objectName
// (SW1Edit .. SW4Edit, SW1CheckBox .. SW4CheckBox, SWDamenCheckBox,
// SWHerrenCheckBox, OKButton, CancelButton), works them and must end by
// closing the dialog in every case, e.g.
//
//     QTimer::singleShot(0, &form, [&form] {
//         bedienen(form);               // may fail half-way
//         if (form.isVisible())
//             form.reject();            // never leaves the dialog open
//     });
//     form.SonderwertungenBearbeiten(wettkampf.Sonderwertungen);
//
// Through the control window's menu the same works with the dialog found as
// QApplication::activeModalWidget() inside the timer, or by its objectName
// "SonderwertungsForm".
class TSonderwertungsForm : public QDialog {
    Q_OBJECT
public:
    explicit TSonderwertungsForm(QWidget* parent = nullptr);

    // Edits the record in place when the operator confirms with "OK"; Cancel
    // or closing the window leaves it as it was.
    void SonderwertungenBearbeiten(TSonderwertung& s);

    // The two halves around the modal loop.
    void FelderFuellen(const TSonderwertung& s);
    void FelderAuslesen(TSonderwertung& s) const;

private:
    std::array<QLineEdit*, 4> m_namen{};
    std::array<QCheckBox*, 4> m_anzeigen{};
    QCheckBox* m_damen = nullptr;
    QCheckBox* m_herren = nullptr;
};
