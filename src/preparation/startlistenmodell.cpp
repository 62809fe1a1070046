/*
 * Provides a read-only table of starters for the start list grid and a delegate that paints its
 * cells. Fuellen copies the starters that pass a class filter, then either resets the whole model
 * or compares the rows pairwise and announces only the changed ones. Zellentext turns each of the
 * thirteen columns into text. data serves that text and gives the start number column a
 * button-coloured background. StartListenZellen reads both roles back and draws them, then the
 * focus frame.
 */
#include "startlistenmodell.h"

#include "model/laufzeit.h"
#include "platform/codepage.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QStyle>

#include <array>

namespace {
// Column headers in the order of the cases in Zellentext; the array size is bound to Spaltenzahl.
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

// Bits 0 to 3 select SW1Name to SW4Name. For example, 5 has bits 0 and 2 set, so the result is
// "[5] " plus the first name, then " ," plus the third.
QString SonderwertungsSpaltenText(std::uint8_t sonderwertung, const TSonderwertung& namen) {
    const std::array<const KurzText<>*, 4> name = {&namen.SW1Name, &namen.SW2Name, &namen.SW3Name,
                                                   &namen.SW4Name};
    // The single blank doubles as the marker that no name has been added yet.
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
    // The bracketed number is the whole byte, so bits above 3 show here although they add no name.
    return QLatin1Char('[') + QString::number(sonderwertung) + QLatin1Char(']') + text;
}

void StartListenModell::Fuellen(const TStartListe& liste, const std::string& filter,
                                const TSonderwertung& sonderwertungen) {
    std::vector<TStarter> zeilen;
    // The previous row count is only a size guess for the new copy.
    zeilen.reserve(m_zeilen.size());
    // Any other filter keeps only starters whose class compares equal to it, so a mistyped class
    // shows an empty grid.
    const bool alle = filter == "Alle";
    for (const TStarter& starter : liste)
        if (alle || starter.Wettkampfklasse == filter)
            zeilen.push_back(starter);

    // The usual refresh follows one stored time: the same rows with one of them
    // changed. Only the changed rows are announced, so the view repaints just
    // those instead of every visible cell.
    const bool gleicheForm = zeilen.size() == m_zeilen.size() && sonderwertungen == m_sonderwertungen &&
                             Genauigkeitsmodus() == m_genauigkeit;
    // A different row count, other special-scoring names or another accuracy mode changes rows or
    // many cells at once, so the model resets. Same-sized lists from another filter still take the
    // row-by-row path, which announces every differing row.
    if (!gleicheForm) {
        // Views must drop their indexes before the rows are replaced, so the swap sits between
        // begin and end.
        beginResetModel();
        m_zeilen = std::move(zeilen);
        m_sonderwertungen = sonderwertungen;
        // Remembering the mode makes a later change of accuracy force a reset, which repaints
        // every time cell.
        m_genauigkeit = Genauigkeitsmodus();
        endResetModel();
        return;
    }
    // Indexes of the changed rows, collected in ascending order.
    std::vector<int> geaendert;
    for (std::size_t i = 0; i < zeilen.size(); ++i)
        if (!(zeilen[i] == m_zeilen[i]))
            geaendert.push_back(static_cast<int>(i));
    // The new rows are stored before any signal, so a view that reads on dataChanged already sees
    // them.
    m_zeilen = std::move(zeilen);
    // Runs of consecutive changed rows share one signal across all columns. For example, changed
    // rows 2, 3, 4 and 7 give two signals: rows 2 to 4, and row 7.
    for (std::size_t i = 0; i < geaendert.size();) {
        std::size_t ende = i;
        while (ende + 1 < geaendert.size() && geaendert[ende + 1] == geaendert[ende] + 1)
            ++ende;
        Q_EMIT dataChanged(index(geaendert[i], 0), index(geaendert[ende], Spaltenzahl - 1),
                           {Qt::DisplayRole});
        i = ende + 1;
    }
}

// Any column outside 0 to Spaltenzahl-1 gets an empty header.
QString StartListenModell::Ueberschrift(int spalte) {
    return spalte >= 0 && spalte < Spaltenzahl ? ueberschriften[static_cast<std::size_t>(spalte)] : QString();
}

QString StartListenModell::Zellentext(int zeile, int spalte) const {
    // Rows outside the shown copy give an empty text instead of indexing past the vector.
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
    // Disqualification is shown as "X" or as an empty cell.
    case 11:
        return s.DisqalifikationErsterLauf ? QStringLiteral("X") : QString();
    case 12:
        return s.DisqalifikationZweiterLauf ? QStringLiteral("X") : QString();
    default:
        return {};
    }
}

// The table is flat: child indexes have no rows or columns.
int StartListenModell::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_zeilen.size());
}

int StartListenModell::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Spaltenzahl;
}

// Only the display and background roles carry data; for every other role the view falls back to
// its defaults.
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
    // Vertical headers and other roles keep the base class behaviour.
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags StartListenModell::flags(const QModelIndex& index) const {
    // Cells can be selected but lack ItemIsEditable, so the grid never edits a starter.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// The selection fill wins over the model's background. The text is inset 3 px left and 2 px right
// and clipped to the cell rather than elided.
void StartListenZellen::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const bool gewaehlt = option.state & QStyle::State_Selected;
    // save and restore keep the pen, font and clip from leaking into the focus frame and into
    // later cells.
    painter->save();
    if (gewaehlt)
        painter->fillRect(option.rect, option.palette.highlight());
    else if (const QVariant hintergrund = index.data(Qt::BackgroundRole); hintergrund.canConvert<QBrush>())
        painter->fillRect(option.rect, hintergrund.value<QBrush>());
    painter->setPen(option.palette.color(gewaehlt ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(option.font);
    painter->setClipRect(option.rect);
    painter->drawText(option.rect.adjusted(3, 0, -2, 0),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
    // The focus frame is drawn after restore, so the text clip no longer limits it.
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect rahmen;
        // Copies the shared QStyleOption part of the view option (rect, state, palette) into the
        // focus option.
        rahmen.QStyleOption::operator=(option);
        // The style uses this colour to pick a frame that contrasts with the cell's fill.
        rahmen.backgroundColor = option.palette.color(gewaehlt ? QPalette::Highlight : QPalette::Base);
        const QWidget* widget = option.widget;
        (widget ? widget->style() : QApplication::style())
            ->drawPrimitive(QStyle::PE_FrameFocusRect, &rahmen, painter, widget);
    }
}
