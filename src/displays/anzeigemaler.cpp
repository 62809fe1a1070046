#include "anzeigemaler.h"

#include "model/laufzeit.h"
#include "model/rangliste.h"
#include "model/startliste.h"
#include "platform/codepage.h"

#include <QCache>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLocale>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <cmath>
#include <cstdlib>
#include <memory>

int Anteil(int x, int tausendstel) {
    const long long produkt = static_cast<long long>(x) * tausendstel;
    long long quotient = produkt / 1000;
    long long rest = produkt % 1000;
    if (rest < 0) { // floor division, so that the rest is always 0..999
        rest += 1000;
        --quotient;
    }
    if (rest > 500 || (rest == 500 && (quotient & 1) != 0))
        ++quotient;
    return static_cast<int>(quotient);
}

QString RueckstandText(std::int32_t rueckstandMs) {
    // At most four significant digits, then two decimals; both steps round
    // halves away from zero, on the exact milliseconds.
    const long long betrag = std::llabs(static_cast<long long>(rueckstandMs));
    long long schritt = 1;
    for (long long ganzeStellen = betrag / 1000; ganzeStellen >= 10; ganzeStellen /= 10)
        schritt *= 10;
    auto runden = [](long long wert, long long auf) {
        return (wert + auf / 2) / auf * auf;
    };
    const long long hundertstel = runden(runden(betrag, schritt), 10) / 10;
    QString text = QString::number(hundertstel / 100) + QLocale().decimalPoint() +
                   QStringLiteral("%1").arg(hundertstel % 100, 2, 10, QLatin1Char('0'));
    if (rueckstandMs < 0)
        text.prepend(QLatin1Char('-'));
    else if (rueckstandMs > 0)
        text.prepend(QLatin1Char('+'));
    return text;
}

namespace {

// The cell height (ascent plus descent) of a font per pixel of its size; the
// board asks for fonts by cell height.
double ZellenhoeheJePixel(const QFont& schrift) {
    static QHash<QString, double> bekannt;
    const QString schluessel =
        schrift.family() + (schrift.bold() ? QStringLiteral("|fett") : QStringLiteral("|normal"));
    auto it = bekannt.constFind(schluessel);
    if (it != bekannt.constEnd())
        return *it;
    QFont probe = schrift;
    probe.setPixelSize(200);
    const QFontMetricsF metrik(probe);
    const double verhaeltnis = metrik.height() > 0 ? metrik.height() / 200.0 : 1.0;
    bekannt.insert(schluessel, verhaeltnis);
    return verhaeltnis;
}

// The face of `basis` with the cell height `hoehe` in pixels.
QFont SchriftMitZellenhoehe(const QFont& basis, int hoehe, bool fett) {
    QFont f = basis;
    f.setBold(fett);
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(std::max(1, hoehe) / ZellenhoeheJePixel(f)))));
    return f;
}

// A font of the board with the metrics every text needs.
struct SchriftEintrag {
    QFont schrift;
    qreal oberlaenge = 0; // ascent
    qreal hoehe = 0;      // ascent plus descent
};

// The key of everything the board remembers about a text; fields that do not
// matter for an entry stay 0.
struct TextSchluessel {
    QString text;
    int hoehe = 0;
    int fett = 0;
    int breite = 0;
    QRgb farbe = 0;
    QRgb hintergrund = 0;
    bool operator==(const TextSchluessel&) const = default;
};

size_t qHash(const TextSchluessel& k, size_t seed = 0) {
    return qHashMulti(seed, k.text, k.hoehe, k.fett, k.breite, k.farbe, k.hintergrund);
}

// A text painted onto its cell. Where its letters reach out of the cell (a
// "j" hanging left, the last letter's edge beyond the rounded width), that ink
// is kept apart on a transparent picture, laid over what lies around the cell.
struct TextBild {
    QImage bild;
    QImage ueberhang;        // null when every letter stays in the cell
    QPoint ueberhangVersatz; // its top-left corner from the cell's, in pixels of the surface
};

// The surface the text pictures were made for: they are copied onto it pixel
// for pixel only at a whole-numbered pixel ratio and in its own image format.
struct Flaeche {
    int pixelVerhaeltnis = 0;
    QImage::Format format = QImage::Format_Invalid;
    QPainter::RenderHints hinweise;
    QSize groesse;
    bool operator==(const Flaeche& f) const {
        return pixelVerhaeltnis == f.pixelVerhaeltnis && format == f.format && hinweise == f.hinweise &&
               groesse == f.groesse;
    }
};

// The surface `painter` paints on, if text pictures can stand in for its texts.
std::optional<Flaeche> FlaecheVon(const QPainter& painter, QSize groesse) {
    QPaintEngine* maschine = painter.paintEngine();
    if (!maschine || maschine->type() != QPaintEngine::Raster || !maschine->paintDevice() ||
        maschine->paintDevice()->devType() != QInternal::Image)
        return std::nullopt;
    if (painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1.0)
        return std::nullopt;
    const QTransform t = painter.deviceTransform();
    const double s = t.m11();
    if (t.type() > QTransform::TxScale || s != t.m22() || s < 1 || s > 8 || s != std::floor(s) ||
        t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()))
        return std::nullopt;
    const auto* bild = static_cast<const QImage*>(maschine->paintDevice());
    return Flaeche{static_cast<int>(s), bild->format(), painter.renderHints(), groesse};
}

// A hash that is emptied when it grows beyond reason.
template <typename T> void Begrenzen(QHash<TextSchluessel, T>& hash) {
    if (hash.size() > 20000)
        hash.clear();
}

} // namespace

