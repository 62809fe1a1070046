#include "starterform.h"

TStarterForm::TStarterForm(TStammdatenForm& stammdaten, QWidget* parent) : QDialog(parent), m_stammdaten(stammdaten) {
    setObjectName(QStringLiteral("StarterForm"));
}

void TStarterForm::NeuerStarter(const TKlassenListe&, const TSonderwertung&, TStartListe&) {}
void TStarterForm::StarterDatenEditieren(const TKlassenListe&, const TSonderwertung&, TStarter&, const TStartListe&) {}
