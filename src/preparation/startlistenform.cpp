#include "startlistenform.h"

StartListenForm::StartListenForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("StartListenForm"));
}

void StartListenForm::StartListeAnzeigen(bool, const TSonderwertung&, const TStartListe&) {}
