#include "alges4onlineform.h"

TAlgeS4OnlineForm::TAlgeS4OnlineForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AlgeS4OnlineForm"));
}

void TAlgeS4OnlineForm::UpdateAlgeS4LaufNummer(int) {}
