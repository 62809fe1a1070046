#include "stammdaten.h"

TStammdatenForm::TStammdatenForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("StammdatenForm"));
}

void TStammdatenForm::StammdatenErweitern(const TStartListe&) {}
