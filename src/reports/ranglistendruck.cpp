/*
 * Prints the ranking lists, or the official protocol, of one run onto a Druckflaeche. The print
 * job draws by building one Ranglistendruck and calling drucken once. The class keeps the vertical
 * position y, the column positions set in its constructor and the ranking of the current block as
 * state that its methods share. drucken walks the scoring sections, block prints each class's
 * ranked, disqualified and missing competitors, and every line ends in zeileWeiter, which breaks
 * the page and reprints the title and column header when the foot comes near. The page footer is
 * drawn through a callback that the Druckflaeche calls before each page break.
 */
#include "ranglistendruck.h"

#include "federation/ausfaelle.h"
#include "federation/rennpunkte.h"
#include "model/laufzeit.h"
#include "model/rangliste.h"
#include "model/startliste.h"
#include "platform/codepage.h"

#include <array>
#include <map>
#include <set>

namespace {

using WD = TWettkampfDaten;

// The room kept free between a text and the next column, of the page width.
constexpr double SpaltenLuecke = 0.005;

// Printed centred in every page footer.
constexpr char ProgrammZeile[] = "Pistora V2.5.2";

// Converts a fixed-length field from the data files' codepage to a QString.
QString text(const KurzText<>& feld) {
    return fromAnsi(feld.view());
}

// The year of birth as two digits (2010 prints as 10).
QString jahrZweistellig(std::int32_t jahrgang) {
    // Takes characters 2 and 3 of the decimal year; for a four-digit year these are its last two
    // digits.
    return QString::number(jahrgang).mid(2, 2);
}

// One line of the protocol block: a label and a competition-data field on the left and on the
// right, and abstand, the number of line heights y moves after the line, so 2 leaves an empty
// line.
struct ProtokollZeile {
    const char16_t* linksText;
    WD::Feld linksWert;
    const char16_t* rechtsText;
    WD::Feld rechtsWert;
    int abstand;
};

// Printed top to bottom by ProtokollKopfDrucken; the two rows with abstand 2 close a group with an
// empty line.
constexpr std::array<ProtokollZeile, 12> ProtokollZeilen{{
    {u"Veranstalter:", WD::Veranstalter, u"Strecke:", WD::Streckenname, 1},
    {u"Ausrichter:", WD::Ausrichter, u"Streckenlänge:", WD::StreckenLaenge, 1},
    {u"Rennleiter:", WD::WettkampfLeiter, u"Höhenunterschied:", WD::Hoehenunterschied, 1},
    {u"Schiedsrichter:", WD::Schiedsrichter, u"Seehöhe START:", WD::SeehoeheStart, 1},
    {u"Startrichter:", WD::Startrichter, u"Zeitmessgerät:", WD::Zeitmesser, 1},
    {u"Zielrichter:", WD::Zielrichter, u"Startzeit:", WD::Startzeit, 1},
    {u"Streckenchef:", WD::Streckenchef, u"Wetter/Schnee:", WD::Wetter, 1},
    {u"Chef Zeitnahme:", WD::Zeitnahme, u"Temp. Start/Ziel:", WD::Temperatur, 2},
    {u"Kurssetzer 1. DG:", WD::KurssetzerDG1, u"Kurssetzer 2. DG:", WD::KurssetzerDG2, 1},
    {u"Anzahl Tore 1. DG:", WD::ToreDG1, u"Anzahl Tore 2. DG:", WD::ToreDG2, 1},
    {u"1. Vorläufer 1. DG:", WD::Vorlauf1DG1, u"1. Vorläufer 2. DG:", WD::Vorlauf1DG2, 1},
    {u"2. Vorläufer 1. DG:", WD::Vorlauf2DG1, u"2. Vorläufer 2. DG:", WD::Vorlauf2DG2, 2},
}};

// One run of RanglistenDrucken: the shared position, page and columns.
class Ranglistendruck {
public:
    // Computes every column's x once, each from the previous one plus a share of the page width,
    // so the columns shift together. Example for run 1 without points, where xAnteil(0.04) is 40
    // and xAnteil(0.075) is 75: name at left edge + 80, year + 305, club + 345, run 1 + 570, Diff.
    // + 645, and xPunkte is m_rechts. The points are computed here, before any printing, because
    // every block looks them up.
    Ranglistendruck(Druckflaeche& f, bool alsProtokoll, int lauf, const TWettkampf& wettkampf,
                    const TStartListe& liste, const QDateTime& jetzt, const TVerbandsdaten& daten)
        : f(f), m_protokoll(alsProtokoll), m_lauf(lauf), m_wettkampf(wettkampf), m_liste(liste),
          m_daten(daten), m_modus(wettkampf.RanglistenModus), m_jetzt(datumUhrzeitText(jetzt)),
          m_punkteSpalte(PunkteSpalteZeigen(daten)) {
        const int pw = f.breite();
        // The right edge of all lines and columns: 92.5 % of the printable width, e.g. 925 for a
        // width of 1000.
        m_rechts = druckRunden(pw - pw * 0.075);
        m_luecke = f.xAnteil(SpaltenLuecke);
        // The column "Punkte" follows "Diff."; after a run 2 it has room only
        // when name and club give some of theirs.
        const double breit = m_punkteSpalte && lauf == 2 ? 0.18 : 0.225;
        xRang = f.linkerRand();
        xNummer = xRang + f.xAnteil(0.04);
        xName = xNummer + f.xAnteil(0.04);
        xJahr = xName + f.xAnteil(breit);
        xVerein = xJahr + f.xAnteil(0.04);
        xLauf1 = xVerein + f.xAnteil(breit);
        if (lauf == 2) {
            xLauf2 = xLauf1 + f.xAnteil(0.075);
            xErgebnis = xLauf2 + f.xAnteil(0.075);
            xDiff = xErgebnis + f.xAnteil(0.075);
        } else {
            xDiff = xLauf1 + f.xAnteil(0.075);
        }
        // Without the points column xPunkte is the right edge, so Diff. reaches to it and the
        // later code needs no separate case.
        xPunkte = m_punkteSpalte ? xDiff + f.xAnteil(0.075) : m_rechts;
        if (m_punkteSpalte)
            PunkteBerechnen();
    }

