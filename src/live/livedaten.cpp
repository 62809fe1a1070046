/*
 * Turns a race document into the JSON object that the live results page reads. The object holds
 * the competition's data, every competitor with both runs, and the rankings of each class and of
 * each special scoring shown, for run 1, for run 2 alone and for the total. It also holds the
 * competitor on course and up to fifteen competitors before them. LiveDaten makes one Aufbau per
 * call; its constructor prepares a start list without run-1 results and the class list, and bauen
 * puts the rest together. LiveDatenJson adds the counter "stand" and writes compact JSON.
 */
#include "livedaten.h"

#include "federation/ausfaelle.h"
#include "model/laufzeit.h"
#include "model/rangliste.h"
#include "model/startliste.h"
#include "platform/codepage/codepage.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <map>
#include <set>
#include <string>

using namespace Qt::StringLiterals;

namespace {
// Text fields are stored in the program's ANSI code page and are converted here.
QString text(const KurzText<>& feld) {
    return fromAnsi(feld.view());
}

// A run's time, "disq.", or "n.a.S." / "n.i.Z." for who did not start or
// did not finish it.
QString laufText(const TStarter& s, int lauf, const TVerbandsdaten& daten) {
    // Disqualification is checked before the federation's non-start and non-finish entries, so it
    // wins over them. A run with neither an entry nor a positive time gives an empty text.
    if (s.Disqualifiziert(lauf))
        return u"disq."_s;
    if (const QString ausfall = AusfallKuerzel(daten, s.StartNummer, lauf); !ausfall.isEmpty())
        return ausfall;
    return s.Zeit(lauf) > 0 ? LaufzeitText(s.Zeit(lauf)) : QString();
}

QJsonObject starterObjekt(const TStarter& s, const TVerbandsdaten& daten) {
    QJsonArray sw;
    // "sw" holds the values of the set bits, not their positions.
    for (const std::uint8_t bit :
         {SonderwertungsBit::SW1, SonderwertungsBit::SW2, SonderwertungsBit::SW3, SonderwertungsBit::SW4})
        if (s.Sonderwertung & bit)
            sw.append(bit);
    return QJsonObject{{u"nr"_s, s.StartNummer},
                       {u"name"_s, text(s.Name)},
                       {u"verein"_s, text(s.Verein)},
                       {u"jahrgang"_s, s.Jahrgang},
                       {u"klasse"_s, text(s.Wettkampfklasse)},
                       {u"kategorie"_s, fromAnsi(s.Kategorie.view())},
                       {u"sw"_s, sw},
                       {u"lauf1"_s, laufText(s, 1, daten)},
                       {u"lauf2"_s, laufText(s, 2, daten)},
                       {u"ms1"_s, s.ZeitErsterLauf},
                       {u"ms2"_s, s.ZeitZweiterLauf},
                       {u"dq1"_s, s.DisqalifikationErsterLauf},
                       {u"dq2"_s, s.DisqalifikationZweiterLauf}};
}

// One ranking as the routines build it: positions, ranking times and times
// behind the leader, with the disqualified competitors that are not ranked
// and, after them, those who did not start or did not finish ("n.a.S." or
// "n.i.Z." with the run).
QJsonObject ranglistenObjekt(int lauf, std::uint8_t modus, const TRangliste& rangliste,
                             const TRangliste& disqualifiziert, const std::vector<TAusfall>& ausfaelle = {}) {
    QJsonArray zeilen;
    std::set<std::int32_t> gewertet;
    // The leader's ranking time is the reference for every time behind; the leader's own
    // difference is 0 and so gets an empty text.
    const std::int32_t erste = rangliste.empty() ? 0 : Ranglistenzeit(rangliste.front(), lauf, modus);
    int rang = 0;
    for (const TStarter& s : rangliste) {
        const std::int32_t zeit = Ranglistenzeit(s, lauf, modus);
        // Ranked start numbers are remembered so that the disqualified and non-finisher lists
        // leave out anyone who has a position here.
        gewertet.insert(s.StartNummer);
        zeilen.append(QJsonObject{{u"nr"_s, s.StartNummer},
                                  {u"rang"_s, ++rang},
                                  {u"zeit"_s, LaufzeitText(zeit)},
                                  {u"ms"_s, zeit},
                                  {u"rueckstand"_s, LiveRueckstandText(zeit - erste)}});
    }
    QJsonArray disq;
    for (const TStarter& s : disqualifiziert)
        if (!gewertet.count(s.StartNummer))
            disq.append(s.StartNummer);
    QJsonObject objekt{{u"rangliste"_s, zeilen}, {u"disq"_s, disq}};
    QJsonArray ausfall;
    for (const TAusfall& a : ausfaelle)
        if (!gewertet.count(a.Starter.StartNummer))
            ausfall.append(QJsonObject{{u"nr"_s, a.Starter.StartNummer},
                                       {u"text"_s, a.NichtAngetreten ? u"n.a.S."_s : u"n.i.Z."_s},
                                       {u"lauf"_s, a.Lauf}});
    // A race without additions keeps the data it always had.
    if (!ausfall.isEmpty())
        objekt[u"ausfall"_s] = ausfall;
    return objekt;
}

struct Gruppe {
    QJsonObject objekt;
    bool leer = true;
};

class Aufbau {
public:
    Aufbau(const RaceDocument& dokument, int lauf)
        : m_dok(dokument), m_lauf(lauf == 2 ? 2 : 1), m_modus(dokument.wettkampf.RanglistenModus) {
        // Run 2 on its own: a copy of the list without the run-1 results,
        // ranked by the better run, is the ranking of the run-2 times alone.
        m_nurLauf2 = dokument.startListe;
        // With run 1 cleared, ranking this copy by the better run ranks the run-2 times alone; the
        // disqualification lists use the same copy.
        for (TStarter& s : m_nurLauf2) {
            s.ZeitErsterLauf = 0;
            s.DisqalifikationErsterLauf = false;
        }
        KlassenAusStartListe(m_klassen, dokument.startListe);
    }

