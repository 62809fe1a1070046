/*
 * This modal dialog enters the start list in two modes. In new mode (m_dialogModus 0), each
 * "ÜBERNEHMEN" appends a starter to the caller's list and keeps the dialog open. In edit mode (1),
 * "Ändern" writes the fields back into one existing starter. Each mode has a public entry that
 * prepares the fields, runs the dialog through modalAnzeigen and cleans up, so m_startListe and
 * m_gewaehlterStarter point at the caller's data only during that run. While a name is typed, the
 * master data holder is searched and its hits float over the club field, steered from the keyboard
 * by the event filter. In new mode a four-digit birth year selects the scoring class.
 */
#include "starterform.h"

#include "model/startliste.h"
#include "platform/codepage.h"
#include "platform/interaction.h"
#include "stammdaten.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {

// Sets the object name and returns the same pointer, so a widget can be created and named in one
// expression.
template <typename T> T* benannt(T* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// An integer as the dialog reads it from a field; nothing when the text is none.
std::optional<std::int32_t> ganzzahl(const QString& text) {
    bool ok = false;
    // Example: " 1987 " gives 1987, while "", "19a7" or a number beyond the range of int give
    // nothing.
    const int wert = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return wert;
}

// Builds one suggestion row from name, category, birth year and club, joined by ", ".
QString vorschlagsZeile(const TPerson& person) {
    const QString trenner = QStringLiteral(", ");
    return fromAnsi(person.Name.view()) + trenner + fromAnsi(person.Kategorie.view()) + trenner +
           QString::number(person.Jahrgang) + trenner + fromAnsi(person.Verein.view());
}

// At most this many suggestion rows are visible at once; further hits scroll.
constexpr int sichtbareVorschlaege = 8;

} // namespace

