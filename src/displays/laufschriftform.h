#pragma once

// The LED running-text board: sends the current view to an LED board on a
// serial port.

#include "displays/anzeige.h"

#include <QWidget>

class TLaufschriftForm : public QWidget, public Anzeige {
    Q_OBJECT
public:
    explicit TLaufschriftForm(QWidget* parent = nullptr);

    void LedLaufschrift(int dieseAnzeigeArt, const TWettkampf& dieserWettkampf, int dieserLauf,
                        const TStartListe& dieseStartListe, std::int32_t startNummer);
    void LedLaufschriftInfo(const InfoZeilen& texte);

    // Anzeige
    void anzeigen(int anzeigeArt, const TWettkampf& wettkampf, int lauf, const TStartListe& liste,
                  std::int32_t startNummer) override {
        LedLaufschrift(anzeigeArt, wettkampf, lauf, liste, startNummer);
    }
    void informationenAnzeigen(const InfoZeilen& zeilen) override { LedLaufschriftInfo(zeilen); }
};
