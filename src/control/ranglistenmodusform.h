#pragma once

#include <QDialog>

#include <cstdint>

class QRadioButton;

// The ranking mode dialog: sum of both runs or the better run.
//
// RanglistenModusFestlegen is ModusAnzeigen, exec() and, on "Übernehmen",
// GewaehlterModus. A test drives it without ever blocking by arming a
// zero-delay QTimer::singleShot before the call; the timer fires inside the
// dialog's event loop, where the test clicks AdditionRadioButton,
// BesterRadioButton or OkButton (found by objectName) and must end by
// closing the dialog in every case (`if (form.isVisible()) form.reject();`),
// so that a failing check can never leave it open.
//
// Through the control window's menu the same works with the dialog found as
// QApplication::activeModalWidget() inside the timer, or by its objectName
// "RangListenModusForm".
class TRangListenModusForm : public QDialog {
    Q_OBJECT
public:
    explicit TRangListenModusForm(QWidget* parent = nullptr);

    // Sets the mode when the operator confirms with "Übernehmen"; closing the
    // window otherwise leaves it as it was.
    void RanglistenModusFestlegen(std::uint8_t& modus);

    // The two halves around the modal loop. Any mode but 0 shows "best of
    // two"; the chosen mode is 0 or 1.
    void ModusAnzeigen(std::uint8_t modus);
    std::uint8_t GewaehlterModus() const;

private:
    QRadioButton* m_addition = nullptr;
    QRadioButton* m_bester = nullptr;
};
