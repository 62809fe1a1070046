#include "importfilterdialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
struct FeldBeschreibung {
    const char* editName;
    const char16_t* beschriftung; // empty: the check box beside the edit names the field
    std::int32_t vorgabe;
};

// In the order of TImportFilterDialog::Feld.
constexpr std::array<FeldBeschreibung, 10> Felder{{
    {"AnzahlKopfzeilenEdit", u"Anzahl Kopfzeilen", 1},
    {"StartnummerPosEdit", u"Startnummer", 2},
    {"StarternamePosEdit", u"Name", 3},
    {"KategoriePosEdit", u"Kategorie", 4},
    {"JahrgangPosEdit", u"Jahrgang", 5},
    {"VereinPosEdit", u"Verein", 6},
    {"WertungsklassePosEdit", u"Wertungsklasse", 10},
    {"Laufzeit1PosEdit", u"", 8},
    {"Laufzeit2PosEdit", u"", 9},
    {"SonderwertungPosEdit", u"", 11},
}};

QLabel* fettesLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont schrift = label->font();
    schrift.setBold(true);
    label->setFont(schrift);
    return label;
}

QCheckBox* kontrollkaestchen(const QString& name, const QString& text, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}
} // namespace

TImportFilterDialog::TImportFilterDialog(QWidget* parent)
    : QDialog(parent), m_laufzeit1(kontrollkaestchen(u"Laufzeit1PosCheckBox"_s, u"Laufzeit 1. Lauf"_s, this)),
      m_laufzeit2(kontrollkaestchen(u"Laufzeit2PosCheckBox"_s, u"Laufzeit 2. Lauf"_s, this)),
      m_sonderwertung(kontrollkaestchen(u"SonderwertungPosCheckBox"_s, u"Sonderwertung"_s, this)) {
    setObjectName(u"ImportFilterDialog"_s);
    setWindowTitle(u"Import-Format"_s);

    auto* raster = new QGridLayout;
    raster->addWidget(fettesLabel(u"Eintrag"_s, this), 1, 0);
    raster->addWidget(fettesLabel(u"Spalte"_s, this), 1, 1);
    for (int i = 0; i < AnzahlFelder; ++i) {
        auto* edit = new QLineEdit(QString::number(Felder[i].vorgabe), this);
        edit->setObjectName(QString::fromLatin1(Felder[i].editName));
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(u"00000"_s) + 12);
        m_edits[i] = edit;
        QWidget* beschriftung = nullptr;
        if (i == Kopfzeilen)
            beschriftung = fettesLabel(QString::fromUtf16(Felder[i].beschriftung), this);
        else if (i == Laufzeit1)
            beschriftung = m_laufzeit1;
        else if (i == Laufzeit2)
            beschriftung = m_laufzeit2;
        else if (i == Sonderwertung)
            beschriftung = m_sonderwertung;
        else
            beschriftung = new QLabel(QString::fromUtf16(Felder[i].beschriftung), this);
        // The header count stands apart above the column headings.
        const int zeile = i == Kopfzeilen ? 0 : i + 1;
        raster->addWidget(beschriftung, zeile, 0);
        raster->addWidget(edit, zeile, 1);
    }

    auto* importieren = new QPushButton(u"Importieren"_s, this);
    importieren->setObjectName(u"ImportierenButton"_s);
    importieren->setDefault(true);
    connect(importieren, &QPushButton::clicked, this, &QDialog::accept);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(importieren);

    auto* aussen = new QVBoxLayout(this);
    aussen->addLayout(raster);
    aussen->addLayout(knoepfe);
    aussen->setSizeConstraint(QLayout::SetFixedSize);
}

bool TImportFilterDialog::ImportFilterDefinieren(TImportFilter& ImportFilter) {
    FelderFuellen(ImportFilterLesen());
    if (exec() != QDialog::Accepted)
        return false;
    ImportFilter = FelderLesen();
    // A layout that cannot be stored is simply not remembered.
    ImportFilterSchreiben(ImportFilter);
    return true;
}

void TImportFilterDialog::FelderFuellen(const std::optional<TImportFilter>& gespeichert) {
    if (!gespeichert) {
        for (int i = 0; i < AnzahlFelder; ++i)
            m_edits[i]->setText(QString::number(Felder[i].vorgabe));
        m_laufzeit1->setChecked(false);
        m_laufzeit2->setChecked(false);
        m_sonderwertung->setChecked(false);
        return;
    }
    const TImportFilter& f = *gespeichert;
    const std::array<std::int32_t, AnzahlFelder> werte{
        f.AnzahlKopfzeilen, f.StartnummerPos,    f.StarternamePos, f.KategoriePos, f.JahrgangPos,
        f.VereinPos,        f.WertungsklassePos, f.Laufzeit1Pos,   f.Laufzeit2Pos, f.SonderwertungPos};
    for (int i = 0; i < AnzahlFelder; ++i)
        m_edits[i]->setText(QString::number(werte[i]));
    m_laufzeit1->setChecked(f.Laufzeit1Import == 1);
    m_laufzeit2->setChecked(f.Laufzeit2Import == 1);
    m_sonderwertung->setChecked(f.SonderwertungImport == 1);
}

TImportFilter TImportFilterDialog::FelderLesen() const {
    const auto wert = [this](int i) {
        bool ok = false;
        const int zahl = m_edits[i]->text().trimmed().toInt(&ok);
        return ok ? zahl : Felder[i].vorgabe;
    };
    TImportFilter f;
    f.AnzahlKopfzeilen = wert(Kopfzeilen);
    f.StartnummerPos = wert(Startnummer);
    f.StarternamePos = wert(Startername);
    f.KategoriePos = wert(Kategorie);
    f.JahrgangPos = wert(Jahrgang);
    f.VereinPos = wert(Verein);
    f.WertungsklassePos = wert(Wertungsklasse);
    f.Laufzeit1Pos = wert(Laufzeit1);
    f.Laufzeit1Import = m_laufzeit1->isChecked() ? 1 : 0;
    f.Laufzeit2Pos = wert(Laufzeit2);
    f.Laufzeit2Import = m_laufzeit2->isChecked() ? 1 : 0;
    f.SonderwertungPos = wert(Sonderwertung);
    f.SonderwertungImport = m_sonderwertung->isChecked() ? 1 : 0;
    return f;
}
