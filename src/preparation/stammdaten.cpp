#include "stammdaten.h"

#include "platform/codepage.h"
#include "platform/interaction.h"

TStammdatenForm::TStammdatenForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("StammdatenForm"));
    setWindowTitle(QStringLiteral("StammdatenForm"));
    // A window of its own that is never shown, even when it has a parent.
    setWindowFlag(Qt::Window);
    StammdatenNeuLaden();
}

StammdatenLadeErgebnis TStammdatenForm::StammdatenNeuLaden() {
    m_trefferListe.clear();
    return StammdatenLaden(m_stammdatenListe);
}

void TStammdatenForm::StammdatenErweitern(const TStartListe& startliste) {
    erweitern([&startliste](TStammdatenListe& stammdaten) {
        return StammdatenZusammenfuehren(stammdaten, startliste);
    });
}

void TStammdatenForm::StammdatenAusPunktelisteErweitern(const TPunkteliste& liste) {
    erweitern([&liste](TStammdatenListe& stammdaten) { return StammdatenAusPunkteliste(stammdaten, liste); });
}

void TStammdatenForm::erweitern(const std::function<int(TStammdatenListe&)>& hinzufuegen) {
    // The file is the truth: what it holds now is merged, not what was loaded
    // at program start.
    if (StammdatenNeuLaden() == StammdatenLadeErgebnis::NichtLesbar) {
        // Saving now would replace every person of the file with these alone.
        ui().message(QStringLiteral("Stammdaten konnten nicht gelesen werden! Es wurde nichts hinzugefügt."),
                     Interaction::programTitle());
        return;
    }
    const int neu = hinzufuegen(m_stammdatenListe);
    QString fehler;
    const int gespeichert = StammdatenSpeichern(m_stammdatenListe, StammdatenDateiName, &fehler);
    ui().message(QStringLiteral("Neue Einträge: %1, Gesamt: %2").arg(neu).arg(m_stammdatenListe.size()),
                 Interaction::programTitle());
    if (gespeichert != 0)
        ui().message(QStringLiteral("Stammdaten konnten nicht gespeichert werden!\n%1").arg(fehler),
                     Interaction::programTitle());
}

const TStammdatenListe& TStammdatenForm::NamenSuchen(const QString& anfangsBuchstaben) {
    ::NamenSuchen(m_stammdatenListe, toAnsi(anfangsBuchstaben), m_trefferListe);
    return m_trefferListe;
}
