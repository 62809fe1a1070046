/*
 * Implements the mark-list routines and the pairing state of S4Zeitnahme. A start impulse stamps
 * the number shown as next starter and appends a start mark, and a finish impulse appends an
 * unnumbered mark. LaufzeitBerechnen pairs the oldest finish mark with the expected competitor's
 * last earlier start mark and records the number and both mark identities in m_paarung. Every
 * later impulse, correction or removal checks that pairing again through laufZeitGilt and
 * paarungGilt. A take-over removes exactly the paired marks; the delay is only a due time that the
 * caller compares against a clock it passes in.
 */
#include "s4zeitnahme.h"

#include "model/startfolge.h"
#include "timing/decoder/s4zeile.h"

#include <algorithm>
#include <utility>

namespace {
// Returned for every missing mark; NichtImZiel compares against this text to know when no mark of
// a number is left.
const QString unbekannt = QStringLiteral("?");

// The function-local counter starts at 1, so identities are unique within one program run and 0
// never names a real mark.
std::uint64_t naechsteKennung() {
    static std::uint64_t kennung = 0;
    return ++kennung;
}

// Keeps overwriting the match, so the newest mark with the number wins: for marks 5, 6, 5 it
// returns the third; end() when there is none.
TZeitmarkenListe::const_iterator letzteMitNummer(const TZeitmarkenListe& liste, std::int32_t nummer) {
    auto gefunden = liste.end();
    for (auto it = liste.begin(); it != liste.end(); ++it)
        if (it->StartNummer == nummer)
            gefunden = it;
    return gefunden;
}

// The integer of a column value as the operator wrote it; 0 when it is none.
std::int32_t zahlOderNull(QStringView text) {
    bool ok = false;
    // Empty text, letters or an out-of-range value all fail toInt and give 0, which the importer
    // counts as an invalid line.
    const int wert = text.trimmed().toInt(&ok);
    return ok ? wert : 0;
}
} // namespace

// Each mark gets a fresh identity, so two impulses with the same number and time text stay
// distinguishable for the pairing.
void ZeitmarkeAnhaengen(TZeitmarkenListe& liste, std::int32_t startNummer, const QString& zeitstring) {
    liste.push_back(TZeitmarke{startNummer, zeitstring, naechsteKennung()});
}

// The oldest mark with the number is removed; when there is none the list stays unchanged and "?"
// comes back.
QString ZeitmarkeEntnehmen(TZeitmarkenListe& liste, std::int32_t startNummer) {
    const auto it = std::find_if(liste.begin(), liste.end(),
                                 [&](const TZeitmarke& m) { return m.StartNummer == startNummer; });
    if (it == liste.end())
        return unbekannt;
    QString zeit = it->Zeitstring;
    liste.erase(it);
    return zeit;
}

// Unlike ZeitmarkeEntnehmen, this reads the newest mark of the number.
QString ZeitmarkeSuchen(const TZeitmarkenListe& liste, std::int32_t startNummer) {
    const auto it = letzteMitNummer(liste, startNummer);
    return it == liste.end() ? unbekannt : it->Zeitstring;
}

QString ErsteZeitmarkeEntnehmen(TZeitmarkenListe& liste) {
    if (liste.empty())
        return unbekannt;
    QString zeit = liste.front().Zeitstring;
    liste.pop_front();
    return zeit;
}

QString ErsteZeitmarkeLesen(const TZeitmarkenListe& liste) {
    return liste.empty() ? unbekannt : liste.front().Zeitstring;
}

// For a finish list the returned number is -1, since finish marks carry no competitor.
std::int32_t LetzteZeitmarkeEntfernen(TZeitmarkenListe& liste) {
    if (liste.empty())
        return 0;
    const std::int32_t nummer = liste.back().StartNummer;
    liste.pop_back();
    return nummer;
}

void ZeitmarkenFreigeben(TZeitmarkenListe& liste) {
    liste.clear();
}

