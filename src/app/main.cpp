#include "befehle.h"

#include "control/programm.h"
#include "hilfe/version.h"
#include "model/sicherungsschreiber.h"
#include "platform/datenordner.h"
#include "platform/deskriptoren.h"
#include "platform/festeantworten.h"
#include "platform/portverbindung.h"
#include "platform/uebersetzung.h"
#include "timing/decoder/wiedergabe.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>

#include <cstring>

namespace {

struct Befehl {
    const char* name;
    int (*ausfuehren)(const QStringList&);
};

constexpr Befehl befehle[] = {{"replay", replayBefehl}, {"export", exportBefehl}};

// For tests that run the whole program under the device simulator:
//   PISTORA_TEST_VERBINDEN="online=tdc-rs232:/dev/pts/5;s4=/dev/pts/6;led=/dev/pts/7;lauf=2;ansicht=1"
// answers every question with "Yes" (notices go to standard error) and, once
// the control window is up, opens the online window for the instrument, the
// S4 window and the LED board and connects them to the given ports, and
// chooses the run and the view's entry. Any part may be left out.
void testVerbindungen(Programm& programm, const QString& angabe) {
    for (const QString& teil : angabe.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype gleich = teil.indexOf(u'=');
        const QString art = teil.left(gleich);
        QString pfad = teil.mid(gleich + 1);
        QWidget* fenster = nullptr;
        PortVerbindung* verbindung = nullptr;
        if (art == u"lauf") {
            programm.controlForm().laufWaehlen(pfad.toInt());
            continue;
        }
        if (art == u"ansicht") {
            programm.controlForm().ansichtSetzen(pfad.toInt());
            continue;
        }
        if (art == u"led") {
            programm.controlForm().LEDGroanzeigeClick();
            fenster = &programm.laufschriftForm();
            verbindung = &programm.laufschriftForm().verbindung();
        } else if (art == u"online") {
            const qsizetype doppelpunkt = pfad.indexOf(u':');
            const std::optional<int> instrument = InstrumentAusName(pfad.left(doppelpunkt));
            if (!instrument)
                continue;
            pfad = pfad.mid(doppelpunkt + 1);
            programm.raceTimeForm().OpenOnlineWindow(programm.controlForm().aktuelleLaufNummer(),
                                                     *instrument);
            fenster = &programm.raceTimeForm();
            verbindung = &programm.raceTimeForm().verbindung();
        } else if (art == u"s4") {
            programm.algeS4OnlineForm().AlgeS4OnlineFenster(programm.controlForm().aktuelleLaufNummer());
            fenster = &programm.algeS4OnlineForm();
            verbindung = &programm.algeS4OnlineForm().verbindung();
        } else {
            continue;
        }
        if (auto* auswahl = fenster->findChild<ComPortComboBox*>())
            auswahl->setEditText(pfad);
        verbindung->knopfGeklickt();
    }
}

int programmHilfe() {
    QTextStream(stdout)
        << "Aufruf: pistora                startet das Programm mit seinen Fenstern\n"
           "        pistora replay ...     speist eine Zeitnahme-Aufzeichnung in eine Startliste ein\n"
           "        pistora export ...     schreibt die Ranglisten einer Startliste als Textdatei\n"
           "        pistora --datenordner  arbeitet im Ordner ~/Pistora (so startet der Eintrag im "
           "Startmenü)\n"
           "        pistora --version      zeigt Version und Lizenzen\n"
           "Ohne --datenordner arbeitet Pistora im aktuellen Ordner.\n"
           "Jeder Befehl erklärt sich mit --help.\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // As many open files as the system allows, so that the reserve kept for
    // the race's own files is never what the network leaves over.
    DeskriptorGrenzeAnheben();
    // A headless command needs no display: it runs on a core application.
    if (argc > 1) {
        for (const Befehl& befehl : befehle)
            if (std::strcmp(argv[1], befehl.name) == 0) {
                QCoreApplication app(argc, argv);
                // Times and dates of the output as in the windows.
                spracheEinrichten();
                return befehl.ausfuehren(app.arguments().mid(2));
            }
        if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)
            return programmHilfe();
        if (std::strcmp(argv[1], "--version") == 0) {
            QTextStream(stdout) << VersionsText();
            return 0;
        }
    }
    const bool imDatenordner = argc > 1 && std::strcmp(argv[1], DatenordnerOption) == 0;

    QApplication app(argc, argv);
    // German dialogs and dates on any system, before the first window.
    spracheEinrichten();
    QString datenordnerFehler;
    if (imDatenordner && !DatenordnerBetreten(StandardDatenordner(), &datenordnerFehler)) {
        ui().message(datenordnerFehler, Interaction::programTitle());
        return 1;
    }
    const QString testVerbinden = qEnvironmentVariable("PISTORA_TEST_VERBINDEN");
    FesteAntworten testAntworten(true);
    if (!testVerbinden.isEmpty())
        Interaction::install(&testAntworten);
    Programm programm(true);
    // Closing the control window ends the program, whatever else is open.
    QObject::connect(&programm.controlForm(), &TControlForm::geschlossen, &app, &QApplication::quit);
    programm.starten();
    if (!testVerbinden.isEmpty())
        testVerbindungen(programm, testVerbinden);
    const int status = app.exec();
    // The last content of the backup copy is on disk before the program ends.
    Sicherungsschreiber::programm().warten();
    Interaction::install(nullptr);
    return status;
}
