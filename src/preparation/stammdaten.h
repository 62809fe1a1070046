#pragma once

// The master data holder: persons of earlier races, offered while names are typed.

#include "federation/punkteliste.h"
#include "model/datensaetze.h"
#include "model/stammdatendatei.h"

#include <QString>
#include <QWidget>

#include <functional>

// Never shown: it only owns the master data and the hit list of the last search.
class TStammdatenForm : public QWidget {
    Q_OBJECT
public:
    // Loads "Stammdaten" from the current working directory; a missing or
    // unreadable file gives empty master data without a message.
    explicit TStammdatenForm(QWidget* parent = nullptr);

    // Merges the starters of a start list into the master data, saves the file
    // and reports the counts.
    void StammdatenErweitern(const TStartListe& startliste);
    // The same with the persons of an association's points list.
    void StammdatenAusPunktelisteErweitern(const TPunkteliste& liste);

    // The persons whose name begins with the typed letters (2 to 6 of them, a to
    // z without regard to case), in master data order. The list stays valid
    // until the next search.
    const TStammdatenListe& NamenSuchen(const QString& anfangsBuchstaben);

    // Reads the file again, discarding what is in memory.
    StammdatenLadeErgebnis StammdatenNeuLaden();

    const TStammdatenListe& Stammdaten() const { return m_stammdatenListe; }
    // The hits of the last search (empty after a reload).
    const TStammdatenListe& TrefferListe() const { return m_trefferListe; }

private:
    // Reads the file again, adds the persons, saves and reports the counts.
    void erweitern(const std::function<int(TStammdatenListe&)>& hinzufuegen);

    TStammdatenListe m_stammdatenListe;
    TStammdatenListe m_trefferListe;
};
