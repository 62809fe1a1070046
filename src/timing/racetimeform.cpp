#include "racetimeform.h"

TRaceTimeForm::TRaceTimeForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RaceTimeForm"));
}

void TRaceTimeForm::UpdateOnlineWindowLaufNummer(int) {}

void TRaceTimeForm::UpdateOnlineWindowStartListe(const TStartListe&) {}

void TRaceTimeForm::UpdateOnlineWindowWettkampf(const TWettkampf&) {}
