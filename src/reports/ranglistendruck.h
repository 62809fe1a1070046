#pragma once

// The printed ranking lists of a run and the official protocol. One section
// per scoring (the overall ranking, then the shown special scorings 1 to 4,
// the women's and the men's overall ranking), each from a new page; in a
// section one block per rating class with its ranking and its disqualified
// competitors. The protocol differs in its job name, its page title and the
// block of protocol data under the title of each section's first page.
//
// Every page has the title with the page number, a rule, the column header
// and at its foot the place and date, the program's name and who did the
// evaluation. Positions are fractions of the printable page (see
// platform/druckflaeche.h), so the list looks the same on any printer.
//
// A race with federation additions lists, after each block's disqualified
// competitors, those who did not start ("n.a.S. 1. Lauf") or did not finish
// ("n.i.Z. 2. Lauf"), and may show its race points in a last column
// "Punkte". A race without additions prints as it always did.

#include "druckausgabe.h"

#include "model/datensaetze.h"
#include "model/verbandsdaten.h"

#include <QDateTime>

// "Protokoll " + competition name, or "Ranglisten nach Lauf " + run + " " + name.
QString RanglistenDruckTitel(bool alsProtokoll, int lauf, const TWettkampf& wettkampf);

// Whether the lists have the column "Punkte": the operator switched it on and
// the race's federation data name the discipline, whose F value the race
// points are computed with.
bool PunkteSpalteZeigen(const TVerbandsdaten& daten);

// Draws the whole document; `jetzt` is the moment printed in titles and
// footers, `daten` the race's federation additions.
void RanglistenMalen(Druckflaeche& flaeche, bool alsProtokoll, int lauf, const TWettkampf& wettkampf,
                     const TStartListe& liste, const QDateTime& jetzt, const TVerbandsdaten& daten = {});

// The printout with copies of the race, for the preview, a printer or a PDF.
Druckauftrag RanglistenDruckauftrag(bool alsProtokoll, int lauf, const TWettkampf& wettkampf,
                                    const TStartListe& liste, const QDateTime& jetzt,
                                    const TVerbandsdaten& daten = {});
