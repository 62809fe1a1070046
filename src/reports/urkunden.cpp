/*
 * Turns certificate layouts into the fixed template record and back, fills copies of a layout with
 * ranking data, and draws them. A layout comes from UrkundenLayoutVorbelegen or
 * UrkundenVorlageLesen. UrkundenErstellen copies it, fills the competition-wide texts once, then
 * fills one copy per class and place. UrkundenDruckauftrag draws each filled copy on its own page
 * through UrkundeZeichnen, which the designer's preview also calls with `vorschau` set. The record
 * is a 4-byte count followed by 16 entries of 540 bytes: 4 + 16 × 540 = 8644.
 */
#include "urkunden.h"

#include "model/dateisicherung.h"
#include "model/laufzeit.h"
#include "model/rangliste.h"
#include "model/startliste.h"
#include "platform/codepage.h"
#include "platform/druckflaeche.h"

#include <QFile>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

// Offsets inside an entry of the template record.
namespace Feld {
// Within an entry, the font name spans bytes 9 to 267 and the text spans 284 up to the entry's end
// at 540; the other fields are single bytes or 4-byte numbers.
constexpr int Sichtbar = 0;
constexpr int Schriftgroesse = 4;
constexpr int Schriftstil = 8;
constexpr int Schriftart = 9;
constexpr int Farbe = 268;
constexpr int Ausrichtung = 272;
constexpr int XPos = 276;
constexpr int YPos = 280;
constexpr int Text = 284;
} // namespace Feld

// The number of slots in both the array and the record, one more than the kinds of entries.
constexpr int MaxEintraege = 16;

// Positions are drawn as at most this far (mm) from the sheet's corner.
constexpr std::int32_t GroessterAbstandMm = 10000;

// Red is the low byte and blue the third; the top byte is ignored, so 0x00FF0000 gives pure blue.
QColor farbeAusWert(std::int32_t farbe) {
    const auto w = static_cast<std::uint32_t>(farbe);
    return QColor(int(w & 0xFF), int((w >> 8) & 0xFF), int((w >> 16) & 0xFF));
}

KurzText<> ansiText(const QString& text) {
    return KurzText<>(toAnsi(text));
}

} // namespace

// Indexed in the order of the UrkundenEintrag enumeration, which has exactly these fifteen names.
QString EintragsName(int index) {
    static const char16_t* const namen[] = {
        u"Name",       u"Verein", u"Startgruppe", u"Zeit 1. Lauf", u"Zeit 2. Lauf",
        u"Gesamtzeit", u"Rang",   u"Wettbewerb",  u"Veranstalter", u"Veranstaltungsort",
        u"Datum",      u"Text 1", u"Text 2",      u"Text 3",       u"Sonderwertung"};
    if (index < 0 || index >= UrkundenEintrag::Anzahl)
        return QStringLiteral("unbekannt");
    return QString::fromUtf16(namen[index]);
}

QColor EintragsFarbe(std::int32_t farbe) {
    return farbeAusWert(farbe);
}

// Converting with toRgb first means a colour held as HSV or CMYK still yields RGB components; pure
// blue gives 0x00FF0000, the inverse of farbeAusWert.
std::int32_t EintragsFarbwert(const QColor& farbe) {
    const QColor rgb = farbe.toRgb();
    return std::int32_t(std::uint32_t(rgb.red()) | (std::uint32_t(rgb.green()) << 8) |
                        (std::uint32_t(rgb.blue()) << 16));
}

QString AusrichtungsName(int ausrichtung) {
    switch (ausrichtung) {
    case 0:
        return QStringLiteral("Links");
    case 1:
        return QStringLiteral("Zentriert");
    case 2:
        return QStringLiteral("Rechts");
    default:
        return QStringLiteral("unbekannt");
    }
}

// Entries 0 to 14 are stacked 10 mm apart, from 10 to 150 mm; the unused 16th slot keeps the
// defaults of TEintrag.
TEintragListe UrkundenLayoutVorbelegen() {
    TEintragListe layout;
    layout.AnzahlEintraege = UrkundenEintrag::Anzahl;
    for (int i = 0; i < UrkundenEintrag::Anzahl; ++i) {
        TEintrag& e = layout.Eintrag[std::size_t(i)];
        e = TEintrag();
        e.Schriftart = KurzText<>("Arial");
        e.XPos = 10;
        e.YPos = 10 + 10 * i;
        e.Text = ansiText(EintragsName(i));
    }
    return layout;
}

