/*
 * Builds the control window's menu bar from nested lists of Eintrag: fuellen walks each list in
 * order and turns each line into a separator, a submenu filled by the same walk, or an action
 * whose triggered signal calls the named TControlForm handler on the form. Top-level menus appear
 * in the order menuAnfuegen is called. The Punkte-Spalte switch and the help entries are added
 * afterwards by hand, because they toggle document data or call free functions instead of a form
 * handler.
 */
#include "carvoramenu.h"

#include "controlform.h"

#include "hilfe/beispieldateien.h"
#include "hilfe/handbuch.h"
#include "model/sicherungsschreiber.h"

#include <QMenu>
#include <QMenuBar>

#include <initializer_list>

using namespace Qt::StringLiterals;

namespace {
using Handler = void (TControlForm::*)();

// One line of a menu: an entry, a separator (no text) or a submenu (entries).
struct Eintrag {
    // Empty text is what marks a separator, so every entry and every submenu needs a non-empty
    // text.
    QString text;
    // Becomes the object name of the action or submenu, read as Latin-1; left null only for
    // separators, whose name is never read.
    const char* name = nullptr;
    // Null for submenus and separators: fuellen connects it only for lines that are neither.
    Handler handler = nullptr;
    // A non-empty list makes the line a submenu, and its handler is then ignored.
    std::initializer_list<Eintrag> untermenue = {};
};

// All members are defaulted, so its empty text makes fuellen add a separator.
const Eintrag Trennlinie{};

// Checks the text before the submenu, so a line with empty text becomes a separator even if it
// lists entries; submenus recurse to any depth with the same form.
void fuellen(QMenu* menu, std::initializer_list<Eintrag> eintraege, TControlForm& form) {
    for (const Eintrag& e : eintraege) {
        if (e.text.isEmpty()) {
            menu->addSeparator();
        } else if (e.untermenue.size() > 0) {
            QMenu* unter = menu->addMenu(e.text);
            unter->setObjectName(QString::fromLatin1(e.name));
            fuellen(unter, e.untermenue, form);
        } else {
            QAction* aktion = menu->addAction(e.text);
            aktion->setObjectName(QString::fromLatin1(e.name));
            // The form is the context object: the handler is called on it, and the connection ends
            // when the form is destroyed.
            QObject::connect(aktion, &QAction::triggered, &form, e.handler);
        }
    }
}

// The switch of the column "Punkte" of the ranking lists. It is kept with the
// race's federation data, as the ranking mode is kept with the start list, so
// the tick follows the race on show whenever the menu opens.
void PunkteSpalteSchalter(QMenu* menu, TControlForm& form) {
    // A separator after the last Ranglisten entry, so the switch stands apart at the menu's end.
    menu->addSeparator();
    QAction* schalter = menu->addAction(u"Punkte-Spalte"_s);
    schalter->setObjectName(u"PunkteSpalteMenu"_s);
    schalter->setCheckable(true);
    // Re-read on each opening, since another race may have been loaded into the document after the
    // last click.
    QObject::connect(menu, &QMenu::aboutToShow, schalter, [&form, schalter] {
        schalter->setChecked(form.dokument().verbandsdaten.Rennen.PunkteSpalte);
    });
    QObject::connect(schalter, &QAction::triggered, &form, [&form, schalter] {
        RaceDocument& dokument = form.dokument();
        bool& an = dokument.verbandsdaten.Rennen.PunkteSpalte;
        // Qt flips a checkable action before triggered is emitted; here the flag is toggled in the
        // document and the tick is then set from it, so the two agree even if they had drifted.
        // Example: flag false, click, flag becomes true, tick set to true.
        an = !an;
        schalter->setChecked(an);
        // The switch lives in the companion: the backup copy keeps it.
        Sicherungsschreiber::programm().sichern(dokument.wettkampf, dokument.startListe,
                                                dokument.verbandsdaten);
    });
}

// Appends the menu to the bar, so the bar's order follows the order of the calls.
void menuAnfuegen(QMenuBar* leiste, const QString& text, const char* name,
                  std::initializer_list<Eintrag> eintraege, TControlForm& form) {
    QMenu* menu = leiste->addMenu(text);
    menu->setObjectName(QString::fromLatin1(name));
    fuellen(menu, eintraege, form);
}
} // namespace