    void drucken() {
        f.farbe(Qt::black);
        // Each page carries one footer: before every page break, and here at the end.
        f.setSeitenFuss([this](Druckflaeche&) { SeitenFussDrucken(); }, false);
        TKlassenListe klassen;
        KlassenAusStartListe(klassen, m_liste);
        const std::uint8_t maske = SonderwertungsMaske(m_wettkampf.Sonderwertungen);
        // Section 0 is the overall ranking and is always printed; any other bit prints only when
        // the mask of the competition's special scorings has it. Every section but the first
        // starts a new page, and y is reset to the top because the header is drawn downwards from
        // it.
        for (const std::uint8_t s : {0, 1, 2, 4, 8, 16, 32}) {
            if (s != 0 && (maske & s) == 0)
                continue;
            if (s != 0)
                f.neueSeite();
            y = f.obererRand();
            SeitenKopfDrucken();
            if (m_protokoll)
                ProtokollKopfDrucken();
            y += druckRunden(2.0 * f.textHoehe(seitenText()));
            f.schrift(11, Schriftstil::Fett | Schriftstil::Unterstrichen);
            const QString name = fromAnsi(SonderwertungsName(s, m_wettkampf.Sonderwertungen));
            bis(f.linkerRand(), m_rechts, name);
            y += druckRunden(2.0 * f.textHoehe(name));
            SpaltenKopfDrucken();
            // Scoring bits below the women's bit are ranked per class; the women's and men's
            // sections are one block over all classes, requested with an empty class name.
            if (s < SonderwertungsBit::Damen) {
                for (const TWettkampfklasse& klasse : klassen)
                    block(klasse.Klasse, s);
            } else {
                block(KurzText<>(), s);
            }
        }
        SeitenFussDrucken();
        // Clears the callback, which captures this, so the surface no longer calls into this
        // object once drucken has returned.
        f.setSeitenFuss({}, false);
    }

private:
    QString seitenText() const { return QStringLiteral("Seite ") + QString::number(f.seite()); }

    // The x at which the text, in the current font, ends at the right edge: a width of 1000 and a
    // text 60 wide give 865.
    int rechtsBuendig(const QString& text) const {
        const int pw = f.breite();
        return druckRunden(pw - pw * 0.075 - f.textBreite(text));
    }