// The widgets are built once and the modes only show, hide, fill and enable them. m_stammdaten is
// a reference, so the master data holder must outlive the dialog.
TStarterForm::TStarterForm(TStammdatenForm& stammdaten, QWidget* parent)
    : QDialog(parent), m_stammdaten(stammdaten) {
    setObjectName(QStringLiteral("StarterForm"));
    setWindowTitle(QStringLiteral("Eingabe der Startliste"));
    setModal(true);

    m_startNummerEdit = benannt(new QLineEdit(this), QStringLiteral("StartNummerEdit"));
    m_starterNameEdit = benannt(new QLineEdit(this), QStringLiteral("StarterNameEdit"));
    m_vereinEdit = benannt(new QLineEdit(this), QStringLiteral("VereinEdit"));
    m_jahrgangEdit = benannt(new QLineEdit(this), QStringLiteral("JahrgangEdit"));
    m_jahrgangEdit->setMaxLength(10);
    // The records hold 255 characters; the fields show that limit while typing.
    m_starterNameEdit->setMaxLength(static_cast<int>(KurzText<>::Kapazitaet));
    m_vereinEdit->setMaxLength(static_cast<int>(KurzText<>::Kapazitaet));

    auto* kategorieBox =
        benannt(new QGroupBox(QStringLiteral("Kategorie"), this), QStringLiteral("KategorieRadioGroup"));
    // The button ids are 0 for "w" and 1 for "m"; kategorieIndex returns them and kategorieWaehlen
    // takes them.
    m_kategorie = new QButtonGroup(kategorieBox);
    auto* kategorieLayout = new QHBoxLayout(kategorieBox);
    const std::array<QString, 2> kategorien = {QStringLiteral("w"), QStringLiteral("m")};
    for (int i = 0; i < 2; ++i) {
        auto* knopf = new QRadioButton(kategorien[static_cast<std::size_t>(i)], kategorieBox);
        knopf->setObjectName(QStringLiteral("Kategorie_") + kategorien[static_cast<std::size_t>(i)]);
        m_kategorie->addButton(knopf, i);
        kategorieLayout->addWidget(knopf);
        m_kategorieKnoepfe[static_cast<std::size_t>(i)] = knopf;
    }
    m_kategorieKnoepfe[0]->setChecked(true);

    m_wertungsKlassenComboBox = benannt(new QComboBox(this), QStringLiteral("WertungsKlassenComboBox"));
    // The placeholder shows while the index is -1, which klassenFuellen sets and an empty class
    // list keeps.
    m_wertungsKlassenComboBox->setPlaceholderText(QStringLiteral("Wertungsklasse auswählen"));
    m_wertungsKlassenComboBox->setMinimumContentsLength(24);

    auto* sonderwertungLabel =
        benannt(new QLabel(QStringLiteral("Sonderwertungen"), this), QStringLiteral("Sonderwertung"));
    auto* swLayout = new QGridLayout;
    // Boxes 1 to 4 fill a 2 x 2 grid row by row (i / 2, i % 2); box i stands for bit i of a
    // starter's Sonderwertung.
    for (int i = 0; i < 4; ++i) {
        auto* box = new QCheckBox(QStringLiteral("Sonderwertung %1").arg(i + 1), this);
        box->setObjectName(QStringLiteral("SW%1CheckBox").arg(i + 1));
        swLayout->addWidget(box, i / 2, i % 2);
        m_swCheckBoxen[static_cast<std::size_t>(i)] = box;
    }

    m_addButton = benannt(new QPushButton(QStringLiteral("ÜBERNEHMEN"), this), QStringLiteral("AddButton"));
    m_exitButton = benannt(new QPushButton(QStringLiteral("ZURÜCK"), this), QStringLiteral("ExitButton"));
    m_abbruchButton =
        benannt(new QPushButton(QStringLiteral("Abbruch"), this), QStringLiteral("AbbruchButton"));
    m_aendernButton =
        benannt(new QPushButton(QStringLiteral("Ändern"), this), QStringLiteral("AendernButton"));

    auto* felder = new QGridLayout;
    int zeile = 0;
    // Each label gets its field as buddy, so Alt with the letter after "&" moves the focus to that
    // field.
    const auto feld = [&](const QString& beschriftung, QWidget* widget) {
        auto* label = new QLabel(beschriftung, this);
        label->setBuddy(widget);
        felder->addWidget(label, zeile, 0);
        felder->addWidget(widget, zeile, 1);
        ++zeile;
    };
    feld(QStringLiteral("Start&nummer"), m_startNummerEdit);
    feld(QStringLiteral("N&ame"), m_starterNameEdit);
    feld(QStringLiteral("&Verein"), m_vereinEdit);
    feld(QStringLiteral("&Geburtsjahr"), m_jahrgangEdit);
    // The category group sits in the field column without a label of its own; its title names it.
    felder->addWidget(kategorieBox, zeile++, 1);
    feld(QStringLiteral("&Wertungsklasse"), m_wertungsKlassenComboBox);
    felder->addWidget(sonderwertungLabel, zeile++, 0, 1, 2);
    felder->addLayout(swLayout, zeile++, 0, 1, 2);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    for (QPushButton* knopf : {m_addButton, m_exitButton, m_aendernButton, m_abbruchButton})
        knoepfe->addWidget(knopf);

    auto* haupt = new QVBoxLayout(this);
    haupt->addLayout(felder);
    haupt->addLayout(knoepfe);
    haupt->setSizeConstraint(QLayout::SetFixedSize); // the window is fixed-size

    // The suggestions lie over the club field, directly below the name; they
    // are no part of the layout and are placed whenever they are shown.
    m_starterwahlListBox = benannt(new QListWidget(this), QStringLiteral("StarterwahlListBox"));
    m_starterwahlListBox->setUniformItemSizes(true);
    m_starterwahlListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_starterwahlListBox->setFocusPolicy(Qt::ClickFocus); // Tab passes it by
    m_starterwahlListBox->hide();

    // The tab order runs down the fields, through the four check boxes and across the buttons; the
    // suggestion list is not part of it.
    setTabOrder(m_startNummerEdit, m_starterNameEdit);
    setTabOrder(m_starterNameEdit, m_vereinEdit);
    setTabOrder(m_vereinEdit, m_jahrgangEdit);
    setTabOrder(m_jahrgangEdit, m_kategorieKnoepfe[0]);
    setTabOrder(m_kategorieKnoepfe[0], m_kategorieKnoepfe[1]);
    setTabOrder(m_kategorieKnoepfe[1], m_wertungsKlassenComboBox);
    QWidget* vorher = m_wertungsKlassenComboBox;
    for (QWidget* w : {static_cast<QWidget*>(m_swCheckBoxen[0]), static_cast<QWidget*>(m_swCheckBoxen[1]),
                       static_cast<QWidget*>(m_swCheckBoxen[2]), static_cast<QWidget*>(m_swCheckBoxen[3]),
                       static_cast<QWidget*>(m_addButton), static_cast<QWidget*>(m_exitButton),
                       static_cast<QWidget*>(m_aendernButton), static_cast<QWidget*>(m_abbruchButton)}) {
        setTabOrder(vorher, w);
        vorher = w;
    }

    // ÜBERNEHMEN adds a starter and leaves the dialog open for the next one; ZURÜCK and Abbruch
    // reject and Ändern accepts. Only an accepted edit-mode run writes a starter back.
    connect(m_addButton, &QPushButton::clicked, this, &TStarterForm::StarterInListe);
    connect(m_exitButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_abbruchButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_aendernButton, &QPushButton::clicked, this, &QDialog::accept);
    // A changed birth year and a newly checked category can both change the class. The category
    // handler ignores the unchecking toggle of the other button, so each switch runs
    // JahrgangEditChange once.
    connect(m_jahrgangEdit, &QLineEdit::textChanged, this, &TStarterForm::JahrgangEditChange);
    connect(m_kategorie, &QButtonGroup::idToggled, this, [this](int, bool an) {
        if (an)
            JahrgangEditChange();
    });
    // Suggestions follow the operator's typing; names filled in by the dialog
    // itself (edit mode, a chosen suggestion) open no list.
    connect(m_starterNameEdit, &QLineEdit::textEdited, this, &TStarterForm::StarterNameEditChange);
    // The clicked item's row is passed on, and it indexes the holder's hit list.
    connect(m_starterwahlListBox, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { StarterwahlListBoxClick(m_starterwahlListBox->row(item)); });
    // Focus moving to any other widget inside this dialog closes the suggestions; focus leaving
    // the dialog (jetzt null or in another window) keeps them.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* jetzt) {
        if (jetzt && jetzt != m_starterNameEdit && jetzt != m_starterwahlListBox && isAncestorOf(jetzt))
            vorschlaegeVerbergen();
    });
    // Both filters send key presses to eventFilter, which acts only while the list is visible.
    m_starterNameEdit->installEventFilter(this);
    m_starterwahlListBox->installEventFilter(this);
}

