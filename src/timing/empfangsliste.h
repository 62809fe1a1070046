#pragma once

// The list of received lines of a timing window. Lines are gathered while the
// window handles a batch of frames and go into the list in one edit at the end
// of it (`uebernehmen`): the list is laid out and scrolled once per batch
// instead of once per line, so a flood of frames never blocks the window.

#include <QString>

#include <vector>

class QPlainTextEdit;

class Empfangsliste {
public:
    explicit Empfangsliste(QPlainTextEdit& memo) : m_memo(memo) {}

    void zeile(const QString& text) { m_neu.push_back({text, false}); }
    // Red and bold, for what the operator must look at.
    void hervorgehoben(const QString& text) { m_neu.push_back({text, true}); }
    // The gathered lines into the list; it follows them down when it showed
    // its end, and keeps the newest lines up to its maximum block count.
    void uebernehmen();
    void leeren();

private:
    struct Zeile {
        QString text;
        bool hervorgehoben;
    };
    QPlainTextEdit& m_memo;
    std::vector<Zeile> m_neu;
};
