#pragma once

// The printing surface shared by every printout of the program (ranking lists,
// the protocol, start lists, participant lists, certificates).
//
// A printout is a painting routine that draws on a `Druckflaeche`. The surface
// knows the printable page in device pixels (PW × PH), rounds page fractions
// the one way all printouts do (halves to even), sets the printouts' fonts,
// writes text with its top-left corner at a point (as the printer canvas of
// the old program did, not on the base line), draws rules and breaks pages.
// What it draws on is a `Seitenziel`: a printer, a PDF writer (both through
// `PapierSeitenziel`) or, in tests, a surface that records every text item,
// line and page break.

#include <QFont>
#include <QPainter>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPaintDevice;

// Anything that takes pages.
class Seitenziel {
public:
    virtual ~Seitenziel() = default;
    virtual QPaintDevice& geraet() = 0;
    // Ends the current page and starts the next one.
    virtual bool neueSeite() = 0;
};

// A printer or PDF writer as a page target.
class PapierSeitenziel : public Seitenziel {
public:
    explicit PapierSeitenziel(QPagedPaintDevice& geraet) : m_geraet(geraet) {}
    QPaintDevice& geraet() override;
    bool neueSeite() override;

private:
    QPagedPaintDevice& m_geraet;
};

// x rounded to the nearest integer, halves to even (2.5 → 2, 3.5 → 4); beyond
// the range of int its limit, and 0 for a value that is no number.
int druckRunden(double x);

// Font styles of the printouts; the bits are those of the certificate
// templates (bit 0 bold, bit 1 italic, bit 2 underline, bit 3 strike-out).
namespace Schriftstil {
constexpr int Normal = 0;
constexpr int Fett = 1;
constexpr int Kursiv = 2;
constexpr int Unterstrichen = 4;
constexpr int Durchgestrichen = 8;
} // namespace Schriftstil

// The font face of the lists. Where Arial is not installed, the system's font
// configuration puts the metric-compatible Liberation Sans in its place, so
// the widths of texts and with them the layout stay as on a Windows printer.
inline QString druckSchriftart() {
    return QStringLiteral("Arial");
}

// A print font: face, size in points and style bits.
QFont druckSchrift(double punkte, int stil = Schriftstil::Normal, const QString& familie = druckSchriftart());

class Druckflaeche {
public:
    // The painter must be active on ziel.geraet(). The font starts as Arial
    // 10 pt, black; the pen black, one pixel.
    Druckflaeche(QPainter& maler, Seitenziel& ziel);

    QPainter& maler() { return m_maler; }

    // The printable page in device pixels (PW, PH).
    int breite() const { return m_breite; }
    int hoehe() const { return m_hoehe; }
    // round(fraction × PW) / round(fraction × PH).
    int xAnteil(double anteil) const { return druckRunden(m_breite * anteil); }
    int yAnteil(double anteil) const { return druckRunden(m_hoehe * anteil); }
    // The margins all lists share: left 7.5 % of the width, right edge at
    // 92.5 %, top 5 % of the height.
    int linkerRand() const { return xAnteil(0.075); }
    int rechterRand() const { return druckRunden(m_breite - m_breite * 0.075); }
    int obererRand() const { return yAnteil(0.05); }

    // Font: size and style (face unchanged), or a whole font.
    void schrift(double punkte, int stil);
    void schrift(const QFont& schrift);
    const QFont& schrift() const { return m_schrift; }
    void farbe(const QColor& farbe);

    // Height of a text line in the current font (ascent + descent, the
    // canvas's text height); the text itself does not change it.
    int textHoehe(const QString& text = {}) const;
    int textBreite(const QString& text) const;

    // Writes text with its top-left corner at (x, y).
    void text(int x, int y, const QString& text);
    // Writes text fitted to a column `breite` pixels wide: a longer text is
    // cut and ends in "…", so a long name or club never runs into the next
    // column. Nothing is written where the column has no room at all.
    void textInSpalte(int x, int y, const QString& text, int breite);
    // The text as textInSpalte writes it.
    QString gekuerzt(const QString& text, int breite) const;
    // Right-aligned: the text ends at x.
    void textRechts(int xRechts, int y, const QString& text);
    // Centred as the lists do it: x = round(PW / 2) − round(width / 2).
    void textZentriert(int y, const QString& text);

    // A straight line with a black pen of this width in pixels.
    void linie(int x1, int y1, int x2, int y2, int stiftbreite);

    // Page counter, 1 on the first page.
    int seite() const { return m_seite; }
    // Calls the footer (if any), then starts the next page and counts it.
    bool neueSeite();
    // The footer drawn before every page break, and by `abschliessen` on the
    // last page when `auchAufLetzterSeite`.
    void setSeitenFuss(std::function<void(Druckflaeche&)> fuss, bool auchAufLetzterSeite);
    // Ends the document's last page (its footer, if wanted).
    void abschliessen();

private:
    QPainter& m_maler;
    Seitenziel& m_ziel;
    int m_breite;
    int m_hoehe;
    int m_seite = 1;
    QFont m_schrift;
    QColor m_farbe = Qt::black;
    std::function<void(Druckflaeche&)> m_fuss;
    bool m_fussAufLetzterSeite = false;
    bool m_imFuss = false;
};

class QDateTime;

// A moment as the system writes date and time in lists and file headers: the
// locale's short date, a blank, and the time of day with seconds (the
// locale's long time format without the name of the time zone).
QString datumUhrzeitText(const QDateTime& zeitpunkt);
