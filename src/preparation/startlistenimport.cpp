/*
 * Turns delimited text exports into starters, using a TImportFilter that gives a 1-based column
 * for each field. The file also stores and loads that filter as a binary record with an optional
 * tagged extension for the first-name column. StartlistenImportDateiLesen reads and decodes the
 * file through ImportTextLesen and picks the separator with TrennzeichenErkennen.
 * StartlisteAusText then skips the header lines and hands each other line to ImportZeileLesen,
 * which splits it with SpaltenTeilen, counting good and bad lines. ImportPlausibel,
 * DoppelteStartnummern and KlassenNachJahrgangZuordnen check or complete a finished list.
 */
#include "startlistenimport.h"

#include "model/dateisicherung.h"
#include "model/laufzeit.h"
#include "model/startliste.h"
#include "platform/codepage.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <map>
#include <string>

namespace {

// Columns beyond this one are never looked at.
constexpr int HoechsteSpalte = 14;

// As the fallback value, -1 makes a non-numeric start number fail the "> 0" test and a non-numeric
// year fail the year range.
constexpr std::int32_t KeineZahl = -1;
constexpr std::int32_t FruehesterJahrgang = 1900;
constexpr std::int32_t SpaetesterJahrgang = 2100;

// The text is trimmed and read in base 10. For example, " 42 " gives 42, while "4a" or an empty
// text gives ersatz.
std::int32_t zahl(QStringView text, std::int32_t ersatz) {
    bool ok = false;
    const int wert = text.trimmed().toInt(&ok, 10);
    return ok ? wert : ersatz;
}

void flagSchreiben(char* ziel, std::uint8_t wert) {
    ziel[0] = static_cast<char>(wert);
}

// The tag of the layout file's extension.
constexpr char ErweiterungsMarke[] = "VORN";
constexpr qsizetype MarkenLaenge = 4;

// How many lines the separator is judged on.
constexpr int ErkennungsZeilen = 50;

// The number of separators in a line outside double-quoted values (read as
// SpaltenTeilen reads them).
int trennzeichenZaehlen(QStringView zeile, QChar trennzeichen) {
    // Quotes open a value only at its start or right after a closing quote. For example, with ';'
    // the line a;"b;c";d counts 2, and ab"c;d counts 1, because the mid-field quote is plain text.
    int anzahl = 0;
    bool inAnfuehrung = false;
    bool geradeGeschlossen = false;
    bool feldAnfang = true;
    for (const QChar c : zeile) {
        if (inAnfuehrung) {
            if (c == u'"') {
                inAnfuehrung = false;
                geradeGeschlossen = true;
            }
            continue;
        }
        // Two quotes inside a quoted value stand for one: the value goes on.
        if (c == u'"' && (feldAnfang || geradeGeschlossen))
            inAnfuehrung = true;
        else if (c == trennzeichen)
            ++anzahl;
        feldAnfang = c == trennzeichen;
        geradeGeschlossen = false;
    }
    return anzahl;
}

// Positions are 1-based, so 0 or a negative position always means the column is not used.
bool inSpalten(std::int32_t pos, qsizetype spalten) {
    return pos >= 1 && pos <= spalten;
}

} // namespace

QByteArray ImportFilterAbbild(const TImportFilter& f) {
    // The record starts zero-filled, so the three bytes after each one-byte flag stay zero. The
    // tag and VornamePos follow the base record of ImportFilterGroesse bytes.
    QByteArray abbild(ImportFilterErweitertGroesse, '\0');
    char* p = abbild.data();
    ZahlSchreiben(p + 0, f.AnzahlKopfzeilen);
    ZahlSchreiben(p + 4, f.StartnummerPos);
    ZahlSchreiben(p + 8, f.StarternamePos);
    ZahlSchreiben(p + 12, f.KategoriePos);
    ZahlSchreiben(p + 16, f.JahrgangPos);
    ZahlSchreiben(p + 20, f.VereinPos);
    ZahlSchreiben(p + 24, f.WertungsklassePos);
    ZahlSchreiben(p + 28, f.Laufzeit1Pos);
    flagSchreiben(p + 32, f.Laufzeit1Import);
    ZahlSchreiben(p + 36, f.Laufzeit2Pos);
    flagSchreiben(p + 40, f.Laufzeit2Import);
    ZahlSchreiben(p + 44, f.SonderwertungPos);
    flagSchreiben(p + 48, f.SonderwertungImport);
    std::copy_n(ErweiterungsMarke, MarkenLaenge, p + ImportFilterGroesse);
    ZahlSchreiben(p + ImportFilterGroesse + MarkenLaenge, f.VornamePos);
    return abbild;
}

