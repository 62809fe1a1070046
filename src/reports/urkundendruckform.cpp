#include "urkundendruckform.h"

TUrkundenDruckForm::TUrkundenDruckForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("UrkundenDruckForm"));
}
