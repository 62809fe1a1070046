// The certificate window driven by its controls: the designer, templates,
// the print selection and the preview.

#include "support/druckaufzeichnung.h"
#include "support/ergebnisrennen.h"
#include "support/guitest.h"
#include "support/ranglistenpdf.h"
#include "support/scriptedinteraction.h"
#include "support/testmain.h"

#include "model/laufzeit.h"
#include "platform/codepage.h"
#include "reports/urkundendruckform.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace ergebnisrennen;
namespace UE = UrkundenEintrag;

namespace {

// Paints the form's preview onto a recording of the paint box's size and returns the drawn texts
// in drawing order.
QStringList vorschauTexte(const TUrkundenDruckForm& form) {
    Druckaufzeichnung a(420, 594, 96);
    {
        QPainter p(&a);
        form.VorschauZeichnen(p);
    }
    QStringList t;
    for (const auto& text : a.texte())
        t << text.text;
    return t;
}

// Returns the item texts of a combo box in list order.
QStringList eintraege(QComboBox* box) {
    QStringList t;
    for (int i = 0; i < box->count(); ++i)
        t << box->itemText(i);
    return t;
}

// Clicks 5 pixels in from the right end of the row, at its vertical middle, so the click falls on
// the item's text rather than on its check indicator.
void klickeEintrag(QListWidget* liste, int zeile) {
    const QRect r = liste->visualItemRect(liste->item(zeile));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 5, r.center().y()));
}

} // namespace

class TestUrkundenDruckForm : public QObject {
    Q_OBJECT