// A negative count read from a file gives 0 entries, and any count above 16 gives 16.
int EintraegeInGebrauch(const TEintragListe& layout) {
    return std::clamp<std::int32_t>(layout.AnzahlEintraege, 0, MaxEintraege);
}

// All 16 slots are written whatever the count, and the buffer starts zero-filled, so the record
// always has its full size and the bytes between fields are zero.
QByteArray UrkundenVorlageAbbild(const TEintragListe& layout) {
    QByteArray abbild(UrkundenVorlageGroesse, '\0');
    char* z = abbild.data();
    ZahlSchreiben(z, layout.AnzahlEintraege);
    for (int i = 0; i < MaxEintraege; ++i) {
        const TEintrag& e = layout.Eintrag[std::size_t(i)];
        char* q = z + 4 + i * UrkundenEintragGroesse;
        q[Feld::Sichtbar] = char(e.Sichtbar);
        ZahlSchreiben(q + Feld::Schriftgroesse, e.Schriftgroesse);
        q[Feld::Schriftstil] = char(e.Schriftstil);
        TextSchreiben(q + Feld::Schriftart, e.Schriftart.view());
        ZahlSchreiben(q + Feld::Farbe, e.Farbe);
        q[Feld::Ausrichtung] = char(e.Ausrichtung);
        ZahlSchreiben(q + Feld::XPos, e.XPos);
        ZahlSchreiben(q + Feld::YPos, e.YPos);
        TextSchreiben(q + Feld::Text, e.Text.view());
    }
    return abbild;
}

// The fields are read into a fresh list that is assigned only at the end, so on failure `layout`
// stays untouched; bytes beyond one record are ignored, and a negative count is kept as read.
bool UrkundenVorlageAusAbbild(QByteArrayView abbild, TEintragListe& layout) {
    if (abbild.size() < UrkundenVorlageGroesse)
        return false;
    const char* z = abbild.data();
    TEintragListe neu;
    neu.AnzahlEintraege = ZahlLesen(z);
    // The table has 16 entries: a larger count is a damaged file; its 15 entries are used.
    if (neu.AnzahlEintraege > MaxEintraege)
        neu.AnzahlEintraege = UrkundenEintrag::Anzahl;
    for (int i = 0; i < MaxEintraege; ++i) {
        TEintrag& e = neu.Eintrag[std::size_t(i)];
        const char* q = z + 4 + i * UrkundenEintragGroesse;
        e.Sichtbar = std::uint8_t(q[Feld::Sichtbar]);
        e.Schriftgroesse = ZahlLesen(q + Feld::Schriftgroesse);
        e.Schriftstil = std::uint8_t(q[Feld::Schriftstil]);
        e.Schriftart = KurzText<>(TextLesen(q + Feld::Schriftart));
        e.Farbe = ZahlLesen(q + Feld::Farbe);
        e.Ausrichtung = std::uint8_t(q[Feld::Ausrichtung]);
        e.XPos = ZahlLesen(q + Feld::XPos);
        e.YPos = ZahlLesen(q + Feld::YPos);
        e.Text = KurzText<>(TextLesen(q + Feld::Text));
    }
    layout = std::move(neu);
    return true;
}

int UrkundenVorlageSchreiben(const QString& dateiName, const TEintragListe& layout, QString* fehler) {
    const QByteArray abbild = UrkundenVorlageAbbild(layout);
    return DateiSicherSchreiben(dateiName, abbild, fehler) ? 0 : 1;
}

// Reads at most one record; a shorter file fails in UrkundenVorlageAusAbbild and returns 1.
int UrkundenVorlageLesen(const QString& dateiName, TEintragListe& layout) {
    QFile datei(dateiName);
    if (!datei.open(QIODevice::ReadOnly))
        return 1;
    return UrkundenVorlageAusAbbild(datei.read(UrkundenVorlageGroesse), layout) ? 0 : 1;
}

