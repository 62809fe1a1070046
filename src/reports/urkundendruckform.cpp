/*
 * Runs the certificate window: the controls on the left edit an in-memory layout of certificate
 * entries, and a fixed-size preview widget redraws that layout through VorschauZeichnen. Each
 * handler changes one field of the entry that EintragAuswahl points at and then asks for a repaint
 * through neuZeichnen. Urkundendruck must be called before printing. It stores the competition,
 * the run and a pointer to the start list, and it fills the class and special scoring boxes that
 * Drucken reads later. While m_fuellen is set, the form is filling its own check boxes, and
 * Ausblenden ignores those changes.
 */
#include "urkundendruckform.h"

#include "model/startliste.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/interaction.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The filter has the form "label|pattern" for the ui() file dialogs, and opening and saving share
// it so that templates keep one extension.
const QString VorlagenFilter = u"Urkunden Vorlagen (*.urk)|*.urk"_s;

// Holds a reference to the form, which is also its parent, so the form always outlives it; every
// repaint is handed to the form.
class VorschauPaintBox : public QWidget {
public:
    explicit VorschauPaintBox(TUrkundenDruckForm& form, QWidget* parent) : QWidget(parent), m_form(form) {
        setObjectName(u"VorschauPaintBox"_s);
        // This size must match the QSizeF passed to UrkundeZeichnen in VorschauZeichnen, or the
        // preview is drawn cut off or with a margin.
        setFixedSize(420, 594);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter maler(this);
        m_form.VorschauZeichnen(maler);
    }

private:
    TUrkundenDruckForm& m_form;
};

// Creates a button as a child of parent, which owns it, and names it from a Latin-1 C string; feld
// and auswahlBox follow the same pattern.
QPushButton* knopf(const QString& text, const char* name, QWidget* parent) {
    auto* k = new QPushButton(text, parent);
    k->setObjectName(QString::fromLatin1(name));
    return k;
}

QLineEdit* feld(const QString& text, const char* name, QWidget* parent) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

QComboBox* auswahlBox(const char* name, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

} // namespace