    void SeitenKopfDrucken() {
        f.schrift(12, Schriftstil::Fett);
        const QString name = text(m_wettkampf.WettkampfDaten[WD::WettkampfName]);
        // The protocol title carries the competition and its Wettbewerb field; the ranking title
        // carries the run and the moment of printing.
        const QString titel = m_protokoll ? name + QStringLiteral(", ") +
                                                text(m_wettkampf.WettkampfDaten[WD::Wettbewerb]) +
                                                QStringLiteral(", Offizielles Ergebnis ")
                                          : QStringLiteral("Ranglisten Lauf ") + QString::number(m_lauf) +
                                                QLatin1Char(' ') + name + QStringLiteral(", ") + m_jetzt;
        // textBreite measures in the current font, so the page number is measured in its own
        // 8-point italic before the title is laid out; the title is then clipped to end where the
        // number starts.
        f.schrift(8, Schriftstil::Kursiv);
        const int xSeite = rechtsBuendig(seitenText());
        f.schrift(12, Schriftstil::Fett);
        bis(f.linkerRand(), xSeite, titel);
        f.schrift(8, Schriftstil::Kursiv);
        f.text(xSeite, y, seitenText());
        f.schrift(12, Schriftstil::Kursiv);
        y += druckRunden(1.5 * f.textHoehe(QStringLiteral("ABC")));
        f.linie(f.linkerRand(), y, m_rechts, y, 3);
        y += druckRunden(1.5 * f.textHoehe(seitenText()));
    }

    // Headings at the x positions of the constructor, in the same columns as the lines of block;
    // the third time column reads Bester or Gesamt after the ranking mode.
    void SpaltenKopfDrucken() {
        f.schrift(10, Schriftstil::Fett);
        bis(xRang, xNummer, QStringLiteral("Rg."));
        bis(xNummer, xName, QStringLiteral("Nr."));
        bis(xName, xJahr, QStringLiteral("Name"));
        bis(xJahr, xVerein, QStringLiteral("Jg."));
        bis(xVerein, xLauf1, QStringLiteral("Verein"));
        if (m_lauf == 2) {
            bis(xLauf1, xLauf2, QStringLiteral("1. Lauf"));
            bis(xLauf2, xErgebnis, QStringLiteral("2. Lauf"));
            bis(xErgebnis, xDiff,
                m_modus == RanglistenModusWert::Bester ? QStringLiteral("Bester") : QStringLiteral("Gesamt"));
        } else {
            bis(xLauf1, xDiff, QStringLiteral("1. Lauf"));
        }
        bis(xDiff, xPunkte, QStringLiteral("Diff."));
        if (m_punkteSpalte)
            bis(xPunkte, m_rechts, QStringLiteral("Punkte"));
        y += druckRunden(1.5 * f.textHoehe(QStringLiteral("Rückstand")));
    }

    // Prints the protocol data in four columns starting at the left margin and at the shares 0.2,
    // 0.5 and 0.65 returned by xAnteil, and ends with a rule.
    void ProtokollKopfDrucken() {
        f.schrift(8, Schriftstil::Normal);
        const int c1 = f.linkerRand();
        const int c2 = f.xAnteil(0.2);
        const int c3 = f.xAnteil(0.5);
        const int c4 = f.xAnteil(0.65);
        const int abstand = druckRunden(1.5 * f.textHoehe(QStringLiteral("ABC")));
        const WD& daten = m_wettkampf.WettkampfDaten;
        for (const ProtokollZeile& z : ProtokollZeilen) {
            bis(c1, c2, QString::fromUtf16(z.linksText));
            bis(c2, c3, text(daten[z.linksWert]));
            bis(c3, c4, QString::fromUtf16(z.rechtsText));
            bis(c4, m_rechts, text(daten[z.rechtsWert]));
            y += z.abstand * abstand;
        }
        f.linie(f.linkerRand(), y, m_rechts, y, 3);
    }