struct AnzeigeCache::Daten {
    explicit Daten(qsizetype hoechstensBytes) : bilder(std::max<qsizetype>(1, hoechstensBytes / 1024)) {}

    // The face the fonts, widths and heights belong to.
    void schriftPruefen(const QFont& neueBasis) {
        const QString schluessel = neueBasis.key();
        if (schluessel == basisSchluessel)
            return;
        allesVergessen();
        basis = neueBasis;
        basisSchluessel = schluessel;
    }

    void allesVergessen() {
        basisSchluessel.clear();
        flaeche.reset();
        schriften.clear();
        breiten.clear();
        eingepasst.clear();
        gekuerzt.clear();
        bilder.clear();
    }

    // Whether the texts of this paint can be copied from pictures; the pictures
    // of another surface are dropped.
    bool flaecheAnnehmen(const QPainter& painter, QSize groesse) {
        const std::optional<Flaeche> neu = FlaecheVon(painter, groesse);
        if (!neu)
            return false;
        if (!flaeche || !(*flaeche == *neu)) {
            bilder.clear();
            flaeche = neu;
        }
        return true;
    }

    const SchriftEintrag& schrift(int hoehe, bool fett) {
        const int schluessel = hoehe * 2 + (fett ? 1 : 0);
        auto it = schriften.find(schluessel);
        if (it == schriften.end()) {
            SchriftEintrag e;
            e.schrift = SchriftMitZellenhoehe(basis, hoehe, fett);
            const QFontMetricsF metrik(e.schrift);
            e.oberlaenge = metrik.ascent();
            e.hoehe = metrik.height();
            if (schriften.size() > 4000)
                schriften.clear();
            it = schriften.insert(schluessel, e);
        }
        return *it;
    }

    QFont basis;
    QString basisSchluessel;
    std::optional<Flaeche> flaeche;
    QHash<int, SchriftEintrag> schriften;
    QHash<TextSchluessel, qreal> breiten;    // advance of a text per font
    QHash<TextSchluessel, int> eingepasst;   // cell height that makes a text fit a width
    QHash<TextSchluessel, QString> gekuerzt; // text cut with "…" to a width
    QCache<TextSchluessel, TextBild> bilder; // cost in KiB
    qint64 neueBilder = 0;
};

AnzeigeCache::AnzeigeCache(qsizetype hoechstensBytes) : d(std::make_unique<Daten>(hoechstensBytes)) {}
AnzeigeCache::~AnzeigeCache() = default;

void AnzeigeCache::leeren() {
    d->allesVergessen();
}

qsizetype AnzeigeCache::textBilder() const {
    return d->bilder.size();
}

qint64 AnzeigeCache::neuGemalteTextBilder() const {
    return d->neueBilder;
}

bool AnzeigeCache::kenntFlaeche() const {
    return d->flaeche.has_value();
}

namespace {

// A drawing surface with the habits of the board: a rectangle is outlined in
// the pen colour and filled with the fill colour, right and bottom edges
// exclusive; text is drawn opaque on the fill colour at its top-left point;
// fonts are asked for by cell height.
//
// Without a painter it only makes the text pictures a paint would need, until
// `frist`.
class Leinwand {
public:
    // Only what meets `bereich` is painted (all when it is empty); the
    // protocol still hears of every text. `bilder`: texts are copied from
    // pictures in `daten`, made where missing (and kept, unless
    // `nichtBehalten` is called).
    Leinwand(QPainter* painter, TextProtokoll* protokoll, QRect bereich, AnzeigeCache::Daten& daten,
             bool bilder, std::optional<std::chrono::steady_clock::time_point> frist = std::nullopt)
        : m_painter(painter), m_protokoll(protokoll), m_bereich(bereich), m_daten(daten), m_bilder(bilder),
          m_frist(frist) {}

    QColor stift = AnzeigeFarbe::Schwarz;
    QColor fuellung = AnzeigeFarbe::Weiss;
    QColor textFarbe = AnzeigeFarbe::Schwarz;
    int schriftHoehe = 12;
    bool fett = false;
    int stiftBreite = 1;

    // Pictures are made for this paint and dropped right after use.
    void nichtBehalten() { m_behalten = false; }

    // Some text picture was left unmade because the time was up.
    bool unvollstaendig() const { return m_unvollstaendig; }

    void stiftUndFuellung(const QColor& farbe) { stift = fuellung = farbe; }

    void rechteck(int links, int oben, int rechts, int unten) {
        if (!m_painter || rechts <= links || unten <= oben ||
            !sichtbar(QRect(links, oben, rechts - links, unten - oben)))
            return;
        m_painter->fillRect(QRect(links, oben, rechts - links, unten - oben), stift);
        if (rechts - links > 2 && unten - oben > 2)
            m_painter->fillRect(QRect(links + 1, oben + 1, rechts - links - 2, unten - oben - 2), fuellung);
    }

    // A horizontal line of the pen width, centred on y.
    void linie(int von, int bis, int y) {
        if (!m_painter)
            return;
        const int breite = std::max(1, stiftBreite);
        m_painter->fillRect(QRect(von, y - breite / 2, bis - von, breite), stift);
    }

    int textBreite(const QString& text) { return qRound(vorschub(text)); }
    int textHoehe() { return qRound(schrift().hoehe); }

    // The box the next texts belong in, for the protocol.
    QRect kasten;

