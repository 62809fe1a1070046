#include "startlistenimport.h"

#include "model/dateisicherung.h"
#include "model/laufzeit.h"
#include "model/startliste.h"
#include "platform/codepage.h"

#include <QFile>

#include <algorithm>
#include <string>

namespace {

// Columns beyond this one are never looked at.
constexpr int HoechsteSpalte = 14;

constexpr std::int32_t KeineZahl = -1;
constexpr std::int32_t FruehesterJahrgang = 1900;
constexpr std::int32_t SpaetesterJahrgang = 2100;

std::int32_t zahl(QStringView text, std::int32_t ersatz) {
    bool ok = false;
    const int wert = text.trimmed().toInt(&ok, 10);
    return ok ? wert : ersatz;
}

void flagSchreiben(char* ziel, std::uint8_t wert) {
    ziel[0] = static_cast<char>(wert);
}

} // namespace

QByteArray ImportFilterAbbild(const TImportFilter& f) {
    QByteArray abbild(ImportFilterGroesse, '\0');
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
    return abbild;
}

std::optional<TImportFilter> ImportFilterAusAbbild(QByteArrayView abbild) {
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
    return f;
}

std::optional<TImportFilter> ImportFilterLesen(const QString& dateiName) {
    QFile datei(dateiName);
    if (!datei.open(QIODevice::ReadOnly))
        return std::nullopt;
    return ImportFilterAusAbbild(datei.read(ImportFilterGroesse));
}

bool ImportFilterSchreiben(const TImportFilter& filter, const QString& dateiName, QString* fehler) {
    return DateiSicherSchreiben(dateiName, ImportFilterAbbild(filter), fehler);
}

bool ImportZeileLesen(QStringView zeile, const TImportFilter& f, KlassenHerkunft herkunft,
                      const TKlassenListe& klassen, TStarter& s) {
    s = TStarter{};
    QStringView rest = zeile;
    for (int spalte = 1; spalte <= HoechsteSpalte && !rest.isEmpty(); ++spalte) {
        const qsizetype tab = rest.indexOf(u'\t');
        const QStringView text = tab < 0 ? rest : rest.left(tab);
        rest = tab < 0 ? QStringView() : rest.mid(tab + 1);

        if (f.StartnummerPos == spalte) {
            s.StartNummer = zahl(text, KeineZahl);
            if (s.StartNummer <= 0)
                return false;
        }
        if (f.StarternamePos == spalte)
            s.Name = KurzText<>(toAnsi(text));
        if (f.JahrgangPos == spalte) {
            s.Jahrgang = zahl(text, KeineZahl);
            if (s.Jahrgang < FruehesterJahrgang || s.Jahrgang > SpaetesterJahrgang)
                return false;
        }
        if (f.KategoriePos == spalte) {
            const char16_t erstes = text.isEmpty() ? u'\0' : text.front().unicode();
            if (erstes == u'W' || erstes == u'w')
                s.Kategorie = KurzText<1>("w");
            else if (erstes == u'M' || erstes == u'm')
                s.Kategorie = KurzText<1>("m");
            else
                return false;
        }
        if (f.VereinPos == spalte)
            s.Verein = KurzText<>(toAnsi(text));
        if (f.WertungsklassePos == spalte) {
            if (herkunft == KlassenHerkunft::AusDatei) {
                s.Wettkampfklasse = KurzText<>(toAnsi(text));
            } else {
                const char16_t kategorie = s.Kategorie.empty() ? u'\0' : char16_t(s.Kategorie.view().front());
                std::string klasse;
                KlasseFuerJahrgang(s.Jahrgang, kategorie, klassen, klasse);
                s.Wettkampfklasse = KurzText<>(klasse);
            }
        }
        if (f.Laufzeit1Import == 1 && f.Laufzeit1Pos == spalte)
            s.ZeitErsterLauf = LaufzeitAusText(text.trimmed());
        if (f.Laufzeit2Import == 1 && f.Laufzeit2Pos == spalte)
            s.ZeitZweiterLauf = LaufzeitAusText(text.trimmed());
        if (f.SonderwertungImport == 1 && f.SonderwertungPos == spalte)
            s.Sonderwertung = static_cast<std::uint8_t>(zahl(text, 0) & 0xFF);
    }
    return true;
}

StartlistenImport StartlisteAusText(QStringView text, const TImportFilter& filter, KlassenHerkunft herkunft,
                                    const TKlassenListe& klassen) {
    StartlistenImport ergebnis;
    std::int32_t kopfzeilen = std::max<std::int32_t>(filter.AnzahlKopfzeilen, 0);
    qsizetype anfang = 0;
    while (anfang < text.size()) {
        qsizetype ende = text.indexOf(u'\n', anfang);
        if (ende < 0)
            ende = text.size();
        QStringView zeile = text.mid(anfang, ende - anfang);
        anfang = ende + 1;
        if (zeile.endsWith(u'\r'))
            zeile.chop(1);

        if (kopfzeilen > 0) {
            --kopfzeilen;
            continue;
        }
        // A blank line (the end of many exports) is nobody.
        if (zeile.trimmed().isEmpty())
            continue;
        TStarter starter;
        if (ImportZeileLesen(zeile, filter, herkunft, klassen, starter)) {
            ergebnis.starter.push_back(std::move(starter));
            ++ergebnis.importiert;
        } else {
            ++ergebnis.fehlerhaft;
        }
    }
    return ergebnis;
}

int StartlistenImportDateiLesen(const QString& dateiName, const TImportFilter& filter,
                                KlassenHerkunft herkunft, const TKlassenListe& klassen,
                                StartlistenImport& ergebnis) {
    ergebnis = StartlistenImport{};
    QFile datei(dateiName);
    if (!datei.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray inhalt = datei.readAll();
    if (datei.error() != QFileDevice::NoError)
        return 2;
    ergebnis = StartlisteAusText(textDateiDekodieren(inhalt), filter, herkunft, klassen);
    return 0;
}
