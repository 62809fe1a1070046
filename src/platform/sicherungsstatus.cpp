/*
 * Keeps one program-wide record of failed backup writes. The backup writer reports each outcome
 * through the callback that instanz registers once. The first failure raises a single message box,
 * and every failure updates the red label that each window creates. The first good write resets
 * the record; geaendert makes every label refresh its text and visibility.
 */
#include "sicherungsstatus.h"

#include "clock.h"
#include "interaction.h"

#include "model/sicherungsschreiber.h"

#include <QLabel>
#include <QPalette>

using namespace Qt::Literals::StringLiterals;

Sicherungsstatus& Sicherungsstatus::instanz() {
    static Sicherungsstatus status;
    // The backup writer tells every outcome here, on the thread of the windows.
    static const bool angemeldet = [] {
        Sicherungsschreiber::programm().meldungSetzen(
            [](bool geschrieben, const QString& grund) { instanz().ergebnis(geschrieben, grund); });
        return true;
    }();
    (void)angemeldet;
    return status;
}

void Sicherungsstatus::ergebnis(bool geschrieben, const QString& grund) {
    if (geschrieben) {
        // A success while nothing had failed changes nothing and emits no signal.
        if (m_fehlversuche == 0)
            return;
        zuruecksetzen();
        return;
    }
    const bool ersterFehler = m_fehlversuche == 0;
    ++m_fehlversuche;
    m_grund = grund;
    // m_seit keeps the time of the first failure of a run. Three failures starting at 10:02 read
    // "seit 10:02:… Uhr, Fehlversuche: 3".
    if (ersterFehler)
        m_seit = Clock::current().now();
    Q_EMIT geaendert();
    if (ersterFehler)
        ui().message(u"Startliste konnte nicht gespeichert werden!\n\n%1\n\n"
                     "Alle Zeiten bleiben im Programm erhalten. Die Sicherungskopie wird nach jeder weiteren "
                     "Zeit erneut geschrieben; solange das nicht gelingt, zeigt ein roter Hinweis im Fenster "
                     "die Störung an."_s.arg(grund),
                     Interaction::programTitle());
}

QString Sicherungsstatus::hinweis() const {
    if (m_fehlversuche == 0)
        return {};
    return u"Sicherungskopie wird nicht geschrieben (seit %1 Uhr, Fehlversuche: %2): %3"_s.arg(
        m_seit.toString(u"HH:mm:ss"_s), QString::number(m_fehlversuche), m_grund);
}

void Sicherungsstatus::zuruecksetzen() {
    const bool warGestoert = m_fehlversuche > 0;
    m_fehlversuche = 0;
    m_seit = {};
    m_grund.clear();
    if (warGestoert)
        Q_EMIT geaendert();
}

QLabel* SicherungsHinweisErstellen(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(u"SicherungsHinweisLabel"_s);
    label->setWordWrap(true);
    QPalette rot = label->palette();
    rot.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(rot);
    auto zeigen = [label] {
        const Sicherungsstatus& status = Sicherungsstatus::instanz();
        label->setText(status.hinweis());
        label->setVisible(status.gestoert());
    };
    QObject::connect(&Sicherungsstatus::instanz(), &Sicherungsstatus::geaendert, label, zeigen);
    // Sets the starting state, so a label created during a failure shows at once.
    zeigen();
    return label;
}