    std::unique_ptr<TUrkundenDruckForm> form;
    // Gives scripted answers to the font and file dialogs and records each dialog and message the
    // form shows.
    std::unique_ptr<ScriptedInteraction> dialoge;
    std::unique_ptr<TemporaeresArbeitsverzeichnis> verzeichnis;
    // The start list is kept by the fixture, so it lives as long as the form it was given to.
    TStartListe startListe;

private Q_SLOTS:
    void init() {
        GenauigkeitsmodusSetzen(Genauigkeit::Abschneiden);
        verzeichnis = std::make_unique<TemporaeresArbeitsverzeichnis>();
        dialoge = std::make_unique<ScriptedInteraction>();
        form = std::make_unique<TUrkundenDruckForm>();
        startListe = liste();
        // Loads the form with the competition, 2 and the start list, the same inputs the
        // certificate tests use.
        form->Urkundendruck(wettkampf(), 2, startListe);
    }
    // Closes any print preview left open by drucken, then frees the form, the dialogs and the
    // directory in the reverse of the order init made them.
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TDruckVorschau*>(w))
                w->close();
        form.reset();
        dialoge.reset();
        verzeichnis.reset();
    }

    // A new layout: fifteen checked entries, the preview shows every kind name.
    void neuesLayout() {
        auto* liste = kind<QListWidget>(form.get(), "EintragCheckListBox");
        QCOMPARE(liste->count(), 15);
        for (int i = 0; i < 15; ++i)
            QCOMPARE(liste->item(i)->checkState(), Qt::Checked);
        QCOMPARE(kind<QLabel>(form.get(), "EintragLabel")->text(), QStringLiteral("Name"));
        QStringList namen;
        for (int i = 0; i < 15; ++i)
            namen << EintragsName(i);
        QCOMPARE(vorschauTexte(*form), namen);
        // The paint box is the sheet at 2 pixels per millimetre, the same 420 by 594 used by
        // vorschauTexte.
        QCOMPARE(kind<QWidget>(form.get(), "VorschauPaintBox")->size(), QSize(420, 594));
        QCOMPARE(
            eintraege(kind<QComboBox>(form.get(), "StartgruppeComboBox")),
            (QStringList{QStringLiteral("Alle Klassen"), QStringLiteral("U12"), QStringLiteral("Herren")}));
        QCOMPARE(eintraege(kind<QComboBox>(form.get(), "SonderwertungsComboBox")),
                 (QStringList{QStringLiteral("Klassenwertung"), QStringLiteral("Schüler"),
                              QStringLiteral("Senioren"), QStringLiteral("Damen gesamt")}));
        QCOMPARE(eintraege(kind<QComboBox>(form.get(), "RangComboBox")),
                 (QStringList{QStringLiteral("Alle"), QStringLiteral("1. Rang"), QStringLiteral("2. Rang"),
                              QStringLiteral("3. Rang")}));
    }

    // Choosing an entry shows it and asks for its font; positions outside
    // the sheet are not taken; a check mark hides its entry.
    void bearbeiten() {
        auto* liste = kind<QListWidget>(form.get(), "EintragCheckListBox");
        QFont fett =
            druckSchrift(20, Schriftstil::Fett | Schriftstil::Kursiv, QStringLiteral("Liberation Serif"));
        // The font dialog sets the colour too.
        dialoge->antworteSchrift(fett, QColor(0x12, 0x34, 0x56));
        // Clicking an entry selects it and opens the font dialog, which takes the scripted answer.
        klickeEintrag(liste, 2);
        QCOMPARE(form->eintragAuswahl(), 2);
        // The label shows kind name, X, Y and alignment; entry 2 starts at the default 10, 30.
        QCOMPARE(kind<QLabel>(form.get(), "EintragLabel")->text(),
                 QStringLiteral("Startgruppe, 10, 30, Links"));
        const TEintrag& e = form->eintragListe().Eintrag[2];
        QCOMPARE(e.Schriftgroesse, 20);
        QCOMPARE(e.Schriftstil, Schriftstil::Fett | Schriftstil::Kursiv);
        QCOMPARE(e.Schriftart.bytes(), std::string("Liberation Serif"));
        // QColor(0x12, 0x34, 0x56) is stored as 0x563412, with red in the low byte.
        QCOMPARE(e.Farbe, 0x563412);
        // The dialog opened with black, the colour the default layout gives the entry.
        QCOMPARE(dialoge->protokoll().back().extra, QStringLiteral("#000000"));
        QCOMPARE(kind<QLineEdit>(form.get(), "TextXPosEdit")->text(), QStringLiteral("10"));

        eintippen(kind<QLineEdit>(form.get(), "TextXPosEdit"), QStringLiteral("210"));
        // Every keystroke takes a value on the sheet: "21" was, "210" is not.
        QCOMPARE(e.XPos, 21);
        eintippen(kind<QLineEdit>(form.get(), "TextXPosEdit"), QStringLiteral("209"));
        QCOMPARE(e.XPos, 209);
        // "2" and "29" are on the sheet and are taken; "297" is not, so Y stays 29 while the field
        // still shows what was typed.
        eintippen(kind<QLineEdit>(form.get(), "TextYPosEdit"), QStringLiteral("297"));
        QCOMPARE(e.YPos, 29);
        QCOMPARE(kind<QLineEdit>(form.get(), "TextYPosEdit")->text(), QStringLiteral("297"));
        // 0 is taken, so the sheet's edge counts as on the sheet.
        eintippen(kind<QLineEdit>(form.get(), "TextYPosEdit"), QStringLiteral("0"));
        QCOMPARE(e.YPos, 0);
        auto* ausrichtung = kind<QComboBox>(form.get(), "TextAusrichtungComboBox");
        ausrichtung->setCurrentIndex(2);
        // setCurrentIndex does not emit activated, which Qt emits only on user choice, so the test
        // emits it to reach the form's handler.
        Q_EMIT ausrichtung->activated(2);
        QCOMPARE(e.Ausrichtung, 2);
        QCOMPARE(kind<QLabel>(form.get(), "EintragLabel")->text(),
                 QStringLiteral("Startgruppe, 209, 0, Rechts"));

        // Cancelled font dialog: the font and its colour stay; the dialog
        // opened with the entry's colour.
        dialoge->antworteSchrift(std::nullopt);
        klickeEintrag(liste, 2);
        QCOMPARE(e.Schriftgroesse, 20);
        QCOMPARE(e.Farbe, 0x563412);
        // 0x563412 stored is shown to the dialog as #123456.
        QCOMPARE(dialoge->protokoll().back().extra, QStringLiteral("#123456"));

        // Changing the check state alone, without a click, updates the entry's visibility.
        liste->item(3)->setCheckState(Qt::Unchecked);
        QCOMPARE(form->eintragListe().Eintrag[3].Sichtbar, 0);
        QCOMPARE(form->eintragListe().Eintrag[2].Sichtbar, 1);
        QVERIFY(!vorschauTexte(*form).contains(QStringLiteral("Zeit 1. Lauf")));
        // The free text edit writes straight into the Text2 entry and the preview shows it at
        // once.
        eintippen(kind<QLineEdit>(form.get(), "Text2Edit"), QStringLiteral("für gute Leistungen"));
        QCOMPARE(fromAnsi(form->eintragListe().Eintrag[UE::Text2].Text.view()),
                 QStringLiteral("für gute Leistungen"));
        QVERIFY(vorschauTexte(*form).contains(QStringLiteral("für gute Leistungen")));
        // Every scripted answer was asked for, so no dialog was skipped.
        QCOMPARE(dialoge->unbeantwortet(), 0);
    }

    // Save and load: fonts, positions, alignment and visibility come back,
    // every text returns to its kind name, the free texts included.
    void vorlage() {
        dialoge->antworteSchrift(druckSchrift(30, Schriftstil::Fett));
        klickeEintrag(kind<QListWidget>(form.get(), "EintragCheckListBox"), 0);
        eintippen(kind<QLineEdit>(form.get(), "TextXPosEdit"), QStringLiteral("105"));
        kind<QListWidget>(form.get(), "EintragCheckListBox")->item(9)->setCheckState(Qt::Unchecked);
        eintippen(kind<QLineEdit>(form.get(), "Text1Edit"), QStringLiteral("Urkunde"));
        const TEintragListe gespeichert = form->eintragListe();

        const QString datei = verzeichnis->pfad(QStringLiteral("vorlage.urk"));
        // The file dialog returns a name without an extension; the saved file is "vorlage.urk".
        dialoge->antworteDatei(verzeichnis->pfad(QStringLiteral("vorlage")));
        kind<QPushButton>(form.get(), "SpeichernButton")->click();
        // The dialog's caption carries the filter text for template files.
        QCOMPARE(dialoge->protokoll().last().caption, QStringLiteral("Urkunden Vorlagen (*.urk)|*.urk"));
        // The same 8644 bytes as a template written by UrkundenVorlageSchreiben.
        QCOMPARE(QFileInfo(datei).size(), 8644);

        // Another layout in memory, then the template again.
        dialoge->antworteSchrift(druckSchrift(8, Schriftstil::Normal));
        klickeEintrag(kind<QListWidget>(form.get(), "EintragCheckListBox"), 0);
        // Re-checking entry 9 and a new font for entry 0 put a different layout in memory, so the
        // load below must undo both.
        kind<QListWidget>(form.get(), "EintragCheckListBox")->item(9)->setCheckState(Qt::Checked);
        dialoge->antworteDatei(datei);
        kind<QPushButton>(form.get(), "OeffnenButton")->click();
        const TEintragListe& l = form->eintragListe();
        QCOMPARE(l.Eintrag[0].Schriftgroesse, 30);
        QCOMPARE(l.Eintrag[0].XPos, 105);
        QCOMPARE(l.Eintrag[9].Sichtbar, 0);
        QCOMPARE(kind<QListWidget>(form.get(), "EintragCheckListBox")->item(9)->checkState(), Qt::Unchecked);
        for (int i = 0; i < 15; ++i)
            QCOMPARE(fromAnsi(l.Eintrag[std::size_t(i)].Text.view()), EintragsName(i));
        // The Text1 edit shows the loaded kind name, not the "Urkunde" typed before saving.
        QCOMPARE(kind<QLineEdit>(form.get(), "Text1Edit")->text(), QStringLiteral("Text 1"));
        for (int i = 0; i < 15; ++i)
            if (i != UE::Text1) {
                TEintrag ohneText = l.Eintrag[std::size_t(i)];
                TEintrag vorher = gespeichert.Eintrag[std::size_t(i)];
                // The texts are blanked on both copies, so every other field must match what was
                // saved.
                ohneText.Text = vorher.Text = KurzText<>();
                QVERIFY(ohneText == vorher);
            }

        // A file shorter than a template: reported, the layout stays.
        QFile kurz(verzeichnis->pfad(QStringLiteral("kurz.urk")));
        QVERIFY(kurz.open(QIODevice::WriteOnly));
        kurz.write(QByteArray(100, 'x'));
        kurz.close();
        const TEintragListe vorher = form->eintragListe();
        dialoge->antworteDatei(kurz.fileName());
        kind<QPushButton>(form.get(), "OeffnenButton")->click();
        // The 100-byte file is shorter than a template; the load reports it and the layout must
        // equal the copy taken before.
        QCOMPARE(dialoge->nachrichten().last(), QStringLiteral("Fehler beim Öffnen der Datei"));
        QVERIFY(form->eintragListe() == vorher);

        // A path inside a folder that does not exist makes saving fail, and the message adds the
        // reason after a blank line.
        dialoge->antworteDatei(verzeichnis->pfad(QStringLiteral("fehlt/v.urk")));
        kind<QPushButton>(form.get(), "SpeichernButton")->click();
        QVERIFY(
            dialoge->nachrichten().last().startsWith(QStringLiteral("Fehler beim Speichern der Datei\n\n")));
        QVERIFY(dialoge->nachrichten().last().contains(QStringLiteral("Der Ordner existiert nicht.")));
    }

    void drucken_data() {
        // The columns hold combo indexes: class 1 is U12 and 2 is Herren; scoring 1 is Schüler and
        // 3 Damen gesamt.
        QTest::addColumn<int>("klasse");
        QTest::addColumn<int>("sonderwertung");
        QTest::addColumn<int>("rang");
        QTest::addColumn<QStringList>("namen");
        QTest::addColumn<QStringList>("gruppen");
        QTest::newRow("alle") << 0 << 0 << 0
                              << QStringList{QStringLiteral("Müller Anna"), QStringLiteral("Berger Tom"),
                                             QStringLiteral("Öztürk Ali")}
                              << QStringList{QStringLiteral("U12"), QStringLiteral("U12"),
                                             QStringLiteral("Herren")};
        QTest::newRow("U12, 2. Rang")
            << 1 << 0 << 2 << QStringList{QStringLiteral("Berger Tom")} << QStringList{QStringLiteral("U12")};
        // The women's overall scoring ignores the chosen class and gives a certificate with no
        // class name.
        QTest::newRow("Damen gesamt bei Herren")
            << 2 << 3 << 0 << QStringList{QStringLiteral("Müller Anna")} << QStringList{QString()};
        QTest::newRow("Schüler") << 0 << 1 << 1 << QStringList{QStringLiteral("Müller Anna")}
                                 << QStringList{QStringLiteral("U12")};
    }
    // The selection of class, scoring and rank decides the certificates, all
    // in one print job; the layout then shows the last one printed.
    void drucken() {
        QFETCH(int, klasse);
        QFETCH(int, sonderwertung);
        QFETCH(int, rang);
        QFETCH(QStringList, namen);
        QFETCH(QStringList, gruppen);
        FesteUhr uhr;
        kind<QComboBox>(form.get(), "StartgruppeComboBox")->setCurrentIndex(klasse);
        kind<QComboBox>(form.get(), "SonderwertungsComboBox")->setCurrentIndex(sonderwertung);
        kind<QComboBox>(form.get(), "RangComboBox")->setCurrentIndex(rang);
        kind<QPushButton>(form.get(), "DruckenButton")->click();
        // offeneVorschau finds the preview window the print button opened; cleanup closes it.
        TDruckVorschau* vorschau = offeneVorschau();
        QVERIFY(vorschau);
        QCOMPARE(vorschau->auftrag().titel, QStringLiteral("Urkunden Vereinsmeisterschaft"));
        // One page per certificate.
        QCOMPARE(vorschau->seitenAnzahl(), namen.size());

        Druckaufzeichnung a;
        seitenMalen(a, vorschau->auftrag().malen);
        QCOMPARE(a.seiten(), namen.size());
        for (int i = 0; i < namen.size(); ++i) {
            // Pages are counted from 1.
            const auto seite = a.texteAufSeite(i + 1);
            // With every entry visible, the texts of a page line up with the entry kinds, so the
            // kind index picks its text.
            QCOMPARE(seite[UE::Name].text, namen[i]);
            QCOMPARE(seite[UE::Rang].text.isEmpty(), false);
            // An empty class name draws nothing: the texts then shift by one.
            if (gruppen[i].isEmpty())
                QCOMPARE(seite[UE::Startgruppe].text, QStringLiteral("Zeit 1. Lauf: 1:01,23"));
            else
                QCOMPARE(seite[UE::Startgruppe].text, gruppen[i]);
        }
        // After printing, the layout in memory holds the texts of the last certificate.
        QCOMPARE(fromAnsi(form->eintragListe().Eintrag[UE::Name].Text.view()), namen.last());
        QVERIFY(vorschauTexte(*form).contains(namen.last()));
    }

    void nichtsZuDrucken() {
        // U12 with rank 3 selects no starter, as in the certificate tests.
        kind<QComboBox>(form.get(), "StartgruppeComboBox")->setCurrentIndex(1);
        kind<QComboBox>(form.get(), "RangComboBox")->setCurrentIndex(3);
        kind<QPushButton>(form.get(), "DruckenButton")->click();
        QVERIFY(!offeneVorschau());
        // Only a message is shown, and no preview opens.
        QCOMPARE(dialoge->nachrichten().size(), 1);
    }
};

PISTORA_TEST_MAIN(TestUrkundenDruckForm)
#include "tst_urkundendruckform.moc"