// Lines are split by hand so that CR LF counts as a single line end; "5\r\n6\n\n7" gives the lines
// "5", "6", "" and "7", and the empty one counts as invalid when it lies at or after `zeile`.
S4StartfolgeImport S4StartfolgeLesen(QStringView text, int zeile, int spalte) {
    S4StartfolgeImport ergebnis;
    // Lines end with CR LF, LF or CR; a line end at the very end opens no further line.
    QList<QStringView> zeilen;
    qsizetype anfang = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r')
            continue;
        zeilen.append(text.mid(anfang, i - anfang));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        anfang = i + 1;
    }
    // Text after the last line end is still a line; a final line end adds no empty one.
    if (anfang < text.size())
        zeilen.append(text.mid(anfang));

    // A `zeile` below 1 is treated as 1, then turned into a 0-based index.
    for (qsizetype z = std::max(zeile, 1) - 1; z < zeilen.size(); ++z) {
        QStringView rest = zeilen[z];
        bool spalteDa = true;
        // Skips spalte-1 tabs, so a `spalte` of 0 or less reads the first column; with "A\t12\tx"
        // and spalte 2 the rest is "12\tx". A line with too few tabs has no such column and counts
        // as invalid.
        for (int s = 1; s < spalte && spalteDa; ++s) {
            const qsizetype tab = rest.indexOf(u'\t');
            if (tab < 0)
                spalteDa = false;
            else
                rest = rest.mid(tab + 1);
        }
        const qsizetype tab = rest.indexOf(u'\t');
        // The value ends at the next tab, giving 12 in the example above.
        const std::int32_t nummer = spalteDa ? zahlOderNull(tab < 0 ? rest : rest.first(tab)) : 0;
        // Zero and negative values are invalid. Duplicates are kept, and after 999 numbers each
        // further valid one only raises `verworfen`.
        if (nummer <= 0)
            ++ergebnis.ungueltigeZeilen;
        else if (ergebnis.nummern.size() < std::size_t(TStarterListe::MaxStarts))
            ergebnis.nummern.push_back(nummer);
        else
            ++ergebnis.verworfen;
    }
    return ergebnis;
}

S4StartfolgeAusStartliste S4StartfolgeErmitteln(const TStartListe& liste, int lauf,
                                                std::uint8_t ranglistenModus) {
    S4StartfolgeAusStartliste ergebnis;
    // Non-positive numbers are skipped without being counted anywhere. A competitor with a time in
    // the run only raises `mitZeit`.
    const auto aufnehmen = [&](const TStarter& s) {
        if (s.StartNummer <= 0)
            return;
        if (s.Zeit(lauf) != 0)
            ++ergebnis.mitZeit;
        else if (ergebnis.nummern.size() < std::size_t(TStarterListe::MaxStarts))
            ergebnis.nummern.push_back(s.StartNummer);
        else
            ++ergebnis.verworfen;
    };
    // Only run 1 keeps the start-list order; every other run value goes through
    // StartfolgeZweiterLauf with the ranking mode.
    if (lauf == 1) {
        for (const TStarter& s : liste)
            aufnehmen(s);
    } else {
        for (const TStarter& s : StartfolgeZweiterLauf(liste, ranglistenModus))
            aufnehmen(s);
    }
    return ergebnis;
}

S4Zeitnahme::S4Zeitnahme() {
    StandardStartfolge();
}

// Neither the marks nor entries beyond 100 are cleared. Those entries stay in the array but are
// out of use, because AnzahlStarts is 100.
void S4Zeitnahme::StandardStartfolge() {
    for (int i = 0; i < 100; ++i)
        m_startfolge.Starter[i] = TStartfolgeEintrag{i + 1, StartStatus::Wartend};
    m_startfolge.AnzahlStarts = 100;
    m_startfolge.NaechsterIndex = 1;
    AmStartAnzeigen(1);
    ImZielErwartetAnzeigen();
}

