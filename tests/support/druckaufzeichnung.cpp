/*
 * Records a printout instead of printing it. The device hands QPainter a DruckaufzeichnungsEngine
 * bound to itself, and the engine forwards each text item, line, pixmap and image to the device's
 * recording methods; paths, polygons and rectangles are dropped. Each record carries the page
 * counter at the moment it was drawn, and neueSeite advances that counter, so a page break must be
 * signalled before the next page is drawn. Texts also get a top edge derived from the font's
 * ascent, which the query methods use to gather one printed line. pdfText reads a finished PDF
 * back through the external pdftotext tool.
 */
#include "druckaufzeichnung.h"

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainterPath>
#include <QProcess>
#include <QTextItem>

#include <algorithm>

class DruckaufzeichnungsEngine : public QPaintEngine {
public:
    // Announcing every feature keeps QPainter from emulating operations through other calls, so
    // text and images reach this engine as such rather than as paths, which would go unrecorded.
    explicit DruckaufzeichnungsEngine(Druckaufzeichnung& ziel) : QPaintEngine(AllFeatures), m_ziel(ziel) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    // The pen width is remembered between calls and stamped on every line drawn afterwards; until
    // a state update marks the pen dirty, it stays 1.
    void updateState(const QPaintEngineState& zustand) override {
        if (zustand.state() & DirtyPen)
            m_stiftbreite = zustand.pen().widthF();
    }

    void drawTextItem(const QPointF& punkt, const QTextItem& item) override {
        m_ziel.textAufzeichnen(punkt, item.text(), item.font());
    }
    void drawLines(const QLineF* linien, int anzahl) override {
        for (int i = 0; i < anzahl; ++i)
            m_ziel.linieAufzeichnen(linien[i], m_stiftbreite);
    }
    void drawLines(const QLine* linien, int anzahl) override {
        for (int i = 0; i < anzahl; ++i)
            m_ziel.linieAufzeichnen(QLineF(linien[i]), m_stiftbreite);
    }
    void drawPixmap(const QRectF& ziel, const QPixmap&, const QRectF&) override {
        m_ziel.bildAufzeichnen(ziel);
    }
    void drawImage(const QRectF& ziel, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
        m_ziel.bildAufzeichnen(ziel);
    }
    // Shapes leave no record; only text, lines and pictures can be checked on the recording.
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}

private:
    Druckaufzeichnung& m_ziel;
    double m_stiftbreite = 1;
};

Druckaufzeichnung::Druckaufzeichnung(int breite, int hoehe, int dpi)
    : m_breite(breite), m_hoehe(hoehe), m_dpi(dpi),
      m_engine(std::make_unique<DruckaufzeichnungsEngine>(*this)) {}

Druckaufzeichnung::~Druckaufzeichnung() = default;

QPaintEngine* Druckaufzeichnung::paintEngine() const {
    return m_engine.get();
}

int Druckaufzeichnung::metric(PaintDeviceMetric metrik) const {
    switch (metrik) {
    case PdmWidth:
        return m_breite;
    case PdmHeight:
        return m_hoehe;
    case PdmWidthMM:
        // Integer millimetres, truncated: the default 4961 pixels at 600 dpi give 4961 × 254 /
        // 6000 = 210 mm, and 7016 pixels give 297 mm.
        return m_breite * 254 / (m_dpi * 10);
    case PdmHeightMM:
        return m_hoehe * 254 / (m_dpi * 10);
    case PdmNumColors:
        return 0x7fffffff;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return m_dpi;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    }
    // Metrics not handled above report 0.
    return 0;
}

// Only the counter moves. It starts at 1, so seiten() is the number of pages begun, and everything
// recorded afterwards belongs to the new page.
bool Druckaufzeichnung::neueSeite() {
    ++m_seite;
    return true;
}

void Druckaufzeichnung::textAufzeichnen(const QPointF& punkt, const QString& text, const QFont& schrift) {
    // Measured on this device, so the ascent is in device pixels at its dpi. The top is the
    // rounded base line minus the ascent: a base line at y 1000.6 with ascent 50 gives oben 951.
    const QFontMetrics metrik(schrift, this);
    m_texte.push_back(
        {m_seite, qRound(punkt.x()), qRound(punkt.y()) - metrik.ascent(), punkt, text, schrift});
}

void Druckaufzeichnung::linieAufzeichnen(const QLineF& linie, double stiftbreite) {
    m_linien.push_back({m_seite, linie, stiftbreite});
}

void Druckaufzeichnung::bildAufzeichnen(const QRectF& ziel) {
    m_bilder.push_back({m_seite, ziel});
}

std::vector<Druckaufzeichnung::Text> Druckaufzeichnung::texteAufSeite(int seite) const {
    std::vector<Text> ergebnis;
    std::copy_if(m_texte.begin(), m_texte.end(), std::back_inserter(ergebnis),
                 [seite](const Text& t) { return t.seite == seite; });
    return ergebnis;
}

// Texts count as one line only when their tops match exactly, so pieces in fonts with different
// ascents on one base line fall into different lines. The stable sort keeps drawing order for
// equal x.
std::vector<Druckaufzeichnung::Text> Druckaufzeichnung::zeile(int seite, int oben) const {
    std::vector<Text> ergebnis;
    std::copy_if(m_texte.begin(), m_texte.end(), std::back_inserter(ergebnis),
                 [&](const Text& t) { return t.seite == seite && t.oben == oben; });
    std::stable_sort(ergebnis.begin(), ergebnis.end(),
                     [](const Text& a, const Text& b) { return a.x < b.x; });
    return ergebnis;
}

// The returned pointer points into the recording vector and goes stale once a later recording
// makes it grow; with index() a caller can resume the search just after a hit.
const Druckaufzeichnung::Text* Druckaufzeichnung::finde(const QString& text, std::size_t ab) const {
    for (std::size_t i = ab; i < m_texte.size(); ++i)
        if (m_texte[i].text == text)
            return &m_texte[i];
    return nullptr;
}

std::vector<Druckaufzeichnung::Text> Druckaufzeichnung::alle(const QString& text) const {
    std::vector<Text> ergebnis;
    std::copy_if(m_texte.begin(), m_texte.end(), std::back_inserter(ergebnis),
                 [&](const Text& t) { return t.text == text; });
    return ergebnis;
}

std::vector<Druckaufzeichnung::Text> Druckaufzeichnung::beginnend(const QString& anfang) const {
    std::vector<Text> ergebnis;
    std::copy_if(m_texte.begin(), m_texte.end(), std::back_inserter(ergebnis),
                 [&](const Text& t) { return t.text.startsWith(anfang); });
    return ergebnis;
}

QString pdfText(const QString& pdfDatei) {
    // The '-' target makes pdftotext write to standard output. A run that does not finish within
    // 60 seconds, including one that never starts, or a nonzero exit code yields an empty string.
    QProcess prozess;
    prozess.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                QStringLiteral("UTF-8"), pdfDatei, QStringLiteral("-")});
    if (!prozess.waitForFinished(60000) || prozess.exitCode() != 0)
        return {};
    return QString::fromUtf8(prozess.readAllStandardOutput());
}
