#include "control/programm.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Programm programm;
    // Closing the control window ends the program, whatever else is open.
    QObject::connect(&programm.controlForm(), &TControlForm::geschlossen, &app, &QApplication::quit);
    programm.starten();
    return app.exec();
}
