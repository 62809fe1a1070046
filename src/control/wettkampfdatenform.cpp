/*
 * Builds the protocol data dialog from three constant tables and moves its 28 texts between the
 * edits, a TWettkampfDaten record and ".wkd" files. The constructor files each new QLineEdit in
 * m_edits under its table entry's Feld, so m_edits is indexed like the record's Text array, which
 * FelderFuellen and FelderAuslesen walk in step. WettkampfDatenHolen fills the edits from the
 * caller's record, runs the dialog modally and copies back only on accept. The "Öffnen" and
 * "Speichern" buttons go through the same two methods with a record of their own, so they change
 * the edits or a file but never the caller's record.
 */
#include "wettkampfdatenform.h"

#include "dateiendung.h"

#include "model/protokolldatei.h"
#include "platform/codepage.h"
#include "platform/interaction.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Feld = TWettkampfDaten::Feld;

// One label and edit pair: the caption shown, the base of both objectNames (e.g. "Laenge" gives
// "LaengeEdit" and "LaengeLabel"), and the Feld under which the edit is filed in m_edits.
struct Eingabe {
    const char* label;
    const char* name; // objectName without the "Edit"/"Label" suffix
    Feld feld;
};

// The two columns of the dialog, top to bottom.
constexpr std::array<Eingabe, 10> linkeSpalte = {{
    {"Wettkampfname", "Wettkampfname", TWettkampfDaten::WettkampfName},
    {"Wettbewerb", "Wettbewerb", TWettkampfDaten::Wettbewerb},
    {"Veranstalter", "Veranstalter", TWettkampfDaten::Veranstalter},
    {"Ausrichter", "Ausrichter", TWettkampfDaten::Ausrichter},
    {"Wettkampfleiter", "Wettkampfleiter", TWettkampfDaten::WettkampfLeiter},
    {"Schiedsrichter", "Schiedsrichter", TWettkampfDaten::Schiedsrichter},
    {"Streckenchef", "Streckenchef", TWettkampfDaten::Streckenchef},
    {"Startrichter", "Startrichter", TWettkampfDaten::Startrichter},
    {"Zielrichter", "Zielrichter", TWettkampfDaten::Zielrichter},
    {"Chef Zeitrnahme", "Zeitnahme", TWettkampfDaten::Zeitnahme},
}};

constexpr std::array<Eingabe, 10> rechteSpalte = {{
    {"Austragungsort", "Austragungsort", TWettkampfDaten::Austragungsort},
    {"Name der Strecke", "Streckenname", TWettkampfDaten::Streckenname},
    {"Länge", "Laenge", TWettkampfDaten::StreckenLaenge},
    {"Höhenunterschied", "Hoehenunterschied", TWettkampfDaten::Hoehenunterschied},
    {"Seehöhe Start", "Seehoehe", TWettkampfDaten::SeehoeheStart},
    {"Zeitmessung", "Zeitmessung", TWettkampfDaten::Zeitmesser},
    {"Startzeit", "Startzeit", TWettkampfDaten::Startzeit},
    {"Wetter/Schnee", "Wetter", TWettkampfDaten::Wetter},
    {"Temp. Start/Ziel", "Temp", TWettkampfDaten::Temperatur},
    {"Auswertung/EDV", "Auswertung", TWettkampfDaten::Auswertung},
}};

// The rows that differ between the runs: one edit per run.
struct LaufZeile {
    const char* label;
    const char* name; // objectName "DG1" + name + "Edit"
    Feld ersterLauf;
    Feld zweiterLauf;
};

// Each row yields two edits, e.g. "DG1KurssetzerEdit" and "DG2KurssetzerEdit", filed under the two
// Feld values; the label's objectName uses the bare name ("KurssetzerLabel"), and its buddy is the
// first run's edit.
constexpr std::array<LaufZeile, 4> laufZeilen = {{
    {"Kurssetzer", "Kurssetzer", TWettkampfDaten::KurssetzerDG1, TWettkampfDaten::KurssetzerDG2},
    {"Tore/Richtungsänderungen", "Tore", TWettkampfDaten::ToreDG1, TWettkampfDaten::ToreDG2},
    {"1. Vorläufer", "Vorlauf1", TWettkampfDaten::Vorlauf1DG1, TWettkampfDaten::Vorlauf1DG2},
    {"2. Vorläufer", "Vorlauf2", TWettkampfDaten::Vorlauf2DG1, TWettkampfDaten::Vorlauf2DG2},
}};

