#include "control/programm.h"
#include "displays/listenanzeige.h"

#include <QApplication>

int main(int argc, char** argv) {
    GrosseSchriftenZwischenspeichern();
    QApplication app(argc, argv);
    Programm programm;
    // Closing the control window ends the program, whatever else is open.
    QObject::connect(&programm.controlForm(), &TControlForm::geschlossen, &app, &QApplication::quit);
    programm.starten();
    return app.exec();
}