TUrkundenDruckForm::TUrkundenDruckForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(u"UrkundenDruckForm"_s);
    setWindowTitle(u"Urkunden drucken"_s);

    m_oeffnenButton = knopf(u"ÖFFNEN"_s, "OeffnenButton", this);
    m_speichernButton = knopf(u"SPEICHERN"_s, "SpeichernButton", this);
    m_eintragCheckListBox = new QListWidget(this);
    m_eintragCheckListBox->setObjectName(u"EintragCheckListBox"_s);
    m_eintragLabel = new QLabel(u"Gewählter Eintrag"_s, this);
    m_eintragLabel->setObjectName(u"EintragLabel"_s);
    m_textXPosEdit = feld({}, "TextXPosEdit", this);
    m_textYPosEdit = feld({}, "TextYPosEdit", this);
    m_textAusrichtungComboBox = auswahlBox("TextAusrichtungComboBox", this);
    // The start texts only fill the edits; they do not reach EintragListe, because textChanged is
    // connected after InitUrkundendruck.
    m_text1Edit = feld(u"Text1Edit"_s, "Text1Edit", this);
    m_text2Edit = feld(u"Text2Edit"_s, "Text2Edit", this);
    m_text3Edit = feld(u"Text3Edit"_s, "Text3Edit", this);
    m_hintergrundBildButton = knopf(u"HINTERGRUNDBILD"_s, "HintergrundBildButton", this);
    m_startgruppeComboBox = auswahlBox("StartgruppeComboBox", this);
    m_sonderwertungsComboBox = auswahlBox("SonderwertungsComboBox", this);
    m_rangComboBox = auswahlBox("RangComboBox", this);
    m_druckenButton = knopf(u"DRUCKEN"_s, "DruckenButton", this);
    m_vorschauPaintBox = new VorschauPaintBox(*this, this);

    auto* dateiZeile = new QHBoxLayout;
    dateiZeile->addWidget(m_oeffnenButton);
    dateiZeile->addWidget(m_speichernButton);
    auto* eintraege = new QGroupBox(u"Auswahl des Eintrages"_s, this);
    auto* eintragLayout = new QVBoxLayout(eintraege);
    eintragLayout->addWidget(m_eintragCheckListBox);
    eintragLayout->addWidget(m_eintragLabel);
    auto* position = new QGroupBox(u"Textposition"_s, this);
    auto* positionLayout = new QFormLayout(position);
    positionLayout->addRow(u"X"_s, m_textXPosEdit);
    positionLayout->addRow(u"Y"_s, m_textYPosEdit);
    positionLayout->addRow(u"Ausrichtung"_s, m_textAusrichtungComboBox);
    auto* texte = new QFormLayout;
    texte->addRow(u"Text 1"_s, m_text1Edit);
    texte->addRow(u"Text 2"_s, m_text2Edit);
    texte->addRow(u"Text 3"_s, m_text3Edit);
    auto* druckauswahl = new QGroupBox(u"Druckauswahl"_s, this);
    auto* druckLayout = new QVBoxLayout(druckauswahl);
    druckLayout->addWidget(m_startgruppeComboBox);
    druckLayout->addWidget(m_sonderwertungsComboBox);
    druckLayout->addWidget(m_rangComboBox);
    druckLayout->addWidget(m_druckenButton);

    auto* links = new QVBoxLayout;
    links->addLayout(dateiZeile);
    // Stretch factor 1 gives the entry list all spare height in the left column.
    links->addWidget(eintraege, 1);
    links->addWidget(position);
    links->addLayout(texte);
    links->addWidget(m_hintergrundBildButton);
    links->addWidget(druckauswahl);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addLayout(links);
    layout->addSpacing(10);
    // Stretch 0 and top alignment keep the preview at its fixed size whatever the window height.
    layout->addWidget(m_vorschauPaintBox, 0, Qt::AlignTop);
    // 594 pixels of preview plus the 3 pixel top and bottom margins gives exactly 600.
    setMinimumHeight(600);

    // Filling runs before the connects, so setting the check states and the current row here
    // triggers none of the handlers.
    InitUrkundendruck();

    // A click on a row selects that entry through its row number, and AuswahlEintrag then opens
    // the font dialog for it.
    connect(m_eintragCheckListBox, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { AuswahlEintrag(m_eintragCheckListBox->row(item)); });
    connect(m_eintragCheckListBox, &QListWidget::itemChanged, this, &TUrkundenDruckForm::Ausblenden);
    // textEdited fires only on typing, so the setText calls in AuswahlEintrag do not write
    // positions back into the entry.
    connect(m_textXPosEdit, &QLineEdit::textEdited, this, &TUrkundenDruckForm::NeueXPosition);
    connect(m_textYPosEdit, &QLineEdit::textEdited, this, &TUrkundenDruckForm::NeueYPosition);
    connect(m_textAusrichtungComboBox, &QComboBox::activated, this, &TUrkundenDruckForm::AusrichtungWaehlen);
    // textChanged also fires on setText, so OeffnenButtonClick writes the texts it puts into these
    // edits back into the entries.
    connect(m_text1Edit, &QLineEdit::textChanged, this,
            [this](const QString& t) { TextEditChange(UrkundenEintrag::Text1, t); });
    connect(m_text2Edit, &QLineEdit::textChanged, this,
            [this](const QString& t) { TextEditChange(UrkundenEintrag::Text2, t); });
    connect(m_text3Edit, &QLineEdit::textChanged, this,
            [this](const QString& t) { TextEditChange(UrkundenEintrag::Text3, t); });
    connect(m_hintergrundBildButton, &QPushButton::clicked, this, &TUrkundenDruckForm::HintergrundEinfuegen);
    connect(m_oeffnenButton, &QPushButton::clicked, this, &TUrkundenDruckForm::OeffnenButtonClick);
    connect(m_speichernButton, &QPushButton::clicked, this, &TUrkundenDruckForm::SpeichernButtonClick);
    connect(m_druckenButton, &QPushButton::clicked, this, &TUrkundenDruckForm::Drucken);
}