// Minimum width in pixels of every edit, in both grids.
constexpr int EditBreite = 220;

// The captions are UTF-8 byte strings such as "Höhenunterschied", so they are decoded as UTF-8
// here.
QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace

TWettkampfdatenForm::TWettkampfdatenForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("WettkampfdatenForm"));
    setWindowTitle(QStringLiteral("Protokolldaten"));

    // m_edits[feld] is indexed without a check, so every Feld from 0 to Anzahl - 1 must come up
    // exactly once across the three tables (10 + 10 + 4 × 2 = 28): FelderFuellen and
    // FelderAuslesen dereference every slot.
    const auto neuesEdit = [this](const QString& name, Feld feld) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name + QStringLiteral("Edit"));
        edit->setMinimumWidth(EditBreite);
        m_edits[feld] = edit;
        return edit;
    };
    const auto neuesLabel = [this](const QString& caption, const QString& name, QLineEdit* buddy) {
        auto* label = new QLabel(caption, this);
        label->setObjectName(name + QStringLiteral("Label"));
        label->setBuddy(buddy);
        return label;
    };

    // Two columns of label and edit; the tab order runs down the left column
    // first, as the edits are created.
    auto* spalten = new QGridLayout;
    // Grid column 2 stays empty and at least 16 pixels wide, as the gap between the left pair
    // (columns 0 and 1) and the right pair (columns 3 and 4).
    spalten->setHorizontalSpacing(8);
    spalten->setColumnMinimumWidth(2, 16);
    // Entry n of a table goes into grid row n, with its label in ersteRasterSpalte and its edit
    // one column to the right.
    const auto spalteAnlegen = [&](const std::array<Eingabe, 10>& spalte, int ersteRasterSpalte) {
        for (int zeile = 0; zeile < static_cast<int>(spalte.size()); ++zeile) {
            const Eingabe& e = spalte[static_cast<std::size_t>(zeile)];
            QLineEdit* edit = neuesEdit(text(e.name), e.feld);
            spalten->addWidget(neuesLabel(text(e.label), text(e.name), edit), zeile, ersteRasterSpalte);
            spalten->addWidget(edit, zeile, ersteRasterSpalte + 1);
        }
    };
    spalteAnlegen(linkeSpalte, 0);
    spalteAnlegen(rechteSpalte, 3);

    // The rows of the two runs, one column per run.
    auto* laeufe = new QGridLayout;
    laeufe->setHorizontalSpacing(8);
    // Row 0 holds the two run headings over columns 1 and 2, so entry n of laufZeilen goes into
    // row n + 1.
    auto* ersterLauf = new QLabel(QStringLiteral("1. Durchgang"), this);
    ersterLauf->setObjectName(QStringLiteral("DG1Label"));
    auto* zweiterLauf = new QLabel(QStringLiteral("2. Durchgang"), this);
    zweiterLauf->setObjectName(QStringLiteral("DG2Label"));
    laeufe->addWidget(ersterLauf, 0, 1);
    laeufe->addWidget(zweiterLauf, 0, 2);
    for (int zeile = 0; zeile < static_cast<int>(laufZeilen.size()); ++zeile) {
        const LaufZeile& z = laufZeilen[static_cast<std::size_t>(zeile)];
        QLineEdit* eins = neuesEdit(QStringLiteral("DG1") + text(z.name), z.ersterLauf);
        QLineEdit* zwei = neuesEdit(QStringLiteral("DG2") + text(z.name), z.zweiterLauf);
        laeufe->addWidget(neuesLabel(text(z.label), text(z.name), eins), zeile + 1, 0);
        laeufe->addWidget(eins, zeile + 1, 1);
        laeufe->addWidget(zwei, zeile + 1, 2);
    }
    // The empty column 3 takes all the spare width, so the run columns stay packed at the left
    // when the upper grid is wider.
    laeufe->setColumnStretch(3, 1);

    // Enter in an edit must not press a button: it would open a file dialog
    // or close the dialog in the middle of typing.
    const auto knopf = [this](const QString& caption, const QString& name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* oeffnen = knopf(QStringLiteral("Öffnen"), QStringLiteral("OpenButton"));
    QPushButton* speichern = knopf(QStringLiteral("Speichern"), QStringLiteral("SaveButton"));
    QPushButton* uebernehmen = knopf(QStringLiteral("Übernehmen"), QStringLiteral("OKButton"));
    connect(oeffnen, &QPushButton::clicked, this, &TWettkampfdatenForm::DatenDateiOeffnen);
    connect(speichern, &QPushButton::clicked, this, &TWettkampfdatenForm::DatenDateiSpeichern);
    // Only this button accepts; closing the window rejects, so WettkampfDatenHolen leaves the
    // record untouched.
    connect(uebernehmen, &QPushButton::clicked, this, &QDialog::accept);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(oeffnen);
    knoepfe->addWidget(speichern);
    knoepfe->addStretch();
    knoepfe->addWidget(uebernehmen);

    auto* aussen = new QVBoxLayout(this);
    aussen->addLayout(spalten);
    aussen->addSpacing(12);
    aussen->addLayout(laeufe);
    aussen->addSpacing(12);
    aussen->addLayout(knoepfe);
    // The dialog is held at its layout's size hint and cannot be resized.
    aussen->setSizeConstraint(QLayout::SetFixedSize);
}

