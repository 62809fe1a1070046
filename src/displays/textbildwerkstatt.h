#pragma once

// A thread of its own that paints the pictures of the board's texts while the
// window shows what it shows: the window's thread hands it orders for the
// texts of the pages to come and takes the finished pictures into its cache,
// so that no page waits for its texts when it is shown.
//
// An order carries everything its picture needs as plain values (the face as
// text, colours, sizes); the thread touches nothing of the window, the start
// list or the cache. It is stopped and joined when the workshop is destroyed.

#include "displays/textbild.h"
#include "displays/textschluessel.h"

#include <QColor>
#include <QSize>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct TextBildAuftrag {
    TextSchluessel schluessel;
    QString schriftBeschreibung; // the face as QFont::toString gives it
    int pixelGroesse = 1;
    bool fett = false;
    qreal oberlaenge = 0;
    QColor textFarbe;
    QColor fuellung;
    QSize zelle;
    Flaeche flaeche;
};

struct FertigesTextBild {
    TextSchluessel schluessel;
    std::unique_ptr<TextBild> bild; // null when no memory was left for it
};

class TextBildWerkstatt {
public:
    // `fertigMelden` is called on the workshop's thread when pictures wait to
    // be fetched and none waited before.
    explicit TextBildWerkstatt(std::function<void()> fertigMelden);
    ~TextBildWerkstatt();
    TextBildWerkstatt(const TextBildWerkstatt&) = delete;
    TextBildWerkstatt& operator=(const TextBildWerkstatt&) = delete;

    // New orders: they replace those not yet begun, or come after them.
    void auftraegeErsetzen(std::vector<TextBildAuftrag> auftraege);
    void auftraegeAnhaengen(std::vector<TextBildAuftrag> auftraege);
    // Orders for the page about to be painted, before all others and the last
    // text of the page first: the window, painting the page from its top,
    // meets the texts not yet begun and paints those itself, while this
    // thread paints the others. Orders for the same texts waiting further
    // back are dropped.
    void eiligVorne(std::vector<TextBildAuftrag> auftraege);
    // For the window's paint: the picture of `schluessel` when it is
    // finished; an order for it still waiting is taken back. Null: the caller
    // paints the text itself, and never waits for this thread (which yields
    // to every other on its core).
    std::unique_ptr<TextBild> nehmen(const TextSchluessel& schluessel);
    // The pictures finished since the last call.
    std::vector<FertigesTextBild> abholen();
    // Nothing to do, nothing under way and nothing waiting to be fetched.
    bool untaetig() const;

private:
    void arbeiten();

    std::function<void()> m_fertigMelden;
    mutable std::mutex m_mutex;
    std::condition_variable m_bedingung;
    std::deque<TextBildAuftrag> m_warteschlange;
    std::vector<FertigesTextBild> m_fertig;
    bool m_inArbeit = false;
    bool m_ende = false;
    std::thread m_faden; // last: started when everything it uses exists
};