void UrkundeZeichnen(QPainter& maler, const TEintragListe& layout, QSizeF flaeche, double proMmX,
                     double proMmY, const QImage& hintergrund, bool vorschau) {
    // Saved and restored so the pen, brush and font set below do not leak to the caller's painter.
    maler.save();
    if (vorschau) {
        maler.setPen(Qt::black);
        maler.setBrush(Qt::white);
        // Shrinking the rectangle by one pixel keeps the frame's right and bottom lines inside the
        // area.
        maler.drawRect(QRectF(QPointF(0, 0), flaeche).adjusted(0, 0, -1, -1));
    }
    // The background is stretched over the whole area, whatever its aspect ratio.
    if (!hintergrund.isNull())
        maler.drawImage(QRectF(QPointF(0, 0), flaeche), hintergrund);
    maler.setBrush(Qt::NoBrush);
    const int anzahl = EintraegeInGebrauch(layout);
    for (int i = 0; i < anzahl; ++i) {
        const TEintrag& e = layout.Eintrag[std::size_t(i)];
        // Only the value 1 shows an entry; any other byte hides it.
        if (e.Sichtbar != 1)
            continue;
        // A size from a damaged template is kept within what a page can show.
        const double punkte = std::clamp<std::int32_t>(e.Schriftgroesse, 1, 500);
        const QString familie = e.Schriftart.empty() ? druckSchriftart() : fromAnsi(e.Schriftart.view());
        QFont schrift = druckSchrift(punkte, e.Schriftstil, familie);
        // Points become millimetres (× 25.4 / 72), then pixels at the preview's scale: 12 pt at 2
        // px/mm is about 4.23 mm, or about 8.5 px before druckRunden; the result is at least 1.
        if (vorschau)
            schrift.setPixelSize(std::max(1, druckRunden(punkte * 25.4 / 72.0 * proMmY)));
        maler.setFont(schrift);
        const QFontMetrics metrik = maler.fontMetrics();
        const QString text = fromAnsi(e.Text.view());
        const int breite = metrik.horizontalAdvance(text);
        // A position from a damaged template or a mistyped one stays a number
        // the surface can take; anything this far off the sheet is not shown anyway.
        const int px =
            druckRunden(std::clamp<std::int32_t>(e.XPos, -GroessterAbstandMm, GroessterAbstandMm) * proMmX);
        const int py =
            druckRunden(std::clamp<std::int32_t>(e.YPos, -GroessterAbstandMm, GroessterAbstandMm) * proMmY);
        // Alignment 1 centres the text on XPos and 2 puts its right end there; any other value is
        // left-aligned. For a 100 px text at px 200, x is 150 when centred and 100 when
        // right-aligned.
        int x = px;
        if (e.Ausrichtung == 1)
            x = px - breite / 2;
        else if (e.Ausrichtung == 2)
            x = px - breite;
        // YPos marks the text's bottom: the line box starts one font height above py, and the
        // baseline is drawn an ascent below that, so the descent ends at py.
        const int y = py - metrik.height();
        maler.setPen(farbeAusWert(e.Farbe));
        if (!text.isEmpty())
            maler.drawText(QPoint(x, y + metrik.ascent()), text);
        // Position cross: a horizontal stroke from px−5 to px+15 and a vertical one from py−15 to
        // py+5; it is drawn even for empty or invisible-coloured texts, so each anchor can be
        // found.
        if (vorschau) {
            maler.setPen(Qt::black);
            maler.drawLine(px - 5, py, px + 15, py);
            maler.drawLine(px, py - 15, px, py + 5);
        }
    }
    maler.restore();
}

