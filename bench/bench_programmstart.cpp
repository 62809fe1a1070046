// Program start: creating the sixteen windows until the control window is
// shown, without and with loading a backup copy of 1,000 competitors.

#include "benchutil.h"

#include "control/programm.h"
#include "model/startliste.h"
#include "platform/interaction.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <string>

namespace {
// Answers the start-up question and nothing else.
class StartAntwort : public Interaction {
public:
    bool laden = false;
    void message(const QString&, const QString&) override {}
    bool question(const QString&, const QString&, bool) override { return laden; }
    std::optional<QString> input(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    bool print(QPrinter&) override { return false; }

protected:
    QString chooseOpenFile(const FileDialogOptions&) override { return {}; }
    QString chooseSaveFile(const FileDialogOptions&) override { return {}; }
};

TStartListe GrosseListe() {
    TStartListe liste;
    for (int i = 0; i < 1000; ++i) {
        TStarter s;
        s.StartNummer = i + 1;
        s.Name = "Teilnehmerin Nummer " + std::to_string(i + 1);
        s.Verein = "Skiclub " + std::to_string(i % 37);
        s.Wettkampfklasse = "Klasse " + std::to_string(i % 10);
        s.StartIndexErsterLauf = i + 1;
        s.ZeitErsterLauf = 50000 + (i * 7919) % 30000;
        liste.push_back(s);
    }
    return liste;
}

void starten(StartAntwort& antwort, bool laden) {
    antwort.laden = laden;
    Programm programm;
    programm.starten();
    QApplication::processEvents();
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir ordner;
    QDir::setCurrent(ordner.path());
    StartListeSchreiben(SicherungskopieDateiName, {}, GrosseListe());

    StartAntwort antwort;
    Interaction::install(&antwort);
    starten(antwort, false); // fonts and styles loaded once, as before any real start
    messen("Programmstart: 16 Fenster bis Steuerfenster gezeigt", 30, [&] { starten(antwort, false); });
    messen("Programmstart mit Sicherungskopie (1000 Starter)", 30, [&] { starten(antwort, true); });
    Interaction::install(nullptr);
    return 0;
}