void TUrkundenDruckForm::InitUrkundendruck() {
    m_fuellen = true;
    m_textAusrichtungComboBox->addItems({u"Links"_s, u"Zentriert"_s, u"Rechts"_s});
    m_textAusrichtungComboBox->setCurrentIndex(0);
    // Starts from the preset layout; the list row at index i stands for entry i, which Ausblenden
    // and AuswahlEintrag rely on.
    EintragListe = UrkundenLayoutVorbelegen();
    for (int i = 0; i < UrkundenEintrag::Anzahl; ++i) {
        auto* item = new QListWidgetItem(EintragsName(i), m_eintragCheckListBox);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    EintragAuswahl = 0;
    m_eintragCheckListBox->setCurrentRow(0);
    m_eintragLabel->setText(EintragsName(0));
    // Index 0 means all ranks and 1 to 3 mean a single rank; Drucken passes the index on
    // unchanged.
    m_rangComboBox->addItems({u"Alle"_s, u"1. Rang"_s, u"2. Rang"_s, u"3. Rang"_s});
    m_rangComboBox->setCurrentIndex(0);
    m_fuellen = false;
}

// Keeps a copy of the competition but only a pointer to the start list, so the caller's start list
// must outlive any later Drucken.
void TUrkundenDruckForm::Urkundendruck(const TWettkampf& DieserWettkampf, int DieserLauf,
                                       const TStartListe& DieseStartListe) {
    Wettkampf = DieserWettkampf;
    Lauf = DieserLauf;
    StartListe = &DieseStartListe;
    // The class list is rebuilt on each call, so the box always shows the classes of the current
    // start list.
    KlassenAusStartListe(KlassenListe, DieseStartListe);

    m_startgruppeComboBox->clear();
    // Item 0 stands for all classes; Drucken treats index 0 or below as all classes and otherwise
    // uses the item's text.
    m_startgruppeComboBox->addItem(u"Alle Klassen"_s);
    for (const TWettkampfklasse& k : KlassenListe)
        m_startgruppeComboBox->addItem(fromAnsi(k.Klasse.view()));
    m_startgruppeComboBox->setCurrentIndex(0);

    const TSonderwertung& sw = Wettkampf.Sonderwertungen;
    m_sonderwertungsComboBox->clear();
    SonderwertungsAuswahlIndexListe.clear();
    // Keeps the combo items and SonderwertungsAuswahlIndexListe parallel. For example, with only
    // SW2 and Damen shown, the list is {0, SW2, Damen}, and choosing item 2 prints the Damen
    // ranking.
    const auto eintragen = [this](const QString& name, std::uint8_t bit) {
        m_sonderwertungsComboBox->addItem(name);
        SonderwertungsAuswahlIndexListe.push_back(bit);
    };
    // Bit 0 stands for the class ranking and always comes first, so index 0 is always valid.
    eintragen(u"Klassenwertung"_s, 0);
    if (sw.SW1Anzeigen)
        eintragen(fromAnsi(sw.SW1Name.view()), SonderwertungsBit::SW1);
    if (sw.SW2Anzeigen)
        eintragen(fromAnsi(sw.SW2Name.view()), SonderwertungsBit::SW2);
    if (sw.SW3Anzeigen)
        eintragen(fromAnsi(sw.SW3Name.view()), SonderwertungsBit::SW3);
    if (sw.SW4Anzeigen)
        eintragen(fromAnsi(sw.SW4Name.view()), SonderwertungsBit::SW4);
    if (sw.SWDamen)
        eintragen(u"Damen gesamt"_s, SonderwertungsBit::Damen);
    if (sw.SWHerren)
        eintragen(u"Herren gesamt"_s, SonderwertungsBit::Herren);
    m_sonderwertungsComboBox->setCurrentIndex(0);

    // Modal for the operator, yet shown without a nested event loop.
    setWindowModality(Qt::ApplicationModal);
    // show returns at once; the caller continues while the window stays open.
    show();
    raise();
}

void TUrkundenDruckForm::showEvent(QShowEvent* ereignis) {
    QWidget::showEvent(ereignis);
}

void TUrkundenDruckForm::closeEvent(QCloseEvent* ereignis) {
    // Each opening starts without a background picture.
    HintergrundBild = QImage();
    QWidget::closeEvent(ereignis);
}

void TUrkundenDruckForm::VorschauZeichnen(QPainter& maler) const {
    // The scale of 2.0 in each direction maps millimetres onto the 420 × 594 pixel widget.
    UrkundeZeichnen(maler, EintragListe, QSizeF(420, 594), 2.0, 2.0, HintergrundBild, true);
}

void TUrkundenDruckForm::neuZeichnen() {
    // update only schedules a repaint, so several changes within one event lead to one redraw.
    m_vorschauPaintBox->update();
}

void TUrkundenDruckForm::eintragLabelZeigen() {
    // The label reads name, X, Y and alignment name of the selected entry, separated by commas.
    const TEintrag& e = EintragListe.Eintrag[std::size_t(EintragAuswahl)];
    m_eintragLabel->setText(EintragsName(EintragAuswahl) + u", "_s + QString::number(e.XPos) + u", "_s +
                            QString::number(e.YPos) + u", "_s + AusrichtungsName(e.Ausrichtung));
}

// Each selection also opens the font dialog for the entry; if it is cancelled, the font stays, but
// the position fields and alignment box still show the new entry.
void TUrkundenDruckForm::AuswahlEintrag(int index) {
    if (index < 0 || index >= 16)
        return;
    EintragAuswahl = index;
    TEintrag& e = EintragListe.Eintrag[std::size_t(index)];
    eintragLabelZeigen();
    m_textXPosEdit->setText(QString::number(e.XPos));
    m_textYPosEdit->setText(QString::number(e.YPos));
    // An out-of-range stored alignment selects the nearest item; for example, 5 shows "Rechts".
    m_textAusrichtungComboBox->setCurrentIndex(std::clamp<int>(e.Ausrichtung, 0, 2));
    // The dialog opens with the size clamped to 1..500 and falls back to the default print family
    // when the entry has none.
    QFont vorgabe = druckSchrift(std::clamp<std::int32_t>(e.Schriftgroesse, 1, 500), e.Schriftstil,
                                 e.Schriftart.empty() ? druckSchriftart() : fromAnsi(e.Schriftart.view()));
    if (const std::optional<FontChoice> wahl = ui().font(vorgabe, EintragsFarbe(e.Farbe), u"Schriftart"_s)) {
        const QFont* schrift = &wahl->font;
        // pointSize is not positive for fonts sized in pixels; the old size is kept then.
        e.Schriftgroesse = schrift->pointSize() > 0 ? schrift->pointSize() : e.Schriftgroesse;
        // The four style flags are packed into one byte, the same form druckSchrift reads.
        e.Schriftstil = std::uint8_t((schrift->bold() ? Schriftstil::Fett : 0) |
                                     (schrift->italic() ? Schriftstil::Kursiv : 0) |
                                     (schrift->underline() ? Schriftstil::Unterstrichen : 0) |
                                     (schrift->strikeOut() ? Schriftstil::Durchgestrichen : 0));
        e.Schriftart = KurzText<>(toAnsi(schrift->family()));
        e.Farbe = EintragsFarbwert(wahl->color);
        eintragLabelZeigen();
    }
    neuZeichnen();
}

// The check mark of an entry shows or hides that entry.
void TUrkundenDruckForm::Ausblenden(QListWidgetItem* item) {
    // Ignores check changes the window makes itself while loading a template, and null items.
    if (m_fuellen || !item)
        return;
    const int index = m_eintragCheckListBox->row(item);
    if (index < 0 || index >= 16)
        return;
    // Visibility is stored as 1 or 0; OeffnenButtonClick reads only 1 as visible.
    EintragListe.Eintrag[std::size_t(index)].Sichtbar = item->checkState() == Qt::Checked ? 1 : 0;
    neuZeichnen();
}

void TUrkundenDruckForm::NeueXPosition() {
    bool ok = false;
    const int wert = m_textXPosEdit->text().toInt(&ok);
    // Accepts 0..209 mm across the A4 width; text that is not a number or is out of range, such as
    // "210", leaves the entry as it was, with no message.
    if (ok && wert >= 0 && wert < 210) {
        EintragListe.Eintrag[std::size_t(EintragAuswahl)].XPos = wert;
        eintragLabelZeigen();
        neuZeichnen();
    }
}

void TUrkundenDruckForm::NeueYPosition() {
    bool ok = false;
    const int wert = m_textYPosEdit->text().toInt(&ok);
    // Accepts 0..296 mm down the A4 height, with the same silent rejection as X.
    if (ok && wert >= 0 && wert < 297) {
        EintragListe.Eintrag[std::size_t(EintragAuswahl)].YPos = wert;
        eintragLabelZeigen();
        neuZeichnen();
    }
}

void TUrkundenDruckForm::AusrichtungWaehlen(int index) {
    // Ignores -1 and any index outside the three alignments.
    if (index < 0 || index > 2)
        return;
    EintragListe.Eintrag[std::size_t(EintragAuswahl)].Ausrichtung = std::uint8_t(index);
    eintragLabelZeigen();
    neuZeichnen();
}

// eintrag is one of the three text entry indices; each keystroke stores the text and repaints.
void TUrkundenDruckForm::TextEditChange(int eintrag, const QString& text) {
    EintragListe.Eintrag[std::size_t(eintrag)].Text = KurzText<>(toAnsi(text));
    neuZeichnen();
}

void TUrkundenDruckForm::HintergrundEinfuegen() {
    const QString datei = ui().openFileName(
        {u"Hintergrundbild"_s, u"Bilder (*.bmp *.jpg *.jpeg *.png)|*.bmp;*.jpg;*.jpeg;*.png"_s, {}, {}});
    // A cancelled dialog keeps the picture; a file QImage cannot read gives a null image, which
    // removes the background.
    if (!datei.isEmpty())
        HintergrundBild = QImage(datei);
    neuZeichnen();
}

void TUrkundenDruckForm::OeffnenButtonClick() {
    const QString datei = ui().openFileName({u"Öffnen"_s, VorlagenFilter, {}, {}});
    if (datei.isEmpty())
        return;
    // A non-zero result means the template could not be read; the controls are then left
    // unchanged.
    if (UrkundenVorlageLesen(datei, EintragListe) != 0) {
        ui().message(u"Fehler beim Öffnen der Datei"_s, Interaction::programTitle());
        return;
    }
    // Fonts, positions, alignments and visibility come from the file; the
    // texts go back to the kind names.
    m_fuellen = true;
    for (int i = 0; i < UrkundenEintrag::Anzahl; ++i) {
        TEintrag& e = EintragListe.Eintrag[std::size_t(i)];
        e.Text = KurzText<>(toAnsi(EintragsName(i)));
        // m_fuellen is set, so these check changes do not go through Ausblenden a second time.
        m_eintragCheckListBox->item(i)->setCheckState(e.Sichtbar == 1 ? Qt::Checked : Qt::Unchecked);
    }
    // Reset before the setText calls, whose textChanged then writes the kind names into the three
    // text entries.
    m_fuellen = false;
    m_text1Edit->setText(fromAnsi(EintragListe.Eintrag[UrkundenEintrag::Text1].Text.view()));
    m_text2Edit->setText(fromAnsi(EintragListe.Eintrag[UrkundenEintrag::Text2].Text.view()));
    m_text3Edit->setText(fromAnsi(EintragListe.Eintrag[UrkundenEintrag::Text3].Text.view()));
    // Only the label is refreshed; the X, Y and alignment controls show the loaded values once an
    // entry is chosen again.
    eintragLabelZeigen();
    neuZeichnen();
}

void TUrkundenDruckForm::SpeichernButtonClick() {
    // The suffix "urk" is added by the save dialog when the operator types none.
    const QString datei = ui().saveFileName({u"Speichern unter"_s, VorlagenFilter, u"urk"_s, {}});
    if (datei.isEmpty())
        return;
    QString fehler;
    // A non-zero result shows the error text filled in by UrkundenVorlageSchreiben below the
    // message.
    if (UrkundenVorlageSchreiben(datei, EintragListe, &fehler) != 0)
        ui().message(u"Fehler beim Speichern der Datei\n\n"_s + fehler, Interaction::programTitle());
}

void TUrkundenDruckForm::Drucken() {
    // Without a prior Urkundendruck, there is no start list and nothing is printed.
    if (!StartListe)
        return;
    UrkundenAuswahl auswahl;
    const int klasse = m_startgruppeComboBox->currentIndex();
    auswahl.alleKlassen = klasse <= 0;
    if (!auswahl.alleKlassen)
        auswahl.klasse = toAnsi(m_startgruppeComboBox->currentText());
    const int sw = m_sonderwertungsComboBox->currentIndex();
    // If no item is chosen, or the index falls outside the parallel list, printing falls back to
    // the class ranking (bit 0).
    auswahl.sonderwertung = sw >= 0 && std::size_t(sw) < SonderwertungsAuswahlIndexListe.size()
                                ? SonderwertungsAuswahlIndexListe[std::size_t(sw)]
                                : 0;
    // An unset rank box (-1) counts as all ranks.
    auswahl.rang = std::max(0, m_rangComboBox->currentIndex());
    auswahl.text1 = m_text1Edit->text();
    auswahl.text2 = m_text2Edit->text();
    auswahl.text3 = m_text3Edit->text();

    // Yields one filled entry list per certificate, stamped with the current clock time.
    std::vector<TEintragListe> urkunden =
        UrkundenErstellen(EintragListe, Wettkampf, Lauf, *StartListe, auswahl, Clock::current().now());
    if (urkunden.empty()) {
        ui().message(u"Für diese Auswahl gibt es keine Urkunden."_s, Interaction::programTitle());
        return;
    }
    // The entries keep the texts of the last certificate, as the preview then shows.
    EintragListe = urkunden.back();
    neuZeichnen();
    // The certificates are moved into the print job together with the current background picture.
    druckvorschauZeigen(UrkundenDruckauftrag(UrkundenTitel(Wettkampf), std::move(urkunden), HintergrundBild),
                        this);
}
