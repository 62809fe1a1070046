/*
 * Turns the words after `export` into a format, a start list and an output folder. It then reads
 * the race with its federation data and passes it to the DSV or FIS writer, and it prints the path
 * of the written file on standard output. Errors go to standard error, with exit status 2 for
 * arguments and 1 for reading, writing or missing race data.
 */
#include "verbandsexport.h"

#include "ergebnisxml.h"
#include "model/rennendatei.h"

#include <QFileInfo>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

// Help counts as success, and it ends the scan as soon as it is reached. An error met earlier in
// the scan still returns first.
int hilfe() {
    QTextStream(stdout)
        << "Aufruf: pistora export --format dsv-xml|fis-xml rennen.stlst [ordner]\n"
           "\n"
           "Schreibt die Ergebnisdatei für den Verband aus der Startliste rennen.stlst und ihren\n"
           "Verbandsdaten rennen.pistora.json in den Ordner (ohne Angabe: den der Startliste):\n"
           "  dsv-xml   DSV-Ergebnisliste (XML 1.0.2) als <Renn-ID>.zip\n"
           "  fis-xml   FIS-Ergebnisliste als <Nation><Codex>.xml\n"
           "\n"
           "Rückgabewert: 0 geschrieben, 1 eine Datei konnte nicht gelesen oder geschrieben werden\n"
           "oder dem Rennen fehlt etwas (jede Angabe steht in der Fehlerausgabe), 2 falsche Argumente.\n";
    return 0;
}

int argumentFehler(const QString& text) {
    QTextStream(stderr) << "pistora export: " << text << "\n"
                        << "Hilfe: pistora export --format dsv-xml --help\n";
    return 2;
}

int dateiFehler(const QStringList& zeilen) {
    QTextStream fehler(stderr);
    for (const QString& zeile : zeilen)
        fehler << "pistora export: " << zeile << "\n";
    return 1;
}

} // namespace

bool IstVerbandsExport(const QStringList& argumente) {
    // A match anywhere counts, even after "--".
    for (const QString& a : argumente)
        if (a == u"--format"_s || a.startsWith(u"--format="_s))
            return true;
    return false;
}

int VerbandsExportBefehl(const QStringList& argumente, const QDateTime& zeitpunkt) {
    QString format;
    QStringList dateien;
    for (qsizetype i = 0; i < argumente.size(); ++i) {
        const QString& a = argumente[i];
        if (a == u"--help"_s || a == u"-h"_s)
            return hilfe();
        if (a == u"--format"_s) {
            if (i + 1 >= argumente.size())
                return argumentFehler(u"--format braucht einen Wert"_s);
            // The next word is taken as the value even when it begins with "--".
            format = argumente[++i];
        } else if (a.startsWith(u"--format="_s)) {
            // Nine characters are skipped: "--format=".
            format = a.mid(9);
        } else if (a == u"--"_s) {
            // Everything after "--" is a file name, even words beginning with "--".
            dateien += argumente.mid(i + 1);
            break;
        } else if (a.startsWith(u"--"_s)) {
            return argumentFehler(u"unbekannte Option %1"_s.arg(a));
        } else {
            dateien << a;
        }
    }
    if (format != u"dsv-xml"_s && format != u"fis-xml"_s)
        return argumentFehler(u"--format ist dsv-xml oder fis-xml, nicht \"%1\""_s.arg(format));
    if (dateien.isEmpty() || dateien.size() > 2)
        return argumentFehler(u"erwartet werden eine Startliste und höchstens ein Ordner"_s);
    // Without a folder argument the output goes next to the start list.
    const QString ordner = dateien.size() == 2 ? dateien[1] : QFileInfo(dateien[0]).absolutePath();
    if (!QFileInfo(ordner).isDir())
        return argumentFehler(u"%1 ist kein Ordner"_s.arg(ordner));

    TWettkampf wettkampf;
    TStartListe liste;
    TVerbandsdaten daten;
    QString fehler;
    if (RennenLesen(dateien[0], wettkampf, liste, daten, &fehler) != RennenDatei::Gelesen)
        return dateiFehler({fehler});
    if (liste.empty())
        return dateiFehler({u"Startliste enthält keine Einträge"_s});

    QString datei;
    QStringList probleme;
    const bool geschrieben =
        format == u"dsv-xml"_s
            ? DsvErgebnisSchreiben(ordner, wettkampf, liste, daten, zeitpunkt, &datei, &probleme)
            : FisErgebnisSchreiben(ordner, wettkampf, liste, daten, &datei, &probleme);
    // Each line the writer collected becomes its own error line.
    if (!geschrieben)
        return dateiFehler(probleme);
    QTextStream(stdout) << datei << "\n";
    return 0;
}