// Numbers beyond 999 are dropped silently. An empty vector leaves no entries, so the next starter
// is 0 ("?").
void S4Zeitnahme::StartfolgeErsetzen(const std::vector<std::int32_t>& nummern) {
    const int anzahl = int(std::min(nummern.size(), std::size_t(TStarterListe::MaxStarts)));
    for (int i = 0; i < anzahl; ++i)
        m_startfolge.Starter[i] = TStartfolgeEintrag{nummern[i], StartStatus::Wartend};
    m_startfolge.AnzahlStarts = anzahl;
    AmStartAnzeigen(naechsterWartender(-1));
    // The marks are cleared before the expected competitor is derived, so m_imZiel becomes 0. The
    // pending time, the pairing and the delay all go with them.
    ZeitmarkenFreigeben(m_startZeiten);
    ZeitmarkenFreigeben(m_zielZeiten);
    ImZielErwartetAnzeigen();
    m_laufZeit = 0;
    m_paarung.reset();
    uebernahmeTimerStoppen();
}

void S4Zeitnahme::StartfolgeUebernehmen(const std::vector<std::int32_t>& nummern) {
    const int anzahl = int(std::min(nummern.size(), std::size_t(TStarterListe::MaxStarts)));
    // An entry counts as started when any start mark on course carries its number; a number listed
    // twice is then started in both entries.
    for (int i = 0; i < anzahl; ++i) {
        const bool unterwegs =
            std::any_of(m_startZeiten.begin(), m_startZeiten.end(),
                        [&](const TZeitmarke& m) { return m.StartNummer == nummern[std::size_t(i)]; });
        m_startfolge.Starter[i] = TStartfolgeEintrag{
            nummern[std::size_t(i)], unterwegs ? StartStatus::Gestartet : StartStatus::Wartend};
    }
    m_startfolge.AnzahlStarts = anzahl;
    AmStartAnzeigen(naechsterWartender(-1));
}

std::vector<std::int32_t> S4Zeitnahme::wartendeNummern() const {
    std::vector<std::int32_t> nummern;
    for (int i = 0; i < m_startfolge.AnzahlStarts; ++i)
        if (m_startfolge.Starter[i].StartStatus == StartStatus::Wartend)
            nummern.push_back(m_startfolge.Starter[i].StartNummer);
    return nummern;
}

// The search wraps around: first after `index`, then from the top up to `index` itself. With
// waiting entries 1 and 3 (0-based) of five and index 3, the first loop finds nothing and the
// second returns entry 1. An index of -1 makes the first loop cover everything.
std::int32_t S4Zeitnahme::naechsterWartender(int index) const {
    const auto& s = m_startfolge.Starter;
    for (int i = index + 1; i < m_startfolge.AnzahlStarts; ++i)
        if (s[i].StartStatus == StartStatus::Wartend)
            return s[i].StartNummer;
    for (int i = 0; i <= index && i < m_startfolge.AnzahlStarts; ++i)
        if (s[i].StartStatus == StartStatus::Wartend)
            return s[i].StartNummer;
    return 0;
}

bool S4Zeitnahme::StartzeitEmpfangen(const QString& zeitstring) {
    // The number comes from the shown next starter, never from the device, since S4 impulses carry
    // none.
    const std::int32_t nummer = m_amStart;
    if (nummer <= 0)
        return false;
    StarterGestartet(nummer);
    ZeitmarkeAnhaengen(m_startZeiten, nummer, zeitstring);
    // While a pending time still holds its marks, the expected competitor stays as it is.
    // Otherwise the oldest on course becomes expected, and a pending time that lost its pairing is
    // computed anew.
    if (!laufZeitGilt()) {
        ImZielErwartetAnzeigen();
        paarungPruefen();
    }
    return true;
}

