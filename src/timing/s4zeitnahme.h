#pragma once

// The pairing of ALGE Timer S4 impulses into net run times, without any window.
//
// The S4 sends times of day without start numbers. This keeps the start order
// (which number starts next), the start marks of the competitors on course and
// the finish marks not yet assigned, and pairs the first finish mark with the
// competitor expected at the finish. What the operator sees in the S4 window is
// this state; what a take-over stores in the race document is handed back to
// the window, which owns the race document's follow-ups (displays, backup).
//
// A pending net time remembers exactly which start mark and which finish mark
// it was computed from. Whatever removes one of them (d.n.f., a discarded
// impulse, another number chosen) makes it compute anew; whatever leaves both
// (a start of the same number again, a discarded impulse of someone else)
// leaves the time, its number and its marks as they are. A take-over removes
// exactly those marks: a time can never pass to a competitor it was not
// computed for.

#include "model/datensaetze.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <list>
#include <optional>
#include <vector>

// One time mark: a start mark carries the competitor's number, a finish mark -1.
struct TZeitmarke {
    std::int32_t StartNummer = 0;
    QString Zeitstring;        // "HH:MM:SS,zht"
    std::uint64_t Kennung = 0; // unique for the program run
};
// Oldest first. Plain values, so a list is saved or restored by copying it.
using TZeitmarkenListe = std::list<TZeitmarke>;

// Routines on a mark list; a missing mark gives the time text "?".
void ZeitmarkeAnhaengen(TZeitmarkenListe& liste, std::int32_t startNummer, const QString& zeitstring);
// Removes the first mark with that number and returns its time text.
QString ZeitmarkeEntnehmen(TZeitmarkenListe& liste, std::int32_t startNummer);
// The time text of the last mark with that number.
QString ZeitmarkeSuchen(const TZeitmarkenListe& liste, std::int32_t startNummer);
QString ErsteZeitmarkeEntnehmen(TZeitmarkenListe& liste);
QString ErsteZeitmarkeLesen(const TZeitmarkenListe& liste);
// Removes the last mark and returns its number; 0 for an empty list.
std::int32_t LetzteZeitmarkeEntfernen(TZeitmarkenListe& liste);
void ZeitmarkenFreigeben(TZeitmarkenListe& liste);

namespace StartStatus {
constexpr std::uint8_t Wartend = 0;
constexpr std::uint8_t Gestartet = 1;
constexpr std::uint8_t NichtAmStart = 2;
} // namespace StartStatus

struct TStartfolgeEintrag {
    std::int32_t StartNummer = 0;
    std::uint8_t StartStatus = StartStatus::Wartend;
};

// The start order. Entries 1 to AnzahlStarts are in use (Starter[0] is entry 1).
struct TStarterListe {
    static constexpr int MaxStarts = 999;
    int AnzahlStarts = 0;
    int NaechsterIndex = 1;
    std::array<TStartfolgeEintrag, MaxStarts> Starter{};
};

// The start numbers of a start order file: one number per line from the column
// `spalte` (tab-separated), beginning at line `zeile` (both 1-based).
struct S4StartfolgeImport {
    std::vector<std::int32_t> nummern; // at most TStarterListe::MaxStarts
    int ungueltigeZeilen = 0;          // lines without a valid start number
    int verworfen = 0;                 // valid numbers beyond the capacity of the order
};
S4StartfolgeImport S4StartfolgeLesen(QStringView text, int zeile, int spalte);

// A net time handed over to the race document, with the marks it was computed from.
struct S4Uebernahme {
    std::int32_t startNummer = 0;
    std::int32_t laufZeit = 0; // ms
    std::uint64_t startKennung = 0;
    std::uint64_t zielKennung = 0;
    bool operator==(const S4Uebernahme&) const = default;
};

// What a take-over of the pending time is to do.
enum class S4UebernahmeSchritt {
    Nichts,    // no time pending
    Speichern, // store it
    Fragen,    // the competitor already has a time in the run: ask the operator first
    Warten,    // the same, but the automatic take-over asked for it: it waits for the operator
};

// The start order taken from the race for one run: run 1 in the order of the
// start list, run 2 in the order of its start list printout; competitors who
// already have a time in the run are left out.
struct S4StartfolgeAusStartliste {
    std::vector<std::int32_t> nummern; // at most TStarterListe::MaxStarts
    int mitZeit = 0;                   // left out: a time in the run
    int verworfen = 0;                 // beyond the capacity of the order
};
S4StartfolgeAusStartliste S4StartfolgeErmitteln(const TStartListe& liste, int lauf,
                                                std::uint8_t ranglistenModus);

class S4Zeitnahme {
public:
    S4Zeitnahme();

    // The start order 1 to 100, all waiting.
    void StandardStartfolge();
    // An imported order: all waiting; the marks on course and at the finish are
    // dropped, the first number is the next starter.
    void StartfolgeErsetzen(const std::vector<std::int32_t>& nummern);
    // A new order for the race under way: the marks on course and at the
    // finish and a pending time stay; numbers on course count as started; the
    // first waiting number is the next starter.
    void StartfolgeUebernehmen(const std::vector<std::int32_t>& nummern);