// The bar is a child of the form, which owns and deletes it; each call builds a new bar.
QMenuBar* CarvoraMenuAufbauen(TControlForm& form) {
    auto* leiste = new QMenuBar(&form);
    leiste->setObjectName(u"CarvoraMainMenu"_s);
    using F = TControlForm;

    // Each name string also becomes the object name, so menus and actions can be found with
    // findChild.
    menuAnfuegen(leiste, u"Starter"_s, "StarterMenu",
                 {{u"zur Startliste hinzufügen"_s, "NeuerStarter", &F::NeuerStarter},
                  {u"Daten ändern"_s, "StarterDatenEditieren", &F::StarterDatenEditieren},
                  {u"aus Startliste entfernen"_s, "StarterEntfernen", &F::StarterEntfernen},
                  Trennlinie,
                  {u"1. Lauf annullieren"_s, "Lauf1Annulieren", &F::Lauf1Annulieren},
                  {u"2. Lauf annullieren"_s, "Lauf2Annulieren", &F::Lauf2Annulieren},
                  Trennlinie,
                  {u"Teilnehmerliste drucken"_s,
                   "TeilnehmerDruckenMenu",
                   nullptr,
                   {{u"alphabetisch"_s, "TeilnehmerDruckenAlphabetisch", &F::TeilnehmerDruckenAlphabetisch},
                    {u"nach Jahrgang sort."_s, "TeilnehmerDruckenJahrgang", &F::TeilnehmerDruckenJahrgang},
                    {u"nach Vereinen"_s, "nachVereinen1Click", &F::nachVereinen1Click}}}},
                 form);

    menuAnfuegen(
        leiste, u"Wettkampf"_s, "WettkampfMenu",
        {{u"Protokoll-Daten"_s, "WettkampfDatenClick", &F::WettkampfDatenClick},
         {u"Verbandsdaten"_s, "VerbandsdatenClick", &F::VerbandsdatenClick},
         {u"Punkteliste einlesen …"_s, "PunktelisteEinlesenClick", &F::PunktelisteEinlesenClick},
         {u"Wertungsklassen"_s, "WettkapfLaden", &F::WettkapfLaden},
         {u"Sonderwertungen"_s, "SonderwertungenDefinieren", &F::SonderwertungenDefinieren},
         Trennlinie,
         {u"Anzeigegenauigkeit ändern"_s, "AnzeigegenauigkeitAendern", &F::AnzeigegenauigkeitAendern},
         Trennlinie,
         {u"Ranglisten-Modus ändern"_s, "RanglistenModusMenuClick", &F::RanglistenModusMenuClick}},
        form);

    menuAnfuegen(
        leiste, u"Startliste"_s, "StartlisteMenu",
        {{u"Startliste öffnen"_s, "StartlisteLaden", &F::StartlisteLaden},
         {u"aus DSV Textdatei importieren"_s, "DSVTextImport", &F::DSVTextImport},
         {u"Startliste speichern"_s, "SpeichereStartliste", &F::SpeichereStartliste},
         {u"Startliste anzeigen"_s, "AnzeigeDerStartListe", &F::AnzeigeDerStartListe},
         {u"Startliste rücksetzen"_s, "ResetStartliste", &F::ResetStartliste},
         {u"Neue Startliste"_s, "NeueStartliste", &F::NeueStartliste},
         Trennlinie,
         {u"Startliste 1. Durchgang drucken"_s, "StartlisteDG1druckenOptionClick",
          &F::StartlisteDG1druckenOptionClick},
         {u"Startliste 2. Durchgang drucken"_s, "StartlisteDG2druckenOptionClick",
          &F::StartlisteDG2druckenOptionClick},
         Trennlinie,
         {u"Startnummern neu vergeben"_s, "StartNummernNeuVergeben", &F::StartNummernNeuVergeben},
         Trennlinie,
         {u"zu Stammdaten hinzufügen"_s, "zuStammdatenhinzufgenClick", &F::zuStammdatenhinzufgenClick},
         {u"Stammdaten aus Punkteliste …"_s, "StammdatenAusPunktelisteClick",
          &F::StammdatenAusPunktelisteClick}},
        form);

    menuAnfuegen(leiste, u"Online"_s, "OnlineMenu",
                 {{u"Microgate RACETIME 2"_s,
                   "Racetime2Menu",
                   nullptr,
                   {{u"Zeitnahme"_s, "RACETIME2Click", &F::RACETIME2Click},
                    {u"Download"_s, "Racetime2DownloadMenuClick", &F::Racetime2DownloadMenuClick}}},
                  {u"Microgate REI 2"_s, "REI2Click", &F::REI2Click},
                  Trennlinie,
                  {u"ALGE Timer S4"_s, "ShowAlgeS4OnlineWindow", &F::ShowAlgeS4OnlineWindow},
                  {u"ALGE Timy/TDC"_s,
                   "AlgeTimyMenu",
                   nullptr,
                   {{u"an Display Board (Laufzeit, laufende Zeit)"_s, "AlgeAnDisplayBoardClick",
                     &F::AlgeAnDisplayBoardClick},
                    {u"an RS232 (nur Laufzeit)"_s, "AlgeAnRS232Click", &F::AlgeAnRS232Click}}},
                  Trennlinie,
                  {u"LED Großanzeige"_s, "LEDGroanzeigeClick", &F::LEDGroanzeigeClick},
                  Trennlinie,
                  {u"Live-Ergebnisse im Netzwerk"_s, "LiveErgebnisseClick", &F::LiveErgebnisseClick}},
                 form);

    menuAnfuegen(
        leiste, u"Ranglisten"_s, "RanglistenMenu",
        {{u"exportieren"_s, "ExportRangliste", &F::ExportRangliste},
         {u"drucken"_s, "RanglistenDruckClick", &F::RanglistenDruckClick},
         {u"Protokoll"_s, "ProtokollDruckClick", &F::ProtokollDruckClick},
         {u"Urkunden"_s, "UrkundenDruck", &F::UrkundenDruck},
         Trennlinie,
         {u"Verbandsdatei schreiben …"_s, "VerbandsdateiSchreibenClick", &F::VerbandsdateiSchreibenClick}},
        form);
    // Found by the object name that menuAnfuegen gave it, so this must follow the Ranglisten call
    // and keep that name.
    PunkteSpalteSchalter(leiste->findChild<QMenu*>(u"RanglistenMenu"_s), form);

    // The help: F1 is handled for every window by the handbook itself, so the
    // entry only names the key.
    QMenu* hilfe = leiste->addMenu(u"Hilfe"_s);
    hilfe->setObjectName(u"HilfeMenu"_s);
    // Takes any callable rather than a form handler, still with the form as the connection
    // context.
    const auto hilfeEintrag = [&](const QString& text, const QString& name, auto ausfuehren) {
        QAction* aktion = hilfe->addAction(text);
        aktion->setObjectName(name);
        QObject::connect(aktion, &QAction::triggered, &form, ausfuehren);
    };
    // Text after the tab is shown in the menu's shortcut column; the action itself gets no
    // shortcut.
    hilfeEintrag(u"Handbuch\tF1"_s, u"HandbuchClick"_s, [] { Handbuch::oeffnen(); });
    hilfeEintrag(u"Beispieldateien"_s, u"BeispieldateienClick"_s, [] { BeispieldateienOeffnen(); });
    hilfe->addSeparator();
    hilfeEintrag(u"Über Pistora"_s, u"UeberPistoraClick"_s, [] { UeberPistoraZeigen(); });
    return leiste;
}
