#include "ranglistenmodusform.h"

TRangListenModusForm::TRangListenModusForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RangListenModusForm"));
}

void TRangListenModusForm::RanglistenModusFestlegen(std::uint8_t&) {}