std::optional<TImportFilter> ImportFilterAusAbbild(QByteArrayView abbild) {
    // A record shorter than the base is refused. Without the tagged extension, VornamePos keeps
    // the value TImportFilter starts with.
    if (abbild.size() < ImportFilterGroesse)
        return std::nullopt;
    const char* p = abbild.data();
    TImportFilter f;
    f.AnzahlKopfzeilen = ZahlLesen(p + 0);
    f.StartnummerPos = ZahlLesen(p + 4);
    f.StarternamePos = ZahlLesen(p + 8);
    f.KategoriePos = ZahlLesen(p + 12);
    f.JahrgangPos = ZahlLesen(p + 16);
    f.VereinPos = ZahlLesen(p + 20);
    f.WertungsklassePos = ZahlLesen(p + 24);
    f.Laufzeit1Pos = ZahlLesen(p + 28);
    f.Laufzeit1Import = static_cast<std::uint8_t>(p[32]);
    f.Laufzeit2Pos = ZahlLesen(p + 36);
    f.Laufzeit2Import = static_cast<std::uint8_t>(p[40]);
    f.SonderwertungPos = ZahlLesen(p + 44);
    f.SonderwertungImport = static_cast<std::uint8_t>(p[48]);
    // Anything after the record that is not the tagged extension means nothing.
    if (abbild.size() >= ImportFilterErweitertGroesse &&
        abbild.sliced(ImportFilterGroesse, MarkenLaenge) == QByteArrayView(ErweiterungsMarke, MarkenLaenge))
        f.VornamePos = ZahlLesen(p + ImportFilterGroesse + MarkenLaenge);
    return f;
}

std::optional<TImportFilter> ImportFilterLesen(const QString& dateiName) {
    QFile datei(dateiName);
    if (!datei.open(QIODevice::ReadOnly))
        return std::nullopt;
    // At most the extended size is read, so a longer file's rest is ignored, and a shorter one
    // fails in ImportFilterAusAbbild.
    return ImportFilterAusAbbild(datei.read(ImportFilterErweitertGroesse));
}

bool ImportFilterSchreiben(const TImportFilter& filter, const QString& dateiName, QString* fehler) {
    return DateiSicherSchreiben(dateiName, ImportFilterAbbild(filter), fehler);
}

// Splits at \n and drops a trailing \r. For example, "a\r\nb\n" gives "a" and "b": a final newline
// adds no empty line, but empty lines between others are kept. The views point into text, which
// must outlive them.
QList<QStringView> TextZeilen(QStringView text) {
    QList<QStringView> zeilen;
    qsizetype anfang = 0;
    while (anfang < text.size()) {
        qsizetype ende = text.indexOf(u'\n', anfang);
        if (ende < 0)
            ende = text.size();
        QStringView zeile = text.mid(anfang, ende - anfang);
        anfang = ende + 1;
        if (zeile.endsWith(u'\r'))
            zeile.chop(1);
        zeilen.append(zeile);
    }
    return zeilen;
}

// Counts how many of the first 50 non-blank lines contain each candidate outside quotes. Ties go
// to the earlier candidate (tab, then semicolon, then comma), so 10 lines with ';' and 10 with ','
// give semicolon, and text without any separator gives tab.
QChar TrennzeichenErkennen(QStringView text) {
    constexpr std::array<char16_t, 3> kandidaten{Tabulator, Semikolon, Komma};
    std::array<int, 3> zeilenMit{};
    int gesehen = 0;
    for (const QStringView zeile : TextZeilen(text)) {
        if (zeile.trimmed().isEmpty())
            continue;
        if (++gesehen > ErkennungsZeilen)
            break;
        for (std::size_t i = 0; i < kandidaten.size(); ++i)
            if (trennzeichenZaehlen(zeile, kandidaten[i]) > 0)
                ++zeilenMit[i];
    }
    std::size_t bester = 0;
    for (std::size_t i = 1; i < kandidaten.size(); ++i)
        if (zeilenMit[i] > zeilenMit[bester])
            bester = i;
    return QChar(kandidaten[bester]);
}

// Any character other than semicolon or comma is named "Tabulator".
QString TrennzeichenName(QChar trennzeichen) {
    if (trennzeichen == Semikolon)
        return QStringLiteral("Semikolon");
    if (trennzeichen == Komma)
        return QStringLiteral("Komma");
    return QStringLiteral("Tabulator");
}

