#pragma once

// The audience display board.

#include "displays/anzeige.h"

#include <QWidget>

class TListenAnzeige : public QWidget, public Anzeige {
    Q_OBJECT
public:
    explicit TListenAnzeige(QWidget* parent = nullptr);

    void AnzeigeTafel(int dieseAnzeigeArt, const TWettkampf& dieserWettkampf, int dieserLauf,
                      const TStartListe& dieseStartListe, std::int32_t startNummer);
    void AnzeigeTafelInfo(const InfoZeilen& texte);
    void LaufendeZeitAnzeigen(std::int32_t startNummer, const TStartListe& startListe, const QString& laufendeZeit);
    void Maximieren();

    // Anzeige
    void anzeigen(int anzeigeArt, const TWettkampf& wettkampf, int lauf, const TStartListe& liste,
                  std::int32_t startNummer) override {
        AnzeigeTafel(anzeigeArt, wettkampf, lauf, liste, startNummer);
    }
    void informationenAnzeigen(const InfoZeilen& zeilen) override { AnzeigeTafelInfo(zeilen); }
};