    // A text wider than `breite` gets a smaller font until it fits.
    void einpassen(const QString& text, int breite) {
        breite = std::max(1, breite);
        const TextSchluessel schluessel{text, schriftHoehe, fett ? 1 : 0, breite};
        const auto bekannt = m_daten.eingepasst.constFind(schluessel);
        if (bekannt != m_daten.eingepasst.constEnd()) {
            schriftHoehe = *bekannt;
            return;
        }
        while (schriftHoehe > 1) {
            const int ist = textBreite(text);
            if (ist <= breite)
                break;
            schriftHoehe =
                std::max(1, std::min(schriftHoehe - 1,
                                     static_cast<int>(static_cast<long long>(schriftHoehe) * breite / ist)));
        }
        Begrenzen(m_daten.eingepasst);
        m_daten.eingepasst.insert(schluessel, schriftHoehe);
    }

    // The text cut with "…" so that it is at most `breite` wide.
    QString gekuerzt(const QString& text, int breite) {
        if (textBreite(text) <= breite)
            return text;
        const TextSchluessel schluessel{text, std::max(1, std::abs(schriftHoehe)), fett ? 1 : 0, breite};
        const auto bekannt = m_daten.gekuerzt.constFind(schluessel);
        if (bekannt != m_daten.gekuerzt.constEnd())
            return *bekannt;
        const QFontMetricsF metrik(schrift().schrift);
        QString kurz = metrik.elidedText(text, Qt::ElideRight, std::max(0, breite));
        // Rounding of the advance may leave the text a pixel too wide.
        while (!kurz.isEmpty() && textBreite(kurz) > breite)
            kurz = metrik.elidedText(text, Qt::ElideRight, metrik.horizontalAdvance(kurz) - 1);
        Begrenzen(m_daten.gekuerzt);
        m_daten.gekuerzt.insert(schluessel, kurz);
        return kurz;
    }

    void textAus(int x, int y, const QString& text) {
        const SchriftEintrag& f = schrift();
        const QRect rechteck(x, y, textBreite(text), qRound(f.hoehe));
        if (!m_painter) {
            if (BildLohnt(rechteck.size()))
                textBild(text, f, rechteck.size());
            return;
        }
        if (sichtbar(rechteck)) {
            const TextBild* bild = BildLohnt(rechteck.size()) ? textBild(text, f, rechteck.size()) : nullptr;
            if (bild) {
                m_painter->setCompositionMode(QPainter::CompositionMode_Source);
                m_painter->drawImage(rechteck.topLeft(), bild->bild);
                m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
                if (!bild->ueberhang.isNull())
                    m_painter->drawImage(rechteck.topLeft() + bild->ueberhangVersatz, bild->ueberhang);
            } else {
                m_painter->fillRect(rechteck, fuellung);
                textMalen(*m_painter, QPointF(x, y + f.oberlaenge), text, f);
            }
        }
        if (m_protokoll)
            m_protokoll->push_back(
                {text, rechteck, textFarbe, fuellung, std::abs(schriftHoehe), fett, kasten});
    }

private:
    bool sichtbar(const QRect& rechteck) const {
        return m_bereich.isEmpty() || m_bereich.intersects(rechteck);
    }

    // Pictures are made for texts up to a quarter of a 4K screen: the one huge
    // time of the result display changes with every finisher and is painted
    // faster straight onto the surface than through a picture.
    bool BildLohnt(QSize zelle) const {
        if (!m_bilder || zelle.isEmpty())
            return false;
        const qint64 s = m_daten.flaeche->pixelVerhaeltnis;
        return qint64(zelle.width()) * zelle.height() * s * s <= 2'000'000;
    }

    void textMalen(QPainter& painter, QPointF grundlinie, const QString& text, const SchriftEintrag& f) {
        painter.setFont(f.schrift);
        painter.setPen(textFarbe);
        painter.drawText(grundlinie, text);
    }

    // The face of the window at the current cell height and weight.
    const SchriftEintrag& schrift() { return m_daten.schrift(std::max(1, std::abs(schriftHoehe)), fett); }

    qreal vorschub(const QString& text) {
        const TextSchluessel schluessel{text, std::max(1, std::abs(schriftHoehe)), fett ? 1 : 0};
        const auto bekannt = m_daten.breiten.constFind(schluessel);
        if (bekannt != m_daten.breiten.constEnd())
            return *bekannt;
        const qreal breite = QFontMetricsF(schrift().schrift).horizontalAdvance(text);
        Begrenzen(m_daten.breiten);
        m_daten.breiten.insert(schluessel, breite);
        return breite;
    }

