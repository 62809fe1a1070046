#include "klassendatei.h"

#include "platform/codepage.h"

#include <QFile>

#include <array>
#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

constexpr std::size_t NamenLaenge = 255;

// No class line comes near this; anything longer is garbage and is not kept
// in memory as a whole.
constexpr std::size_t HoechsteZeilenLaenge = 64 * 1024;

std::optional<std::int32_t> jahrLesen(std::string_view text) {
    std::int32_t wert = 0;
    const char* ende = text.data() + text.size();
    const auto [gelesenBis, fehler] = std::from_chars(text.data(), ende, wert);
    if (text.empty() || fehler != std::errc() || gelesenBis != ende)
        return std::nullopt;
    // -1 is what an unreadable year turns into, so it never counts as a year.
    if (wert == -1)
        return std::nullopt;
    return wert;
}

char16_t kategorieLesen(char erstesZeichen) {
    switch (erstesZeichen) {
    case 'm':
    case 'M':
        return u'm';
    case 'w':
    case 'W':
        return u'w';
    default:
        return 0;
    }
}

} // namespace

int KlassenZeileZerlegen(std::string_view zeile, KlassenZeile& ergebnis) {
    ergebnis = KlassenZeile{};

    // Fields 1 to 3 end at a tab; field 4 is the rest of the line, so a
    // further tab makes the last year unreadable.
    std::array<std::string_view, 4> feld;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t tab = zeile.find('\t');
        if (tab == std::string_view::npos)
            return 1;
        feld[i] = zeile.substr(0, tab);
        zeile.remove_prefix(tab + 1);
    }
    feld[3] = zeile;

    ergebnis.Klasse = std::string(feld[0].substr(0, NamenLaenge));
    if (!feld[1].empty())
        ergebnis.Kategorie = kategorieLesen(feld[1].front());
    const std::optional<std::int32_t> von = jahrLesen(feld[2]);
    const std::optional<std::int32_t> bis = jahrLesen(feld[3]);
    ergebnis.VonJahrgang = von.value_or(0);
    ergebnis.BisJahrgang = bis.value_or(0);

    int code = 0;
    if (feld[0].empty() || feld[1].empty())
        code = 2;
    else if (ergebnis.Kategorie == 0)
        code = 3;
    else if (!von)
        code = 2;
    else if (feld[3].empty())
        code = 2;
    else if (!bis)
        code = 3;

    if (von && bis && *von > *bis)
        code = 4;
    return code;
}

int KlassenDateiLesen(const QString& dateiName, TKlassenListe& klassen,
                      const std::function<void(int zeilenNummer)>& formatFehler) {
    QFile datei(dateiName);
    if (!datei.open(QIODevice::ReadOnly))
        return KlassenDateiErgebnis::NichtGeoeffnet;
    const QByteArray inhalt = datei.readAll();
    if (datei.error() != QFileDevice::NoError)
        return KlassenDateiErgebnis::Lesefehler;
    KlassenAusInhalt(inhalt, klassen, formatFehler);
    return KlassenDateiErgebnis::Gelesen;
}

void KlassenAusInhalt(QByteArrayView inhalt, TKlassenListe& klassen,
                      const std::function<void(int zeilenNummer)>& formatFehler) {
    TKlassenListe neu;
    std::unordered_set<std::string> namen; // a file of many classes must not take quadratic time
    std::string zeile;
    bool zuLang = false;
    int zeilenNummer = 0;

    const auto zeileFertig = [&] {
        if (zeilenNummer < std::numeric_limits<int>::max())
            ++zeilenNummer;
        KlassenZeile k;
        if (zuLang || KlassenZeileZerlegen(zeile, k) != 0) {
            if (formatFehler)
                formatFehler(zeilenNummer);
        } else if (namen.insert(k.Klasse).second) {
            neu.push_back(TWettkampfklasse{KurzText<>(k.Klasse), k.Kategorie, k.VonJahrgang, k.BisJahrgang});
        }
        zeile.clear();
        zuLang = false;
    };

    // The whole file decides its code page (a UTF-8 editor or a Windows one);
    // the lines are then taken apart as the Windows-1252 bytes of the records.
    const std::string bytes = toAnsi(textDateiDekodieren(inhalt));

    bool nachCR = false; // an LF right after a CR ends no further line
    for (const char c : bytes) {
        if (c == '\n' && nachCR) {
            nachCR = false;
            continue;
        }
        nachCR = c == '\r';
        if (c == '\r' || c == '\n')
            zeileFertig();
        else if (zeile.size() < HoechsteZeilenLaenge)
            zeile.push_back(c);
        else
            zuLang = true;
    }
    // The last line may end without a line break.
    if (!zeile.empty() || zuLang)
        zeileFertig();

    klassen = std::move(neu);
}
