/*
 * Keeps one handbook object that opens the help window on request and on F1. The constructor
 * installs the object as an event filter on the whole application and records it in a file-level
 * pointer, which the static instanz and oeffnen read. The help window is made on first use and
 * then kept. A fixed table maps windows, by objectName, to chapters; it is used both to choose
 * F1's chapter and to list the windows that have one.
 */
#include "handbuch.h"

#include "hilfefenster.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {
// The handbook that was made last and still lives; null before the first and after it is
// destroyed.
Handbuch* laufendes = nullptr;

struct FensterKapitel {
    const char16_t* fenster;
    const char16_t* kapitel;
};

// Every window of the program and the chapter that explains it.
constexpr FensterKapitel fensterKapitel[] = {
    {u"ControlForm", u"am-renntag"},           {u"ListenAnzeige", u"am-renntag"},
    {u"StarterForm", u"vorbereitung"},         {u"StartListenForm", u"vorbereitung"},
    {u"StammdatenForm", u"vorbereitung"},      {u"ImportFilterDialog", u"vorbereitung"},
    {u"StartfolgeForm", u"vorbereitung"},      {u"SonderwertungsForm", u"vorbereitung"},
    {u"WettkampfdatenForm", u"vorbereitung"},  {u"VerbandsdatenForm", u"verbandsrennen"},
    {u"RaceTimeForm", u"zeitmessgeraete"},     {u"Racetime2DownloadForm", u"zeitmessgeraete"},
    {u"AlgeS4OnlineForm", u"zeitmessgeraete"}, {u"ImportStartFolgeDialog", u"zeitmessgeraete"},
    {u"LaufschriftForm", u"zeitmessgeraete"},  {u"RangListenModusForm", u"ergebnisse"},
    {u"UrkundenDruckForm", u"ergebnisse"},     {u"LiveErgebnisseForm", u"ergebnisse"},
    {u"DruckVorschau", u"ergebnisse"},
};
} // namespace

Handbuch::Handbuch() {
    // Without an application object no events arrive, so F1 then does nothing.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
    laufendes = this;
}

Handbuch::~Handbuch() {
    // Cleared only while it points at this object, so destroying an older handbook does not drop a
    // newer one.
    if (laufendes == this)
        laufendes = nullptr;
}

Handbuch* Handbuch::instanz() {
    return laufendes;
}

void Handbuch::oeffnen(const QString& kapitel) {
    if (laufendes)
        laufendes->zeigen(kapitel);
}

void Handbuch::zeigen(const QString& kapitel) {
    // The window is made on first use and owned by m_fenster, so it is destroyed with the
    // handbook.
    if (!m_fenster)
        m_fenster = std::make_unique<THilfeFenster>();
    m_fenster->kapitelZeigen(kapitel);
    // Show, raise and activate together bring a window that is already open, but hidden behind
    // others, to the front.
    m_fenster->show();
    m_fenster->raise();
    m_fenster->activateWindow();
}

QStringList Handbuch::kapitel() {
    return {u"schnellstart"_s,          u"vorbereitung"_s, u"am-renntag"_s,    u"zeitmessgeraete"_s,
            u"wenn-etwas-schiefgeht"_s, u"ergebnisse"_s,   u"verbandsrennen"_s};
}

QString Handbuch::kapitelFuerFenster(const QString& objectName) {
    for (const FensterKapitel& f : fensterKapitel)
        if (objectName == QStringView(f.fenster))
            return QString::fromUtf16(f.kapitel);
    return {};
}

QStringList Handbuch::fensterMitKapitel() {
    QStringList namen;
    for (const FensterKapitel& f : fensterKapitel)
        namen << QString::fromUtf16(f.fenster);
    return namen;
}

bool Handbuch::eventFilter(QObject* objekt, QEvent* ereignis) {
    // Only F1 presses on widgets are handled; every other event goes on unchanged because false is
    // returned.
    if (ereignis->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(ereignis)->key() != Qt::Key_F1 ||
        !objekt->isWidgetType())
        return false;
    QWidget* fenster = static_cast<QWidget*>(objekt)->window();
    if (fenster == m_fenster.get())
        return true; // F1 in the handbook itself: it is open already
    // A message box or other dialog without a chapter of its own: the chapter
    // of the window it stands over.
    QString kapitel;
    // Walks from the window up through the windows of its parents until one has a chapter. For
    // example, a message box over StarterForm gets "vorbereitung". If no window has a chapter, the
    // empty name shows the first chapter.
    for (QWidget* w = fenster; w && kapitel.isEmpty();
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        kapitel = kapitelFuerFenster(w->objectName());
    zeigen(kapitel);
    // True consumes the F1, so the widget itself does not handle it as well.
    return true;
}