    // The picture of `text` on its cell of `zelle`: from the cache, or painted
    // now the very way it would be painted onto the surface. Null when the
    // time for making pictures is up.
    const TextBild* textBild(const QString& text, const SchriftEintrag& f, QSize zelle) {
        const TextSchluessel schluessel{
            text, std::max(1, std::abs(schriftHoehe)), fett ? 1 : 0, 0, textFarbe.rgba(), fuellung.rgba()};
        if (const TextBild* bekannt = m_daten.bilder.object(schluessel))
            return bekannt;
        if (m_frist && std::chrono::steady_clock::now() >= *m_frist) {
            m_unvollstaendig = true;
            return nullptr;
        }
        const Flaeche& flaeche = *m_daten.flaeche;
        const int s = flaeche.pixelVerhaeltnis;
        // The letters alone, on a transparent picture with a margin round the
        // cell for letters that reach out of it.
        const int rand = std::max(2, zelle.height() / 8);
        QImage tinte((zelle.width() + 2 * rand) * s, (zelle.height() + 2 * rand) * s,
                     QImage::Format_ARGB32_Premultiplied);
        if (tinte.isNull())
            return nullptr;
        tinte.setDevicePixelRatio(s);
        tinte.fill(Qt::transparent);
        {
            QPainter p(&tinte);
            p.setRenderHints(flaeche.hinweise);
            textMalen(p, QPointF(rand, rand + f.oberlaenge), text, f);
        }
        // The cell: the fill colour with the letters over it, in the surface's format.
        auto neu = std::make_unique<TextBild>();
        neu->bild = QImage(zelle * s, flaeche.format);
        neu->bild.setDevicePixelRatio(s);
        {
            QPainter p(&neu->bild);
            p.fillRect(QRect(QPoint(0, 0), zelle), fuellung);
            p.drawImage(QPoint(-rand, -rand), tinte);
        }
        // What reaches out of the cell, without the cell.
        const QRect innen(rand * s, rand * s, zelle.width() * s, zelle.height() * s);
        const QRect aussen = TintenRechteck(tinte, innen, s);
        if (!aussen.isEmpty()) {
            neu->ueberhang = tinte.copy(aussen);
            neu->ueberhang.setDevicePixelRatio(s);
            {
                QPainter p(&neu->ueberhang);
                p.setCompositionMode(QPainter::CompositionMode_Clear);
                p.fillRect(QRect((innen.topLeft() - aussen.topLeft()) / s, zelle), Qt::transparent);
            }
            neu->ueberhangVersatz = aussen.topLeft() / s - QPoint(rand, rand);
        }
        ++m_daten.neueBilder;
        if (!m_behalten) {
            m_ohneCache = std::move(neu);
            return m_ohneCache.get();
        }
        const qsizetype kosten =
            std::max<qsizetype>(1, (neu->bild.sizeInBytes() + neu->ueberhang.sizeInBytes()) / 1024);
        if (kosten > m_daten.bilder.maxCost()) {
            m_ohneCache = std::move(neu); // larger than the bound: used once
            return m_ohneCache.get();
        }
        m_daten.bilder.insert(schluessel, neu.release(), kosten);
        return m_daten.bilder.object(schluessel);
    }

    // The smallest rectangle round the pixels with ink outside `innen`, on the
    // grid of whole points of the surface (`s` pixels each), so that it is
    // copied 1:1.
    static QRect TintenRechteck(const QImage& bild, const QRect& innen, int s) {
        int links = bild.width(), oben = bild.height(), rechts = -1, unten = -1;
        const auto pruefen = [&](const QRgb* zeile, int y, int von, int bis) {
            for (int x = von; x < bis; ++x)
                if (qAlpha(zeile[x]) != 0) {
                    links = std::min(links, x);
                    rechts = std::max(rechts, x);
                    oben = std::min(oben, y);
                    unten = std::max(unten, y);
                }
        };
        for (int y = 0; y < bild.height(); ++y) {
            const QRgb* zeile = reinterpret_cast<const QRgb*>(bild.constScanLine(y));
            if (y < innen.top() || y > innen.bottom()) {
                pruefen(zeile, y, 0, bild.width());
            } else {
                pruefen(zeile, y, 0, innen.left());
                pruefen(zeile, y, innen.right() + 1, bild.width());
            }
        }
        if (rechts < 0)
            return {};
        links = links / s * s;
        oben = oben / s * s;
        rechts = (rechts / s + 1) * s;
        unten = (unten / s + 1) * s;
        return QRect(links, oben, rechts - links, unten - oben);
    }

    QPainter* m_painter;
    TextProtokoll* m_protokoll;
    QRect m_bereich;
    AnzeigeCache::Daten& m_daten;
    bool m_bilder;
    bool m_behalten = true;
    std::unique_ptr<TextBild> m_ohneCache; // the last picture not kept
    std::optional<std::chrono::steady_clock::time_point> m_frist;
    bool m_unvollstaendig = false;
};

// What a competitor row shows besides number and name.
enum ZeitArt {
    KeineZeit = 0,
    ErsterLauf = 1,
    ZweiterLauf = 2,
    SummeMitRang = 4,
    ErsterLaufMitRang = 5,
    ZweiterLaufMitRang = 6
};

QString ZeitText(const TStarter& s, int zeitArt) {
    const QString disqualifiziert = QStringLiteral("disqual.");
    switch (zeitArt) {
    case ErsterLauf:
    case ErsterLaufMitRang:
        return s.DisqalifikationErsterLauf ? disqualifiziert : LaufzeitText(s.ZeitErsterLauf);
    case ZweiterLauf:
    case ZweiterLaufMitRang:
        return s.DisqalifikationZweiterLauf ? disqualifiziert : LaufzeitText(s.ZeitZweiterLauf);
    case SummeMitRang:
        return s.DisqalifikationErsterLauf || s.DisqalifikationZweiterLauf
                   ? disqualifiziert
                   : LaufzeitText(s.ZeitErsterLauf + s.ZeitZweiterLauf);
    default:
        return {};
    }
}

// One page of the board on one surface.
class Seite {
public:
    Seite(const AnzeigeZustand& zustand, Leinwand& leinwand, QSize groesse)
        : z(zustand), c(leinwand), W(groesse.width()), H(groesse.height()) {}

    void SeiteZeichnen() {
        switch (z.anzeigeArt) {
        case AnzeigeArt::LaufenderWettkampf:
        case AnzeigeArt::OhneErgebnis:
            TitelZeichnen();
            if (z.grosseZeitAnzeige) {
                ErgebnisZeichnen(z.ergebnisStartNummer);
            } else {
                if (z.laufendeZeit)
                    LaufendeZeitZeichnen(*z.laufendeZeit);
                else
                    AktuellerStarterZeichnen();
                LetzteStarterZeichnen();
                RanglisteZeichnen();
            }
            break;
        case AnzeigeArt::Ranglisten:
            TitelZeichnen();
            RanglistenSeiteZeichnen();
            break;
        case AnzeigeArt::Willkommen:
            WillkommenSeiteZeichnen();
            break;
        case AnzeigeArt::Informationen:
            InfoSeiteZeichnen();
            break;
        default:
            break;
        }
    }

private:
    int R100(int x, int prozent) const { return Anteil(x, prozent * 10); }
    QString Text(TWettkampfDaten::Feld feld) const {
        return fromAnsi(z.wettkampf.WettkampfDaten[feld].view());
    }
    QString LaufText() const { return QString::number(z.lauf) + QStringLiteral(". Lauf "); }

