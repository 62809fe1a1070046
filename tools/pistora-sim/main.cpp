// pistora-sim: plays a timing device or an LED board on a serial port or a
// pseudo-terminal, for tests, for training volunteers and for testing cables
// before race day.

#include "leitung.h"
#include "simulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <QThread>

#include <algorithm>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

// Help text appended to the parser's description, so --help lists the device names accepted by
// --geraet, the script and interactive commands, and sample command lines.
const char* beispiele = R"(
Geräte (--geraet):
  racetime2            Microgate RACETIME 2 online, 2400 Bd
  rei2                 Microgate REI 2 online, 2400 Bd
  tdc-display          ALGE TDC/Timy Ausgang Anzeigetafel, 2400 Bd
  tdc-rs232            ALGE TDC/Timy Ausgang RS232 (Drucker/PC), 9600 Bd
  s4                   ALGE Timer S4, 4800 Bd
  racetime2-download   RACETIME 2 Export (Download), 2400 Bd

Befehle (Skriptdatei, eine Zeile je Befehl, # leitet einen Kommentar ein;
interaktiv genauso, "NR ZEIT" allein ist eine Zielzeit):
  ziel NR ZEIT         Zielzeit, z. B. "ziel 12 1:23.45" (Download: ein Datensatz)
  laufend NR ZEIT      laufende Zeit eines Läufers auf der Strecke
  dsq NR ZEIT          TDC RS232: disqualifiziert ("d"); ebenso loeschen ("c"), ersetzen ("i")
  start [NR] [UHRZEIT] S4: Startimpuls "SZ"; TDC RS232: Startzeile C0 (Uhrzeit sonst jetzt)
  stop [NR] [UHRZEIT]  S4: Zielimpuls "K01"; TDC RS232: Zielzeile C1
  naechster NR         TDC RS232: Zeile "nNNNN"
  lauf N               Download: Lauf der folgenden Datensätze (1 oder 2)
  senden               Download: den Export jetzt senden (sonst am Ende des Skripts)
  pause MS             warten
  roh TEXT             Bytes unverändert senden (\r \n \xHH), ohne Zeilenende

Beispiele:
  pistora-sim --pty --geraet racetime2 --interaktiv
      legt ein Pseudoterminal an, gibt dessen Pfad aus (den in Pistora als
      COM Port eintippen) und sendet jede eingegebene Zielzeit "12 1:23.45".
  pistora-sim --port /dev/ttyUSB0 --geraet tdc-rs232 --wiedergabe alge-tdc8001-rs232-live-1.txt
      spielt eine Aufzeichnung Zeile für Zeile über einen USB-Adapter ab
      (Nullmodemkabel zum Rechner mit Pistora).
  pistora-sim --port COM4 --geraet s4 --skript training.txt
      sendet die Impulse aus der Skriptdatei im Takt des Geräts.
  pistora-sim --pty --led-tafel
      hört als LED-Laufschrift mit 9600 Bd und zeigt jeden Rahmen lesbar an.
)";

} // namespace

