#pragma once

// The state of the backup copy, one for the whole program: the control window,
// the online timing window and the S4 window all write the same file after a
// stored time, and all of them report the outcome here.
//
// A failing write must not bury the operator under message boxes while racers
// keep arriving: the first failure after a good write shows one message (with
// the reason), every further failure only updates a red notice that each of
// these windows shows, and the first good write takes the notice away again.
// The times themselves stay in memory all along; the next good write stores
// all of them.

#include <QDateTime>
#include <QObject>
#include <QString>

class QLabel;
class QWidget;

class Sicherungsstatus : public QObject {
    Q_OBJECT
public:
    static Sicherungsstatus& instanz();

    // The outcome of one write of the backup copy; `grund` is the reason of a
    // failure as the writing routine gave it.
    void ergebnis(bool geschrieben, const QString& grund);

    bool gestoert() const { return m_fehlversuche > 0; }
    int fehlversuche() const { return m_fehlversuche; }
    // The notice text while the backup copy cannot be written; empty otherwise.
    QString hinweis() const;

    // Forgets an earlier failure (a new session of the program, a test).
    void zuruecksetzen();

Q_SIGNALS:
    void geaendert();

private:
    Sicherungsstatus() = default;
    int m_fehlversuche = 0;
    QDateTime m_seit;
    QString m_grund;
};

// The red notice for a window: hidden while the backup copy is written fine.
// Its objectName is "SicherungsHinweisLabel".
QLabel* SicherungsHinweisErstellen(QWidget* parent);
