#pragma once

// The printed ranking list of a race as a PDF file, read back with pdftotext,
// and the check that it names everyone who did not start or did not finish:
// for the tests of federation races, from the list on its own up to a whole
// race driven through the windows.
//
//   const QString text = RanglistenPdfText(wettkampf, liste, daten, 2, u"rangliste.pdf"_s);
//   const QStringList fehlt = AusfaelleImPdfFehlend(text, wettkampf, liste, daten, 2);
//   QVERIFY2(fehlt.isEmpty(), qPrintable(fehlt.join(u'\n')));
//
// Header only: a test that includes it links the reports library (the tests
// of reports and of control do).

#include "support/druckaufzeichnung.h"

#include "federation/ausfaelle.h"
#include "model/rangliste.h"
#include "model/startliste.h"
#include "model/verbandsdaten.h"
#include "platform/codepage.h"
#include "reports/druckausgabe.h"
#include "reports/ranglistendruck.h"

#include <QApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>

// Prints the ranking list of run `lauf` (the protocol when `alsProtokoll`)
// into the PDF file `pdfDatei` and returns its text as `pdftotext -layout`
// reads it, pages separated by form feeds. Empty when the PDF could not be
// written or read.
inline QString RanglistenPdfText(const TWettkampf& wettkampf, const TStartListe& liste,
                                 const TVerbandsdaten& daten, int lauf, const QString& pdfDatei,
                                 bool alsProtokoll = false,
                                 const QDateTime& jetzt = QDateTime(QDate(2027, 2, 14), QTime(10, 30, 5))) {
    if (druckeAlsPdf(RanglistenDruckauftrag(alsProtokoll, lauf, wettkampf, liste, jetzt, daten), pdfDatei) !=
        0)
        return {};
    return pdfText(pdfDatei);
}

// Everyone of `liste` who did not start or did not finish run 1 (for `lauf`
// 2: either run) and is not ranked in the list's ranking mode must stand in
// `text` on a line that begins with his start number, holds his name (as far
// as the name column shows it) and "n.a.S. 1. Lauf", "n.i.Z. 2. Lauf" or the
// like. One sentence per competitor who is missing; empty when all are there.
inline QStringList AusfaelleImPdfFehlend(const QString& text, const TWettkampf& wettkampf,
                                         const TStartListe& liste, const TVerbandsdaten& daten, int lauf) {
    const QStringList zeilen = text.split(QRegularExpression(QStringLiteral("[\\n\\f]")));
    TKlassenListe klassen;
    KlassenAusStartListe(klassen, liste);
    QStringList fehlend;
    for (const TWettkampfklasse& klasse : klassen)
        for (const TAusfall& a : AusfallListe(lauf, klasse.Klasse.view(), 0, liste, daten)) {
            if (Ranglistenzeit(a.Starter, lauf, wettkampf.RanglistenModus) > 0)
                continue;
            const QString nummer = QString::number(a.Starter.StartNummer);
            const QString name = fromAnsi(a.Starter.Name.view()).left(12);
            const QString erwartet = AusfallText(a);
            const QRegularExpression anfang(QStringLiteral("^\\s*") + nummer + QStringLiteral("\\s"));
            const bool da = std::any_of(zeilen.begin(), zeilen.end(), [&](const QString& z) {
                return anfang.match(z).hasMatch() && z.contains(name) && z.contains(erwartet);
            });
            if (!da)
                fehlend << QStringLiteral("Nr. %1 (%2): keine Zeile mit \"%3\"").arg(nummer, name, erwartet);
        }
    return fehlend;
}

// The print preview a command opened, when one is on screen.
inline TDruckVorschau* offeneVorschau() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<TDruckVorschau*>(w); v && v->isVisible())
            return v;
    return nullptr;
}
