/*
 * Draws printouts through a QPainter onto a page target: PapierSeitenziel passes on the device and
 * page breaks of a printer or PDF writer, and Druckflaeche keeps the current font, text colour,
 * page counter and footer callback. farbe only stores the colour, so every text call applies it as
 * a fresh pen. The measuring calls (textBreite, gekuerzt, the aligned texts) use the painter's
 * current font metrics, so a font set with schrift takes effect for the next measurement at once.
 * A page break runs the footer, counts the page, then asks the target for the next page;
 * abschliessen only runs the footer for the last page.
 */
#include "druckflaeche.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPen>

#include <cmath>
#include <limits>

QPaintDevice& PapierSeitenziel::geraet() {
    return m_geraet;
}

bool PapierSeitenziel::neueSeite() {
    return m_geraet.newPage();
}

int druckRunden(double x) {
    // The default rounding mode of the floating-point unit: to nearest, ties to even.
    const double gerundet = std::nearbyint(x);
    // Beyond what an int holds no surface draws anything: such a value stays at the limit.
    if (!(gerundet > double(std::numeric_limits<int>::min())))
        return std::isnan(gerundet) ? 0 : std::numeric_limits<int>::min();
    if (gerundet >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    // Reached only when gerundet is above INT_MIN and below INT_MAX; the negated test above also
    // catches NaN, which compares false with everything, and maps it to 0.
    return static_cast<int>(gerundet);
}

QFont druckSchrift(double punkte, int stil, const QString& familie) {
    QFont schrift(familie);
    schrift.setPointSizeF(punkte);
    schrift.setBold(stil & Schriftstil::Fett);
    schrift.setItalic(stil & Schriftstil::Kursiv);
    schrift.setUnderline(stil & Schriftstil::Unterstrichen);
    schrift.setStrikeOut(stil & Schriftstil::Durchgestrichen);
    // No hinting: positions and widths scale exactly with the resolution, so
    // the preview, the PDF and the printer lay out the same.
    schrift.setHintingPreference(QFont::PreferNoHinting);
    return schrift;
}

// Width and height are read from the target's device once, here; breite, hoehe and every margin
// and fraction derive from them. The painter starts with the 10 pt default font, a pen in the
// stored colour and no brush, so rules and text draw without fill.
Druckflaeche::Druckflaeche(QPainter& maler, Seitenziel& ziel)
    : m_maler(maler), m_ziel(ziel), m_breite(ziel.geraet().width()), m_hoehe(ziel.geraet().height()),
      m_schrift(druckSchrift(10)) {
    m_maler.setFont(m_schrift);
    m_maler.setPen(QPen(m_farbe));
    m_maler.setBrush(Qt::NoBrush);
}

void Druckflaeche::schrift(double punkte, int stil) {
    schrift(druckSchrift(punkte, stil, m_schrift.family()));
}

void Druckflaeche::schrift(const QFont& schrift) {
    m_schrift = schrift;
    m_maler.setFont(m_schrift);
}

void Druckflaeche::farbe(const QColor& farbe) {
    m_farbe = farbe;
}

// The text argument is ignored: the line height comes from the current font alone, so every text,
// the empty one included, measures the same.
int Druckflaeche::textHoehe(const QString&) const {
    return m_maler.fontMetrics().height();
}

int Druckflaeche::textBreite(const QString& text) const {
    return m_maler.fontMetrics().horizontalAdvance(text);
}

void Druckflaeche::text(int x, int y, const QString& text) {
    if (text.isEmpty())
        return;
    m_maler.setPen(QPen(m_farbe));
    // drawText places the base line at the point, so adding the ascent puts the top of the text at
    // y.
    m_maler.drawText(QPoint(x, y + m_maler.fontMetrics().ascent()), text);
}

QString Druckflaeche::gekuerzt(const QString& text, int breite) const {
    if (breite <= 0)
        return {};
    if (textBreite(text) <= breite)
        return text;
    return m_maler.fontMetrics().elidedText(text, Qt::ElideRight, breite);
}

void Druckflaeche::textInSpalte(int x, int y, const QString& text, int breite) {
    this->text(x, y, gekuerzt(text, breite));
}

void Druckflaeche::textRechts(int xRechts, int y, const QString& text) {
    this->text(xRechts - textBreite(text), y, text);
}

void Druckflaeche::textZentriert(int y, const QString& text) {
    // Example: PW 4961 and a text 301 wide give round(2480.5) = 2480 and round(150.5) = 150, so x
    // = 2330; each half is rounded on its own, with ties to even.
    this->text(druckRunden(m_breite / 2.0) - druckRunden(textBreite(text) / 2.0), y, text);
}

void Druckflaeche::linie(int x1, int y1, int x2, int y2, int stiftbreite) {
    m_maler.setPen(QPen(QBrush(Qt::black), stiftbreite));
    m_maler.drawLine(x1, y1, x2, y2);
    // The pen goes back to the stored colour, so later drawing with this painter does not keep the
    // rule's black pen and width.
    m_maler.setPen(QPen(m_farbe));
}

bool Druckflaeche::neueSeite() {
    // m_imFuss stops recursion: a footer that itself calls neueSeite only breaks the page, without
    // drawing the footer again.
    if (m_fuss && !m_imFuss) {
        m_imFuss = true;
        m_fuss(*this);
        m_imFuss = false;
    }
    // The counter rises before the target is asked; the target's result is returned as it is.
    ++m_seite;
    return m_ziel.neueSeite();
}

void Druckflaeche::setSeitenFuss(std::function<void(Druckflaeche&)> fuss, bool auchAufLetzterSeite) {
    m_fuss = std::move(fuss);
    m_fussAufLetzterSeite = auchAufLetzterSeite;
}

// Neither breaks a page nor counts one; it only draws the footer on the page still open when the
// footer was set with auchAufLetzterSeite.
void Druckflaeche::abschliessen() {
    if (m_fuss && m_fussAufLetzterSeite) {
        m_imFuss = true;
        m_fuss(*this);
        m_imFuss = false;
    }
}

QString datumUhrzeitText(const QDateTime& zeitpunkt) {
    const QLocale locale;
    QString zeitFormat = locale.timeFormat(QLocale::LongFormat);
    // "t" is the time zone: a Windows list shows none.
    zeitFormat.remove(QLatin1Char('t'));
    // trimmed drops a blank that removing the zone letter can leave at the end of the format, as
    // in "HH:mm:ss t".
    return locale.toString(zeitpunkt.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(zeitpunkt.time(), zeitFormat.trimmed());
}
