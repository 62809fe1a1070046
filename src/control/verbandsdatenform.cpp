/*
 * Builds and runs the modal "Verbandsdaten" dialog. It is a tab widget of line edits and combo
 * boxes keyed by field name, plus person tables for the jury and each run's forerunners.
 * VerbandsdatenBearbeiten remembers the previous race, fills the widgets from VerbandsdatenFelder
 * and runs the dialog. OK reads the widgets back into field texts and hands them to
 * VerbandsRennenAusFeldern; the dialog closes only when that yields a race. The maps m_edits and
 * m_boxen drive both showing and reading. Each table row keeps the index of the person it came
 * from, so person data the table has no column for survives the round trip.
 */
#include "verbandsdatenform.h"

#include "federation/ergebnisxml.h"
#include "federation/rennpunkte.h"
#include "platform/codepage.h"
#include "platform/interaction.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <tuple>
#include <utility>

using namespace Qt::StringLiterals;
namespace F = VerbandsdatenFeld;

namespace {

// ---- The choices of the boxes ---------------------------------------------------

struct Wahl {
    // The code is stored as the item's data and is what reaches the field texts.
    QString code;
    // The text is what the operator sees in the box.
    QString text;
};

const std::vector<Wahl>& disziplinen() {
    // The empty first entry lets a race without a discipline show as such.
    static const std::vector<Wahl> liste = {
        {QString(), QString()}, {u"SL"_s, u"SL – Slalom"_s}, {u"GS"_s, u"GS – Riesenslalom"_s}};
    return liste;
}

const std::vector<Wahl>& geschlechter() {
    static const std::vector<Wahl> liste = {{QString(), QString()},
                                            {u"w"_s, u"w – Damen/Mädchen"_s},
                                            {u"m"_s, u"m – Herren/Buben"_s},
                                            {u"a"_s, u"a – gemischt"_s}};
    return liste;
}

const std::vector<Wahl>& laeufe() {
    // The run count has no empty choice; VerbandsdatenFelder always supplies "1" or "2".
    static const std::vector<Wahl> liste = {{u"1"_s, u"1"_s}, {u"2"_s, u"2"_s}};
    return liste;
}

// The functions of the jury the associations' files know.
const std::vector<Wahl>& juryFunktionen() {
    // The codes are written to the data; the German labels are only shown. The first entry is the
    // function a new jury row starts with.
    static const std::vector<Wahl> liste = {
        {u"ChiefRace"_s, u"Wettkampfleiter"_s},
        {u"Referee"_s, u"Schiedsrichter"_s},
        {u"RepresentativeTrainer"_s, u"Trainervertreter"_s},
        {u"TechnicalDelegate"_s, u"Technischer Delegierter"_s},
        {u"AssistantReferee"_s, u"Assistent des Schiedsrichters"_s},
        {u"ChiefCourse"_s, u"Pistenchef"_s},
        {u"StartReferee"_s, u"Startrichter"_s},
        {u"FinishReferee"_s, u"Zielrichter"_s},
        {u"ChiefTiming"_s, u"Chef Zeitnahme"_s},
    };
    return liste;
}

// The suggestions of the editable category box. Any other text can be typed.
const QStringList kategorien = {u"PRSK1"_s, u"PRSK2"_s, u"PRSK3"_s, u"PRKI"_s, u"PRKI1"_s, u"PRKI2"_s,
                                u"PR"_s,    u"DP"_s,    u"FSJ"_s,   u"FS"_s,   u"SO"_s,    u"FIS"_s,
                                u"NJR"_s,   u"NJC"_s,   u"CIT"_s,   u"ENL"_s,  u"NC"_s,    u"UNI"_s};

// Fills a box with the choices; a code of the data that is none of them is
// added as it stands, so that nothing is lost by opening the dialog.
void boxFuellen(QComboBox* box, const std::vector<Wahl>& wahlen) {
    // Each choice becomes one item whose data is its code.
    for (const Wahl& w : wahlen)
        box->addItem(w.text, w.code);
}

void boxSetzen(QComboBox* box, const QString& code) {
    // An editable box has no codes, so its text is set directly, even to a value missing from its
    // list.
    if (box->isEditable()) {
        box->setCurrentText(code);
        return;
    }
    // A code missing from the choices is appended with itself as both text and data. Reading the
    // box back then returns the same code.
    int index = box->findData(code);
    if (index < 0) {
        box->addItem(code, code);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

QString boxCode(const QComboBox* box) {
    // This mirrors boxSetzen: an editable box gives its trimmed text, and any other box gives the
    // current item's code.
    return box->isEditable() ? box->currentText().trimmed() : box->currentData().toString();
}

// ---- The person tables ---------------------------------------------------------

// Columns of a person table; the jury's has the function in front.
const QStringList personSpalten = {u"Nachname"_s, u"Vorname"_s, u"Verein"_s, u"Verband"_s, u"Nation"_s};
// The row's person of the data sits in the last name's cell: its position
// in the list shown, so that what the table does not show is kept.
constexpr int PersonRolle = Qt::UserRole + 1;

int ersteNamensSpalte(bool funktion) {
    // In the jury table, column 0 holds the function box, so the names start one column further
    // right.
    return funktion ? 1 : 0;
}

} // namespace

// ---- The window ---------------------------------------------------------------------

namespace {

QTableWidget* personenTabelle(QWidget* eltern, const QString& name, bool funktion) {
    auto* tabelle = new QTableWidget(eltern);
    tabelle->setObjectName(name);
    QStringList spalten = personSpalten;
    // The jury table has seven columns, with Funktion first and Nummer last. A forerunner table
    // has the five person columns.
    if (funktion) {
        spalten.prepend(u"Funktion"_s);
        spalten << u"Nummer"_s;
    }
    tabelle->setColumnCount(static_cast<int>(spalten.size()));
    tabelle->setHorizontalHeaderLabels(spalten);
    tabelle->verticalHeader()->setVisible(false);
    // Stretching the last column fills the table's width whatever its column count.
    tabelle->horizontalHeader()->setStretchLastSection(true);
    tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabelle->setMinimumHeight(130);
    return tabelle;
}

void zeileAnfuegen(QTableWidget* tabelle, const TVerbandsPerson& p, int original, bool funktion) {
    // The row is appended at the end, after every existing row.
    const int zeile = tabelle->rowCount();
    tabelle->insertRow(zeile);
    if (funktion) {
        auto* box = new QComboBox(tabelle);
        box->setObjectName(u"FunktionComboBox"_s);
        boxFuellen(box, juryFunktionen());
        // A person without a function starts with the first jury function, so the box never shows
        // an empty choice.
        boxSetzen(box, p.Funktion.isEmpty() ? juryFunktionen().front().code : p.Funktion);
        tabelle->setCellWidget(zeile, 0, box);
    }
    // The values are placed from the first name column on, so column s of werte lands in column
    // erste + s.
    const int erste = ersteNamensSpalte(funktion);
    QStringList werte = {p.Nachname, p.Vorname, p.Verein, p.Verband, p.Nation};
    if (funktion)
        werte << p.Nummer;
    for (int s = 0; s < werte.size(); ++s) {
        auto* zelle = new QTableWidgetItem(werte[s]);
        // Only the last-name cell carries the source index, and personenLesen looks for it only
        // there. A new row gets -1.
        if (s == 0)
            zelle->setData(PersonRolle, original);
        tabelle->setItem(zeile, erste + s, zelle);
    }
}

void personenZeigen(QTableWidget* tabelle, const std::vector<TVerbandsPerson>& personen, bool funktion) {
    // Earlier rows are cleared, so showing the fields twice does not duplicate them.
    tabelle->setRowCount(0);
    for (std::size_t i = 0; i < personen.size(); ++i)
        zeileAnfuegen(tabelle, personen[i], static_cast<int>(i), funktion);
}

std::vector<TVerbandsPerson> personenLesen(const QTableWidget* tabelle,
                                           const std::vector<TVerbandsPerson>& gezeigt, bool funktion) {
    std::vector<TVerbandsPerson> personen;
    const int erste = ersteNamensSpalte(funktion);
    const auto zelle = [tabelle](int zeile, int spalte) {
        const QTableWidgetItem* z = tabelle->item(zeile, spalte);
        // A cell without an item reads as empty.
        return z ? z->text().trimmed() : QString();
    };
    for (int zeile = 0; zeile < tabelle->rowCount(); ++zeile) {
        TVerbandsPerson p;
        // A row whose last-name cell holds a valid index starts from that person, so person data
        // without a column is kept. A new row (-1) or an index out of range starts from an empty
        // person.
        if (const QTableWidgetItem* name = tabelle->item(zeile, erste)) {
            bool ok = false;
            const int original = name->data(PersonRolle).toInt(&ok);
            if (ok && original >= 0 && static_cast<std::size_t>(original) < gezeigt.size())
                p = gezeigt[static_cast<std::size_t>(original)];
        }
        // The function comes from the combo box in column 0, which only jury rows have.
        if (funktion)
            if (const auto* box = qobject_cast<const QComboBox*>(tabelle->cellWidget(zeile, 0)))
                p.Funktion = boxCode(box);
        // The visible columns overwrite what the source person had, so the operator's edits always
        // win.
        p.Nachname = zelle(zeile, erste);
        p.Vorname = zelle(zeile, erste + 1);
        p.Verein = zelle(zeile, erste + 2);
        p.Verband = zelle(zeile, erste + 3);
        p.Nation = zelle(zeile, erste + 4);
        if (funktion)
            p.Nummer = zelle(zeile, erste + 5);
        // Blank rows are kept here; VerbandsRennenAusFeldern drops persons that leer() reports as
        // empty.
        personen.push_back(std::move(p));
    }
    return personen;
}

// The buttons under a person table: a new row, and away with the chosen ones.
QHBoxLayout* tabellenKnoepfe(QWidget* eltern, QTableWidget* tabelle, const QString& praefix, bool funktion) {
    auto* neu = new QPushButton(u"Hinzufügen"_s, eltern);
    neu->setObjectName(praefix + u"HinzufuegenButton"_s);
    auto* weg = new QPushButton(u"Entfernen"_s, eltern);
    weg->setObjectName(praefix + u"EntfernenButton"_s);
    // With auto-default off, pressing Enter in a cell does not press one of these buttons.
    for (QPushButton* b : {neu, weg})
        b->setAutoDefault(false);
    // The table is the connection's context, so the handler goes away with the table.
    QObject::connect(neu, &QPushButton::clicked, tabelle, [tabelle, funktion] {
        // A new row has no source person, and the cursor moves to its last-name cell so typing can
        // start.
        zeileAnfuegen(tabelle, TVerbandsPerson{}, -1, funktion);
        tabelle->setCurrentCell(tabelle->rowCount() - 1, ersteNamensSpalte(funktion));
    });
    QObject::connect(weg, &QPushButton::clicked, tabelle, [tabelle] {
        // Only the current row is removed. Without a current row, nothing happens.
        const int zeile = tabelle->currentRow();
        if (zeile >= 0)
            tabelle->removeRow(zeile);
    });
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(neu);
    zeile->addWidget(weg);
    zeile->addStretch();
    return zeile;
}

} // namespace

TVerbandsdatenForm::TVerbandsdatenForm(QWidget* parent) : QDialog(parent) {
    setObjectName(u"VerbandsdatenForm"_s);
    setWindowTitle(u"Verbandsdaten"_s);

    // Each edit is registered in m_edits under its field name. FelderZeigen and FelderLesen loop
    // over that map, so a field works only if it has an edit or a box under the same name that
    // VerbandsdatenFelder uses.
    const auto neuesEdit = [this](const QString& name, int breite = 220) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setMinimumWidth(breite);
        m_edits[name] = e;
        return e;
    };
    // Boxes go into m_boxen the same way, already filled with their choices.
    const auto neueBox = [this](const QString& name, const std::vector<Wahl>& wahlen) {
        auto* b = new QComboBox(this);
        b->setObjectName(name);
        boxFuellen(b, wahlen);
        m_boxen[name] = b;
        return b;
    };

    auto* reiter = new QTabWidget(this);
    reiter->setObjectName(u"VerbandsdatenReiter"_s);

    // The race.
    auto* rennenSeite = new QWidget(reiter);
    auto* rennen = new QFormLayout(rennenSeite);
    rennen->addRow(u"Renn-ID (DSV)"_s, neuesEdit(F::RennId));
    rennen->addRow(u"Codex (FIS)"_s, neuesEdit(F::Codex, 80));
    rennen->addRow(u"Nation"_s, neuesEdit(F::Nation, 80));
    rennen->addRow(u"Disziplin"_s, neueBox(F::Disziplin, disziplinen()));
    // The category box starts empty and becomes editable, so its items have no data. boxCode reads
    // its text instead.
    QComboBox* kategorie = neueBox(F::Kategorie, {});
    kategorie->setEditable(true);
    kategorie->addItems(kategorien);
    rennen->addRow(u"Kategorie"_s, kategorie);
    rennen->addRow(u"Geschlecht"_s, neueBox(F::Geschlecht, geschlechter()));
    rennen->addRow(u"Renndatum"_s, neuesEdit(F::Datum, 120));
    rennen->addRow(u"Saison (Endjahr)"_s, neuesEdit(F::Saison, 120));
    rennen->addRow(u"Anzahl der Läufe"_s, neueBox(F::Laeufe, laeufe()));
    rennen->addRow(u"Punkteliste"_s, neuesEdit(F::Punkteliste));
    rennen->addRow(u"Wettkampfname"_s, neuesEdit(F::Rennname));
    rennen->addRow(u"Austragungsort"_s, neuesEdit(F::Ort));
    rennen->addRow(u"Veranstalter"_s, neuesEdit(F::Veranstalter));
    rennen->addRow(u"Zeitmessung"_s, neuesEdit(F::Zeitmessung));
    rennen->addRow(u"Auswertung/EDV"_s, neuesEdit(F::Auswertung));
    auto* hinweis = new QLabel(u"Grau hinterlegte Felder stammen aus den Protokoll-Daten "
                               u"(Wettkampf → Protokoll-Daten) und werden dort geändert."_s,
                               rennenSeite);
    hinweis->setWordWrap(true);
    rennen->addRow(hinweis);
    reiter->addTab(rennenSeite, u"Rennen"_s);
    // A change of discipline only updates the grey penalty defaults; nothing typed is touched.
    connect(m_boxen[F::Disziplin], &QComboBox::currentIndexChanged, this,
            &TVerbandsdatenForm::disziplinGewechselt);

    // The jury.
    auto* jurySeite = new QWidget(reiter);
    auto* jury = new QVBoxLayout(jurySeite);
    // The jury table is kept as a member so it can be filled and read later.
    m_jury = personenTabelle(jurySeite, u"JuryTabelle"_s, true);
    jury->addWidget(m_jury);
    jury->addLayout(tabellenKnoepfe(jurySeite, m_jury, u"Jury"_s, true));
    reiter->addTab(jurySeite, u"Jury"_s);

    // The runs.
    for (int lauf = 1; lauf <= 2; ++lauf) {
        const auto n = [lauf](const QString& name) {
            return F::imLauf(lauf, name);
        };
        auto* seite = new QWidget(reiter);
        auto* form = new QFormLayout(seite);
        form->addRow(u"Name der Strecke"_s, neuesEdit(n(F::Kursname)));
        form->addRow(u"Homologation"_s, neuesEdit(n(F::Homologation)));
        form->addRow(u"Tore"_s, neuesEdit(n(F::Tore), 80));
        form->addRow(u"Richtungsänderungen"_s, neuesEdit(n(F::Richtungsaenderungen), 80));
        form->addRow(u"Seehöhe Start (m)"_s, neuesEdit(n(F::Starthoehe), 80));
        form->addRow(u"Seehöhe Ziel (m)"_s, neuesEdit(n(F::Zielhoehe), 80));
        form->addRow(u"Länge (m)"_s, neuesEdit(n(F::Laenge), 80));
        form->addRow(u"Startzeit"_s, neuesEdit(n(F::Startzeit), 80));
        auto* setzer = new QHBoxLayout;
        for (const auto& [name, text] :
             {std::pair{F::KurssetzerNachname, u"Nachname"_s}, std::pair{F::KurssetzerVorname, u"Vorname"_s},
              std::pair{F::KurssetzerVerein, u"Verein"_s}, std::pair{F::KurssetzerNation, u"Nation"_s}}) {
            // F::imLauf gives each run's fields their own names, so both run tabs can share one
            // edit map.
            QLineEdit* e = neuesEdit(n(name), name == F::KurssetzerNation ? 50 : 110);
            e->setPlaceholderText(text);
            setzer->addWidget(e);
        }
        form->addRow(u"Kurssetzer"_s, setzer);
        QTableWidget* vorlaeufer = personenTabelle(seite, n(u"VorlaeuferTabelle"_s), false);
        // Index lauf - 1 matches the Vorlaeufer arrays of the field texts.
        m_vorlaeufer[static_cast<std::size_t>(lauf - 1)] = vorlaeufer;
        auto* vorlaeuferSpalte = new QVBoxLayout;
        vorlaeuferSpalte->addWidget(vorlaeufer);
        vorlaeuferSpalte->addLayout(tabellenKnoepfe(seite, vorlaeufer, n(u"Vorlaeufer"_s), false));
        form->addRow(u"Vorläufer"_s, vorlaeuferSpalte);
        form->addRow(u"Wetter"_s, neuesEdit(n(F::Wetter)));
        form->addRow(u"Schnee"_s, neuesEdit(n(F::Schnee)));
        form->addRow(u"Temperatur Start (°C)"_s, neuesEdit(n(F::TemperaturStart), 80));
        form->addRow(u"Temperatur Ziel (°C)"_s, neuesEdit(n(F::TemperaturZiel), 80));
        reiter->addTab(seite, u"%1. Lauf"_s.arg(lauf));
    }

    // The penalty.
    auto* strafSeite = new QWidget(reiter);
    auto* strafe = new QFormLayout(strafSeite);
    strafe->addRow(u"F-Wert"_s, neuesEdit(F::FWert, 160));
    strafe->addRow(u"Höchstwert der Punkte"_s, neuesEdit(F::Hoechstwert, 160));
    strafe->addRow(u"Mindeststrafe"_s, neuesEdit(F::Mindeststrafe, 160));
    strafe->addRow(u"Höchststrafe"_s, neuesEdit(F::Hoechststrafe, 160));
    strafe->addRow(u"Zuschlag"_s, neuesEdit(F::Zuschlag, 160));
    auto* strafHinweis =
        new QLabel(u"Leere Felder gelten mit der grau angezeigten Vorgabe der Disziplin."_s, strafSeite);
    strafHinweis->setWordWrap(true);
    strafe->addRow(strafHinweis);
    reiter->addTab(strafSeite, u"Strafpunkte"_s);

    // Enter in an edit must not close the dialog in the middle of typing.
    auto* ok = new QPushButton(u"OK"_s, this);
    ok->setObjectName(u"OKButton"_s);
    auto* abbrechen = new QPushButton(u"Abbrechen"_s, this);
    abbrechen->setObjectName(u"AbbrechenButton"_s);
    for (QPushButton* b : {ok, abbrechen})
        b->setAutoDefault(false);
    // OK runs the checks first and does not accept the dialog directly.
    connect(ok, &QPushButton::clicked, this, &TVerbandsdatenForm::OkClick);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);

