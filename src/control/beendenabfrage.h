#pragma once

// What closing the control window would end unfinished, and the question
// asked then. Closing ends the whole program: a connected timing device stops
// receiving, a time not yet taken over is gone, changes that are in no start
// list file of the operator's are only in the backup copy.

#include <QString>

#include <optional>

struct OffeneArbeiten {
    bool geraetVerbunden = false;         // a timing device window holds its port
    bool s4ZeitAnstehend = false;         // a net time or finish mark of the S4 not yet stored
    bool startlisteUngespeichert = false; // changes since the start list was last opened or saved
};

// The question before closing; nothing when closing loses nothing.
std::optional<QString> BeendenFrage(const OffeneArbeiten& offen);
inline const QString BeendenTitel = QStringLiteral("Programm beenden");
