#pragma once

// The texts of the race records are Windows-1252 bytes. These two functions are
// the only place where they meet the toolkit's Unicode text.

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

// Every byte has a character: the five bytes that Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same
// value, so fromAnsi followed by toAnsi gives back every byte unchanged.
QString fromAnsi(std::string_view bytes);

// Characters without a Windows-1252 byte become '?'.
std::string toAnsi(QStringView text);
