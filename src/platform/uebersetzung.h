#pragma once

#include <QLocale>

// Loads the toolkit's own translations of its standard dialogs (the buttons of
// questions and message boxes, the labels of the file dialogs) for `sprache`,
// so they speak the language of the rest of the program. Call once, after the
// application object exists. False when no translation for that language is
// installed; the dialogs then stay in English.
bool standardDialogeUebersetzen(const QLocale& sprache = QLocale::system());
