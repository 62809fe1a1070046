#pragma once

// The texts of the race records are Windows-1252 bytes. These two functions are
// the only place where they meet the toolkit's Unicode text.

#include <QByteArrayView>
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

// The text of a whole text file (classes file, start list import, start order)
// as the operator's editor saved it: UTF-8 when the file begins with a UTF-8
// byte-order mark (which is dropped) or is valid UTF-8 containing multi-byte
// sequences, otherwise Windows-1252. A file of Windows-1252 text with umlauts
// is practically never valid UTF-8 (an umlaut byte would have to be followed
// by the right continuation bytes), so this choice does not guess wrong on
// real files. UTF-16 files are read when they begin with their byte-order
// mark (little or big endian), which the mark itself tells apart. Files from
// today's editors and exports are UTF-8 as often as Windows-1252; both give
// the same text.
QString textDateiDekodieren(QByteArrayView inhalt);