    QJsonObject bauen() {
        const TWettkampfDaten& wd = m_dok.wettkampf.WettkampfDaten;
        using WD = TWettkampfDaten;
        QJsonObject daten;
        daten[u"wettkampf"_s] = QJsonObject{
            {u"name"_s, text(wd[WD::WettkampfName])},        {u"wettbewerb"_s, text(wd[WD::Wettbewerb])},
            {u"veranstalter"_s, text(wd[WD::Veranstalter])}, {u"ausrichter"_s, text(wd[WD::Ausrichter])},
            {u"ort"_s, text(wd[WD::Austragungsort])},        {u"strecke"_s, text(wd[WD::Streckenname])}};
        daten[u"lauf"_s] = m_lauf;
        daten[u"modus"_s] = m_modus;
        daten[u"modusText"_s] =
            m_modus == RanglistenModusWert::Bester ? u"Bester von zwei Läufen"_s : u"Addition beider Läufe"_s;
        daten[u"genauigkeit"_s] = Genauigkeitsmodus();

        QJsonArray starter;
        for (const TStarter& s : m_dok.startListe)
            starter.append(starterObjekt(s, m_dok.verbandsdaten));
        daten[u"starter"_s] = starter;

        QJsonArray wertungen;
        const std::uint8_t gezeigt = SonderwertungsMaske(m_dok.wettkampf.Sonderwertungen);
        // 0 stands for the class groups ("Startgruppen") and is always included. Each other bit is
        // a special scoring and is included only when the competition's mask shows it.
        for (const std::uint8_t bit : {0, 1, 2, 4, 8, 16, 32}) {
            if (bit != 0 && (gezeigt & bit) == 0)
                continue;
            wertungen.append(wertung(bit));
        }
        daten[u"wertungen"_s] = wertungen;

        // The competitor on course is, as on the display board, the one who
        // started last in the run; the last finishers follow newest first,
        // each with the position and time behind in the ranking of the run.
        const TStarter* s = LetzterStarterImLauf(m_lauf, m_dok.startListe);
        daten[u"aufDerStrecke"_s] = s ? QJsonValue(s->StartNummer) : QJsonValue();
        QJsonArray letzte;
        // Up to 15 entries, walking back through the run's start order from the last starter; the
        // loop stops early when there is no predecessor.
        for (int i = 0; s && i < 15; ++i) {
            letzte.append(imZiel(*s));
            s = VorgaengerImLauf(m_lauf, s->StartIndex(m_lauf), m_dok.startListe);
        }
        daten[u"zuletztImZiel"_s] = letzte;
        return daten;
    }

private:
    QJsonObject imZiel(const TStarter& s) {
        const std::string klasse = s.Wettkampfklasse.bytes();
        // Rankings are cached by the class's bytes, so each class is ranked at most once per
        // build, however many recent finishers share it.
        auto gefunden = m_laufRangliste.find(klasse);
        if (gefunden == m_laufRangliste.end()) {
            TRangliste r;
            // Bit 0 ranks the whole class, with no special scoring.
            RanglisteErstellen(m_lauf, klasse, m_modus, 0, m_dok.startListe, r);
            gefunden = m_laufRangliste.emplace(klasse, std::move(r)).first;
        }
        std::int32_t zeit = 0;
        std::int32_t rueckstand = 0;
        const int rang =
            RangUndRueckstand(m_lauf, m_modus, s.StartNummer, gefunden->second, zeit, rueckstand);
        QJsonObject zeile{{u"nr"_s, s.StartNummer},
                          {u"zeit"_s, laufText(s, m_lauf, m_dok.verbandsdaten)},
                          {u"rang"_s, rang}};
        // Only a positive position adds the ranking time and the time behind; otherwise just the
        // run's text and the position are sent.
        if (rang > 0) {
            zeile[u"ergebnis"_s] = LaufzeitText(zeit);
            zeile[u"rueckstand"_s] = LiveRueckstandText(rueckstand);
        }
        return zeile;
    }

