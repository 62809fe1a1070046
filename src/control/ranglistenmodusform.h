#pragma once

#include <QDialog>

#include <cstdint>

// The ranking mode dialog: sum of both runs or the better run.
class TRangListenModusForm : public QDialog {
    Q_OBJECT
public:
    explicit TRangListenModusForm(QWidget* parent = nullptr);

    // Sets the mode when the operator confirms with "Übernehmen".
    void RanglistenModusFestlegen(std::uint8_t& modus);
};