    auto* aussen = new QVBoxLayout(this);
    aussen->addWidget(reiter);
    aussen->addLayout(knoepfe);
}

QLineEdit* TVerbandsdatenForm::edit(const QString& name) const {
    const auto it = m_edits.find(name);
    // An unknown name gives nullptr, so callers must test the result.
    return it == m_edits.end() ? nullptr : it->second;
}

std::optional<TVerbandsRennen> TVerbandsdatenForm::VerbandsdatenBearbeiten(const TVerbandsRennen& rennen,
                                                                           const TWettkampfDaten& protokoll) {
    // The previous race is kept for OkClick, which fills only the fields the dialog covers.
    m_bisher = rennen;
    // The result is cleared so that a cancelled run never returns an earlier result.
    m_ergebnis.reset();
    FelderZeigen(VerbandsdatenFelder(rennen, protokoll));
    // Only OkClick accepts the dialog, and only after m_ergebnis is set, so an accepted dialog
    // always returns a race.
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return m_ergebnis;
}

void TVerbandsdatenForm::FelderZeigen(const TVerbandsdatenFelder& felder) {
    // The fields are kept because FelderLesen needs the protocol marks, the defaults and the
    // persons shown.
    m_felder = felder;
    for (const auto& [name, e] : m_edits) {
        e->setText(felder.text(name));
        const bool ausProtokoll = felder.AusProtokoll.count(name) > 0;
        // Protocol fields become read-only with a darker background. Every other edit gets the
        // plain palette again, so a field greyed out by an earlier call does not stay grey.
        e->setReadOnly(ausProtokoll);
        QPalette farben = palette();
        if (ausProtokoll)
            farben.setColor(QPalette::Base, farben.color(QPalette::Window).darker(108));
        e->setPalette(farben);
        e->setToolTip(ausProtokoll ? u"aus den Protokoll-Daten"_s : QString());
        const auto vorgabe = felder.Vorgaben.find(name);
        // Only fields with a default get a placeholder.
        if (vorgabe != felder.Vorgaben.end())
            e->setPlaceholderText(vorgabe->second);
    }
    // boxSetzen adds a code that no choice offers, so opening and confirming keeps unknown values.
    for (const auto& [name, b] : m_boxen)
        boxSetzen(b, felder.text(name));
    personenZeigen(m_jury, felder.Jury, true);
    for (std::size_t i = 0; i < m_vorlaeufer.size(); ++i)
        personenZeigen(m_vorlaeufer[i], felder.Vorlaeufer[i], false);
}

