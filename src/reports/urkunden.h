#pragma once

// Certificates: the layout of fifteen text entries on an A4 page, its
// template file (".urk", one record of 8644 bytes), the certificates of a
// ranking filled from the layout, and their drawing, the same for the
// designer's preview and for the printout.

#include "druckausgabe.h"

#include "model/datensaetze.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class QPainter;

struct TEintrag {
    std::uint8_t Sichtbar = 1;
    std::int32_t Schriftgroesse = 12; // points
    std::uint8_t Schriftstil = 0;     // bit 0 bold, 1 italic, 2 underline, 3 strike-out
    KurzText<> Schriftart;
    std::int32_t Farbe = 0;       // 0x00BBGGRR
    std::uint8_t Ausrichtung = 0; // 0 left, 1 centred, 2 right of XPos
    std::int32_t XPos = 10;       // mm from the left edge
    std::int32_t YPos = 10;       // mm from the top edge to the bottom of the text
    KurzText<> Text;

    friend bool operator==(const TEintrag&, const TEintrag&) = default;
};

// The layout; also the whole content of a template file. The 16th entry is never used.
struct TEintragListe {
    std::int32_t AnzahlEintraege = 15;
    std::array<TEintrag, 16> Eintrag;

    friend bool operator==(const TEintragListe&, const TEintragListe&) = default;
};

namespace UrkundenEintrag {
enum : int {
    Name,
    Verein,
    Startgruppe,
    Zeit1,
    Zeit2,
    Gesamtzeit,
    Rang,
    Wettbewerb,
    Veranstalter,
    Veranstaltungsort,
    Datum,
    Text1,
    Text2,
    Text3,
    Sonderwertung,
    Anzahl
};
} // namespace UrkundenEintrag

// "Name", "Verein", ... "Sonderwertung"; "unbekannt" for any other index.
QString EintragsName(int index);
// "Links", "Zentriert", "Rechts".
QString AusrichtungsName(int ausrichtung);

// An entry's colour value (0x00BBGGRR) as a colour, and back.
QColor EintragsFarbe(std::int32_t farbe);
std::int32_t EintragsFarbwert(const QColor& farbe);

// A new layout: every entry visible, Arial 12, black, left-aligned at 10 mm,
// stacked from 10 mm to 150 mm, its kind name as text.
TEintragListe UrkundenLayoutVorbelegen();

// How many entries preview and printing walk: never more than the table holds.
int EintraegeInGebrauch(const TEintragListe& layout);

constexpr qint64 UrkundenVorlageGroesse = 8644;
constexpr qint64 UrkundenEintragGroesse = 540;

QByteArray UrkundenVorlageAbbild(const TEintragListe& layout);
// False (layout unchanged) when the bytes are fewer than one record. A count
// of entries above 16 is read as 15.
bool UrkundenVorlageAusAbbild(QByteArrayView abbild, TEintragListe& layout);
// Result 0 done, 1 the file could not be written (atomic: an old file stays
// as it was) or read (missing, shorter than a record; layout unchanged).
int UrkundenVorlageSchreiben(const QString& dateiName, const TEintragListe& layout,
                             QString* fehler = nullptr);
int UrkundenVorlageLesen(const QString& dateiName, TEintragListe& layout);

// Draws one certificate on a surface of `flaeche` pixels whose millimetres
// are `proMm` pixels wide and high. In the preview (`vorschau`) the font
// sizes are turned into pixels at the preview's scale and every entry gets
// its position cross; the printout sets the sizes in points.
void UrkundeZeichnen(QPainter& maler, const TEintragListe& layout, QSizeF flaeche, double proMmX,
                     double proMmY, const QImage& hintergrund, bool vorschau);

// What the operator chose to print.
struct UrkundenAuswahl {
    bool alleKlassen = true;
    std::string klasse;             // the chosen class when not all classes
    std::uint8_t sonderwertung = 0; // 0 class ranking, 1..8 special scoring, 16 women, 32 men
    int rang = 0;                   // 0 all three places, else only this place
    QString text1, text2, text3;
};

// The filled layouts of the certificates to print, in printing order: per
// class (or the one overall group) the places 1 to 3 of its ranking as far as
// the ranking goes and the rank selection allows.
std::vector<TEintragListe> UrkundenErstellen(const TEintragListe& layout, const TWettkampf& wettkampf,
                                             int lauf, const TStartListe& liste,
                                             const UrkundenAuswahl& auswahl, const QDateTime& jetzt);

// "Urkunden " + competition name.
QString UrkundenTitel(const TWettkampf& wettkampf);

// All certificates as one print job, one page each.
Druckauftrag UrkundenDruckauftrag(const QString& titel, std::vector<TEintragListe> urkunden,
                                  QImage hintergrund);
