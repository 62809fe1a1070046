// Reading rating classes files: a large valid file (every line a new class)
// and a wrong file of the same size where every line is reported.

#include "benchutil.h"
#include "model/klassendatei.h"

#include <QFile>
#include <QTemporaryDir>

namespace {
// Writes the bytes to a file of the given name in the temporary folder and returns its path; a
// failed open or a short write ends the program through qFatal.
QString dateiMit(const QTemporaryDir& ordner, const char* name, const QByteArray& inhalt) {
    const QString pfad = ordner.filePath(QString::fromLatin1(name));
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(inhalt) != inhalt.size())
        qFatal("benchmark file could not be written");
    return pfad;
}
} // namespace

int main() {
    QTemporaryDir ordner;
    QByteArray gueltig;
    QByteArray falsch;
    // Each valid line holds four tab-separated fields, such as "Klasse 7\tm\t2000\t2001", so every
    // line names a new class; each bad line has no tab at all.
    for (int i = 1; i <= 100000; ++i) {
        gueltig += "Klasse " + QByteArray::number(i) + "\tm\t2000\t2001\r\n";
        falsch += "Zeile " + QByteArray::number(i) + " ohne Tabulator\r\n";
    }
    const QString gueltigPfad = dateiMit(ordner, "gueltig.txt", gueltig);
    const QString falschPfad = dateiMit(ordner, "falsch.txt", falsch);
    const QString kleinPfad = dateiMit(ordner, "klein.txt",
                                       "U8\tm\t2018\t2019\r\nU10\tm\t2016\t2017\r\n"
                                       "U12\tm\t2014\t2015\r\nU14\tm\t2012\t2013\r\n"
                                       "U8\tw\t2018\t2019\r\nU10\tw\t2016\t2017\r\n");

    TKlassenListe klassen;
    // The empty braces pass no error callback.
    messen("KlassenDateiLesen: 6 classes", 200, [&] { KlassenDateiLesen(kleinPfad, klassen, {}); });
    messen("KlassenDateiLesen: 100,000 distinct classes", 10,
           [&] { KlassenDateiLesen(gueltigPfad, klassen, {}); });
    // Counts the callback's calls over every run of the measurement below.
    int fehler = 0;
    messen("KlassenDateiLesen: 100,000 bad lines (counted)", 10,
           [&] { KlassenDateiLesen(falschPfad, klassen, [&fehler](int) { ++fehler; }); });
    // The exit status is 1 when no bad line was ever reported.
    return fehler > 0 ? 0 : 1;
}