    const TStarter* Letzter() const {
        return z.startListe ? LetzterStarterImLauf(z.lauf, *z.startListe) : nullptr;
    }
    const TStarter* MitNummer(std::int32_t nummer) const {
        return z.startListe ? StarterMitNummer(nummer, *z.startListe) : nullptr;
    }

    // The run time a row of the competitor on course or of the last starters shows.
    int ZeitArtDesLaufs(const TStarter& s) const {
        if (z.lauf == 1 && s.ZeitErsterLauf != 0)
            return ErsterLauf;
        if (z.lauf == 2 && s.ZeitZweiterLauf != 0)
            return ZweiterLauf;
        return KeineZeit;
    }

    // The run time a ranking row shows.
    int ZeitArtDerRangliste(const TStarter& s) const {
        if (z.lauf == 1)
            return ErsterLaufMitRang;
        if (z.wettkampf.RanglistenModus == RanglistenModusWert::Bester) {
            std::int32_t zeit = 0;
            return BesteLaufzeit(&s, zeit) == 1 ? ErsterLaufMitRang : ZweiterLaufMitRang;
        }
        return SummeMitRang;
    }

    void TitelZeichnen() {
        const int T = R100(H, 10);
        c.fett = true;
        c.stiftUndFuellung(AnzeigeFarbe::Blau);
        c.textFarbe = AnzeigeFarbe::Weiss;
        c.rechteck(1, 1, W, T);
        QString titel;
        if (z.anzeigeArt == AnzeigeArt::Ranglisten) {
            titel = Text(TWettkampfDaten::WettkampfName);
        } else if (const TStarter* s = Letzter()) {
            titel = fromAnsi(s->Wettkampfklasse.view()) + QStringLiteral("   ") + LaufText();
        } else {
            titel = Text(TWettkampfDaten::WettkampfName) + QStringLiteral(" / ") + LaufText();
        }
        c.schriftHoehe = R100(T, 90);
        c.kasten = QRect(0, 0, W, T);
        c.einpassen(titel, W);
        c.textAus(W / 2 - c.textBreite(titel) / 2, T / 2 - c.textHoehe() / 2, titel);
        c.fett = false;
    }

    // The white band of the competitor on course, below the title: its top and height.
    struct Band {
        int oben;
        int hoehe;
    };
    Band StarterBandLeeren() {
        const Band band{R100(H, 10), R100(H, 15) + 1};
        c.stift = AnzeigeFarbe::Weiss;
        c.textFarbe = AnzeigeFarbe::Schwarz;
        c.fuellung = AnzeigeFarbe::Weiss;
        c.rechteck(0, band.oben, W, band.oben + band.hoehe);
        return band;
    }

    void AktuellerStarterZeichnen() {
        const auto [C, A] = StarterBandLeeren();
        if (const TStarter* s = Letzter())
            StarterZeileZeichnen(0, *s, ZeitArtDesLaufs(*s), 1, C, W, C + A);
    }

    void LaufendeZeitZeichnen(const LaufendeZeit& laufend) {
        const auto [C, A] = StarterBandLeeren();
        c.fett = false;
        // The running time keeps its place at the right; the number and the
        // name take what is left of the band.
        c.schriftHoehe = A;
        c.einpassen(laufend.text, W - 10);
        const int breite = c.textBreite(laufend.text);
        const int zeitLinks = W - breite - 10;
        const int nummerLinks = Anteil(W, 50);
        const int nameLinks = R100(W, 20);
        const QString nummer = QString::number(laufend.startNummer);
        c.schriftHoehe = A;
        c.kasten = QRect(nummerLinks, C, nameLinks - nummerLinks, A);
        c.einpassen(nummer, nameLinks - nummerLinks);
        c.textAus(nummerLinks, C, nummer);
        if (const TStarter* s = MitNummer(laufend.startNummer)) {
            const int nameBreite = std::max(0, zeitLinks - nameLinks);
            c.kasten = QRect(nameLinks, C, nameBreite, A);
            c.schriftHoehe = Anteil(A, 700);
            c.textAus(nameLinks, C, c.gekuerzt(fromAnsi(s->Name.view()), nameBreite));
            c.fett = true;
            c.schriftHoehe = Anteil(A, 300);
            c.textAus(nameLinks, C + Anteil(A, 700), c.gekuerzt(fromAnsi(s->Verein.view()), nameBreite));
            c.fett = false;
        }
        c.schriftHoehe = A;
        c.einpassen(laufend.text, W - 10);
        c.stiftUndFuellung(AnzeigeFarbe::Weiss);
        c.rechteck(zeitLinks, C, W, C + A);
        c.kasten = QRect(zeitLinks, C, W - zeitLinks, A);
        c.textAus(W - breite, C, laufend.text);
    }

