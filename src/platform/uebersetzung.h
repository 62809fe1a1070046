#pragma once

#include <QLocale>
#include <QString>

#include <optional>

// The program speaks German whatever language the system is set to: the
// toolkit's own dialogs (the buttons of questions and message boxes, the labels
// of the file dialogs) and every date text. Only the decimal separator of run
// times follows the system's number format, with German's comma where the
// system sets none (a fresh install without a desktop runs in the C locale).

// The locale of the program for a system locale and the decimal separator of
// the system's number format (nothing when none is set): German texts with
// that separator. A German system locale with it stays as it is.
QLocale programmSprache(const QLocale& system, const std::optional<QString>& systemTrenner);

// The decimal separator of the system's number format, from the environment as
// the C library reads it (LC_ALL, else LC_NUMERIC, else LANG); nothing when
// none is set or it is the C or POSIX locale.
std::optional<QString> systemDezimaltrenner();

// Loads the toolkit's own translations of its standard dialogs for `sprache`.
// Call once, after the application object exists. False when no translation
// for that language is installed; the dialogs then stay in English.
bool standardDialogeUebersetzen(const QLocale& sprache = QLocale(QLocale::German, QLocale::Germany));

// At program start, after the application object exists and before any window:
// the program's locale becomes the default one and the standard dialogs speak
// German. False when the German translations are not installed.
bool spracheEinrichten(const QLocale& system = QLocale::system(),
                       const std::optional<QString>& systemTrenner = systemDezimaltrenner());