TVerbandsdatenFelder TVerbandsdatenForm::FelderLesen() const {
    TVerbandsdatenFelder felder;
    // The widgets hold neither the protocol marks nor the defaults, so they are copied from what
    // was shown.
    felder.AusProtokoll = m_felder.AusProtokoll;
    felder.Vorgaben = m_felder.Vorgaben;
    // Raw texts are taken here; VerbandsRennenAusFeldern trims them and ignores fields marked from
    // the protocol.
    for (const auto& [name, e] : m_edits)
        felder.Texte[name] = e->text();
    for (const auto& [name, b] : m_boxen)
        felder.Texte[name] = boxCode(b);
    // The persons shown are passed along so each row can start from its source person.
    felder.Jury = personenLesen(m_jury, m_felder.Jury, true);
    for (std::size_t i = 0; i < m_vorlaeufer.size(); ++i)
        felder.Vorlaeufer[i] = personenLesen(m_vorlaeufer[i], m_felder.Vorlaeufer[i], false);
    return felder;
}

void TVerbandsdatenForm::OkClick() {
    QStringList probleme;
    // The race is built from the previous one, so members outside the dialog are kept.
    m_ergebnis = VerbandsRennenAusFeldern(FelderLesen(), m_bisher, &probleme);
    // On any problem the dialog stays open with the operator's input, and all problems are listed
    // at once.
    if (!m_ergebnis) {
        ui().message(u"Die Verbandsdaten wurden nicht übernommen:\n\n"_s + probleme.join(u'\n'),
                     Interaction::programTitle());
        return;
    }
    accept();
}

// The defaults of the penalty figures follow the discipline.
void TVerbandsdatenForm::disziplinGewechselt() {
    // The box's current code is passed as it stands; an unknown code still gets whatever defaults
    // StrafpunktVorgaben computes for it.
    for (const auto& [name, vorgabe] : StrafpunktVorgaben(boxCode(m_boxen[F::Disziplin])))
        if (QLineEdit* e = edit(name))
            e->setPlaceholderText(vorgabe);
}