    // Draws at 95 % of the page height and leaves y there; after a page break seitenUmbruch resets
    // y, and at the end of drucken nothing more is printed.
    void SeitenFussDrucken() {
        const int pw = f.breite();
        const int ph = f.hoehe();
        y = druckRunden(ph - ph * 0.05);
        f.linie(f.linkerRand(), y, m_rechts, y, 3);
        f.schrift(8, Schriftstil::Kursiv);
        const QString ort =
            text(m_wettkampf.WettkampfDaten[WD::Austragungsort]) + QStringLiteral(", den ") + m_jetzt;
        y += druckRunden(0.375 * f.textHoehe(ort));
        f.schrift(8, Schriftstil::Fett);
        const QString programm = QString::fromLatin1(ProgrammZeile);
        // The program name is centred on the page width; its start and end bound the place on the
        // left and the evaluation text on the right.
        const int xProgramm = pw / 2 - f.textBreite(programm) / 2;
        const int xProgrammEnde = xProgramm + f.textBreite(programm);
        f.text(xProgramm, y, programm);
        // Place and evaluation share the line with the program's name: each
        // keeps to its side of it.
        f.schrift(8, Schriftstil::Kursiv);
        bis(f.linkerRand(), xProgramm, ort);
        // The evaluation is shortened to the room between the program's end and the right edge,
        // less a gap on each side, then right-aligned so it ends at m_rechts.
        const QString auswertung =
            f.gekuerzt(QStringLiteral("Auswertung/EDV: ") + text(m_wettkampf.WettkampfDaten[WD::Auswertung]),
                       m_rechts - xProgrammEnde - 2 * m_luecke);
        f.text(rechtsBuendig(auswertung), y, auswertung);
    }

    // A break in the middle of a block: new page, title and column header, but no protocol block
    // and no section name.
    void seitenUmbruch() {
        f.neueSeite();
        y = f.obererRand();
        SeitenKopfDrucken();
        SpaltenKopfDrucken();
    }

    // After a line: the next page when the line below would reach the foot.
    void zeileWeiter(const QString& gemessen, double punkte, int stil) {
        // Example: with a text height of 20, y grows by 30; on a page 1000 high where
        // yAnteil(0.05) is 50, the break comes once y reaches 930. The caller's font is set again
        // after a break because the column header leaves bold set.
        y += druckRunden(1.5 * f.textHoehe(gemessen));
        if (y >= f.hoehe() - f.textHoehe(gemessen) - f.yAnteil(0.05)) {
            seitenUmbruch();
            f.schrift(punkte, stil);
        }
    }

    // Text fitted between x and the next column's x.
    void bis(int x, int naechste, const QString& t) { f.textInSpalte(x, y, t, naechste - x - m_luecke); }

    // The person columns shared by ranked, disqualified and missing lines; the rank column is left
    // to the caller.
    void personDrucken(const TStarter& s) {
        bis(xNummer, xName, QString::number(s.StartNummer));
        bis(xName, xJahr, text(s.Name));
        bis(xJahr, xVerein, jahrZweistellig(s.Jahrgang));
        bis(xVerein, xLauf1, text(s.Verein));
    }

    // A list of run 1 names only the disqualification of run 1. There is one
    // reason per competitor, the one given last: when he was disqualified in
    // run 2 as well, it is the reason of run 2 and not shown for run 1.
    QString disqualifikationsText(const TStarter& s) const {
        // In a list of run 2, a disqualification in run 2 is named in place of one in run 1.
        if (m_lauf == 2 && s.DisqalifikationZweiterLauf)
            return QStringLiteral("Disq. 2. Lauf: ") + text(s.GrundDerDisqualifikation);
        QString grund = QStringLiteral("Disq. 1. Lauf: ");
        if (!s.DisqalifikationZweiterLauf)
            grund += text(s.GrundDerDisqualifikation);
        return grund;
    }

    QString zeit(const TStarter& s, int lauf) const {
        // A disqualified run prints "disq." in place of its time.
        return s.Disqualifiziert(lauf) ? QStringLiteral("disq.") : LaufzeitText(s.Zeit(lauf));
    }

    // The time the line ranks by and Diff. is measured against: run 1's time, in best mode the
    // better run from BesteLaufzeit, otherwise the two-run time in addition mode.
    std::int32_t ergebnis(const TStarter& s) const {
        if (m_lauf == 1)
            return s.ZeitErsterLauf;
        if (m_modus == RanglistenModusWert::Bester) {
            std::int32_t beste = 0;
            BesteLaufzeit(&s, beste);
            return beste;
        }
        return Ranglistenzeit(s, 2, RanglistenModusWert::Addition);
    }

    // Which competitors get a disqualified line: in best mode only those disqualified in both
    // runs, while one valid run leaves them a best time; in addition mode a disqualification in
    // either run.
    bool disqualifiziert(const TStarter& s) const {
        if (m_lauf == 1)
            return s.DisqalifikationErsterLauf;
        if (m_modus == RanglistenModusWert::Bester)
            return s.DisqalifikationErsterLauf && s.DisqalifikationZweiterLauf;
        return s.DisqalifikationErsterLauf || s.DisqalifikationZweiterLauf;
    }

