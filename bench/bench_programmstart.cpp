// Program start: creating the sixteen windows until the control window is
// shown, without and with loading a backup copy of 1,000 competitors.

#include "benchdaten.h"
#include "benchutil.h"
#include "platform/festeantworten.h"

#include "control/programm.h"
#include "model/startliste.h"
#include "platform/interaction.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <string>

namespace {

void starten(FesteAntworten& antwort, bool laden) {
    antwort.setJa(laden);
    Programm programm;
    programm.starten();
    QApplication::processEvents();
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir ordner;
    QDir::setCurrent(ordner.path());
    StartListeSchreiben(SicherungskopieDateiName, {}, BeispielStartliste(1000, 10));

    FesteAntworten antwort;
    Interaction::install(&antwort);
    starten(antwort, false); // fonts and styles loaded once, as before any real start
    messen("Programmstart: 16 Fenster bis Steuerfenster gezeigt", 30, [&] { starten(antwort, false); });
    messen("Programmstart mit Sicherungskopie (1000 Starter)", 30, [&] { starten(antwort, true); });
    Interaction::install(nullptr);
    return 0;
}
