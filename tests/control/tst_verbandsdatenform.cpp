// The dialog "Verbandsdaten": the fields of a race and back without the
// window, what the protocol data fill, the checks of the values, and the
// dialog through the menu into the race document and the backup copy's
// companion.

#include "rennumgebung.h"
#include "support/testmain.h"
#include "support/verbandsrennen.h"

#include "control/verbandsdatenform.h"
#include "federation/ergebnisxml.h"
#include "model/rennendatei.h"

#include <QTabWidget>
#include <QTableWidget>

using namespace Qt::StringLiterals;
namespace F = VerbandsdatenFeld;

namespace {

// The race of the fixture with a value in every kind of field the dialog shows.
TVerbandsRennen vollesRennen() {
    TVerbandsRennen r = verbandsrennen::verbandsdaten().Rennen;
    r.Saison = 2025;
    r.AnzahlLaeufe = 1;
    r.Rennname = u"Schülerslalom"_s;
    r.Ort = u"Musterberg"_s;
    r.Veranstalter = u"SC Musterberg"_s;
    r.Zeitmessung = u"ALGE"_s;
    r.Auswertung = u"Pistora"_s;
    r.Strafpunkte.FWert = 72050;
    r.Strafpunkte.Zuschlag = 0;
    r.Strafpunkte.Weitere.insert(u"Zvalue"_s, 0);
    r.Weitere.insert(u"unbekannt"_s, u"bleibt"_s);
    r.Jury.front().Geschlecht = u"m"_s;
    r.Jury.front().Weitere.insert(u"Email"_s, u"adler@example.org"_s);
    TLaufdaten& l = r.Laeufe[0];
    l.Kursname = u"Nordhang"_s;
    l.Tore = 38;
    l.Richtungsaenderungen = 36;
    l.Starthoehe = 980;
    l.Zielhoehe = 850;
    l.Laenge = 410;
    l.Startzeit = u"10:00"_s;
    l.Wetter = u"sonnig"_s;
    l.Schnee = u"hart"_s;
    // The temperatures are held in tenths: -45 is shown as "-4,5" and 5 as "0,5".
    l.TemperaturStart = -45;
    l.TemperaturZiel = 5;
    r.Laeufe[1].Kurssetzer.Verband = u"SSV-Ost"_s;
    return r;
}

TVerbandsRennen& rennen(Rennumgebung& r) {
    return r.form().dokument().verbandsdaten.Rennen;
}

// Runs `bedienen` in the dialog once the menu command has opened it, and
// closes the dialog afterwards should it still be open.
void imDialog(Rennumgebung& r, std::function<void(TVerbandsdatenForm&)> bedienen) {
    // singleShot(0) queues the lambda, so it runs inside the modal dialog's event loop after
    // r.menu has opened the dialog. r is captured by reference and must outlive that call.
    QTimer::singleShot(0, &r.form(), [&r, bedienen = std::move(bedienen)] {
        auto* dialog = r.form().findChild<TVerbandsdatenForm*>(u"VerbandsdatenForm"_s);
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible() && QApplication::activeModalWidget() == dialog);
        bedienen(*dialog);
        // The dialog is rejected if it is still open, so r.menu returns even when bedienen leaves
        // it open.
        if (dialog->isVisible())
            dialog->reject();
    });
}

void reiter(QWidget& dialog, int seite) {
    kind<QTabWidget>(&dialog, "VerbandsdatenReiter")->setCurrentIndex(seite);
}

// The entry is chosen by its data, not its text. If the code is absent, findData gives -1 and the
// selection is cleared.
void waehlen(QWidget& dialog, const char* box, const QString& code) {
    auto* b = kind<QComboBox>(&dialog, box);
    b->setCurrentIndex(b->findData(code));
}

} // namespace

class TestVerbandsdatenForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Without protocol texts every field is the race's own, and reading the
    // fields back gives the race again, with what the dialog does not show.
    void ohneProtokollHinUndZurueck() {
        const TVerbandsRennen r = vollesRennen();
        // Empty protocol data mark no field as coming from the protocol.
        const TVerbandsdatenFelder felder = VerbandsdatenFelder(r, TWettkampfDaten{});
        QVERIFY(felder.AusProtokoll.empty());
        QCOMPARE(felder.text(F::Datum), u"08.02.2025"_s);
        QCOMPARE(felder.text(F::FWert), u"720,50"_s);
        QCOMPARE(felder.text(F::Zuschlag), u"0,00"_s);
        QCOMPARE(felder.text(F::imLauf(1, F::TemperaturStart)), u"-4,5"_s);
        QCOMPARE(felder.text(F::imLauf(1, F::TemperaturZiel)), u"0,5"_s);
        QStringList probleme;
        // Problems are collected through the pointer; nullopt means at least one field was
        // refused.
        const std::optional<TVerbandsRennen> zurueck = VerbandsRennenAusFeldern(felder, r, &probleme);
        QVERIFY2(zurueck, qPrintable(probleme.join(u'\n')));
        QCOMPARE(*zurueck, r);
    }

    // What the protocol holds is shown from there, cannot be typed, and is
    // stored empty, so that the protocol goes on filling it; the persons it
    // names are offered while the race has none.
    void protokollFuelltUndWirdNichtGefragt() {
        TWettkampf w = verbandsrennen::wettkampf();
        using P = TWettkampfDaten;
        w.WettkampfDaten[P::WettkampfLeiter] = KurzText<>("Adler, Hans");
        w.WettkampfDaten[P::KurssetzerDG2] = KurzText<>("Fuchs Frank");
        w.WettkampfDaten[P::Vorlauf1DG1] = KurzText<>("Eck Erik");
        TVerbandsRennen eigen;
        eigen.Rennname = u"alter Name"_s;
        eigen.RennId = u"8123MUSL"_s;
        const TVerbandsdatenFelder felder = VerbandsdatenFelder(eigen, w.WettkampfDaten);

        const std::map<QString, QString> ausProtokoll = {
            {F::Rennname, u"Schülerslalom"_s},
            {F::Ort, u"Musterberg"_s},
            {F::Veranstalter, u"SC Musterberg"_s},
            {F::Zeitmessung, u"ALGE TdC 8001"_s},
            {F::imLauf(1, F::Kursname), u"Nordhang"_s},
            {F::imLauf(1, F::Tore), u"38"_s},
            {F::imLauf(1, F::Richtungsaenderungen), u"36"_s},
            {F::imLauf(2, F::Tore), u"37"_s},
            {F::imLauf(1, F::Laenge), u"410"_s},
            {F::imLauf(1, F::Zielhoehe), u"850"_s},
            {F::imLauf(1, F::Startzeit), u"10:00"_s},
            {F::imLauf(1, F::TemperaturStart), u"-4,5"_s},
            {F::imLauf(1, F::TemperaturZiel), u"-2,0"_s},
        };
        // Each protocol-filled field must be marked and show the protocol's text, not the race's
        // own value.
        for (const auto& [name, wert] : ausProtokoll) {
            QVERIFY2(felder.AusProtokoll.count(name), qPrintable(name));
            QCOMPARE(felder.text(name), wert);
        }
        // Fields the protocol does not provide stay the race's own and editable.
        for (const QString& eigenes : {F::RennId, F::imLauf(2, F::Startzeit), F::imLauf(1, F::Homologation)})
            QVERIFY2(!felder.AusProtokoll.count(eigenes), qPrintable(eigenes));
        QCOMPARE(felder.text(F::RennId), u"8123MUSL"_s);

        // The race has no jury, so the leader named in the protocol is offered as the only member,
        // with the function ChiefRace.
        QCOMPARE(felder.Jury.size(), std::size_t(1));
        QCOMPARE(felder.Jury[0].Funktion, u"ChiefRace"_s);
        QCOMPARE(felder.Jury[0].Nachname, u"Adler"_s);
        QCOMPARE(felder.Jury[0].Vorname, u"Hans"_s);
        QCOMPARE(felder.text(F::imLauf(2, F::KurssetzerNachname)), u"Fuchs"_s);
        QCOMPARE(felder.text(F::imLauf(2, F::KurssetzerVorname)), u"Frank"_s);
        // The forerunner entry fills run 1 only.
        QCOMPARE(felder.Vorlaeufer[0].size(), std::size_t(1));
        QVERIFY(felder.Vorlaeufer[1].empty());

        const std::optional<TVerbandsRennen> r = VerbandsRennenAusFeldern(felder, eigen);
        QVERIFY(r);
        // Protocol texts are stored empty so that later protocol changes still reach the files.
        QVERIFY(r->Rennname.isEmpty());
        QVERIFY(!r->Laeufe[0].Tore);
        QVERIFY(r->Laeufe[0].Startzeit.isEmpty());
        // The files still get the protocol's values.
        const TVerbandsRennen wirksam = WirksamesRennen(*r, w.WettkampfDaten);
        QCOMPARE(wirksam.Rennname, u"Schülerslalom"_s);
        QCOMPARE(wirksam.Laeufe[0].Tore, std::optional<int>(38));
        QCOMPARE(wirksam.Laeufe[0].Startzeit, u"10:00"_s);
        // Unlike the texts, the persons taken from the protocol are stored in the race.
        QCOMPARE(r->Jury.size(), std::size_t(1));
        QCOMPARE(r->Laeufe[1].Kurssetzer.Nachname, u"Fuchs"_s);

        // Persons of the race's own are never replaced by the protocol's.
        TVerbandsRennen mitJury = eigen;
        mitJury.Jury = {verbandsrennen::person("Referee", "Brandt", "Bernd", "SV Talheim")};
        // A jury the race already has is shown as it is, with nothing from the protocol.
        QCOMPARE(VerbandsdatenFelder(mitJury, w.WettkampfDaten).Jury, mitJury.Jury);
    }

    // Each field takes what an operator types and refuses what is no value
    // of its kind; an accepted value is shown as the dialog writes it.
    void eingabenPruefen_data() {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("gezeigt"); // accepted: shown after storing
        QTest::addColumn<QString>("fehler");  // refused: part of the message
        // An empty error column marks an accepted input; its "gezeigt" is the normalised text.
        const QString ok;
        QTest::newRow("Renn-ID") << F::RennId << u"8123MUSL"_s << u"8123MUSL"_s << ok;
        QTest::newRow("Renn-ID mit Strich") << F::RennId << u"8123-MUSL"_s << ok << u"Renn-ID"_s;
        QTest::newRow("Codex") << F::Codex << u"0042"_s << u"0042"_s << ok;
        QTest::newRow("Codex drei Ziffern") << F::Codex << u"987"_s << ok << u"Codex"_s;
        QTest::newRow("Codex fünf Ziffern") << F::Codex << u"98765"_s << ok << u"Codex"_s;
        QTest::newRow("Nation klein") << F::Nation << u"aut"_s << u"AUT"_s << ok;
        QTest::newRow("Nation zwei") << F::Nation << u"DE"_s << ok << u"Nation"_s;
        QTest::newRow("Saison") << F::Saison << u"2026"_s << u"2026"_s << ok;
        QTest::newRow("Saison kurz") << F::Saison << u"26"_s << ok << u"Saison"_s;
        // A short date is accepted and shown with two-digit day and month.
        QTest::newRow("Datum kurz") << F::Datum << u"8.2.2025"_s << u"08.02.2025"_s << ok;
        QTest::newRow("Datum falsch") << F::Datum << u"31.02.2025"_s << ok << u"Renndatum"_s;
        QTest::newRow("Tore") << F::imLauf(1, F::Tore) << u"38"_s << u"38"_s << ok;
        QTest::newRow("Tore mit Wenden")
            << F::imLauf(1, F::Tore) << u"38/36"_s << ok << u"1. Lauf: die Anzahl der Tore"_s;
        QTest::newRow("Länge negativ")
            << F::imLauf(2, F::Laenge) << u"-410"_s << ok << u"2. Lauf: die Länge"_s;
        QTest::newRow("Startzeit Punkt") << F::imLauf(2, F::Startzeit) << u"9.30"_s << u"09:30"_s << ok;
        QTest::newRow("Startzeit Uhr")
            << F::imLauf(2, F::Startzeit) << u"10 Uhr"_s << ok << u"2. Lauf: die Startzeit"_s;
        QTest::newRow("Startzeit 24 Uhr")
            << F::imLauf(2, F::Startzeit) << u"24:00"_s << ok << u"2. Lauf: die Startzeit"_s;
        // The Unicode minus sign is taken as "-", and the value gets one decimal.
        QTest::newRow("Temperatur Minuszeichen")
            << F::imLauf(1, F::TemperaturZiel) << u"−3"_s << u"-3,0"_s << ok;
        QTest::newRow("Temperatur Punkt") << F::imLauf(1, F::TemperaturStart) << u"-4.5"_s << u"-4,5"_s << ok;
        QTest::newRow("Temperatur zwei Stellen")
            << F::imLauf(1, F::TemperaturStart) << u"-4,55"_s << ok << u"1. Lauf: die Temperatur am Start"_s;
        QTest::newRow("F-Wert Komma") << F::FWert << u"720,5"_s << u"720,50"_s << ok;
        QTest::newRow("F-Wert drei Stellen") << F::FWert << u"730,123"_s << ok << u"F-Wert"_s;
        QTest::newRow("Mindeststrafe negativ") << F::Mindeststrafe << u"-1"_s << ok << u"Mindeststrafe"_s;
        // An empty penalty field stays empty and is not turned into "0,00".
        QTest::newRow("Zuschlag leer") << F::Zuschlag << QString() << QString() << ok;
    }
    void eingabenPruefen() {
        QFETCH(QString, feld);
        QFETCH(QString, eingabe);
        QFETCH(QString, gezeigt);
        QFETCH(QString, fehler);
        const TVerbandsRennen bisher = vollesRennen();
        TVerbandsdatenFelder felder = VerbandsdatenFelder(bisher, TWettkampfDaten{});
        // The padding checks that the spaces around an input are trimmed.
        felder.Texte[feld] = u"  "_s + eingabe + u" "_s;
        QStringList probleme;
        const std::optional<TVerbandsRennen> r = VerbandsRennenAusFeldern(felder, bisher, &probleme);
        if (fehler.isEmpty()) {
            QVERIFY2(r, qPrintable(probleme.join(u'\n')));
            QVERIFY(probleme.isEmpty());
            // The stored value, shown again, gives the normalised text.
            QCOMPARE(VerbandsdatenFelder(*r, TWettkampfDaten{}).text(feld), gezeigt);
        } else {
            QVERIFY(!r);
            // A single bad field yields exactly one problem.
            QCOMPARE(probleme.size(), 1);
            QVERIFY2(probleme[0].contains(fehler), qPrintable(probleme[0]));
        }
    }

    // An empty penalty field stands for the discipline's default, shown greyed.
    void strafpunktVorgaben() {
        // The defaults depend on the discipline code; fields that differ by association show both
        // values.
        const std::map<QString, QString> slalom = StrafpunktVorgaben(u"SL"_s);
        QCOMPARE(slalom.at(F::FWert), u"730,00"_s);
        QCOMPARE(slalom.at(F::Hoechstwert), u"DSV 250,00 · FIS 165,00"_s);
        QCOMPARE(slalom.at(F::Mindeststrafe), u"DSV 25,00 · FIS 23,00"_s);
        QCOMPARE(slalom.at(F::Hoechststrafe), u"999,00"_s);
        const std::map<QString, QString> riesenslalom = StrafpunktVorgaben(u"GS"_s);
        QCOMPARE(riesenslalom.at(F::FWert), u"1010,00"_s);
        QCOMPARE(riesenslalom.at(F::Hoechstwert), u"DSV 250,00 · FIS 220,00"_s);
    }

    // Through the menu: the protocol's values are shown read-only, typed
    // values are checked, and "OK" stores them into the race and the
    // companion of the backup copy.
    void dialogUeberDasMenu() {
        Rennumgebung r(verbandsrennen::startliste(), verbandsrennen::wettkampf());
        QStringList gezeigt;
        imDialog(r, [&](TVerbandsdatenForm& d) {
            QLineEdit* name = kind<QLineEdit>(&d, "RennnameEdit");
            // Protocol values appear read-only; the DG2 start time, which is not in the protocol,
            // stays editable.
            QVERIFY(name->isReadOnly());
            gezeigt << name->text() << kind<QLineEdit>(&d, "DG1ToreEdit")->text();
            QVERIFY(kind<QLineEdit>(&d, "DG1ToreEdit")->isReadOnly());
            QVERIFY(!kind<QLineEdit>(&d, "DG2StartzeitEdit")->isReadOnly());

            eintippen(kind<QLineEdit>(&d, "RennIdEdit"), u"8123MUSL"_s);
            eintippen(kind<QLineEdit>(&d, "CodexEdit"), u"98"_s);
            eintippen(kind<QLineEdit>(&d, "NationEdit"), u"ger"_s);
            eintippen(kind<QLineEdit>(&d, "DatumEdit"), u"08.02.2025"_s);
            waehlen(d, "DisziplinComboBox", u"GS"_s);
            waehlen(d, "GeschlechtComboBox", u"a"_s);
            // The category is typed into the combo box, not picked by its data.
            kind<QComboBox>(&d, "KategorieComboBox")->setCurrentText(u"PRSK3"_s);

            // Tab 1 holds the jury table.
            reiter(d, 1);
            kind<QPushButton>(&d, "JuryHinzufuegenButton")->click();
            auto* jury = kind<QTableWidget>(&d, "JuryTabelle");
            QCOMPARE(jury->rowCount(), 1);
            // The function is a combo box in column 0; the last name and the club are in columns 1
            // and 3.
            qobject_cast<QComboBox*>(jury->cellWidget(0, 0))
                ->setCurrentIndex(qobject_cast<QComboBox*>(jury->cellWidget(0, 0))->findData(u"Referee"_s));
            jury->item(0, 1)->setText(u"Brandt"_s);
            jury->item(0, 3)->setText(u"SV Talheim"_s);

            // Tab 3 holds the second run.
            reiter(d, 3);
            eintippen(kind<QLineEdit>(&d, "DG2StartzeitEdit"), u"12.30"_s);
            eintippen(kind<QLineEdit>(&d, "DG2HomologationEdit"), u"12345/01/23"_s);
            kind<QPushButton>(&d, "DG2VorlaeuferHinzufuegenButton")->click();
            kind<QTableWidget>(&d, "DG2VorlaeuferTabelle")->item(0, 0)->setText(u"Eck"_s);

            // Tab 4 holds the penalties. Its placeholders come from StrafpunktVorgaben for the
            // discipline chosen, GS here.
            reiter(d, 4);
            // The defaults follow the discipline chosen.
            QCOMPARE(kind<QLineEdit>(&d, "FWertEdit")->placeholderText(), u"1010,00"_s);
            eintippen(kind<QLineEdit>(&d, "MindeststrafeEdit"), u"20"_s);

            // A codex of two digits: the operator is told, the dialog stays.
            kind<QPushButton>(&d, "OKButton")->click();
            // The refused OK leaves the dialog open and shows one message.
            QVERIFY(d.isVisible());
            QCOMPARE(r.dialoge.nachrichten().size(), 1);
            QVERIFY(r.dialoge.nachrichten()[0].contains(u"Der Codex besteht aus vier Ziffern."_s));
            reiter(d, 0);
            eintippen(kind<QLineEdit>(&d, "CodexEdit"), u"9876"_s);
            kind<QPushButton>(&d, "OKButton")->click();
            QVERIFY(!d.isVisible());
        });
        // r.menu returns only after the dialog has closed.
        QVERIFY(r.menu(u"Wettkampf/Verbandsdaten"_s));
        // The read-only fields showed the protocol's values.
        QCOMPARE(gezeigt, (QStringList{u"Schülerslalom"_s, u"38"_s}));

        const TVerbandsRennen& v = rennen(r);
        QCOMPARE(v.RennId, u"8123MUSL"_s);
        QCOMPARE(v.Codex, u"9876"_s);
        QCOMPARE(v.Nation, u"GER"_s);
        QCOMPARE(v.Datum, QDate(2025, 2, 8));
        QCOMPARE(v.Disziplin, u"GS"_s);
        QCOMPARE(v.Geschlecht, u"a"_s);
        QCOMPARE(v.Kategorie, u"PRSK3"_s);
        QCOMPARE(v.Jury.size(), std::size_t(1));
        QCOMPARE(v.Jury[0].Funktion, u"Referee"_s);
        QCOMPARE(v.Jury[0].Nachname, u"Brandt"_s);
        QCOMPARE(v.Jury[0].Verein, u"SV Talheim"_s);
        QCOMPARE(v.Laeufe[1].Startzeit, u"12:30"_s);
        QCOMPARE(v.Laeufe[1].Homologation, u"12345/01/23"_s);
        QCOMPARE(v.Laeufe[1].Vorlaeufer.size(), std::size_t(1));
        QCOMPARE(v.Strafpunkte.Mindeststrafe, std::optional<Hundertstel>(2000));
        // The FWert was left empty, so it stays unset and the default applies.
        QVERIFY(!v.Strafpunkte.FWert);
        // Not asked, so not stored: the protocol fills it.
        QVERIFY(v.Rennname.isEmpty());
        // A protocol-filled field is stored empty even though the dialog showed its value.
        QVERIFY(!v.Laeufe[0].Tore);

        // The companion of the backup copy holds them at once.
        sicherungAbwarten();
        TVerbandsdaten aufPlatte;
        // The companion of the backup copy already holds the stored values.
        QVERIFY(BegleitdateiLesen(SicherungskopieDateiName, aufPlatte));
        QCOMPARE(aufPlatte, r.form().dokument().verbandsdaten);

        // "Abbrechen" changes nothing, whatever was typed.
        const TVerbandsdaten vorher = r.form().dokument().verbandsdaten;
        imDialog(r, [](TVerbandsdatenForm& d) {
            eintippen(kind<QLineEdit>(&d, "RennIdEdit"), u"ANDERS"_s);
            kind<QPushButton>(&d, "AbbrechenButton")->click();
        });
        QVERIFY(r.menu(u"Wettkampf/Verbandsdaten"_s));
        QCOMPARE(r.form().dokument().verbandsdaten, vorher);
        // Cancel adds no message; the one counted is the codex refusal from the first dialog.
        QCOMPARE(r.dialoge.nachrichten().size(), 1);
    }
};

PISTORA_TEST_MAIN(TestVerbandsdatenForm)
#include "tst_verbandsdatenform.moc"