    const TStarterListe& startfolge() const { return m_startfolge; }
    // Numbers of the entries waiting to start, in order.
    std::vector<std::int32_t> wartendeNummern() const;
    const TZeitmarkenListe& startZeiten() const { return m_startZeiten; }
    const TZeitmarkenListe& zielZeiten() const { return m_zielZeiten; }
    // The next starter and the competitor expected at the finish; 0 shows "?".
    std::int32_t amStart() const { return m_amStart; }
    std::int32_t imZiel() const { return m_imZiel; }
    // The pending net time (0: none) and the number it was computed for.
    std::int32_t laufZeit() const { return m_laufZeit; }
    std::int32_t laufZeitNummer() const { return m_paarung ? m_paarung->nummer : 0; }

    // Impulses. A start impulse while no number is shown is not stored (false).
    bool StartzeitEmpfangen(const QString& zeitstring);
    void ZielzeitEmpfangen(const QString& zeitstring, const QDateTime& jetzt);

    // The operator's corrections. The callers have asked their questions.
    void AndereStartNummerAmStart(std::int32_t nummer);
    // Also switches the automatic take-over off.
    void AndereStartNummerImZiel(std::int32_t nummer);
    void NichtAmStart();         // d.n.s. of the next starter
    void NichtImZiel();          // d.n.f. of the competitor expected at the finish
    void StartimpulsVerwerfen(); // the last start mark
    void ZielimpulsVerwerfen();  // the last finish mark
    // The finish mark with that identity, wherever it stands; false when it is gone.
    bool ZielimpulsVerwerfen(std::uint64_t kennung);

    // The pending time, without taking it over.
    std::optional<S4Uebernahme> anstehendeUebernahme() const;
    // What a take-over of the pending time into the start list's run is to
    // do. A competitor's existing time is never replaced unasked: the
    // automatic take-over then stops its delay and the time waits.
    S4UebernahmeSchritt UebernahmePruefen(const TStartListe& liste, int lauf, bool automatisch);

    // Stops the take-over timer; the net time and the number to store, when
    // one is pending. Either way nothing is pending afterwards.
    std::optional<S4Uebernahme> LaufzeitUebernehmen();
    // The take-over the operator confirmed: only when that very time is still
    // pending (a question keeps impulses and timers running). Otherwise nothing
    // changes and nothing is returned.
    std::optional<S4Uebernahme> LaufzeitUebernehmen(const S4Uebernahme& bestaetigt);
    // A time waits that is not yet in the start list: a net time, or a finish
    // mark not yet paired.
    bool zeitAnstehend() const { return m_laufZeit > 0 || !m_zielZeiten.empty(); }

    // The automatic take-over, a delay after a finish impulse.
    bool autoUebernahme() const { return m_auto; }
    // Switching it off also stops a running delay.
    void autoUebernahmeSetzen(bool an);
    int uebernahmeInterval() const { return m_uebernahmeInterval; }
    void uebernahmeIntervalSetzen(int ms) { m_uebernahmeInterval = ms; }
    bool uebernahmeTimerAktiv() const { return m_faellig.has_value(); }
    std::optional<QDateTime> uebernahmeFaelligkeit() const { return m_faellig; }
    bool uebernahmeFaellig(const QDateTime& jetzt) const { return m_faellig && jetzt >= *m_faellig; }
    void uebernahmeTimerStoppen() { m_faellig.reset(); }

    // The marks on course and at the finish and the next starter as one line
    // of text, for the device log after every change:
    // "am=7;start=5@10:00:01,23|6@10:00:31,00;ziel=10:01:02,34".
    QByteArray standText() const;
    // Takes marks back from such a line (after a crash): the start marks go to
    // their numbers' entries as started, the finish marks to the finish list,
    // after those already there; the next starter is the one of the line when
    // that one still waits. False when the line is no such text (nothing changes).
    // Nothing is taken over: a net time is only computed, for the operator.
    bool standZurueckholen(QByteArrayView text);
    // The start order with the states of its entries, as a session kept it;
    // the next starter is the first entry still waiting.
    void startfolgeZurueckholen(const TStarterListe& startfolge);

private:
    struct Paarung {
        std::int32_t nummer = 0;
        std::uint64_t startKennung = 0;
        std::uint64_t zielKennung = 0;
    };

    void StarterGestartet(std::int32_t nummer);
    void AmStartAnzeigen(std::int32_t nummer) { m_amStart = nummer; }
    void ImZielErwartetAnzeigen();
    bool laufZeitGilt() const;
    void LaufzeitBerechnen();
    bool paarungGilt() const;
    // After removing a mark: the pending time stays when its marks are still
    // there, else the first on course is expected and the time computed anew.
    void nachEntfernen(bool galt);
    // After a correction: a pending time whose marks or number changed is computed anew.
    void paarungPruefen();
    // The first waiting entry after entry `index` (0-based), else the first waiting one; 0 for none.
    std::int32_t naechsterWartender(int index) const;

    TStarterListe m_startfolge;
    TZeitmarkenListe m_startZeiten;
    TZeitmarkenListe m_zielZeiten;
    std::int32_t m_amStart = 0;
    std::int32_t m_imZiel = 0;
    std::int32_t m_laufZeit = 0;
    std::optional<Paarung> m_paarung;

    bool m_auto = false;
    int m_uebernahmeInterval = 5000;
    int m_timerInterval = 0;
    std::optional<QDateTime> m_faellig;
};
