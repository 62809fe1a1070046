/*
 * A worker thread takes picture orders from a queue and paints them with TextBildMalen and fonts
 * it builds itself. It stores the results in a finished list, and one mutex and condition variable
 * guard both the queue and that list. The window's thread can replace the queue, append to it or
 * push urgent orders to its front. It then either takes single pictures back with nehmen or swaps
 * out everything finished with abholen. The callback fires only when the finished list goes from
 * empty to non-empty, so the owner gets one call per batch until it fetches.
 */
#include "textbildwerkstatt.h"

#include <QFont>
#include <QHash>

#include <algorithm>
#include <utility>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

// An empty callback is allowed: arbeiten tests it before each call.
TextBildWerkstatt::TextBildWerkstatt(std::function<void()> fertigMelden)
    : m_fertigMelden(std::move(fertigMelden)), m_faden([this] { arbeiten(); }) {}

TextBildWerkstatt::~TextBildWerkstatt() {
    {
        const std::lock_guard sperre(m_mutex);
        // Waiting orders are dropped under the lock, so the thread, once woken, sees m_ende and
        // starts nothing new.
        m_ende = true;
        m_warteschlange.clear();
    }
    m_bedingung.notify_all();
    // An order already being painted is finished first; its callback can still run while this join
    // waits.
    m_faden.join();
}

void TextBildWerkstatt::auftraegeErsetzen(std::vector<TextBildAuftrag> auftraege) {
    {
        const std::lock_guard sperre(m_mutex);
        // Only orders not yet taken are discarded; one being painted still lands in m_fertig.
        m_warteschlange.clear();
        for (TextBildAuftrag& a : auftraege)
            m_warteschlange.push_back(std::move(a));
    }
    m_bedingung.notify_all();
}

void TextBildWerkstatt::auftraegeAnhaengen(std::vector<TextBildAuftrag> auftraege) {
    {
        const std::lock_guard sperre(m_mutex);
        for (TextBildAuftrag& a : auftraege)
            m_warteschlange.push_back(std::move(a));
    }
    m_bedingung.notify_all();
}

void TextBildWerkstatt::eiligVorne(std::vector<TextBildAuftrag> auftraege) {
    // Nothing to add: return without locking or waking the thread.
    if (auftraege.empty())
        return;
    {
        const std::lock_guard sperre(m_mutex);
        // Waiting orders with a key found in the new batch are removed, so no text is painted
        // twice. Duplicates inside the batch itself stay.
        std::erase_if(m_warteschlange, [&](const TextBildAuftrag& alt) {
            return std::any_of(auftraege.begin(), auftraege.end(),
                               [&](const TextBildAuftrag& a) { return a.schluessel == alt.schluessel; });
        });
        // push_front one by one reverses the batch: [a, b, c] leaves c at the front, then b, then
        // a, ahead of all older orders.
        for (TextBildAuftrag& a : auftraege)
            m_warteschlange.push_front(std::move(a));
    }
    m_bedingung.notify_all();
}

std::unique_ptr<TextBild> TextBildWerkstatt::nehmen(const TextSchluessel& schluessel) {
    const std::lock_guard sperre(m_mutex);
    const auto wartet = std::find_if(m_warteschlange.begin(), m_warteschlange.end(),
                                     [&](const TextBildAuftrag& a) { return a.schluessel == schluessel; });
    // A waiting order is withdrawn because the caller paints this text itself. An order already in
    // progress is in neither container, so it yields null here and its picture arrives later
    // through abholen.
    if (wartet != m_warteschlange.end()) {
        m_warteschlange.erase(wartet);
        return nullptr;
    }
    const auto fertig = std::find_if(m_fertig.begin(), m_fertig.end(),
                                     [&](const FertigesTextBild& f) { return f.schluessel == schluessel; });
    if (fertig == m_fertig.end())
        return nullptr;
    // A finished entry whose picture is null, when memory ran out, also comes back as null.
    std::unique_ptr<TextBild> bild = std::move(fertig->bild);
    m_fertig.erase(fertig);
    return bild;
}

std::vector<FertigesTextBild> TextBildWerkstatt::abholen() {
    const std::lock_guard sperre(m_mutex);
    // m_fertig is left empty, so the next finished picture triggers the callback again.
    return std::exchange(m_fertig, {});
}

bool TextBildWerkstatt::untaetig() const {
    const std::lock_guard sperre(m_mutex);
    // m_inArbeit covers the moment between pop and push, when both containers can be empty while a
    // picture is still being painted.
    return m_warteschlange.empty() && !m_inArbeit && m_fertig.empty();
}

void TextBildWerkstatt::arbeiten() {
#ifdef __linux__
    // Behind the window's thread when both want a core: the pictures are for
    // pages to come, the window's paint is for the page the audience sees.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
#endif
    // The fonts of this thread: made here from the face's description, never
    // shared with the window's thread.
    QHash<QString, QFont> schriften;
    for (;;) {
        TextBildAuftrag auftrag;
        {
            std::unique_lock sperre(m_mutex);
            // The predicate guards against spurious wakeups. m_ende is tested first, so shutdown
            // wins over any waiting order.
            m_bedingung.wait(sperre, [this] { return m_ende || !m_warteschlange.empty(); });
            if (m_ende)
                return;
            auftrag = std::move(m_warteschlange.front());
            m_warteschlange.pop_front();
            m_inArbeit = true;
        }
        // Fonts are cached per description, pixel size and weight, e.g. "<description>|24|fett".
        const QString schriftSchluessel = auftrag.schriftBeschreibung + QLatin1Char('|') +
                                          QString::number(auftrag.pixelGroesse) +
                                          (auftrag.fett ? QStringLiteral("|fett") : QString());
        auto schrift = schriften.find(schriftSchluessel);
        if (schrift == schriften.end()) {
            QFont f;
            f.fromString(auftrag.schriftBeschreibung);
            f.setBold(auftrag.fett);
            f.setPixelSize(auftrag.pixelGroesse);
            // When the cache holds more than 200 fonts it is emptied whole; later orders rebuild
            // their fonts.
            if (schriften.size() > 200)
                schriften.clear();
            schrift = schriften.insert(schriftSchluessel, f);
        }
        const TextZelle zelle{auftrag.schluessel.text, *schrift,         auftrag.oberlaenge,
                              auftrag.textFarbe,       auftrag.fuellung, auftrag.zelle};
        // Painting runs outside the lock, so the window's calls never wait for a picture.
        FertigesTextBild fertig{std::move(auftrag.schluessel), TextBildMalen(zelle, auftrag.flaeche)};
        bool melden = false;
        {
            const std::lock_guard sperre(m_mutex);
            // The callback is due only when the list was empty before this picture.
            melden = m_fertig.empty();
            m_fertig.push_back(std::move(fertig));
            m_inArbeit = false;
        }
        // It is called outside the lock, so it may call abholen or any other member without
        // deadlocking on the non-recursive mutex.
        if (melden && m_fertigMelden)
            m_fertigMelden();
    }
}