    void LetzteStarterZeichnen() {
        const int A = Anteil(H, 750);
        const int B = R100(W, 40);
        const int oben = H - A;
        c.stiftUndFuellung(AnzeigeFarbe::Gruenflaeche);
        c.textFarbe = AnzeigeFarbe::Schwarz;
        c.rechteck(1, oben, B, oben + A);
        c.stiftUndFuellung(AnzeigeFarbe::Weiss);

        const int p = A / 15;
        const int boxHoehe = Anteil(p, 900);
        const int boxBreite = Anteil(B, 980);
        const int x = Anteil(B, 10);
        int y = oben + Anteil(p, 100);
        const TStarter* s = Letzter();
        for (int i = 0; i < 15 && s; ++i) {
            const std::int32_t index = s->StartIndex(z.lauf);
            c.stiftUndFuellung(AnzeigeFarbe::Weiss);
            c.rechteck(x, y, x + boxBreite, y + boxHoehe);
            StarterZeileZeichnen(0, *s, ZeitArtDesLaufs(*s), x, y, x + boxBreite, y + boxHoehe);
            y += p;
            s = VorgaengerImLauf(z.lauf, index, *z.startListe);
        }
    }

    void RanglisteZeichnen() {
        const int A = Anteil(H, 750);
        const int B = Anteil(W, 600);
        const int oben = H - A;
        const int links = W - B;
        c.stiftUndFuellung(AnzeigeFarbe::Blau);
        c.textFarbe = AnzeigeFarbe::Schwarz;
        c.rechteck(links, oben, links + B, oben + A);

        const int p = A / 10;
        const int boxHoehe = Anteil(p, 900);
        const int boxBreite = Anteil(B, 980);
        const int x = links + Anteil(B, 10);
        int y = oben + Anteil(p, 100);
        for (std::size_t i = 0; i < 10 && i < z.rangListe.size(); ++i) {
            RanglistenZeileZeichnen(i, x, y, boxBreite, boxHoehe);
            y += p;
        }
    }

    // Row i of the ranking in a white box at (x, y).
    void RanglistenZeileZeichnen(std::size_t i, int x, int y, int boxBreite, int boxHoehe) {
        const TStarter& eintrag = z.rangListe[i];
        c.stiftUndFuellung(AnzeigeFarbe::Weiss);
        c.rechteck(x, y, x + boxBreite, y + boxHoehe);
        StarterZeileZeichnen(static_cast<int>(i) + 1, eintrag, ZeitArtDerRangliste(eintrag), x, y,
                             x + boxBreite, y + boxHoehe);
    }

    void StarterZeileZeichnen(int platz, const TStarter& s, int zeitArt, int links, int oben, int rechts,
                              int unten) {
        const int h = unten - oben;
        const int w = rechts - links;
        c.fett = false;
        const int zeilenSchrift = Anteil(h, 960);
        const int y = oben + Anteil(h, 20);
        const int rand = Anteil(w, 15);
        int x = links + rand;
        // Every text stays in its column: a number too wide for it is drawn
        // smaller, the name is cut with "…" before the time.
        const auto spalte = [&](int breite, const QString& text) {
            c.schriftHoehe = zeilenSchrift;
            c.kasten = QRect(x, oben, breite, h);
            c.einpassen(text, breite);
            c.textAus(x, y, text);
        };
        if (zeitArt == SummeMitRang || zeitArt == ErsterLaufMitRang || zeitArt == ZweiterLaufMitRang) {
            c.stiftUndFuellung(AnzeigeFarbe::Gelb);
            c.rechteck(links, oben, links + Anteil(w, 100), unten);
            spalte(links + Anteil(w, 100) - x, QString::number(platz));
            x += Anteil(w, 100);
            c.stiftUndFuellung(AnzeigeFarbe::Weiss);
        }
        spalte(Anteil(w, 140) - rand, QString::number(s.StartNummer));
        x += Anteil(w, 140);

        const int zeitRechts = links + w - rand;
        const QString zeit = ZeitText(s, zeitArt);
        c.schriftHoehe = zeilenSchrift;
        c.einpassen(zeit, zeitRechts - x);
        const int zeitSchrift = c.schriftHoehe;
        const int zeitLinks = zeit.isEmpty() ? zeitRechts : zeitRechts - c.textBreite(zeit);
        const int nameBreite = std::max(0, zeitLinks - rand - x);
        c.schriftHoehe = zeilenSchrift;
        c.kasten = QRect(x, oben, nameBreite, h);
        c.textAus(x, y, c.gekuerzt(fromAnsi(s.Name.view()), nameBreite));

        // The special scorings as coloured marks down the left edge, stacked from the top.
        const int q = h / 4;
        const int m = Anteil(w, 9);
        int markeOben = oben;
        const std::pair<std::uint8_t, QColor> marken[] = {{SonderwertungsBit::SW1, AnzeigeFarbe::Rot},
                                                          {SonderwertungsBit::SW2, AnzeigeFarbe::Fuchsia},
                                                          {SonderwertungsBit::SW3, AnzeigeFarbe::Aqua},
                                                          {SonderwertungsBit::SW4, AnzeigeFarbe::Limette}};
        for (const auto& [bit, farbe] : marken) {
            if ((s.Sonderwertung & bit) == 0)
                continue;
            c.stiftUndFuellung(farbe);
            c.rechteck(links, markeOben, links + m, markeOben + q);
            markeOben += q;
        }

        c.stiftUndFuellung(AnzeigeFarbe::Weiss);
        if (!zeit.isEmpty()) {
            c.schriftHoehe = zeitSchrift;
            c.kasten = QRect(zeitLinks, oben, zeitRechts - zeitLinks, h);
            c.textAus(zeitLinks, y, zeit);
        }
    }

