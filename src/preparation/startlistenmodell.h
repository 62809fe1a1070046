#pragma once

// The table behind the start list grid window: thirteen read-only columns over
// copies of the shown starters, so the view never holds on to a record of the
// race's list.

#include "model/datensaetze.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStyledItemDelegate>

#include <vector>

// "[", the value, "]", then the names of the special scorings 1 to 4 whose
// bits are set, the first after one blank and every further one after " ,"
// ("[5] N1 ,N3"); only a blank when no name follows ("[0] ").
QString SonderwertungsSpaltenText(std::uint8_t sonderwertung, const TSonderwertung& namen);

class StartListenModell : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int Spaltenzahl = 13;

    using QAbstractTableModel::QAbstractTableModel;

    // Shows copies of the starters of the list whose class equals `filter`
    // exactly, or all of them for "Alle", in list order.
    void Fuellen(const TStartListe& liste, const std::string& filter, const TSonderwertung& sonderwertungen);

    // The text of a cell, as the grid shows it.
    QString Zellentext(int zeile, int spalte) const;
    static QString Ueberschrift(int spalte);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<TStarter> m_zeilen;
    TSonderwertung m_sonderwertungen;
    std::uint8_t m_genauigkeit = 0xFF; // the display accuracy the times were shown in
};

// Draws a cell as a string grid does: its text clipped to the cell, with no
// eliding. Laying the text out once instead of three times keeps a full
// repaint of a large window quick.
class StartListenZellen : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
