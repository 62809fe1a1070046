#include "laufschriftform.h"

TLaufschriftForm::TLaufschriftForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LaufschriftForm"));
}

// Without a port to an LED board there is nothing to send.
void TLaufschriftForm::LedLaufschrift(int, const TWettkampf&, int, const TStartListe&, std::int32_t) {}

void TLaufschriftForm::LedLaufschriftInfo(const InfoZeilen&) {}