// The entries with the number are started, up to the first waiting entry after
// the first of them, which is the next starter. Without one, the first waiting
// entry before it is (numbers skipped with "andere Nr." still wait); "?" when
// nobody waits.
void S4Zeitnahme::StarterGestartet(std::int32_t nummer) {
    int erster = -1;
    for (int i = 0; i < m_startfolge.AnzahlStarts; ++i) {
        TStartfolgeEintrag& eintrag = m_startfolge.Starter[i];
        if (eintrag.StartNummer == nummer) {
            eintrag.StartStatus = StartStatus::Gestartet;
            if (erster < 0)
                erster = i;
        } else if (erster >= 0 && eintrag.StartStatus == StartStatus::Wartend) {
            AmStartAnzeigen(eintrag.StartNummer);
            return;
        }
    }
    // Reached when no waiting entry follows the first match, or when the number is in no entry;
    // erster is then -1 and the search starts at the top.
    AmStartAnzeigen(naechsterWartender(erster));
}

void S4Zeitnahme::ImZielErwartetAnzeigen() {
    // The oldest start mark is first on course and so expected first; 0 when nobody is on course.
    m_imZiel = m_startZeiten.empty() ? 0 : m_startZeiten.front().StartNummer;
}

// An impulse shows the first competitor on course as expected at the finish,
// unless a net time is pending: then the number it was computed for stays (it
// may be the operator's choice), so an impulse arriving just before the
// take-over never hands that time to another competitor.
bool S4Zeitnahme::laufZeitGilt() const {
    return m_laufZeit > 0 && paarungGilt();
}

void S4Zeitnahme::ZielzeitEmpfangen(const QString& zeitstring, const QDateTime& jetzt) {
    // Finish marks are stored even without a next starter or competitor on course; with the
    // automatic take-over off, no delay starts.
    ZeitmarkeAnhaengen(m_zielZeiten, -1, zeitstring);
    if (!laufZeitGilt()) {
        ImZielErwartetAnzeigen();
        LaufzeitBerechnen();
    }
    if (!m_auto)
        return;
    // A delay already running with the same interval goes on from the finish
    // impulse that started it; a changed interval starts it anew.
    if (m_faellig && m_timerInterval == m_uebernahmeInterval)
        return;
    m_timerInterval = m_uebernahmeInterval;
    m_faellig = jetzt.addMSecs(m_timerInterval);
}

// The start mark of the number is its last one before the finish: a start
// after the finish (the number listed twice, starting again) is not this run's,
// and of two starts before it the earlier was one to discard.
void S4Zeitnahme::LaufzeitBerechnen() {
    // The pending state is cleared first, so every early return leaves no time pending.
    m_laufZeit = 0;
    m_paarung.reset();
    const std::int32_t nummer = m_imZiel;
    if (nummer <= 0 || m_zielZeiten.empty())
        return;
    const TZeitmarke& ziel = m_zielZeiten.front();
    const std::optional<std::int32_t> f = S4UhrzeitInMs(ziel.Zeitstring);
    if (!f)
        return;
    const TZeitmarke* start = nullptr;
    std::int32_t s = 0;
    for (const TZeitmarke& marke : m_startZeiten) {
        if (marke.StartNummer != nummer)
            continue;
        const std::optional<std::int32_t> t = S4UhrzeitInMs(marke.Zeitstring);
        // A finish not after its start (also a run across midnight) gives no time.
        if (t && *t < *f) {
            start = &marke;
            s = *t;
        }
    }
    if (!start)
        return;
    // For example, an f of 3662340 and an s of 3631000 give a pending time of 31340 ms.
    m_laufZeit = *f - s;
    m_paarung = Paarung{nummer, start->Kennung, ziel.Kennung};
}

