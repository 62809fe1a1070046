#include "wettkampfdatenform.h"

TWettkampfdatenForm::TWettkampfdatenForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("WettkampfdatenForm"));
}

void TWettkampfdatenForm::WettkampfDatenHolen(TWettkampfDaten&) {}
