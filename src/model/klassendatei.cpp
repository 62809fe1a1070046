#include "klassendatei.h"

int KlassenZeileZerlegen(std::string_view, KlassenZeile&) { return 1; }

int KlassenDateiLesen(const QString&, TKlassenListe&, const std::function<void(int)>&) { return 1; }