std::vector<TEintragListe> UrkundenErstellen(const TEintragListe& layout, const TWettkampf& wettkampf,
                                             int lauf, const TStartListe& liste,
                                             const UrkundenAuswahl& auswahl, const QDateTime& jetzt) {
    using namespace UrkundenEintrag;
    // The competition-wide fields are filled once here, so each certificate copied from `vorlage`
    // already carries them.
    TEintragListe vorlage = layout;
    auto setzen = [](TEintragListe& l, int index, const KurzText<>& text) {
        l.Eintrag[std::size_t(index)].Text = text;
    };
    const TWettkampfDaten& daten = wettkampf.WettkampfDaten;
    setzen(vorlage, Wettbewerb, daten[TWettkampfDaten::WettkampfName]);
    setzen(vorlage, Veranstalter, daten[TWettkampfDaten::Veranstalter]);
    setzen(vorlage, Veranstaltungsort, daten[TWettkampfDaten::Austragungsort]);
    setzen(vorlage, Datum, ansiText(datumUhrzeitText(jetzt)));
    setzen(vorlage, Text1, ansiText(auswahl.text1));
    setzen(vorlage, Text2, ansiText(auswahl.text2));
    setzen(vorlage, Text3, ansiText(auswahl.text3));
    setzen(vorlage, Sonderwertung,
           KurzText<>(SonderwertungsName(auswahl.sonderwertung, wettkampf.Sonderwertungen)));

    std::vector<std::string> gruppen;
    // From SonderwertungsBit::Damen upward (women, men) everyone is ranked in one group with an
    // empty class name, which also leaves Startgruppe empty.
    if (auswahl.sonderwertung >= SonderwertungsBit::Damen) {
        gruppen.emplace_back();
    } else {
        // Otherwise there is one group per class in the order KlassenAusStartListe gives; the
        // chosen class is compared byte for byte.
        TKlassenListe klassen;
        KlassenAusStartListe(klassen, liste);
        for (const TWettkampfklasse& k : klassen)
            if (auswahl.alleKlassen || k.Klasse == auswahl.klasse)
                gruppen.push_back(k.Klasse.bytes());
    }

    const std::uint8_t modus = wettkampf.RanglistenModus;
    std::vector<TEintragListe> urkunden;
    TRangliste rangliste;
    for (const std::string& gruppe : gruppen) {
        RanglisteErstellen(lauf, gruppe, modus, auswahl.sonderwertung, liste, rangliste);
        // Only places up to 3 are printed, and no more than the ranking holds; with two starters
        // and `rang` 3, a class yields no certificate.
        for (int platz = 1; platz <= 3 && platz <= int(rangliste.size()); ++platz) {
            if (auswahl.rang != 0 && auswahl.rang != platz)
                continue;
            const TStarter& s = rangliste[std::size_t(platz - 1)];
            TEintragListe u = vorlage;
            setzen(u, Name, s.Name);
            setzen(u, Verein, s.Verein);
            setzen(u, Startgruppe, KurzText<>(gruppe));
            const auto laufText = [&s](int l) {
                return QStringLiteral("Zeit %1. Lauf: ").arg(l) +
                       (s.Disqualifiziert(l) ? QStringLiteral("disq.") : LaufzeitText(s.Zeit(l)));
            };
            setzen(u, Zeit1, ansiText(laufText(1)));
            setzen(u, Zeit2, ansiText(laufText(2)));
            // In "best run" mode the best single time is shown; in any other mode, the sum of both
            // runs.
            if (modus == RanglistenModusWert::Bester) {
                std::int32_t beste = 0;
                BesteLaufzeit(&s, beste);
                setzen(u, Gesamtzeit, ansiText(QStringLiteral("Beste Zeit: ") + LaufzeitText(beste)));
            } else {
                // The sum is taken in 64 bits and clamped to the 32-bit range, so two very large
                // times cannot overflow.
                const std::int64_t summe = std::int64_t{s.ZeitErsterLauf} + s.ZeitZweiterLauf;
                setzen(u, Gesamtzeit,
                       ansiText(QStringLiteral("Zeit total: ") +
                                LaufzeitText(
                                    std::int32_t(std::clamp<std::int64_t>(summe, INT32_MIN, INT32_MAX)))));
            }
            // The place is stored as its digits, "1" to "3".
            setzen(u, Rang, KurzText<>(std::to_string(platz)));
            urkunden.push_back(std::move(u));
        }
    }
    return urkunden;
}

QString UrkundenTitel(const TWettkampf& wettkampf) {
    return QStringLiteral("Urkunden ") +
           fromAnsi(wettkampf.WettkampfDaten[TWettkampfDaten::WettkampfName].view());
}

Druckauftrag UrkundenDruckauftrag(const QString& titel, std::vector<TEintragListe> urkunden,
                                  QImage hintergrund) {
    // The lambda owns the certificates and the background, so the job can be drawn again later
    // from the same data.
    return {titel, [urkunden = std::move(urkunden), hintergrund = std::move(hintergrund)](Druckflaeche& f) {
                // The printable area counts as an A4 sheet of 210 × 297 mm.
                const double proMmX = f.breite() / 210.0;
                const double proMmY = f.hoehe() / 297.0;
                for (std::size_t i = 0; i < urkunden.size(); ++i) {
                    // A new page starts before every certificate but the first, so no empty page
                    // trails the job.
                    if (i > 0)
                        f.neueSeite();
                    // With `vorschau` false, fonts stay in points and neither frame nor crosses
                    // are drawn.
                    UrkundeZeichnen(f.maler(), urkunden[i], QSizeF(f.breite(), f.hoehe()), proMmX, proMmY,
                                    hintergrund, false);
                }
            }};
}
