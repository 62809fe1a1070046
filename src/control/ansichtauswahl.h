#pragma once

// The view selection of the control window: which page the audience displays
// show, and the five information lines of the information page.

#include "displays/anzeige.h"

#include <QLabel>
#include <QWidget>

#include <array>

class QComboBox;
class QLineEdit;

// The entries of the view box, by position.
namespace Ansicht {
constexpr int Keine = -1; // a typed text that is no entry
constexpr int Willkommen = 0;
constexpr int LaufenderWettkampf = 1;
constexpr int Ranglisten = 2;
constexpr int Informationen = 3;
} // namespace Ansicht

// Whether the update button stores the typed entry in this view.
constexpr bool SpeichertEingabe(int ansicht) {
    return ansicht == Ansicht::LaufenderWettkampf || ansicht == Ansicht::Ranglisten;
}

// The page kind sent to the displays for the views Willkommen, laufender
// Wettkampf and Ranglisten.
constexpr int AnzeigeArtFuer(int ansicht) {
    switch (ansicht) {
    case Ansicht::LaufenderWettkampf:
        return AnzeigeArt::LaufenderWettkampf;
    case Ansicht::Ranglisten:
        return AnzeigeArt::Ranglisten;
    default:
        return AnzeigeArt::Willkommen;
    }
}

// A label that reports a click.
class TKlickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

Q_SIGNALS:
    void geklickt();

protected:
    void mousePressEvent(QMouseEvent* ereignis) override;
};

class TAnsichtAuswahl : public QWidget {
    Q_OBJECT
public:
    explicit TAnsichtAuswahl(QWidget* parent = nullptr);

    // The entry whose text the box shows exactly, or Ansicht::Keine.
    int ansicht() const;
    // Chooses an entry of the view box; any other value leaves it as it is.
    void ansichtSetzen(int ansicht);
    InfoZeilen infoZeilen() const;

Q_SIGNALS:
    void ansichtLabelGeklickt();
    void ansichtGeaendert();
    // Any of the five lines changed, as typed or set.
    void infoZeilenGeaendert(const InfoZeilen& zeilen);

private:
    QComboBox* m_ansichtComboBox;
    std::array<QLineEdit*, 5> m_infoEdits;
};