// Yields at most hoechstens columns and ignores the rest of the line. For example, a;;b; with ';'
// gives "a", "" and "b", while an empty line gives a single empty column.
QStringList SpaltenTeilen(QStringView zeile, QChar trennzeichen, int hoechstens) {
    QStringList spalten;
    qsizetype i = 0;
    const qsizetype n = zeile.size();
    while (spalten.size() < hoechstens) {
        // A separator at the very end opens no further column.
        if (i == n && !spalten.isEmpty())
            break;
        QString wert;
        // For example, "x""y"z;w gives x"yz and w: text after the closing quote is appended to the
        // value.
        if (i < n && zeile[i] == u'"') {
            // A quoted value: up to the closing quote, "" for a quote.
            ++i;
            while (i < n) {
                if (zeile[i] == u'"') {
                    if (i + 1 < n && zeile[i + 1] == u'"') {
                        wert += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                wert += zeile[i++];
            }
            // Whatever stands between the closing quote and the separator.
            const qsizetype ende = zeile.indexOf(trennzeichen, i);
            wert += zeile.mid(i, (ende < 0 ? n : ende) - i);
            // An index past the end means no separator is left, which ends the loop below.
            i = ende < 0 ? n + 1 : ende + 1;
        } else {
            const qsizetype ende = zeile.indexOf(trennzeichen, i);
            wert = zeile.mid(i, (ende < 0 ? n : ende) - i).toString();
            i = ende < 0 ? n + 1 : ende + 1;
        }
        spalten.append(wert);
        if (i > n)
            break;
    }
    return spalten;
}

bool HatKlassenSpalte(const TImportFilter& filter) {
    return inSpalten(filter.WertungsklassePos, HoechsteSpalte);
}

bool ImportZeileLesen(QStringView zeile, const TImportFilter& f, KlassenHerkunft herkunft,
                      const TKlassenListe& klassen, TStarter& s, QChar trennzeichen) {
    // The reset means a rejected line leaves nothing from an earlier starter in s.
    s = TStarter{};
    const QStringList spalten = SpaltenTeilen(zeile, trennzeichen, HoechsteSpalte);
    const qsizetype anzahl = spalten.size();
    // It is only called after an inSpalten check, so pos - 1 is always within the list.
    const auto spalte = [&spalten](std::int32_t pos) -> QStringView {
        return spalten[pos - 1];
    };

    // Without its start number a line is nobody, wherever it ends.
    if (!inSpalten(f.StartnummerPos, anzahl))
        return false;
    s.StartNummer = zahl(spalte(f.StartnummerPos), KeineZahl);
    // A start number that is zero, negative or not a number rejects the line.
    if (s.StartNummer <= 0)
        return false;

    // A missing column leaves the year as TStarter starts it, but a present one must lie in 1900
    // to 2100.
    if (inSpalten(f.JahrgangPos, anzahl)) {
        s.Jahrgang = zahl(spalte(f.JahrgangPos), KeineZahl);
        if (s.Jahrgang < FruehesterJahrgang || s.Jahrgang > SpaetesterJahrgang)
            return false;
    }
    if (inSpalten(f.KategoriePos, anzahl)) {
        const QStringView text = spalte(f.KategoriePos);
        // Only the first character counts: "Weiblich" gives w and "männlich" gives m, while an
        // empty cell or any other letter rejects the line.
        const char16_t erstes = text.isEmpty() ? u'\0' : text.front().unicode();
        if (erstes == u'W' || erstes == u'w')
            s.Kategorie = KurzText<1>("w");
        else if (erstes == u'M' || erstes == u'm')
            s.Kategorie = KurzText<1>("m");
        else
            return false;
    }
    if (inSpalten(f.StarternamePos, anzahl)) {
        QString name = spalte(f.StarternamePos).toString();
        // A non-empty first name is added after the trimmed name with a space, so " A " and "B"
        // give "A B".
        const QStringView vorname =
            inSpalten(f.VornamePos, anzahl) ? spalte(f.VornamePos).trimmed() : QStringView();
        if (!vorname.isEmpty())
            name = name.trimmed() + QLatin1Char(' ') + vorname.toString();
        s.Name = KurzText<>(toAnsi(name));
    }
    if (inSpalten(f.VereinPos, anzahl))
        s.Verein = KurzText<>(toAnsi(spalte(f.VereinPos)));

    // The file's class is used only in AusDatei mode and only if the cell is not blank; otherwise
    // KlasseFuerJahrgang picks a class from the year and category.
    const QStringView klassenText =
        herkunft == KlassenHerkunft::AusDatei && inSpalten(f.WertungsklassePos, anzahl)
            ? spalte(f.WertungsklassePos)
            : QStringView();
    if (!klassenText.trimmed().isEmpty()) {
        s.Wettkampfklasse = KurzText<>(toAnsi(klassenText));
    } else {
        const char16_t kategorie = s.Kategorie.empty() ? u'\0' : char16_t(s.Kategorie.view().front());
        std::string klasse;
        KlasseFuerJahrgang(s.Jahrgang, kategorie, klassen, klasse);
        s.Wettkampfklasse = KurzText<>(klasse);
    }

    // Only a flag of exactly 1 imports the column.
    if (f.Laufzeit1Import == 1 && inSpalten(f.Laufzeit1Pos, anzahl))
        s.ZeitErsterLauf = LaufzeitAusText(spalte(f.Laufzeit1Pos).trimmed());
    if (f.Laufzeit2Import == 1 && inSpalten(f.Laufzeit2Pos, anzahl))
        s.ZeitZweiterLauf = LaufzeitAusText(spalte(f.Laufzeit2Pos).trimmed());
    if (f.SonderwertungImport == 1 && inSpalten(f.SonderwertungPos, anzahl))
        s.Sonderwertung = static_cast<std::uint8_t>(zahl(spalte(f.SonderwertungPos), 0) & 0xFF);
    return true;
}

StartlistenImport StartlisteAusText(QStringView text, const TImportFilter& filter, KlassenHerkunft herkunft,
                                    const TKlassenListe& klassen, QChar trennzeichen) {
    StartlistenImport ergebnis;
    // A negative number of header lines counts as 0.
    const qsizetype kopfzeilen = std::max<std::int32_t>(filter.AnzahlKopfzeilen, 0);
    const QList<QStringView> zeilen = TextZeilen(text);
    for (qsizetype i = kopfzeilen; i < zeilen.size(); ++i) {
        const QStringView zeile = zeilen[i];
        // A blank line (the end of many exports) is nobody.
        if (zeile.trimmed().isEmpty())
            continue;
        TStarter starter;
        if (ImportZeileLesen(zeile, filter, herkunft, klassen, starter, trennzeichen)) {
            ergebnis.starter.push_back(std::move(starter));
            ++ergebnis.importiert;
        } else {
            // This is the 1-based line number in the text, header lines included. With one header
            // line, a first bad line at zeilen[3] gives 4.
            if (ergebnis.fehlerhaft++ == 0)
                ergebnis.ersteFehlerZeile = int(i + 1);
        }
    }
    return ergebnis;
}

// For example, 5 good and 5 bad lines pass, but 5 good and 6 bad do not, and no good line never
// passes.
bool ImportPlausibel(const StartlistenImport& ergebnis) {
    return ergebnis.importiert > 0 && ergebnis.fehlerhaft <= ergebnis.importiert;
}

QList<std::int32_t> DoppelteStartnummern(const TStartListe& liste) {
    // The map is ordered, so each duplicate number is listed once, in ascending order.
    std::map<std::int32_t, int> anzahl;
    for (const TStarter& s : liste)
        ++anzahl[s.StartNummer];
    QList<std::int32_t> doppelt;
    for (const auto& [nummer, wieOft] : anzahl)
        if (wieOft > 1)
            doppelt.append(nummer);
    return doppelt;
}

bool OhneWertungsklasse(const TStarter& starter) {
    // The text "keine" counts as no class, the same as an empty one.
    return starter.Wettkampfklasse.empty() || starter.Wettkampfklasse == "keine";
}

// Only starters without a class are changed. A starter is skipped when KlasseFuerJahrgang returns
// a negative value, and the count of changed starters is returned.
int KlassenNachJahrgangZuordnen(TStartListe& liste, const TKlassenListe& klassen) {
    int zugeordnet = 0;
    for (TStarter& s : liste) {
        if (!OhneWertungsklasse(s))
            continue;
        const char16_t kategorie = s.Kategorie.empty() ? u'\0' : char16_t(s.Kategorie.view().front());
        std::string klasse;
        if (KlasseFuerJahrgang(s.Jahrgang, kategorie, klassen, klasse) < 0)
            continue;
        s.Wettkampfklasse = KurzText<>(klasse);
        ++zugeordnet;
    }
    return zugeordnet;
}

int ImportTextLesen(const QString& dateiName, QString& text) {
    // The text is cleared first, so a failed read leaves it empty. The codes are 1 when the file
    // cannot be opened, 2 for a read error and 0 on success.
    text.clear();
    QFile datei(dateiName);
    if (!datei.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray inhalt = datei.readAll();
    if (datei.error() != QFileDevice::NoError)
        return 2;
    text = textDateiDekodieren(inhalt);
    return 0;
}

int StartlistenImportDateiLesen(const QString& dateiName, const TImportFilter& filter,
                                KlassenHerkunft herkunft, const TKlassenListe& klassen,
                                StartlistenImport& ergebnis) {
    // The result is reset first, so a failed read returns zero counts and no starters.
    ergebnis = StartlistenImport{};
    QString text;
    if (const int code = ImportTextLesen(dateiName, text); code != 0)
        return code;
    // The separator is judged on the whole text, header lines included.
    ergebnis = StartlisteAusText(text, filter, herkunft, klassen, TrennzeichenErkennen(text));
    return 0;
}
