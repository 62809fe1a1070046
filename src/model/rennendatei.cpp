/*
 * Pairs each start list file with a companion file named by BegleitdateiName. Reading and writing
 * both take the start list first and the companion second, and a missing companion stands for a
 * race without additions. Error texts name the file and the reason for the caller to show.
 */
#include "rennendatei.h"

#include "dateisicherung.h"
#include "startliste.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

bool BegleitdateiLesen(const QString& startlistenDatei, TVerbandsdaten& daten, QString* fehler) {
    const QString name = BegleitdateiName(startlistenDatei);
    QFile datei(name);
    // No companion is no error: the additions are reset so nothing of the previous race remains.
    if (!datei.exists()) {
        daten = TVerbandsdaten{};
        return true;
    }
    if (!datei.open(QIODevice::ReadOnly)) {
        if (fehler)
            *fehler =
                u"Die Verbandsdaten %1 können nicht geöffnet werden: %2"_s.arg(name, datei.errorString());
        return false;
    }
    const QByteArray inhalt = datei.readAll();
    QString grund;
    std::optional<TVerbandsdaten> gelesen = BegleitdateiAusAbbild(inhalt, &grund);
    if (!gelesen) {
        if (fehler)
            *fehler = u"Die Verbandsdaten %1 können nicht gelesen werden: %2"_s.arg(name, grund);
        return false;
    }
    daten = std::move(*gelesen);
    return true;
}

bool BegleitdateiSchreiben(const QString& startlistenDatei, const TVerbandsdaten& daten, QString* fehler) {
    const QString name = BegleitdateiName(startlistenDatei);
    // With nothing to write and nothing to bring up to date, no empty companion is created.
    if (daten.leer() && !QFileInfo::exists(name))
        return true;
    return DateiSicherSchreiben(name, BegleitdateiAbbild(daten), fehler);
}

int RennenSchreiben(const QString& startlistenDatei, const TWettkampf& wettkampf, const TStartListe& liste,
                    const TVerbandsdaten& daten, QString* fehler) {
    // When the start list fails the companion is not touched.
    if (StartListeSchreiben(startlistenDatei, wettkampf, liste, fehler) != 0)
        return 1;
    return BegleitdateiSchreiben(startlistenDatei, daten, fehler) ? 0 : 1;
}

int RennenLesen(const QString& startlistenDatei, TWettkampf& wettkampf, TStartListe& liste,
                TVerbandsdaten& daten, QString* fehler) {
    if (StartListeLesen(startlistenDatei, wettkampf, liste) != 0) {
        if (fehler)
            *fehler = u"Die Startliste %1 kann nicht gelesen werden."_s.arg(startlistenDatei);
        return RennenDatei::NichtGelesen;
    }
    if (!BegleitdateiLesen(startlistenDatei, daten, fehler)) {
        // Reset here although BegleitdateiLesen left it unchanged, so the caller never keeps the
        // previous race's additions beside the new start list.
        daten = TVerbandsdaten{};
        return RennenDatei::BegleitdateiDefekt;
    }
    return RennenDatei::Gelesen;
}