    // Who belongs to the disqualified lines of a block: the class (and the
    // scoring bit); in the women's and men's overall sections the women,
    // resp. men, of all classes, as in their rankings.
    bool imBlock(const TStarter& s, const KurzText<>& klasse, std::uint8_t auswahl) const {
        // Anyone whose category is not "m" counts as a woman, and anyone not "w" as a man, so an
        // empty or other category appears in both sections.
        if (auswahl == SonderwertungsBit::Damen)
            return !(s.Kategorie == "m");
        if (auswahl == SonderwertungsBit::Herren)
            return !(s.Kategorie == "w");
        // Otherwise the class must match and, for a special scoring, the competitor must carry its
        // bit; auswahl 0 admits the whole class.
        return s.Wettkampfklasse == klasse && (auswahl == 0 || (s.Sonderwertung & auswahl) != 0);
    }

    void block(const KurzText<>& klasse, std::uint8_t auswahl) {
        // A block starting in the lowest fifth of the page moves to the next page, so its class
        // name is not left alone at the foot.
        if (y > druckRunden(f.hoehe() - f.hoehe() * 0.2))
            seitenUmbruch();
        f.schrift(11, Schriftstil::Unterstrichen);
        const QString klassenName = text(klasse);
        bis(f.linkerRand(), m_rechts, klassenName);
        y += druckRunden(1.5 * f.textHoehe(klassenName));

        // Fills the member m_rangliste, which ausfaelle later reads for this same block, so the
        // disqualified and missing lines must come after this call.
        RanglisteErstellen(m_lauf, klasse.view(), m_modus, auswahl, m_liste, m_rangliste);
        f.schrift(10, Schriftstil::Normal);
        // The leader's result is the reference of the Diff. column; an empty ranking leaves it 0
        // and the loop does not run.
        const std::int32_t erste = m_rangliste.empty() ? 0 : ergebnis(m_rangliste.front());
        int rang = 0;
        for (const TStarter& s : m_rangliste) {
            bis(xRang, xNummer, QString::number(++rang));
            personDrucken(s);
            if (m_lauf == 2) {
                bis(xLauf1, xLauf2, zeit(s, 1));
                bis(xLauf2, xErgebnis, zeit(s, 2));
                bis(xErgebnis, xDiff, LaufzeitText(ergebnis(s)));
            } else {
                bis(xLauf1, xDiff, zeit(s, 1));
            }
            const std::int32_t rueckstand = ergebnis(s) - erste;
            const QString diff = LaufzeitText(rueckstand);
            if (rueckstand != 0)
                bis(xDiff, xPunkte, diff);
            // Competitors without race points leave the column empty, as does every line when the
            // column is off, since PunkteBerechnen then never filled m_punkte.
            if (const auto p = m_punkte.find(s.StartNummer); p != m_punkte.end())
                bis(xPunkte, m_rechts, HundertstelText(p->second));
            zeileWeiter(diff, 10, Schriftstil::Normal);
        }

        f.schrift(10, Schriftstil::Kursiv);
        // Walks the whole start list in its order, picking the block's members by imBlock and
        // disqualifiziert.
        for (const TStarter& s : m_liste) {
            if (!imBlock(s, klasse, auswahl) || !disqualifiziert(s))
                continue;
            personDrucken(s);
            const QString grund = disqualifikationsText(s);
            // The text spans the time columns, which stay empty on this line.
            bis(xLauf1, m_rechts, grund);
            zeileWeiter(grund, 10, Schriftstil::Kursiv);
        }

        // Missing competitors come last, each with the text AusfallText builds for it.
        for (const TAusfall& a : ausfaelle(klasse, auswahl)) {
            personDrucken(a.Starter);
            const QString text = AusfallText(a);
            bis(xLauf1, m_rechts, text);
            zeileWeiter(text, 10, Schriftstil::Kursiv);
        }
        // One text line of space separates this block from the next.
        y += druckRunden(1.5 * f.textHoehe(QStringLiteral("ABC")));
    }