// Checks the options, opens the line, and in LED mode only listens. Otherwise it reads any file,
// waits for the other end, then feeds a script, a capture or keyboard input through one Simulator.
// Exit code 2 means bad usage or a bad command, and 1 means the line or a file failed.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pistora-sim"));
    QTextStream aus(stdout);
    QTextStream fehler(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral(
            "Simuliert die Zeitmessgeräte und die LED-Laufschrift an einer seriellen Schnittstelle.") +
        QString::fromUtf8(beispiele));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Serielle Schnittstelle (COM3, /dev/ttyUSB0)."),
                                        QStringLiteral("NAME"));
    const QCommandLineOption ptyOption(
        QStringLiteral("pty"), QStringLiteral("Ein Pseudoterminal anlegen und seinen Pfad ausgeben."));
    const QCommandLineOption geraetOption(QStringLiteral("geraet"),
                                          QStringLiteral("Das Gerät (siehe unten)."),
                                          QStringLiteral("GERAET"), QStringLiteral("racetime2"));
    const QCommandLineOption baudOption(
        QStringLiteral("baud"), QStringLiteral("Baudrate statt der des Geräts."), QStringLiteral("N"));
    const QCommandLineOption tempoOption(
        QStringLiteral("tempo"),
        QStringLiteral(
            "echt: Byte für Byte im Takt der Baudrate (Vorgabe); sofort: ganze Rahmen ohne Wartezeit."),
        QStringLiteral("TEMPO"), QStringLiteral("echt"));
    const QCommandLineOption skriptOption(
        QStringLiteral("skript"), QStringLiteral("Befehle aus einer Datei senden."), QStringLiteral("DATEI"));
    const QCommandLineOption interaktivOption(QStringLiteral("interaktiv"),
                                              QStringLiteral("Befehle von der Tastatur lesen."));
    const QCommandLineOption wiedergabeOption(QStringLiteral("wiedergabe"),
                                              QStringLiteral("Eine Aufzeichnung Zeile für Zeile senden."),
                                              QStringLiteral("DATEI"));
    const QCommandLineOption abstandOption(
        QStringLiteral("abstand"),
        QStringLiteral("Wiedergabe: Pause zwischen zwei Zeilen in ms (Vorgabe 100)."), QStringLiteral("MS"),
        QStringLiteral("100"));
    const QCommandLineOption endeOption(
        QStringLiteral("ende"),
        QStringLiteral("Wiedergabe: Zeilenende cr, crlf oder lf (Vorgabe: das des Geräts)."),
        QStringLiteral("ENDE"));
    const QCommandLineOption ledOption(
        QStringLiteral("led-tafel"),
        QStringLiteral("Als LED-Laufschrift empfangen und die Rahmen lesbar ausgeben."));
    const QCommandLineOption nachlaufOption(
        QStringLiteral("nachlauf"),
        QStringLiteral(
            "Nach dem letzten Rahmen so viele ms warten, bevor die Leitung schließt (Vorgabe 500)."),
        QStringLiteral("MS"), QStringLiteral("500"));
    parser.addOptions({portOption, ptyOption, geraetOption, baudOption, tempoOption, skriptOption,
                       interaktivOption, wiedergabeOption, abstandOption, endeOption, ledOption,
                       nachlaufOption});
    // As usual for QCommandLineParser, process() handles --help itself and ends the program on
    // unknown options.
    parser.process(app);

    const auto geraet = SimGeraet::ausName(parser.value(geraetOption));
    // An unknown device name is fatal only outside LED mode, which never uses the device; that is
    // also why geraet is dereferenced below only after this check.
    if (!geraet && !parser.isSet(ledOption)) {
        fehler << "Unbekanntes Gerät: " << parser.value(geraetOption) << Qt::endl;
        return 2;
    }
    // Each set mode flag adds one, so 0 (no mode) and 2 or more (conflicting modes) are both
    // rejected.
    const int modi = int(parser.isSet(skriptOption)) + int(parser.isSet(interaktivOption)) +
                     int(parser.isSet(wiedergabeOption)) + int(parser.isSet(ledOption));
    // The two line flags being equal means both or neither were given.
    if (modi != 1 || parser.isSet(portOption) == parser.isSet(ptyOption)) {
        fehler << "Bitte genau eine Leitung (--port oder --pty) und genau eine Betriebsart "
                  "(--skript, --interaktiv, --wiedergabe, --led-tafel) angeben; --help zeigt Beispiele."
               << Qt::endl;
        return 2;
    }
    // The rate comes from --baud, else 9600 in LED mode, else the device's own rate. A non-numeric
    // --baud converts to 0 and is then rejected below.
    const int baud = parser.isSet(baudOption)  ? parser.value(baudOption).toInt()
                     : parser.isSet(ledOption) ? 9600
                                               : geraet->baud;
    if (baud <= 0) {
        fehler << "Ungültige Baudrate" << Qt::endl;
        return 2;
    }

    QString grund;
    // On failure the factory returns null and leaves its reason in grund.
    std::unique_ptr<Leitung> leitung = parser.isSet(ptyOption)
                                           ? Leitung::pseudoTerminal(grund)
                                           : Leitung::seriellerPort(parser.value(portOption), baud, grund);
    if (!leitung) {
        fehler << "Leitung konnte nicht geöffnet werden: " << grund << Qt::endl;
        return 1;
    }
    // The first line tells a test or the operator where to connect.
    aus << (parser.isSet(ptyOption) ? "PTY: " : "PORT: ") << leitung->beschreibung() << Qt::endl;

    // LED mode returns straight from the listener, so no file is read and no wait for the other
    // end happens.
    if (parser.isSet(ledOption))
        return ledTafelHoeren(*leitung, aus);

    // Files are read before anything is sent, so a wrong name ends at once.
    QByteArray datei;
    // Skript and wiedergabe exclude each other by the mode check, so an empty name here means
    // interactive mode.
    const QString dateiName =
        parser.isSet(skriptOption) ? parser.value(skriptOption) : parser.value(wiedergabeOption);
    if (!dateiName.isEmpty()) {
        QFile f(dateiName);
        if (!f.open(QIODevice::ReadOnly)) {
            fehler << "Datei konnte nicht gelesen werden: " << dateiName << Qt::endl;
            return 1;
        }
        datei = f.readAll();
    }

    // A pseudo-terminal keeps what is written before a program opens it, and
    // the program clears that on connecting: wait for it.
    if (parser.isSet(ptyOption))
        aus << "Warte, bis ein Programm " << leitung->beschreibung() << " öffnet ..." << Qt::endl;
    leitung->gegenstelleOffen();

    // Only the exact value "sofort" disables byte pacing; any other --tempo value, including a
    // typo, keeps real timing.
    Simulator sim(*leitung, *geraet, baud, parser.value(tempoOption) == QStringLiteral("sofort"), aus,
                  fehler);
    int status = 0;
    if (parser.isSet(skriptOption)) {
        // Split on LF only; a CR left by CR LF files is removed by the trimming inside befehl.
        // Line numbers passed on are 1-based for the error messages.
        const QStringList zeilen = QString::fromUtf8(datei).split(QLatin1Char('\n'));
        // The loop stops at the first line that returns non-zero, so a bad command or a broken
        // line ends the script.
        for (qsizetype i = 0; i < zeilen.size() && status == 0; ++i)
            status = sim.befehl(zeilen[i], int(i + 1));
        // The pending download export is sent only when every line succeeded.
        if (status == 0)
            status = sim.abschliessen();
    } else if (parser.isSet(wiedergabeOption)) {
        // A non-numeric --abstand becomes 0, which means no pause between lines.
        status = sim.wiedergabe(datei, parser.value(abstandOption).toInt(), parser.value(endeOption));
    } else {
        aus << "Befehle eingeben (z. B. \"12 1:23.45\"), Ende mit Strg+D." << Qt::endl;
        std::string zeile;
        int nummer = 0;
        // Interactive bad commands return 0 and are only reported, so only 1 (broken line) or end
        // of input leaves the loop.
        while (std::getline(std::cin, zeile)) {
            if (sim.befehl(QString::fromStdString(zeile), ++nummer, true) == 1)
                break;
        }
        // Runs even after a broken line, so a download export still in the queue is attempted once
        // more.
        status = sim.abschliessen();
    }
    // The tail gives the receiver time to read the last bytes before the line closes; negative or
    // non-numeric values become 0.
    QThread::msleep(std::max(0, parser.value(nachlaufOption).toInt()));
    return status;
}