    void ErgebnisZeichnen(std::int32_t startNummer) {
        const int T = R100(H, 10);
        const int M = Anteil(H - T, 650);
        const int L = T + M;
        const int N = H - T - M;
        const int c1 = Anteil(W, 300);
        const int c3 = Anteil(W, 200);
        const int c2 = W - c1 - c3;
        const int grosseSchrift = Anteil(M, 950);
        const int kleineSchrift = Anteil(N, 950);

        c.stiftUndFuellung(AnzeigeFarbe::Weiss);
        c.rechteck(0, T, W, T + M);
        const TStarter* s = MitNummer(startNummer);
        if (!s)
            return;
        c.fett = false;
        // Centred in its box, smaller where it would not fit; the font height
        // asked for stays for the next text.
        auto zentriert = [this](int links, int breite, int oben, int hoehe, const QString& text) {
            const int schrift = c.schriftHoehe;
            c.kasten = QRect(links, oben, breite, hoehe);
            c.einpassen(text, breite);
            c.textAus(links + (breite - c.textBreite(text)) / 2, oben + (hoehe - c.textHoehe()) / 2, text);
            c.schriftHoehe = schrift;
        };

        if (s->Disqualifiziert(z.lauf)) {
            c.textFarbe = AnzeigeFarbe::Schwarz;
            c.schriftHoehe = grosseSchrift;
            zentriert(0, W, T, M, QStringLiteral("Nr. ") + QString::number(s->StartNummer));
            c.fuellung = AnzeigeFarbe::Rot;
            c.rechteck(0, L, W, H);
            c.schriftHoehe = H - L;
            c.textFarbe = AnzeigeFarbe::Weiss;
            zentriert(0, W, L, H - L, QStringLiteral("disqualifiziert"));
            return;
        }

        std::int32_t zeit = 0;
        std::int32_t rueckstand = 0;
        const int platz = RangUndRueckstand(z.lauf, z.wettkampf.RanglistenModus, startNummer, z.rangListe,
                                            zeit, rueckstand);
        if (platz == 0)
            return;
        c.textFarbe = AnzeigeFarbe::Schwarz;
        c.schriftHoehe = grosseSchrift;
        zentriert(0, W, T, M, LaufzeitText(zeit));

        c.stift = AnzeigeFarbe::Weiss;
        c.fuellung = AnzeigeFarbe::Silber;
        c.rechteck(0, L, c1, L + N);
        c.schriftHoehe = kleineSchrift;
        zentriert(0, c1, L, N, QString::number(startNummer));

        c.fuellung = AnzeigeFarbe::Weiss;
        c.rechteck(c1, L, c1 + c2, L + N);
        zentriert(c1, c2, L, N, RueckstandText(rueckstand));

        c.textFarbe = AnzeigeFarbe::Weiss;
        c.fuellung = platz == 1 ? AnzeigeFarbe::Dunkelgruen : AnzeigeFarbe::Rot;
        c.rechteck(c1 + c2, L, c1 + c2 + c3, L + N);
        zentriert(c1 + c2, c3, L, N, QString::number(platz));
    }

    void RanglistenSeiteZeichnen() {
        const int T = R100(H, 10);
        const int S = Anteil(H, 50);
        const int half = W / 2;
        const int G = H - T - S;
        const int p = G / 15;
        const int boxHoehe = Anteil(p, 920);
        const int boxBreite = Anteil(half, 980);

        c.stift = AnzeigeFarbe::Weiss;
        c.textFarbe = AnzeigeFarbe::Schwarz;
        c.fuellung = AnzeigeFarbe::Weiss;
        c.rechteck(1, T, W, T + S);
        c.stiftUndFuellung(AnzeigeFarbe::Gruenflaeche);
        c.rechteck(1, T + S, 1 + half, T + S + G);
        c.stiftUndFuellung(AnzeigeFarbe::Blau);
        c.rechteck(1 + half, T + S, 1 + 2 * half, T + S + G);

        if (z.angezeigteKlasse) {
            c.stiftUndFuellung(AnzeigeFarbe::Weiss);
            const QString unterTitel = QStringLiteral("vorläufige Rangliste der Startgruppe ") +
                                       fromAnsi(*z.angezeigteKlasse) + QStringLiteral(" nach dem ") +
                                       QString::number(z.lauf) + QStringLiteral(". Lauf");
            c.fett = false;
            c.schriftHoehe = Anteil(S, 900);
            c.kasten = QRect(0, T, W, S);
            c.einpassen(unterTitel, W);
            c.textAus((W - c.textBreite(unterTitel)) / 2, T + (S - c.schriftHoehe) / 2, unterTitel);
        }

        int x = 1 + Anteil(half, 10);
        int y = T + S + Anteil(p, 80);
        for (std::size_t i = 0; i < 30 && i < z.rangListe.size(); ++i) {
            if (i == 15) {
                x = 1 + half + Anteil(half, 10);
                y = T + S + Anteil(p, 80);
            }
            RanglistenZeileZeichnen(i, x, y, boxBreite, boxHoehe);
            y += p;
        }
    }

    void WillkommenSeiteZeichnen() {
        c.stiftUndFuellung(AnzeigeFarbe::Blau);
        c.textFarbe = AnzeigeFarbe::Weiss;
        c.rechteck(0, 0, W, H);
        const struct {
            int hoehe;
            TWettkampfDaten::Feld feld;
            bool fett;
        } baender[] = {{Anteil(H, 250), TWettkampfDaten::Streckenname, true},
                       {Anteil(H, 300), TWettkampfDaten::WettkampfName, false},
                       {Anteil(H, 200), TWettkampfDaten::Veranstalter, true},
                       {Anteil(H, 200), TWettkampfDaten::Ausrichter, false}};
        int oben = 0;
        for (const auto& band : baender) {
            const int rand = Anteil(band.hoehe, 250);
            c.fett = band.fett;
            c.schriftHoehe = band.hoehe - 2 * rand;
            const QString text = Text(band.feld);
            c.kasten = QRect(0, oben, W, band.hoehe);
            c.einpassen(text, W - 2 * Anteil(W, 10));
            c.textAus((W - c.textBreite(text)) / 2, oben + rand, text);
            oben += band.hoehe;
        }
        c.fett = false;
        c.stift = AnzeigeFarbe::Weiss;
        c.stiftBreite = Anteil(H, 5);
        c.linie(Anteil(W, 100), W - Anteil(W, 100), baender[0].hoehe + baender[1].hoehe + baender[2].hoehe);
        c.stiftBreite = 1;
    }

