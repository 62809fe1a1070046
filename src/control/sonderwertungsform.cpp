#include "sonderwertungsform.h"

TSonderwertungsForm::TSonderwertungsForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SonderwertungsForm"));
}

void TSonderwertungsForm::SonderwertungenBearbeiten(TSonderwertung&) {}
