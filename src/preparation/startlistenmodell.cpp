#include "startlistenmodell.h"

#include "model/laufzeit.h"
#include "platform/codepage.h"

#include <QApplication>
#include <QPalette>

#include <array>

namespace {
const std::array<QString, StartListenModell::Spaltenzahl> ueberschriften = {
    QStringLiteral("Start-Nr."),
    QStringLiteral("Starter"),
    QStringLiteral("Kategorie"),
    QStringLiteral("Jahrgang"),
    QStringLiteral("Verein"),
    QStringLiteral("Startgruppe"),
    QStringLiteral("Sonderwertung"),
    QStringLiteral("Zeit 1. Lauf"),
    QStringLiteral("Zeit 2. Lauf"),
    QStringLiteral("Startfolge 1. Lauf"),
    QStringLiteral("Startfolge 2. Lauf"),
    QStringLiteral("Disqualif. 1. Lauf"),
    QStringLiteral("Disqualif. 2. Lauf")};
} // namespace

QString SonderwertungsSpaltenText(std::uint8_t sonderwertung, const TSonderwertung& namen) {
    const std::array<const KurzText<>*, 4> name = {&namen.SW1Name, &namen.SW2Name, &namen.SW3Name,
                                                   &namen.SW4Name};
    QString text = QStringLiteral(" ");
    for (std::size_t i = 0; i < name.size(); ++i) {
        if ((sonderwertung & (1u << i)) == 0)
            continue;
        // Only the very first name stands right after the blank; an empty first
        // name leaves the text a single blank, so the next one follows it directly.
        if (text != QLatin1String(" "))
            text += QStringLiteral(" ,");
        text += fromAnsi(name[i]->view());
    }
    return QLatin1Char('[') + QString::number(sonderwertung) + QLatin1Char(']') + text;
}

void StartListenModell::Fuellen(const TStartListe& liste, const std::string& filter,
                                const TSonderwertung& sonderwertungen) {
    beginResetModel();
    m_sonderwertungen = sonderwertungen;
    m_zeilen.clear();
    const bool alle = filter == "Alle";
    for (const TStarter& starter : liste)
        if (alle || starter.Wettkampfklasse == filter)
            m_zeilen.push_back(starter);
    endResetModel();
}

QString StartListenModell::Ueberschrift(int spalte) {
    return spalte >= 0 && spalte < Spaltenzahl ? ueberschriften[static_cast<std::size_t>(spalte)] : QString();
}

QString StartListenModell::Zellentext(int zeile, int spalte) const {
    if (zeile < 0 || zeile >= rowCount())
        return {};
    const TStarter& s = m_zeilen[static_cast<std::size_t>(zeile)];
    switch (spalte) {
    case 0:
        return QString::number(s.StartNummer);
    case 1:
        return fromAnsi(s.Name.view());
    case 2:
        return fromAnsi(s.Kategorie.view());
    case 3:
        return QString::number(s.Jahrgang);
    case 4:
        return fromAnsi(s.Verein.view());
    case 5:
        return fromAnsi(s.Wettkampfklasse.view());
    case 6:
        return SonderwertungsSpaltenText(s.Sonderwertung, m_sonderwertungen);
    case 7:
        return LaufzeitText(s.ZeitErsterLauf);
    case 8:
        return LaufzeitText(s.ZeitZweiterLauf);
    case 9:
        return QString::number(s.StartIndexErsterLauf);
    case 10:
        return QString::number(s.StartIndexZweiterLauf);
    case 11:
        return s.DisqalifikationErsterLauf ? QStringLiteral("X") : QString();
    case 12:
        return s.DisqalifikationZweiterLauf ? QStringLiteral("X") : QString();
    default:
        return {};
    }
}

int StartListenModell::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_zeilen.size());
}

int StartListenModell::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Spaltenzahl;
}

QVariant StartListenModell::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return Zellentext(index.row(), index.column());
    // The start number column looks like a fixed column, as in a string grid.
    if (role == Qt::BackgroundRole && index.column() == 0)
        return QApplication::palette().button();
    return {};
}

QVariant StartListenModell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal)
        return Ueberschrift(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags StartListenModell::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