// ---------------------------------------------------------------------------
// Opening the two modes

void TStarterForm::NeuerStarter(const TKlassenListe& dieseKlassen, const TSonderwertung& sonderwertungen,
                                TStartListe& dieseStartListe) {
    NeuerStarterVorbereiten(dieseKlassen, sonderwertungen, dieseStartListe);
    modalAnzeigen();
    // Every starter was appended to the caller's list when it was taken over,
    // so the list is complete however the dialog was closed.
    m_startListe = nullptr;
}

void TStarterForm::NeuerStarterVorbereiten(const TKlassenListe& dieseKlassen,
                                           const TSonderwertung& sonderwertungen,
                                           TStartListe& dieseStartListe) {
    // Mode 0 lets JahrgangEditChange select classes; StarterInListe works once m_startListe is set
    // below.
    m_dialogModus = 0;
    m_klassenListe = dieseKlassen;
    m_gewaehlterStarter = nullptr;

    m_addButton->show();
    m_exitButton->show();
    m_abbruchButton->hide();
    m_aendernButton->hide();
    // Return triggers ÜBERNEHMEN in this mode and Ändern in edit mode.
    m_addButton->setDefault(true);
    m_aendernButton->setDefault(false);
    m_startNummerEdit->setReadOnly(false);

    // Clearing the birth year fires JahrgangEditChange, which returns at once on an empty text.
    m_startNummerEdit->clear();
    m_vereinEdit->clear();
    m_starterNameEdit->clear();
    m_jahrgangEdit->clear();
    kategorieWaehlen(0);
    vorschlaegeVerbergen();

    // klassenFuellen leaves the box at -1; new mode then preselects the first class when there is
    // one.
    klassenFuellen();
    if (m_wertungsKlassenComboBox->count() > 0)
        m_wertungsKlassenComboBox->setCurrentIndex(0);
    // All four special scorings start unchecked (no bits set) and are enabled as the
    // sonderwertungen flags say.
    sonderwertungenSetzen(sonderwertungen, 0);

    // Set last; the pointer is meant to be used only until NeuerStarter returns.
    m_startListe = &dieseStartListe;
    setWindowTitle(QStringLiteral("Neue Starter hinzufügen"));
    m_startNummerEdit->setFocus();
}