    void InfoSeiteZeichnen() {
        const int b0 = Anteil(H, 200);
        const int b = Anteil(H, 120);
        c.stift = AnzeigeFarbe::Weiss;
        c.textFarbe = AnzeigeFarbe::Rot;
        c.fuellung = AnzeigeFarbe::Weiss;
        c.rechteck(0, 0, W, H);

        const QString ueberschrift = QStringLiteral("Aktuelle Informationen");
        c.fett = true;
        const int kopfSchrift = b0 - 2 * Anteil(b0, 250);
        const int innen = W - 2 * Anteil(W, 25);
        c.schriftHoehe = kopfSchrift;
        c.kasten = QRect(0, 0, W, b0);
        c.einpassen(ueberschrift, innen);
        c.textAus((W - c.textBreite(ueberschrift)) / 2, Anteil(b0, 250), ueberschrift);

        const int t1 = b0;
        const int t6 = t1 + 5 * b;
        c.textFarbe = AnzeigeFarbe::Blau;
        const QString name = Text(TWettkampfDaten::WettkampfName);
        c.schriftHoehe = kopfSchrift;
        c.kasten = QRect(0, t6, W, b0);
        c.einpassen(name, innen);
        c.textAus((W - c.textBreite(name)) / 2, t6 + (b0 - c.schriftHoehe) / 2, name);

        c.fett = false;
        c.textFarbe = AnzeigeFarbe::Schwarz;
        for (int i = 0; i < 5; ++i) {
            const QString& zeile = z.infoTexte[static_cast<std::size_t>(i)];
            c.schriftHoehe = b - 2 * Anteil(b, 50);
            c.kasten = QRect(Anteil(W, 25), t1 + i * b, innen, b);
            c.einpassen(zeile, innen);
            c.textAus(Anteil(W, 25), t1 + i * b + Anteil(b, 50), zeile);
        }

        c.stift = AnzeigeFarbe::Blau;
        c.stiftBreite = Anteil(H, 5);
        c.linie(Anteil(W, 25), W - Anteil(W, 25), t1);
        c.linie(Anteil(W, 25), W - Anteil(W, 25), t6);
        c.stiftBreite = 1;
    }

    const AnzeigeZustand& z;
    Leinwand& c;
    const int W;
    const int H;
};

} // namespace

AnzeigeMaler::AnzeigeMaler(const AnzeigeZustand& zustand, const QFont& schrift, AnzeigeCache* cache)
    : m_zustand(zustand), m_schrift(schrift), m_cache(cache) {}

void AnzeigeMaler::zeichnen(QPainter& painter, QSize groesse, TextProtokoll* protokoll, QRect bereich) const {
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QRect alles(QPoint(0, 0), groesse);
    if (!bereich.isEmpty())
        painter.setClipRect(bereich & alles, Qt::IntersectClip);
    painter.fillRect(bereich.isEmpty() ? alles : bereich & alles, AnzeigeFarbe::Weiss);
    // Without a cache the fonts and widths are kept for this paint only, and
    // the text pictures are dropped as soon as they are copied: a page looks
    // the same with a cache and without one.
    std::optional<AnzeigeCache::Daten> nurDiesesMal;
    AnzeigeCache::Daten& daten = m_cache ? m_cache->daten() : nurDiesesMal.emplace(0);
    daten.schriftPruefen(m_schrift);
    const bool bilder = daten.flaecheAnnehmen(painter, groesse);
    Leinwand leinwand(&painter, protokoll, bereich, daten, bilder);
    if (!m_cache)
        leinwand.nichtBehalten();
    Seite(m_zustand, leinwand, groesse).SeiteZeichnen();
    painter.restore();
}

bool AnzeigeMaler::vorbereiten(QSize groesse, std::chrono::steady_clock::time_point frist) const {
    if (!m_cache)
        return true;
    AnzeigeCache::Daten& daten = m_cache->daten();
    daten.schriftPruefen(m_schrift);
    // Pictures are made for the surface last painted only.
    if (!daten.flaeche || daten.flaeche->groesse != groesse)
        return true;
    Leinwand leinwand(nullptr, nullptr, {}, daten, true, frist);
    Seite(m_zustand, leinwand, groesse).SeiteZeichnen();
    return !leinwand.unvollstaendig();
}

QRect AnzeigeMaler::laufendesBand(QSize groesse) {
    const int C = Anteil(groesse.height(), 100);
    const int A = Anteil(groesse.height(), 150) + 1;
    return QRect(0, C, groesse.width(), A);
}

QRect AnzeigeMaler::laufendeZeitBox(QSize groesse, const QString& zeit) const {
    const QRect band = laufendesBand(groesse);
    const QFont f = SchriftMitZellenhoehe(m_schrift, band.height(), false);
    const int breite = qRound(QFontMetricsF(f).horizontalAdvance(zeit));
    return QRect(QPoint(groesse.width() - breite - 10, band.top()),
                 QPoint(groesse.width() - 1, band.bottom()));
}