bool S4Zeitnahme::paarungGilt() const {
    // The pairing holds only while its number is still expected, its finish mark is still the
    // first, and its start mark is still anywhere on course.
    if (!m_paarung || m_paarung->nummer != m_imZiel || m_zielZeiten.empty() ||
        m_zielZeiten.front().Kennung != m_paarung->zielKennung)
        return false;
    return std::any_of(m_startZeiten.begin(), m_startZeiten.end(),
                       [&](const TZeitmarke& m) { return m.Kennung == m_paarung->startKennung; });
}

// `galt` was taken before the removal. If the pairing held then and still holds, nothing changes;
// otherwise the expected competitor and the time are derived again.
void S4Zeitnahme::nachEntfernen(bool galt) {
    if (galt && laufZeitGilt())
        return;
    ImZielErwartetAnzeigen();
    paarungPruefen();
}

void S4Zeitnahme::paarungPruefen() {
    // Only a nonzero pending time is checked. Computing it anew may pair other marks or leave no
    // time at all.
    if (m_laufZeit > 0 && !paarungGilt())
        LaufzeitBerechnen();
}

// The start order states are not touched, and the number need not be in the order.
void S4Zeitnahme::AndereStartNummerAmStart(std::int32_t nummer) {
    AmStartAnzeigen(nummer);
}

void S4Zeitnahme::AndereStartNummerImZiel(std::int32_t nummer) {
    // Stopping the delay and the automatic take-over keeps the chosen number's time from being
    // stored unasked. m_imZiel stays the chosen number even when no time results.
    uebernahmeTimerStoppen();
    m_auto = false;
    m_imZiel = nummer;
    LaufzeitBerechnen();
}

void S4Zeitnahme::NichtAmStart() {
    const std::int32_t nummer = m_amStart;
    // Only the first entry with the shown number is marked; nothing changes when the shown number
    // is in no entry.
    for (int i = 0; i < m_startfolge.AnzahlStarts; ++i) {
        if (m_startfolge.Starter[i].StartNummer == nummer) {
            m_startfolge.Starter[i].StartStatus = StartStatus::NichtAmStart;
            // A competitor who did not start is never shown as the next starter.
            AmStartAnzeigen(naechsterWartender(i));
            return;
        }
    }
}

void S4Zeitnahme::NichtImZiel() {
    const std::int32_t nummer = m_imZiel;
    // The competitor leaves the course with every start mark of the number.
    while (ZeitmarkeEntnehmen(m_startZeiten, nummer) != unbekannt) {
    }
    ImZielErwartetAnzeigen();
    paarungPruefen();
}

void S4Zeitnahme::StartimpulsVerwerfen() {
    // Whatever its number, the newest start mark goes. The first entry with that number waits
    // again and is shown as next starter; on an empty list the next starter becomes 0 ("?").
    const bool galt = laufZeitGilt();
    const std::int32_t nummer = LetzteZeitmarkeEntfernen(m_startZeiten);
    for (int i = 0; i < m_startfolge.AnzahlStarts; ++i) {
        if (m_startfolge.Starter[i].StartNummer == nummer) {
            m_startfolge.Starter[i].StartStatus = StartStatus::Wartend;
            break;
        }
    }
    AmStartAnzeigen(nummer);
    nachEntfernen(galt);
}

void S4Zeitnahme::ZielimpulsVerwerfen() {
    // Only the newest finish mark goes. A time is computed anew only when a valid pairing lost its
    // finish mark.
    const bool galt = laufZeitGilt();
    LetzteZeitmarkeEntfernen(m_zielZeiten);
    if (galt && !laufZeitGilt())
        paarungPruefen();
}

// The pending time always belongs to the first finish mark: discarding that
// one pairs the next with the competitor expected at the finish.
bool S4Zeitnahme::ZielimpulsVerwerfen(std::uint64_t kennung) {
    const auto it = std::find_if(m_zielZeiten.begin(), m_zielZeiten.end(),
                                 [&](const TZeitmarke& m) { return m.Kennung == kennung; });
    if (it == m_zielZeiten.end())
        return false;
    const bool galt = laufZeitGilt();
    const bool erste = it == m_zielZeiten.begin();
    m_zielZeiten.erase(it);
    if (galt && !laufZeitGilt())
        paarungPruefen();
    else if (erste && m_laufZeit == 0)
        LaufzeitBerechnen();
    return true;
}