void TStarterForm::StarterDatenEditieren(const TKlassenListe& dieseKlassen,
                                         const TSonderwertung& sonderwertungen, TStarter& dieserStarter,
                                         const TStartListe&) {
    // The start list parameter is not used.
    StarterDatenEditierenVorbereiten(dieseKlassen, sonderwertungen, dieserStarter);
    StarterDatenEditierenAbschliessen(modalAnzeigen());
}

void TStarterForm::StarterDatenEditierenVorbereiten(const TKlassenListe& dieseKlassen,
                                                    const TSonderwertung& sonderwertungen,
                                                    TStarter& dieserStarter) {
    // The mode is set before the birth year is filled in, so JahrgangEditChange cannot replace the
    // starter's stored class with the one its year would give.
    m_dialogModus = 1;
    m_gewaehlterStarter = &dieserStarter;
    m_klassenListe = dieseKlassen;
    // Without a list, StarterInListe returns at once in this mode.
    m_startListe = nullptr;

    m_addButton->hide();
    m_exitButton->hide();
    m_abbruchButton->show();
    m_aendernButton->show();
    m_addButton->setDefault(false);
    m_aendernButton->setDefault(true);
    // The start number is shown but cannot be changed, and StarterDatenEditierenAbschliessen does
    // not write it back.
    m_startNummerEdit->setReadOnly(true);

    klassenFuellen();
    // Example: with classes "A", "B", "A" and the starter in "A", index 2 is selected. A class not
    // in the list leaves index 0, the first class, which an accepted edit then stores. An empty
    // list shows the placeholder.
    int gewaehlt = 0;
    for (int i = 0; i < static_cast<int>(m_klassenListe.size()); ++i)
        if (m_klassenListe[static_cast<std::size_t>(i)].Klasse == dieserStarter.Wettkampfklasse)
            gewaehlt = i; // the last equal one
    m_wertungsKlassenComboBox->setCurrentIndex(m_klassenListe.empty() ? -1 : gewaehlt);

    m_jahrgangEdit->setText(QString::number(dieserStarter.Jahrgang));
    // Only exactly "w" or "m" select a category; anything else shows none and
    // is kept unless the operator chooses one.
    kategorieWaehlen(dieserStarter.Kategorie == "w" ? 0 : dieserStarter.Kategorie == "m" ? 1 : -1);
    sonderwertungenSetzen(sonderwertungen, dieserStarter.Sonderwertung);

    // setText emits no textEdited, so filling in the name opens no suggestions.
    m_starterNameEdit->setText(fromAnsi(dieserStarter.Name.view()));
    m_startNummerEdit->setText(QString::number(dieserStarter.StartNummer));
    m_vereinEdit->setText(fromAnsi(dieserStarter.Verein.view()));
    vorschlaegeVerbergen();
    setWindowTitle(QStringLiteral("Starterdaten ändern"));
    m_starterNameEdit->setFocus();
}

void TStarterForm::StarterDatenEditierenAbschliessen(int ergebnis) {
    // The pointer is taken and cleared first, so it is not kept beyond this run, whether or not
    // the dialog was accepted.
    TStarter* starter = m_gewaehlterStarter;
    m_gewaehlterStarter = nullptr;
    if (!starter || ergebnis != QDialog::Accepted)
        return;
    starter->Name = KurzText<>(toAnsi(m_starterNameEdit->text()));
    starter->Verein = KurzText<>(toAnsi(m_vereinEdit->text()));
    starter->Wettkampfklasse = gewaehlteKlasse();
    // A birth year field without an integer stores 0.
    starter->Jahrgang = ganzzahl(m_jahrgangEdit->text()).value_or(0);
    // With no category button checked, the starter keeps its previous category, such as one other
    // than "w" or "m".
    if (const int kategorie = kategorieIndex(); kategorie >= 0)
        starter->Kategorie = KurzText<1>(kategorie == 0 ? "w" : "m");
    starter->Sonderwertung = gesetzteSonderwertungen();
}