    QJsonObject wertung(std::uint8_t bit) {
        QJsonArray gruppen;
        // Bits from Damen upwards rank across all classes, so they give one group with an empty
        // class name.
        if (bit >= SonderwertungsBit::Damen) {
            gruppen.append(gruppe(KurzText<>(), bit).objekt);
        } else {
            for (const TWettkampfklasse& k : m_klassen) {
                Gruppe g = gruppe(k.Klasse, bit);
                // A special scoring lists only the classes it has competitors in.
                if (bit == 0 || !g.leer)
                    gruppen.append(g.objekt);
            }
        }
        const QString name =
            bit == 0 ? u"Startgruppen"_s : fromAnsi(SonderwertungsName(bit, m_dok.wettkampf.Sonderwertungen));
        return QJsonObject{{u"bit"_s, bit}, {u"name"_s, name}, {u"gruppen"_s, gruppen}};
    }

    Gruppe gruppe(const KurzText<>& klasse, std::uint8_t bit) {
        // The women's and men's overall rankings span all classes; their
        // disqualified competitors are listed in the class groups.
        const bool ueberKlassen = bit >= SonderwertungsBit::Damen;
        TRangliste r1, r2, gesamt, dq1, dq2, dqGesamt;
        std::vector<TAusfall> aus1, aus2, ausGesamt;
        RanglisteErstellen(1, klasse.view(), m_modus, bit, m_dok.startListe, r1);
        // Ranked with Bester on the copy without run-1 results, so each competitor's best run is
        // their run-2 time.
        RanglisteErstellen(2, klasse.view(), RanglistenModusWert::Bester, bit, m_nurLauf2, r2);
        RanglisteErstellen(2, klasse.view(), m_modus, bit, m_dok.startListe, gesamt);
        // Overall rankings get no disqualified or non-finisher lists; those appear in the class
        // groups.
        if (!ueberKlassen) {
            DisqualifiziertenListeErstellen(1, klasse.view(), bit, m_dok.startListe, dq1);
            DisqualifiziertenListeErstellen(2, klasse.view(), bit, m_nurLauf2, dq2);
            DisqualifiziertenListeErstellen(2, klasse.view(), bit, m_dok.startListe, dqGesamt);
            const TVerbandsdaten& daten = m_dok.verbandsdaten;
            aus1 = AusfallListe(1, klasse.view(), bit, m_dok.startListe, daten);
            ausGesamt = AusfallListe(2, klasse.view(), bit, m_dok.startListe, daten);
            aus2 = AusfallListe(2, klasse.view(), bit, m_dok.startListe, daten, true);
        }
        Gruppe g;
        // leer decides, in wertung, whether a special scoring lists this class at all.
        g.leer = r1.empty() && r2.empty() && gesamt.empty() && dq1.empty() && dqGesamt.empty();
        g.leer = g.leer && aus1.empty() && ausGesamt.empty();
        g.objekt = QJsonObject{{u"klasse"_s, text(klasse)},
                               {u"lauf1"_s, ranglistenObjekt(1, m_modus, r1, dq1, aus1)},
                               {u"lauf2"_s, ranglistenObjekt(2, RanglistenModusWert::Bester, r2, dq2, aus2)},
                               {u"gesamt"_s, ranglistenObjekt(2, m_modus, gesamt, dqGesamt, ausGesamt)}};
        return g;
    }

    const RaceDocument& m_dok;
    const int m_lauf;
    const std::uint8_t m_modus;
    TStartListe m_nurLauf2;
    TKlassenListe m_klassen;
    // Run rankings by class for imZiel, filled on demand and kept for the life of this Aufbau.
    std::map<std::string, TRangliste> m_laufRangliste;
};
} // namespace

QJsonObject LiveDaten(const RaceDocument& dokument, int lauf) {
    // A fresh Aufbau per call, so nothing cached carries over from one call to the next.
    return Aufbau(dokument, lauf).bauen();
}

QByteArray LiveDatenJson(QJsonObject daten, std::uint64_t stand) {
    // QJsonValue has no unsigned 64-bit constructor, so the counter is stored as qint64.
    daten[u"stand"_s] = static_cast<qint64>(stand);
    return QJsonDocument(daten).toJson(QJsonDocument::Compact);
}

QString LiveRueckstandText(std::int32_t ms) {
    // Zero or less gives an empty text, so the leader and anyone level with the leader show no
    // time behind.
    if (ms <= 0)
        return {};
    QString t = LaufzeitText(ms);
    // Under a minute, a leading "0:" is dropped, and then one leading zero before a digit. For
    // example, "0:05,3" becomes "5,3", shown as "+5,3", while "0:00,5" becomes "0,5" and keeps its
    // zero because a comma follows.
    if (ms < 60000 && t.startsWith(u"0:"_s)) {
        t = t.mid(2);
        if (t.size() > 1 && t.front() == u'0' && t.at(1).isDigit())
            t = t.mid(1);
    }
    return u"+"_s + t;
}