// Because the edits are filled before every exec, text typed in an earlier cancelled call, or
// loaded from a file, does not carry over.
void TWettkampfdatenForm::WettkampfDatenHolen(TWettkampfDaten& w) {
    FelderFuellen(w);
    if (exec() == QDialog::Accepted)
        FelderAuslesen(w);
}

// Index i addresses both the edit and the record text, converted from the record's single-byte
// code page.
void TWettkampfdatenForm::FelderFuellen(const TWettkampfDaten& w) {
    for (std::size_t i = 0; i < m_edits.size(); ++i)
        m_edits[i]->setText(fromAnsi(w.Text[i].view()));
}

void TWettkampfdatenForm::FelderAuslesen(TWettkampfDaten& w) const {
    // Converts each edit's text to the record's single-byte code page before storing.
    for (std::size_t i = 0; i < m_edits.size(); ++i)
        w.Text[i] = KurzText<>(toAnsi(m_edits[i]->text())); // cut to 255 on storing
}

void TWettkampfdatenForm::DatenDateiOeffnen() {
    const QString pfad = ui().openFileName(FileDialogOptions{
        QStringLiteral("Öffnen"), QStringLiteral("Wettkampf-Daten (*.wkd)|*.wkd"), QString(), QString()});
    // A cancelled dialog, or a name without the ".wkd" ending, returns without a message.
    if (pfad.isEmpty() || !HatEndung(pfad, u".wkd"))
        return;

    // A file that cannot be opened is passed over in silence, as the operator
    // sees at once that nothing was loaded; a file too short to hold the texts
    // is named, so that nobody takes half a file for the whole.
    TWettkampfDaten daten;
    const int ergebnis = WettkampfDatenDateiLesen(pfad, daten);
    if (ergebnis == WettkampfDatenDatei::Unvollstaendig)
        ui().message(
            QStringLiteral("Die Datei enthält keine vollständigen Protokolldaten und wurde nicht geladen!"),
            Interaction::programTitle());
    // Every result other than Gelesen, including Unvollstaendig after its message, leaves the
    // edits and caption as they were.
    if (ergebnis != WettkampfDatenDatei::Gelesen)
        return;
    // The caption shows the loaded file as an absolute path with the platform's separators.
    setWindowTitle(QDir::toNativeSeparators(QFileInfo(pfad).absoluteFilePath()));
    FelderFuellen(daten);
}

void TWettkampfdatenForm::DatenDateiSpeichern() {
    const QString pfad = ui().saveFileName(FileDialogOptions{QStringLiteral("Speichern unter"),
                                                             QStringLiteral("Wettkampfdaten (*.wkd)|*.wkd"),
                                                             QStringLiteral("wkd"), QString()});
    if (pfad.isEmpty())
        return;
    TWettkampfDaten daten;
    // Reads into a fresh record, so the file holds what the edits show now, which before
    // "Übernehmen" can differ from the caller's record.
    FelderAuslesen(daten);
    // A save that fails must never look like one that worked.
    if (!WettkampfDatenDateiSchreiben(pfad, daten))
        ui().message(QStringLiteral("Protokolldaten konnten nicht gespeichert werden!"),
                     Interaction::programTitle());
}
