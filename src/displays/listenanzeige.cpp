#include "listenanzeige.h"

TListenAnzeige::TListenAnzeige(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("ListenAnzeige")); }

void TListenAnzeige::AnzeigeTafel(int, const TWettkampf&, int, const TStartListe&, std::int32_t) {}
void TListenAnzeige::AnzeigeTafelInfo(const InfoZeilen&) {}
void TListenAnzeige::LaufendeZeitAnzeigen(std::int32_t, const TStartListe&, const QString&) {}
void TListenAnzeige::Maximieren() {}