    // Who of the block did not start or did not finish, with the run: the
    // same competitors as the block's disqualified lines would take, less
    // those the ranking holds (the better run of a competitor who missed the
    // other one).
    std::vector<TAusfall> ausfaelle(const KurzText<>& klasse, std::uint8_t auswahl) const {
        // When the federation additions list no starters, no missing lines are printed, as for a
        // race without additions.
        if (m_daten.Starter.empty())
            return {};
        TStartListe imBlockListe;
        for (const TStarter& s : m_liste)
            if (imBlock(s, klasse, auswahl)) {
                imBlockListe.push_back(s);
                // Each copy takes the block's class, the one passed to AusfallListe; in the
                // women's and men's sections that is the empty class, so competitors of every
                // class carry it.
                imBlockListe.back().Wettkampfklasse = klasse;
            }
        // Start numbers of this block's ranking, read from m_rangliste as block left it.
        std::set<std::int32_t> gewertet;
        for (const TStarter& s : m_rangliste)
            gewertet.insert(s.StartNummer);
        std::vector<TAusfall> liste = AusfallListe(m_lauf, klasse.view(), 0, imBlockListe, m_daten);
        std::erase_if(liste, [&](const TAusfall& a) { return gewertet.count(a.Starter.StartNummer) > 0; });
        return liste;
    }

    // The race points of the classified competitors, per gender over the
    // whole race. The rule set makes no difference to them, only to the penalty.
    void PunkteBerechnen() {
        // Only classified results with race points enter the map, keyed by start number so that
        // block can look them up per line; a start number seen twice keeps its last points.
        QStringList probleme;
        for (const TGeschlechtsWertung& w : VerbandsWertungen(m_liste, m_daten, Regelwerk::Dsv, probleme))
            for (const TVerbandsErgebnis& e : w.Klassiert)
                if (e.Rennpunkte)
                    m_punkte[e.Starter->StartNummer] = *e.Rennpunkte;
    }

    Druckflaeche& f;
    bool m_protokoll;
    int m_lauf;
    const TWettkampf& m_wettkampf;
    const TStartListe& m_liste;
    const TVerbandsdaten& m_daten;
    std::uint8_t m_modus;
    QString m_jetzt;
    bool m_punkteSpalte;
    std::map<std::int32_t, Hundertstel> m_punkte; // race points by start number
    // The ranking of the block being printed; rebuilt by each block and read by ausfaelle.
    TRangliste m_rangliste;
    // Top of the next line to print; every drawing method starts at it and advances it.
    int y = 0;
    int m_rechts = 0;
    // The gap kept between a column's text and the next column, derived from SpaltenLuecke.
    int m_luecke = 0;
    int xRang = 0, xNummer = 0, xName = 0, xJahr = 0, xVerein = 0, xLauf1 = 0, xLauf2 = 0, xErgebnis = 0,
        xDiff = 0, xPunkte = 0;
};

} // namespace

// The title of the print job, which is shorter than the page title: it has no date and no
// Wettbewerb.
QString RanglistenDruckTitel(bool alsProtokoll, int lauf, const TWettkampf& wettkampf) {
    const QString name = text(wettkampf.WettkampfDaten[WD::WettkampfName]);
    return alsProtokoll
               ? QStringLiteral("Protokoll ") + name
               : QStringLiteral("Ranglisten nach Lauf ") + QString::number(lauf) + QLatin1Char(' ') + name;
}

bool PunkteSpalteZeigen(const TVerbandsdaten& daten) {
    return daten.Rennen.PunkteSpalte && !DisziplinKuerzel(daten.Rennen.Disziplin).isEmpty();
}

void RanglistenMalen(Druckflaeche& flaeche, bool alsProtokoll, int lauf, const TWettkampf& wettkampf,
                     const TStartListe& liste, const QDateTime& jetzt, const TVerbandsdaten& daten) {
    // The temporary Ranglistendruck holds references to the arguments only while drucken runs.
    Ranglistendruck(flaeche, alsProtokoll, lauf, wettkampf, liste, jetzt, daten).drucken();
}

Druckauftrag RanglistenDruckauftrag(bool alsProtokoll, int lauf, const TWettkampf& wettkampf,
                                    const TStartListe& liste, const QDateTime& jetzt,
                                    const TVerbandsdaten& daten) {
    // The lambda captures copies of the race, list, moment and federation data, so the job can
    // draw later even when the caller's objects have changed or are gone.
    return {RanglistenDruckTitel(alsProtokoll, lauf, wettkampf),
            [alsProtokoll, lauf, wettkampf, liste, jetzt, daten](Druckflaeche& f) {
                RanglistenMalen(f, alsProtokoll, lauf, wettkampf, liste, jetzt, daten);
            }};
}
