/*
 * Builds the ranking export as one byte array, writes it, and runs the same export from the
 * command line. RanglistenExportAbbild walks the sections and classes, ranks each class with
 * RanglisteErstellen and appends tab-separated lines in the codepage. RanglistenExportSchreiben
 * stamps the file with the time from Clock and hands the bytes to DateiSicherSchreiben.
 * RanglistenExportBefehl parses the arguments, reads the start list, may override its ranking
 * mode, and sets the global accuracy mode only around the write, because the time texts read it.
 */
#include "ranglistenexport.h"

#include "model/dateisicherung.h"
#include "model/laufzeit.h"
#include "model/rangliste.h"
#include "model/startliste.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/druckflaeche.h"

#include <QFileInfo>
#include <QTextStream>

#include <optional>

namespace {

constexpr char Tab = '\t';
constexpr char ZeilenEnde[] = "\r\n";

// Text converted to the file's codepage by toAnsi.
QByteArray ansi(const QString& text) {
    return QByteArray::fromStdString(toAnsi(text));
}

// Bytes already in the codepage, such as the name fields of the records, are copied unchanged.
QByteArray ansi(std::string_view bytes) {
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

// Every line, empty ones included, ends in CR LF.
void zeile(QByteArray& datei, const QByteArray& inhalt) {
    datei += inhalt;
    datei += ZeilenEnde;
}

// The header has no trailing TAB, unlike the competitor lines; run 1 gives six columns, and run 2
// adds the second run and Beste Zeit or Gesamtzeit for eight.
QByteArray kopfZeile(int lauf, std::uint8_t modus) {
    QString kopf = QStringLiteral("Rang\tStartnummer\tName\tVerein\t1. Lauf\t");
    if (lauf == 2) {
        kopf += QStringLiteral("2. Lauf\t");
        kopf += modus == RanglistenModusWert::Bester ? QStringLiteral("Beste Zeit\t")
                                                     : QStringLiteral("Gesamtzeit\t");
    }
    kopf += QStringLiteral("Rückstand");
    return ansi(kopf);
}

// "disq." stands in for the time of a disqualified run.
QByteArray laufFeld(const TStarter& s, int lauf) {
    return s.Disqualifiziert(lauf) ? QByteArray("disq.") : ansi(LaufzeitText(s.Zeit(lauf)));
}

// The time a line of run 2 shows as its result and measures its time behind by.
std::int32_t ergebnisZeit(const TStarter& s, int lauf, std::uint8_t modus) {
    // The same rules as ergebnis in the printed list, so the file and the printout rank and
    // measure alike.
    if (lauf == 1)
        return s.ZeitErsterLauf;
    if (modus == RanglistenModusWert::Bester) {
        std::int32_t zeit = 0;
        BesteLaufzeit(&s, zeit);
        return zeit;
    }
    return Ranglistenzeit(s, 2, RanglistenModusWert::Addition);
}

} // namespace

QString RanglistenExportTitel(int lauf, const TWettkampf& wettkampf) {
    return QStringLiteral("Ranglisten Lauf ") + QString::number(lauf) + QLatin1Char(' ') +
           fromAnsi(wettkampf.WettkampfDaten[TWettkampfDaten::WettkampfName].view());
}

QByteArray RanglistenExportAbbild(int lauf, const TWettkampf& wettkampf, const TStartListe& liste,
                                  const QDateTime& erstellt) {
    const std::uint8_t modus = wettkampf.RanglistenModus;
    QByteArray datei;
    zeile(datei, ansi(RanglistenExportTitel(lauf, wettkampf)));
    zeile(datei, ansi(QStringLiteral("Erstellt am ") + datumUhrzeitText(erstellt)));

    TKlassenListe klassen;
    KlassenAusStartListe(klassen, liste);
    const std::uint8_t maske = SonderwertungsMaske(wettkampf.Sonderwertungen);
    const QByteArray kopf = kopfZeile(lauf, modus);
    TRangliste rangliste;
    // Only the overall ranking and special scorings 1 to 4; unlike the printed list there are no
    // women's and men's sections and no disqualified or missing lines.
    for (const std::uint8_t auswahl : {0, 1, 2, 4, 8}) {
        if (auswahl != 0 && (maske & auswahl) == 0)
            continue;
        // An empty line comes before each section title and each class block.
        zeile(datei, {});
        zeile(datei, ansi(SonderwertungsName(auswahl, wettkampf.Sonderwertungen)));
        for (const TWettkampfklasse& klasse : klassen) {
            zeile(datei, {});
            zeile(datei, ansi(klasse.Klasse.view()));
            zeile(datei, kopf);
            RanglisteErstellen(lauf, klasse.Klasse.view(), modus, auswahl, liste, rangliste);
            // The reference time for Rückstand: the first ranked competitor's result, or 0 for an
            // empty class.
            const std::int32_t erste = rangliste.empty() ? 0 : ergebnisZeit(rangliste.front(), lauf, modus);
            int rang = 0;
            for (const TStarter& s : rangliste) {
                QByteArray eintrag;
                // Each field, the last one included, is followed by a TAB, so a line ends in TAB
                // CR LF.
                const auto feld = [&eintrag](const QByteArray& text) {
                    eintrag += text + Tab;
                };
                feld(QByteArray::number(++rang));
                feld(QByteArray::number(s.StartNummer));
                feld(ansi(s.Name.view()));
                feld(ansi(s.Verein.view()));
                feld(laufFeld(s, 1));
                const std::int32_t ergebnis = ergebnisZeit(s, lauf, modus);
                if (lauf == 2) {
                    feld(laufFeld(s, 2));
                    feld(ansi(LaufzeitText(ergebnis)));
                }
                // Unlike the printout, the leader's zero difference is written too. Example: 6200
                // against 6123 writes LaufzeitText(77).
                feld(ansi(LaufzeitText(ergebnis - erste)));
                zeile(datei, eintrag);
            }
        }
    }
    return datei;
}

int RanglistenExportSchreiben(const QString& dateiName, int lauf, const TWettkampf& wettkampf,
                              const TStartListe& liste, QString* fehler) {
    // The current time from Clock becomes the "Erstellt am" line.
    const QByteArray inhalt = RanglistenExportAbbild(lauf, wettkampf, liste, Clock::current().now());
    // Turns the boolean of DateiSicherSchreiben into 0 for written and 1 for failed.
    return DateiSicherSchreiben(dateiName, inhalt, fehler) ? 0 : 1;
}

namespace {

// Help goes to standard output and counts as success.
int hilfe() {
    QTextStream(stdout)
        << "Aufruf: pistora export --lauf 1|2 [--modus summe|bester]\n"
           "                      [--genauigkeit abschneiden|runden|anzeigen] rennen.stlst ergebnis.txt\n"
           "\n"
           "Schreibt die Ranglisten eines Laufs aus der Startliste rennen.stlst als Textdatei\n"
           "ergebnis.txt, wie das Menü \"Ranglisten\" > \"exportieren\" sie schreibt.\n"
           "\n"
           "  --lauf 1|2          der Lauf, dessen Ranglisten geschrieben werden\n"
           "  --modus summe|bester\n"
           "                      Wertung des 2. Laufs: Summe beider Läufe oder bester Lauf\n"
           "                      (ohne Angabe: der Ranglisten-Modus der Startliste)\n"
           "  --genauigkeit abschneiden|runden|anzeigen\n"
           "                      Tausendstel abschneiden (ohne Angabe), runden oder anzeigen\n"
           "  --help              diese Hilfe\n"
           "\n"
           "Das Dezimalzeichen der Zeiten folgt der Spracheinstellung (LC_ALL, LANG).\n"
           "Rückgabewert: 0 geschrieben, 1 eine Datei konnte nicht gelesen oder geschrieben werden\n"
           "oder die Startliste ist leer, 2 falsche Argumente. Bei einem Fehler wird nichts geschrieben.\n";
    return 0;
}

// Both error helpers print to standard error and return the exit status: 2 for bad arguments, 1
// for a file problem.
int argumentFehler(const QString& text) {
    QTextStream(stderr) << "pistora export: " << text << "\n"
                        << "Hilfe: pistora export --help\n";
    return 2;
}

int dateiFehler(const QString& text) {
    QTextStream(stderr) << "pistora export: " << text << "\n";
    return 1;
}

} // namespace

// Arguments are read in order, and --help returns as soon as it is reached, before any later
// argument is checked.
int RanglistenExportBefehl(const QStringList& argumente) {
    std::optional<int> lauf;
    std::optional<std::uint8_t> modus;
    std::uint8_t genauigkeit = Genauigkeit::Abschneiden;
    QStringList dateien;

    for (qsizetype i = 0; i < argumente.size(); ++i) {
        QString argument = argumente[i];
        // -h is the only short option; any other word not starting with "--", "-x" or "-" among
        // them, is taken as a file name.
        if (argument == QStringLiteral("--help") || argument == QStringLiteral("-h"))
            return hilfe();
        // After "--" every remaining word is a file, even one that starts with "--".
        if (argument == QStringLiteral("--")) {
            dateien += argumente.mid(i + 1);
            break;
        }
        if (!argument.startsWith(QStringLiteral("--"))) {
            dateien << argument;
            continue;
        }
        QString wert;
        // Example: "--lauf=2" splits at '=' into --lauf and 2, while "--lauf 2" takes the next
        // word whatever it is, so "--lauf --modus" reads "--modus" as the value and then rejects
        // it.
        const qsizetype gleich = argument.indexOf(QLatin1Char('='));
        if (gleich >= 0) {
            wert = argument.mid(gleich + 1);
            argument.truncate(gleich);
        } else if (i + 1 < argumente.size()) {
            wert = argumente[++i];
        } else {
            return argumentFehler(QStringLiteral("%1 braucht einen Wert").arg(argument));
        }
        if (argument == QStringLiteral("--lauf")) {
            if (wert == QStringLiteral("1") || wert == QStringLiteral("2"))
                lauf = wert.toInt();
            else
                return argumentFehler(QStringLiteral("--lauf ist 1 oder 2, nicht \"%1\"").arg(wert));
        } else if (argument == QStringLiteral("--modus")) {
            if (wert == QStringLiteral("summe"))
                modus = RanglistenModusWert::Addition;
            else if (wert == QStringLiteral("bester"))
                modus = RanglistenModusWert::Bester;
            else
                return argumentFehler(
                    QStringLiteral("--modus ist summe oder bester, nicht \"%1\"").arg(wert));
        } else if (argument == QStringLiteral("--genauigkeit")) {
            if (wert == QStringLiteral("abschneiden"))
                genauigkeit = Genauigkeit::Abschneiden;
            else if (wert == QStringLiteral("runden"))
                genauigkeit = Genauigkeit::Runden;
            else if (wert == QStringLiteral("anzeigen"))
                genauigkeit = Genauigkeit::Anzeigen;
            else
                return argumentFehler(
                    QStringLiteral("--genauigkeit ist abschneiden, runden oder anzeigen, nicht \"%1\"")
                        .arg(wert));
        } else {
            return argumentFehler(QStringLiteral("unbekannte Option %1").arg(argument));
        }
    }
    // Only --lauf is required; without --modus the start list's own ranking mode is used.
    if (!lauf)
        return argumentFehler(QStringLiteral("--lauf fehlt"));
    if (dateien.size() != 2)
        return argumentFehler(QStringLiteral("erwartet werden eine Startliste und eine Ausgabedatei"));
    const QFileInfo eingabe(dateien[0]);
    const QFileInfo ausgabe(dateien[1]);
    // canonicalFilePath is empty for a file that does not exist, so the paths are compared only
    // when both files exist; a new output file cannot be the input.
    if (eingabe.exists() && ausgabe.exists() && eingabe.canonicalFilePath() == ausgabe.canonicalFilePath())
        return argumentFehler(QStringLiteral("Startliste und Ausgabedatei sind dieselbe Datei"));

    TWettkampf wettkampf;
    TStartListe liste;
    if (StartListeLesen(dateien[0], wettkampf, liste) != 0)
        return dateiFehler(QStringLiteral("Startliste %1 kann nicht gelesen werden").arg(dateien[0]));
    if (liste.empty())
        return dateiFehler(QStringLiteral("Startliste enthält keine Einträge"));
    // The override is applied after reading, so it replaces the mode stored in the file.
    if (modus)
        wettkampf.RanglistenModus = *modus;

    // Accuracy is a global setting read when times become text; it is set only for the write and
    // restored before the result is checked, so success and failure both leave it as it was.
    const std::uint8_t vorher = Genauigkeitsmodus();
    GenauigkeitsmodusSetzen(genauigkeit);
    QString fehler;
    const int ergebnis = RanglistenExportSchreiben(dateien[1], *lauf, wettkampf, liste, &fehler);
    GenauigkeitsmodusSetzen(vorher);
    if (ergebnis != 0)
        return dateiFehler(QStringLiteral("Fehler beim generieren der Datei %1: %2").arg(dateien[1], fehler));
    return 0;
}