int TStarterForm::modalAnzeigen() {
    if (m_beimOeffnen) {
        // A set hook runs from a zero-delay timer, which fires only once exec has started its
        // event loop, so the hook finds the dialog open. If the dialog is still visible
        // afterwards, reject ends exec.
        QTimer::singleShot(0, this, [this] {
            const auto aktion = m_beimOeffnen; // the action may replace the hook
            aktion(*this);
            if (isVisible())
                reject();
        });
    }
    return exec();
}

// ---------------------------------------------------------------------------
// Event handlers

void TStarterForm::StarterInListe() {
    // Only new mode has a list; in edit mode the call does nothing.
    if (!m_startListe)
        return;
    // An empty or non-numeric number becomes -1 and is refused together with 0 and negative
    // numbers.
    const std::int32_t nummer = ganzzahl(m_startNummerEdit->text()).value_or(-1);
    if (nummer <= 0) {
        ui().message(QStringLiteral("Ungültige Startnummer!"), Interaction::programTitle());
        m_startNummerEdit->setFocus();
        m_startNummerEdit->selectAll();
        return;
    }
    // A number already in the list is refused, and the field is selected for correction.
    if (StarterMitNummer(nummer, *m_startListe)) {
        ui().message(QStringLiteral("Startnummer bereits vergeben!"), Interaction::programTitle());
        m_startNummerEdit->setFocus();
        m_startNummerEdit->selectAll();
        return;
    }

    TStarter starter;
    starter.StartNummer = nummer;
    starter.Name = KurzText<>(toAnsi(m_starterNameEdit->text()));
    starter.Verein = KurzText<>(toAnsi(m_vereinEdit->text()));
    starter.Wettkampfklasse = gewaehlteKlasse();
    starter.Jahrgang = ganzzahl(m_jahrgangEdit->text()).value_or(0);
    // With no category checked, the starter is stored as "w".
    starter.Kategorie = KurzText<1>(kategorieIndex() == 1 ? "m" : "w");
    starter.Sonderwertung = gesetzteSonderwertungen();
    // The starter is in the caller's list at once, so cancelling later loses none of the earlier
    // entries.
    m_startListe->push_back(std::move(starter));

    // Club, class, category and special scorings stay: the next starter is
    // usually of the same club.
    m_starterNameEdit->clear();
    // Clearing the year runs JahrgangEditChange, which does nothing on an empty text, so the class
    // stays selected for the next starter.
    m_jahrgangEdit->clear();
    vorschlaegeVerbergen();
    // The largest number is never offered beyond itself.
    m_startNummerEdit->setText(QString::number(nummer == INT32_MAX ? nummer : nummer + 1));
    m_starterNameEdit->setFocus();
}

// Works in new mode only. A four-digit year strictly between 1900 and 2100 selects the index
// KlasseFuerJahrgang gives for it and the category letter; for example "1985" with "m" checked
// asks for 1985 and 'm'. Texts of another length and years such as "1900" change nothing.
void TStarterForm::JahrgangEditChange() {
    if (m_dialogModus != 0)
        return;
    const QString text = m_jahrgangEdit->text();
    if (text.size() != 4)
        return;
    bool ok = false;
    const int jahr = text.toInt(&ok);
    if (!ok || jahr <= 1900 || jahr >= 2100)
        return;
    // No checked category counts as 'm'.
    const char16_t buchstabe = kategorieIndex() == 0 ? u'w' : u'm';
    std::string klasse;
    // Only the returned index is used; the class name written into klasse is dropped.
    m_wertungsKlassenComboBox->setCurrentIndex(KlasseFuerJahrgang(jahr, buchstabe, m_klassenListe, klasse));
}

