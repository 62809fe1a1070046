#include "startfolgeform.h"

TStartfolgeForm::TStartfolgeForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("StartfolgeForm"));
}