std::optional<S4Uebernahme> S4Zeitnahme::anstehendeUebernahme() const {
    if (m_laufZeit <= 0 || !paarungGilt())
        return std::nullopt;
    return S4Uebernahme{m_paarung->nummer, m_laufZeit, m_paarung->startKennung, m_paarung->zielKennung};
}

S4UebernahmeSchritt S4Zeitnahme::UebernahmePruefen(const TStartListe& liste, int lauf, bool automatisch) {
    const std::optional<S4Uebernahme> anstehend = anstehendeUebernahme();
    if (!anstehend)
        return S4UebernahmeSchritt::Nichts;
    // A number missing from the start list also yields Speichern. Only a found competitor with a
    // nonzero time in the run leads to a question.
    const auto starter = std::find_if(liste.begin(), liste.end(), [&](const TStarter& s) {
        return s.StartNummer == anstehend->startNummer;
    });
    if (starter == liste.end() || starter->Zeit(lauf) == 0)
        return S4UebernahmeSchritt::Speichern;
    // Nothing further happens by itself: the operator decides.
    uebernahmeTimerStoppen();
    return automatisch ? S4UebernahmeSchritt::Warten : S4UebernahmeSchritt::Fragen;
}

std::optional<S4Uebernahme> S4Zeitnahme::LaufzeitUebernehmen() {
    uebernahmeTimerStoppen();
    std::optional<S4Uebernahme> ergebnis = anstehendeUebernahme();
    if (ergebnis) {
        // The first finish mark is the paired one, because paarungGilt requires it to be first.
        m_zielZeiten.pop_front();
        // The start mark the time was computed from, and with it any earlier
        // start of the same number (a start to discard): the competitor is no
        // longer on course. A later start of the number stays on course.
        for (auto it = m_startZeiten.begin(); it != m_startZeiten.end();) {
            const bool benutzt = it->Kennung == ergebnis->startKennung;
            if (it->StartNummer == ergebnis->startNummer)
                it = m_startZeiten.erase(it);
            else
                ++it;
            // The erasing stops after the used mark. On course 5@a, 6@b, 5@c, 5@d, with the
            // pairing on c, a and c are removed and 6@b and 5@d stay.
            if (benutzt)
                break;
        }
        ImZielErwartetAnzeigen();
    }
    // Reset either way, so a time whose pairing no longer holds is dropped as well.
    m_laufZeit = 0;
    m_paarung.reset();
    return ergebnis;
}

std::optional<S4Uebernahme> S4Zeitnahme::LaufzeitUebernehmen(const S4Uebernahme& bestaetigt) {
    // All four fields must match, so a time recomputed to the same value from other marks is
    // refused.
    if (anstehendeUebernahme() != bestaetigt)
        return std::nullopt;
    return LaufzeitUebernehmen();
}

// Switching on starts no delay; the next finish impulse does.
void S4Zeitnahme::autoUebernahmeSetzen(bool an) {
    m_auto = an;
    if (!an)
        uebernahmeTimerStoppen();
}

// Neither the mark identities nor the start order states are written; restored marks get new
// identities.
QByteArray S4Zeitnahme::standText() const {
    QByteArray text = "am=" + QByteArray::number(m_amStart) + ";start=";
    bool erste = true;
    for (const TZeitmarke& m : m_startZeiten) {
        if (!std::exchange(erste, false))
            text += '|';
        text += QByteArray::number(m.StartNummer) + '@' + m.Zeitstring.toLatin1();
    }
    text += ";ziel=";
    erste = true;
    for (const TZeitmarke& m : m_zielZeiten) {
        if (!std::exchange(erste, false))
            text += '|';
        text += m.Zeitstring.toLatin1();
    }
    return text;
}

