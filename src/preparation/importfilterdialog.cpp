#include "importfilterdialog.h"

TImportFilterDialog::TImportFilterDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ImportFilterDialog"));
}
