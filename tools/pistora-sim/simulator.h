#pragma once

// The devices the simulator plays and how it sends their frames.

#include <QByteArray>
#include <QString>
#include <QTextStream>
#include <QTime>

#include <optional>
#include <vector>

class Leitung;

struct SimGeraet {
    enum Art { RaceTime2, Rei2, TdcAnzeige, TdcRs232, S4, RaceTime2Download };
    Art art;
    int baud;
    QByteArray ende; // the device's line end

    static std::optional<SimGeraet> ausName(const QString& name);
};

// A time "1:23.45", "83.456", "1:02:03.04" or with a comma, in milliseconds;
// digits beyond the thousandth are cut off. Nothing when it is no time.
std::optional<qint32> zeitAusText(const QString& text);

class Simulator {
public:
    Simulator(Leitung& leitung, SimGeraet geraet, int baud, bool sofort, QTextStream& aus,
              QTextStream& fehler);

    // One command line. 0 done, 1 the line is gone, 2 a bad command (in a
    // script this ends the run; interactively it is only reported).
    int befehl(const QString& zeile, int zeilenNummer, bool interaktiv = false);
    // Every line of a capture with the line end `ende` ("cr", "crlf", "lf";
    // empty: the device's), `abstandMs` apart.
    int wiedergabe(const QByteArray& aufzeichnung, int abstandMs, const QString& ende);
    // Sends what is still pending (the download export).
    int abschliessen();

private:
    bool senden(const QByteArray& bytes);
    QTime uhrzeit(const QStringList& teile, int ab) const;

    Leitung& m_leitung;
    SimGeraet m_geraet;
    int m_baud;
    bool m_sofort;
    QTextStream& m_aus;
    QTextStream& m_fehler;
    int m_impulse = 0;
    int m_downloadLauf = 1;
    std::vector<QByteArray> m_downloadSaetze;
};

// Receives as an LED running-text board and prints every frame readably, until the line ends.
int ledTafelHoeren(Leitung& leitung, QTextStream& aus);

// An LED board frame in readable form: `Zielzeit "1:23,45"` or `Text "..."`.
QString ledRahmenLesbar(const QByteArray& rahmen);