bool S4Zeitnahme::standZurueckholen(QByteArrayView text) {
    // Everything is parsed and checked before any state changes, so false leaves the timing
    // untouched. Empty segments are skipped, so "start=" with no marks is accepted.
    const QList<QByteArray> teile = text.toByteArray().split(';');
    if (teile.size() != 3 || !teile[0].startsWith("am=") || !teile[1].startsWith("start=") ||
        !teile[2].startsWith("ziel="))
        return false;
    bool zahl = false;
    const std::int32_t amStart = teile[0].mid(3).toInt(&zahl);
    if (!zahl)
        return false;
    // A time text of the log is one of the device ("HH:MM:SS,zht") or of the test buttons.
    const auto zeitGilt = [](const QByteArray& zeit) {
        return !zeit.isEmpty() && S4UhrzeitInMs(QString::fromLatin1(zeit)).has_value();
    };
    std::vector<std::pair<std::int32_t, QString>> starts;
    for (const QByteArray& marke : teile[1].mid(6).split('|')) {
        if (marke.isEmpty())
            continue;
        const qsizetype at = marke.indexOf('@');
        // The number before '@' must be positive; a leading '@' or a missing one fails.
        const std::int32_t nummer = at > 0 ? marke.first(at).toInt(&zahl) : 0;
        if (at <= 0 || !zahl || nummer <= 0 || !zeitGilt(marke.sliced(at + 1)))
            return false;
        starts.emplace_back(nummer, QString::fromLatin1(marke.sliced(at + 1)));
    }
    QStringList ziele;
    for (const QByteArray& marke : teile[2].mid(5).split('|')) {
        if (marke.isEmpty())
            continue;
        if (!zeitGilt(marke))
            return false;
        ziele << QString::fromLatin1(marke);
    }

    // The restored marks are appended after the marks already on course and at the finish, and
    // every entry with a restored number counts as started.
    for (const auto& [nummer, zeit] : starts) {
        for (int i = 0; i < m_startfolge.AnzahlStarts; ++i)
            if (m_startfolge.Starter[i].StartNummer == nummer)
                m_startfolge.Starter[i].StartStatus = StartStatus::Gestartet;
        ZeitmarkeAnhaengen(m_startZeiten, nummer, zeit);
    }
    for (const QString& zeit : ziele)
        ZeitmarkeAnhaengen(m_zielZeiten, -1, zeit);
    // The last entry with the line's number decides whether it still waits.
    bool wartet = false;
    for (int i = 0; i < m_startfolge.AnzahlStarts; ++i)
        if (m_startfolge.Starter[i].StartNummer == amStart)
            wartet = m_startfolge.Starter[i].StartStatus == StartStatus::Wartend;
    // If that starter no longer waits and the shown starter is among the restored starts, the
    // first waiting entry is shown; otherwise the shown starter stays.
    if (wartet)
        AmStartAnzeigen(amStart);
    else if (m_amStart > 0 && std::any_of(starts.begin(), starts.end(),
                                          [this](const auto& s) { return s.first == m_amStart; }))
        AmStartAnzeigen(naechsterWartender(-1));
    // Only the time is computed: nothing is taken over and no delay starts.
    if (!laufZeitGilt()) {
        ImZielErwartetAnzeigen();
        LaufzeitBerechnen();
    }
    return true;
}

void S4Zeitnahme::startfolgeZurueckholen(const TStarterListe& startfolge) {
    // The states of the entries are copied as kept. The count is clamped to 0 to 999 so every loop
    // stays within the array; the marks are not touched.
    m_startfolge = startfolge;
    m_startfolge.AnzahlStarts = std::clamp(m_startfolge.AnzahlStarts, 0, TStarterListe::MaxStarts);
    AmStartAnzeigen(naechsterWartender(-1));
}
