#pragma once

// The start list printout of one run: a title with the competition and the
// time of printing, the span of years, then one line per competitor (number,
// name, year, club) under a heading wherever the rating class changes, and a
// page number at the foot of every page that another one follows.

#include "druckausgabe.h"

#include "model/datensaetze.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

// What the printout shows, copied when it is ordered, so that a preview drawn
// again later shows the list of that moment.
struct StartlistenDruckDaten {
    int lauf = 1;
    QString wettkampfName;
    QDateTime zeitpunkt;
    // Oldest and youngest year of the whole start list.
    std::int32_t aeltesterJahrgang = 0;
    std::int32_t juengsterJahrgang = 0;
    TRangliste starter;
};

// The data of a start list printout: `liste` in the order it starts, the years
// from the whole start list `startListe`.
StartlistenDruckDaten StartlistenDruckDatenErstellen(const TWettkampf& wettkampf,
                                                     const TStartListe& startListe, TRangliste liste,
                                                     int lauf, const QDateTime& zeitpunkt);

// "Startliste Lauf n <competition>": the print job's name.
QString StartlistenTitel(int lauf, const QString& wettkampfName);

// Draws the printout on any surface.
void StartlisteMalen(Druckflaeche& f, const StartlistenDruckDaten& daten);

// The printout as a print job for the preview, a printer or a PDF file.
Druckauftrag StartlistenDruckauftrag(StartlistenDruckDaten daten);