void TStarterForm::StarterNameEditChange() {
    m_starterwahlListBox->clear();
    // The lines stand for the master data holder's hit list, row by row.
    const TStammdatenListe& vorschlaege = m_stammdaten.NamenSuchen(m_starterNameEdit->text());
    // No hits close the list.
    if (vorschlaege.empty()) {
        m_starterwahlListBox->hide();
        return;
    }
    QStringList zeilen;
    zeilen.reserve(static_cast<qsizetype>(vorschlaege.size()));
    for (const TPerson& person : vorschlaege)
        zeilen.append(vorschlagsZeile(person));
    m_starterwahlListBox->addItems(zeilen);
    // The list lies outside the layout, so it is positioned before it is shown and raised above
    // the club field it covers.
    vorschlaegePlatzieren();
    m_starterwahlListBox->show();
    m_starterwahlListBox->raise();
}

void TStarterForm::StarterwahlListBoxClick(int zeile) {
    const TStammdatenListe& vorschlaege = m_stammdaten.TrefferListe();
    // Clicks are ignored while the list is hidden and for rows outside the hit list, such as the
    // -1 that currentRow gives when no row is current.
    if (!m_starterwahlListBox->isVisible() || zeile < 0 || zeile >= static_cast<int>(vorschlaege.size()))
        return;
    // A copy: filling the fields may start a new search that replaces the list.
    const TPerson person = vorschlaege[static_cast<std::size_t>(zeile)];
    m_starterNameEdit->setText(fromAnsi(person.Name.view()));
    m_vereinEdit->setText(fromAnsi(person.Verein.view()));
    m_jahrgangEdit->setText(QString::number(person.Jahrgang)); // in new mode this selects the class
    // The person's category is compared in capitals A to Z, so "w" and "W" select "w" and anything
    // else selects "m".
    kategorieWaehlen(GrossbuchstabenAZ(person.Kategorie.view()) == "W" ? 0 : 1);
    // The explicit call is needed when the category button was already checked, because then no
    // toggle is emitted.
    JahrgangEditChange(); // again, with the person's category
    vorschlaegeVerbergen();
    m_starterNameEdit->setFocus();
    // Moves the cursor to the end of the name without selecting it.
    m_starterNameEdit->end(false);
}

bool TStarterForm::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() != QEvent::KeyPress || !m_starterwahlListBox->isVisible())
        return QDialog::eventFilter(objekt, ereignis);
    auto* taste = static_cast<QKeyEvent*>(ereignis);
    if (objekt == m_starterNameEdit) {
        switch (taste->key()) {
        // Down enters the list at its first row.
        case Qt::Key_Down:
            m_starterwahlListBox->setFocus();
            m_starterwahlListBox->setCurrentRow(0);
            return true;
        // Escape is consumed here, so it closes the suggestions instead of reaching the dialog,
        // where it would reject.
        case Qt::Key_Escape:
            vorschlaegeVerbergen();
            return true;
        default:
            break;
        }
    } else if (objekt == m_starterwahlListBox) {
        switch (taste->key()) {
        // Return and Enter take the current row; consuming them keeps the dialog's default button
        // from firing.
        case Qt::Key_Return:
        case Qt::Key_Enter:
            StarterwahlListBoxClick(m_starterwahlListBox->currentRow());
            return true;
        case Qt::Key_Escape:
            vorschlaegeVerbergen();
            m_starterNameEdit->setFocus();
            return true;
        // Up on the first row, or with no current row, returns to the name field; on any lower row
        // the list moves as usual.
        case Qt::Key_Up:
            if (m_starterwahlListBox->currentRow() > 0)
                break;
            m_starterNameEdit->setFocus();
            return true;
        // These keys act on the name: the focus moves back and the same event is delivered to the
        // name field, so a Backspace there searches again.
        case Qt::Key_Backspace:
        case Qt::Key_Left:
        case Qt::Key_Right:
            m_starterNameEdit->setFocus();
            QApplication::sendEvent(m_starterNameEdit, taste);
            return true;
        default:
            // Typing goes on in the name field.
            if (!taste->text().isEmpty() && taste->text().at(0).isPrint()) {
                m_starterNameEdit->setFocus();
                QApplication::sendEvent(m_starterNameEdit, taste);
                return true;
            }
            break;
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}

// ---------------------------------------------------------------------------
// Helpers

void TStarterForm::klassenFuellen() {
    // The box gets the class names in list order, so a box index is an index into m_klassenListe;
    // no class is left selected.
    QStringList namen;
    namen.reserve(static_cast<qsizetype>(m_klassenListe.size()));
    for (const TWettkampfklasse& klasse : m_klassenListe)
        namen.append(fromAnsi(klasse.Klasse.view()));
    m_wertungsKlassenComboBox->clear();
    m_wertungsKlassenComboBox->addItems(namen);
    m_wertungsKlassenComboBox->setCurrentIndex(-1);
}

// Box i takes the name of special scoring i+1, is enabled by its Anzeigen flag and is checked from
// bit i of gesetzt. For example, 5 (binary 0101) checks boxes 1 and 3. A disabled box can still be
// checked.
void TStarterForm::sonderwertungenSetzen(const TSonderwertung& sw, std::uint8_t gesetzt) {
    const std::array<std::pair<const KurzText<>*, bool>, 4> wertungen = {{{&sw.SW1Name, sw.SW1Anzeigen},
                                                                          {&sw.SW2Name, sw.SW2Anzeigen},
                                                                          {&sw.SW3Name, sw.SW3Anzeigen},
                                                                          {&sw.SW4Name, sw.SW4Anzeigen}}};
    for (std::size_t i = 0; i < 4; ++i) {
        QCheckBox* box = m_swCheckBoxen[i];
        box->setText(fromAnsi(wertungen[i].first->view()));
        box->setEnabled(wertungen[i].second);
        box->setChecked((gesetzt & (1u << i)) != 0);
    }
}

// The inverse of sonderwertungenSetzen: checked boxes 2 and 4 give bits 1 and 3, which is the
// value 10. Disabled boxes that are checked count too.
std::uint8_t TStarterForm::gesetzteSonderwertungen() const {
    std::uint8_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i)
        if (m_swCheckBoxen[i]->isChecked())
            bits |= static_cast<std::uint8_t>(1u << i);
    return bits;
}

