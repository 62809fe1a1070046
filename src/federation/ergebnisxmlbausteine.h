#pragma once

// The pieces both result files are built of: the texts of values, the names
// of a competitor, the checks of the race's data and a small XML writer.
// Only the writers of the result files use them.

#include "rennpunkte.h"

#include "model/verbandsdaten.h"

#include <QString>
#include <QStringList>
#include <QXmlStreamWriter>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace ergebnisxml {

inline const QString Software = QStringLiteral("Pistora 2.5.2");

QString zweistellig(std::int64_t wert);
// Decimals with at least one place ("730.0", "720.5", "9.25").
QString dezimalMindestensEine(Hundertstel wert);
// FIS F value: a whole number when it is one ("1010").
QString fisDezimal(Hundertstel wert);
QString zehntelText(int zehntel);
bool istWeiblich(char geschlecht);
// Last and first name: the points list's spelling, else the start list's one
// name split at its comma or first blank.
std::pair<QString, QString> namen(const TVerbandsErgebnis& e);
QString verein(const TVerbandsErgebnis& e);

bool nurZiffern(const QString& text, qsizetype laenge = -1);
QString laufName(int lauf);

// The problems of the data, as German sentences for the operator.
class Pruefung {
public:
    void fehlt(bool bedingung, const QString& was) {
        if (bedingung)
            m_probleme << QStringLiteral("%1 fehlt.").arg(was);
    }
    void falsch(bool bedingung, const QString& satz) {
        if (bedingung)
            m_probleme << satz;
    }
    QStringList& probleme() { return m_probleme; }

private:
    QStringList m_probleme;
};

// What both files need of the race: date, season, start times, discipline,
// category and gender.
void rennenPruefen(Pruefung& p, const TVerbandsRennen& r);
// The classification of the race per gender, with its problems.
QStringList gemeinsamePruefung(const TStartListe& liste, const TVerbandsdaten& daten, Regelwerk regelwerk,
                               std::vector<TGeschlechtsWertung>& wertungen);

class Xml {
public:
    explicit Xml(QByteArray* ziel) : w(ziel) {
        w.setAutoFormatting(true);
        w.setAutoFormattingIndent(1);
        w.writeStartDocument();
    }
    ~Xml() { w.writeEndDocument(); }

    void auf(const QString& name) { w.writeStartElement(name); }
    void zu() { w.writeEndElement(); }
    void attribut(const QString& name, const QString& wert) { w.writeAttribute(name, wert); }
    void text(const QString& name, const QString& wert) {
        if (!wert.isEmpty())
            w.writeTextElement(name, wert);
    }
    void zahl(const QString& name, std::optional<int> wert) {
        if (wert)
            w.writeTextElement(name, QString::number(*wert));
    }

    QXmlStreamWriter w;
};

} // namespace ergebnisxml
