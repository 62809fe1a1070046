#pragma once

#include <QString>
#include <QStringView>

// Whether the file name of a path ends in exactly this extension (with its
// dot, compared case-sensitively): "LISTE.STLST" does not end in ".stlst".
bool HatEndung(const QString& pfad, QStringView endung);