// Returns 0 for "w", 1 for "m", and -1 when no button is checked.
int TStarterForm::kategorieIndex() const {
    return m_kategorie->checkedId();
}

// A negative index unchecks both buttons; 0 or 1 checks that button, which emits idToggled and in
// new mode may select another class.
void TStarterForm::kategorieWaehlen(int index) {
    if (index < 0) {
        // An exclusive group cannot be emptied while it is exclusive.
        m_kategorie->setExclusive(false);
        for (QRadioButton* knopf : m_kategorieKnoepfe)
            knopf->setChecked(false);
        m_kategorie->setExclusive(true);
        return;
    }
    m_kategorieKnoepfe[static_cast<std::size_t>(index)]->setChecked(true);
}

// An index of -1, or one beyond the class list, gives the class name "keine".
KurzText<> TStarterForm::gewaehlteKlasse() const {
    const int index = m_wertungsKlassenComboBox->currentIndex();
    if (index < 0 || index >= static_cast<int>(m_klassenListe.size()))
        return KurzText<>("keine");
    return m_klassenListe[static_cast<std::size_t>(index)].Klasse;
}

void TStarterForm::vorschlaegeVerbergen() {
    m_starterwahlListBox->hide();
    m_starterwahlListBox->clear();
}

// Places the list right under the name field at its width, one row height per hit up to eight. It
// stops at 4 pixels above the dialog's bottom but is never shorter than one row.
void TStarterForm::vorschlaegePlatzieren() {
    const QRect name = m_starterNameEdit->geometry();
    const int zeilenHoehe =
        std::max(m_starterwahlListBox->sizeHintForRow(0), m_starterwahlListBox->fontMetrics().height());
    const int zeilen = std::min<int>(sichtbareVorschlaege, m_starterwahlListBox->count());
    const int rahmen = 2 * m_starterwahlListBox->frameWidth();
    // Example: rows of 20 pixels and a frame width of 1 give 3 hits a height of 62. With 12 hits,
    // 8 rows need 162; if only 150 pixels remain below the name, the list gets 150 and scrolls.
    const int platz = std::max(zeilenHoehe + rahmen, height() - name.bottom() - 4);
    m_starterwahlListBox->setGeometry(name.left(), name.bottom() + 1, name.width(),
                                      std::min(platz, zeilen * zeilenHoehe + rahmen));
}
