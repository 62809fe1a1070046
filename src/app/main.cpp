#include "befehle.h"

#include "control/programm.h"
#include "platform/uebersetzung.h"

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

int programmHilfe() {
    QTextStream(stdout)
        << "Aufruf: pistora              startet das Programm mit seinen Fenstern\n"
           "        pistora replay ...   speist eine Zeitnahme-Aufzeichnung in eine Startliste ein\n"
           "        pistora export ...   schreibt die Ranglisten einer Startliste als Textdatei\n"
           "Jeder Befehl erklärt sich mit --help.\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // A headless command needs no display: it runs on a core application.
    if (argc > 1) {
        for (const Befehl& befehl : befehle)
            if (std::strcmp(argv[1], befehl.name) == 0) {
                QCoreApplication app(argc, argv);
                return befehl.ausfuehren(app.arguments().mid(2));
            }
        if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)
            return programmHilfe();
    }

    QApplication app(argc, argv);
    // The standard dialogs speak the operator's language like the rest of the program.
    standardDialogeUebersetzen();
    Programm programm;
    // Closing the control window ends the program, whatever else is open.
    QObject::connect(&programm.controlForm(), &TControlForm::geschlossen, &app, &QApplication::quit);
    programm.starten();
    return app.exec();
}
