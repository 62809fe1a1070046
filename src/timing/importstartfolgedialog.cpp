#include "importstartfolgedialog.h"

TImportStartFolgeDialog::TImportStartFolgeDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ImportStartFolgeDialog"));
}
