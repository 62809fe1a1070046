// The competition settings dialogs, driven through their real controls inside
// their modal loops: special scorings, ranking mode and the protocol data with
// their ".wkd" file.

#include "control/ranglistenmodusform.h"
#include "control/sonderwertungsform.h"
#include "control/wettkampfdatenform.h"
#include "model/startliste.h"
#include "platform/codepage.h"
#include "support/guitest.h"
#include "support/scriptedinteraction.h"
#include "support/testmain.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>

namespace {

// Finds the button below parent by its objectName and sends it a real left mouse click. If no
// button has that name, QVERIFY fails the test and returns from this helper only, so the caller's
// code goes on.
void klicken(QWidget* parent, const char* name) {
    auto* knopf = kind<QAbstractButton>(parent, name);
    QVERIFY(knopf);
    QTest::mouseClick(knopf, Qt::LeftButton);
}

// How the operator leaves a dialog without confirming.
enum class Verlassen { Abbrechen, Schliessen, Escape };

// Each way of leaving ends the dialog without OK, and the tests that use this expect the record to
// stay unchanged in every case. Cancel is clicked as a real button, Schliessen calls close() as
// the window frame would, and Escape is sent as a key press to the dialog.
void verlassen(QDialog& dialog, Verlassen wie) {
    switch (wie) {
    case Verlassen::Abbrechen:
        klicken(&dialog, "CancelButton");
        break;
    case Verlassen::Schliessen:
        dialog.close();
        break;
    case Verlassen::Escape:
        QTest::keyClick(&dialog, Qt::Key_Escape);
        break;
    }
}

// The 28 edits of the protocol data dialog and the field each one shows.
const QList<QPair<const char*, TWettkampfDaten::Feld>>& protokollEdits() {
    using W = TWettkampfDaten;
    // Built once, on the first call. The names must match the objectNames of the form's children,
    // because kind() looks each edit up by that name. The tests loop over all pairs, so a missing
    // or misnamed edit fails at once.
    static const QList<QPair<const char*, W::Feld>> edits = {
        {"WettkampfnameEdit", W::WettkampfName},
        {"WettbewerbEdit", W::Wettbewerb},
        {"VeranstalterEdit", W::Veranstalter},
        {"AusrichterEdit", W::Ausrichter},
        {"WettkampfleiterEdit", W::WettkampfLeiter},
        {"SchiedsrichterEdit", W::Schiedsrichter},
        {"StreckenchefEdit", W::Streckenchef},
        {"StartrichterEdit", W::Startrichter},
        {"ZielrichterEdit", W::Zielrichter},
        {"ZeitnahmeEdit", W::Zeitnahme},
        {"AustragungsortEdit", W::Austragungsort},
        {"StreckennameEdit", W::Streckenname},
        {"LaengeEdit", W::StreckenLaenge},
        {"HoehenunterschiedEdit", W::Hoehenunterschied},
        {"SeehoeheEdit", W::SeehoeheStart},
        {"ZeitmessungEdit", W::Zeitmesser},
        {"StartzeitEdit", W::Startzeit},
        {"WetterEdit", W::Wetter},
        {"TempEdit", W::Temperatur},
        {"AuswertungEdit", W::Auswertung},
        {"DG1KurssetzerEdit", W::KurssetzerDG1},
        {"DG2KurssetzerEdit", W::KurssetzerDG2},
        {"DG1ToreEdit", W::ToreDG1},
        {"DG2ToreEdit", W::ToreDG2},
        {"DG1Vorlauf1Edit", W::Vorlauf1DG1},
        {"DG2Vorlauf1Edit", W::Vorlauf1DG2},
        {"DG1Vorlauf2Edit", W::Vorlauf2DG1},
        {"DG2Vorlauf2Edit", W::Vorlauf2DG2},
    };
    return edits;
}

// Protocol data whose every text names its field: "Feld 0" .. "Feld 27".
TWettkampfDaten nummerierteDaten(const char* vorsilbe = "Feld ") {
    TWettkampfDaten daten;
    // Each slot gets its own text: with the default prefix, slot 0 reads "Feld 0" and slot 27
    // reads "Feld 27". With "alt " it gives "alt 0".."alt 27". Because every text is distinct, two
    // edits that were swapped would show up as a mismatch.
    for (std::size_t i = 0; i < daten.Text.size(); ++i)
        daten.Text[i] = KurzText<>(std::string(vorsilbe) + std::to_string(i));
    return daten;
}

// A protocol data file built by hand: 28 slots of 256 bytes, a length byte
// and the text. The bytes after a text are filled with '#' on purpose: they
// carry no meaning and must never show up.
QByteArray wkdAbbild(const QList<QPair<int, QByteArray>>& texte, qsizetype groesse = 7168) {
    // The default size 7168 is 28 slots × 256 bytes. Every byte starts as '#', and then each
    // slot's length byte is set to 0, so a slot that is not listed below reads as empty text with
    // filler behind it.
    QByteArray abbild(groesse, '#');
    for (qsizetype slot = 0; slot < 28; ++slot)
        abbild[slot * 256] = 0;
    for (const auto& [feld, text] : texte) {
        // The length goes into a single byte at the start of the slot, and the text follows it.
        // For example, {1, "Kreiscup"} puts 8 at byte 256 and the text at bytes 257..264.
        abbild[feld * 256] = char(text.size());
        // Replacing exactly text.size() bytes with the same number of bytes keeps the image at
        // groesse bytes.
        abbild.replace(feld * 256 + 1, text.size(), text);
    }
    return abbild;
}

void schreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile datei(pfad);
    // Truncate makes the file hold exactly inhalt, even when a longer file was there before.
    QVERIFY(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // write() returns the number of bytes written, so a short write fails here and does not
    // surface later as a wrong read.
    QCOMPARE(datei.write(inhalt), inhalt.size());
}

} // namespace

// Registering Verlassen lets QTest::addColumn and QFETCH carry it as a data column.
Q_DECLARE_METATYPE(Verlassen)

class EinstellungsdialogeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- special scorings ---------------------------------------------

    void sonderwertungenVerlassenOhneOk_data() {
        // There is one row for each way of leaving, and each row runs
        // sonderwertungenVerlassenOhneOk once.
        QTest::addColumn<Verlassen>("wie");
        QTest::newRow("Cancel") << Verlassen::Abbrechen;
        QTest::newRow("Fenster schliessen") << Verlassen::Schliessen;
        QTest::newRow("Escape") << Verlassen::Escape;
    }

    void sonderwertungenVerlassenOhneOk() {
        QFETCH(Verlassen, wie);
        // Records every message and file dialog raised while it exists. The empty protokoll at the
        // end shows that leaving the dialog asked nothing.
        ScriptedInteraction dialoge;
        TSonderwertungsForm form;
        TSonderwertung s;
        SonderwertungenVorbelegen(s);
        // The record holds the single byte \xE4, and the dialog must show it as "ä" (see the check
        // below). So the name is stored in a one-byte code page, not in UTF-8.
        s.SW2Name = KurzText<>("M\xE4"
                               "dchenwertung");
        s.SW2Anzeigen = true;
        s.SWHerren = true;
        // A copy taken before the dialog runs lets the whole record be compared after it, field by
        // field through ==.
        const TSonderwertung vorher = s;

        // The lambda runs inside the modal loop that SonderwertungenBearbeiten enters below. It
        // has to be set up before that call, because the call returns only once the dialog is
        // left.
        imDialog(form, [&] {
            // The dialog shows the record it was given.
            QCOMPARE(kind<QLineEdit>(&form, "SW2Edit")->text(), QStringLiteral("Mädchenwertung"));
            QVERIFY(kind<QCheckBox>(&form, "SW2CheckBox")->isChecked());
            QVERIFY(!kind<QCheckBox>(&form, "SW1CheckBox")->isChecked());
            QVERIFY(kind<QCheckBox>(&form, "SWHerrenCheckBox")->isChecked());
            // A typed name, a ticked and an unticked box: every one of these edits must be thrown
            // away when the dialog is left without OK.
            eintippen(kind<QLineEdit>(&form, "SW1Edit"), QStringLiteral("Schulwertung"));
            klicken(&form, "SW1CheckBox");
            klicken(&form, "SWDamenCheckBox");
            verlassen(form, wie);
        });
        form.SonderwertungenBearbeiten(s);

        // After any of the three ways out, the dialog must be hidden again.
        QVERIFY(!form.isVisible());
        QVERIFY(s == vorher);
        QCOMPARE(dialoge.protokoll().size(), 0);
    }

    void sonderwertungenOkUebernimmt() {
        ScriptedInteraction dialoge;
        TSonderwertungsForm form;
        TSonderwertung s;
        SonderwertungenVorbelegen(s);
        s.SW3Anzeigen = true;

        // 300 characters, more than the record's name can hold. After OK the name is cut to 255
        // characters, as checked below.
        const QString lang = QString(300, u'L');
        imDialog(form, [&] {
            // Typing knows ASCII only; the umlaut comes in as by pasting.
            kind<QLineEdit>(&form, "SW1Edit")->setText(QStringLiteral("Schülerwertung"));
            // Typing an empty string clears the edit, so after OK SW4Name must be empty and not
            // keep its default.
            eintippen(kind<QLineEdit>(&form, "SW4Edit"), QString());
            kind<QLineEdit>(&form, "SW2Edit")->setText(lang);
            klicken(&form, "SW1CheckBox");
            // SW3Anzeigen was set to true above, so this click turns it off. The check after OK
            // confirms the state was toggled, not just set.
            klicken(&form, "SW3CheckBox");
            klicken(&form, "SWDamenCheckBox");
            klicken(&form, "OKButton");
        });
        form.SonderwertungenBearbeiten(s);

        QVERIFY(s.SW1Name == "Sch\xFClerwertung"); // Windows-1252 in the record
        QCOMPARE(s.SW2Name.size(), std::size_t(255));
        QVERIFY(s.SW3Name == "Kreiswertung");
        QVERIFY(s.SW4Name.empty());
        QVERIFY(s.SW1Anzeigen);
        QVERIFY(!s.SW2Anzeigen);
        QVERIFY(!s.SW3Anzeigen);
        QVERIFY(!s.SW4Anzeigen);
        QVERIFY(s.SWDamen);
        QVERIFY(!s.SWHerren);
    }

    // ---- ranking mode -------------------------------------------------

    void ranglistenModus_data() {
        // Each row gives the start mode, the radio button to click (empty for none), whether OK is
        // pressed, which button is checked when the dialog opens, and the mode afterwards.
        QTest::addColumn<int>("modus");
        QTest::addColumn<QString>("klicken"); // a radio button, or nothing
        QTest::addColumn<bool>("uebernehmen");
        QTest::addColumn<bool>("besterAngezeigt");
        QTest::addColumn<int>("danach");

        QTest::newRow("1 bestaetigt bleibt 1") << 1 << QString() << true << true << 1;
        QTest::newRow("0 bestaetigt bleibt 0") << 0 << QString() << true << false << 0;
        // Switching from 1 to Addition and pressing OK gives 0. Switching from 0 to Bester gives
        // 1.
        QTest::newRow("auf Addition") << 1 << QStringLiteral("AdditionRadioButton") << true << true << 0;
        QTest::newRow("auf Bester") << 0 << QStringLiteral("BesterRadioButton") << true << false << 1;
        // Without OK the mode keeps its old value, even though the other radio button was clicked.
        QTest::newRow("geschlossen bleibt 1")
            << 1 << QStringLiteral("AdditionRadioButton") << false << true << 1;
        QTest::newRow("geschlossen bleibt 0")
            << 0 << QStringLiteral("BesterRadioButton") << false << false << 0;
        // A value other than 0 and 1, as read from a file, opens with Bester checked. OK then
        // writes back 1, not 2.
        QTest::newRow("2 aus einer Datei zeigt Bester") << 2 << QString() << true << true << 1;
    }

    void ranglistenModus() {
        QFETCH(int, modus);
        QFETCH(QString, klicken);
        QFETCH(bool, uebernehmen);
        QFETCH(bool, besterAngezeigt);
        QFETCH(int, danach);

        TRangListenModusForm form;
        // The mode is kept as one byte, and RanglistenModusFestlegen changes it in place. That is
        // why it is read back from m afterwards.
        std::uint8_t m = std::uint8_t(modus);
        imDialog(form, [&] {
            auto* addition = kind<QRadioButton>(&form, "AdditionRadioButton");
            auto* bester = kind<QRadioButton>(&form, "BesterRadioButton");
            QCOMPARE(bester->isChecked(), besterAngezeigt);
            QCOMPARE(addition->isChecked(), !besterAngezeigt);
            if (!klicken.isEmpty()) {
                ::klicken(&form, klicken.toLatin1().constData());
                QVERIFY(addition->isChecked() != bester->isChecked()); // they exclude each other
            }
            if (uebernehmen)
                ::klicken(&form, "OkButton");
        });
        form.RanglistenModusFestlegen(m);
        QCOMPARE(int(m), danach);
    }

    // ---- protocol data ------------------------------------------------

    // Every edit shows its own field and gives it back.
    void protokollFelderZuordnung() {
        // FelderFuellen and FelderAuslesen work on the form directly, so this test needs no modal
        // loop.
        TWettkampfdatenForm form;
        const TWettkampfDaten daten = nummerierteDaten();
        form.FelderFuellen(daten);
        for (const auto& [name, feld] : protokollEdits()) {
            auto* edit = kind<QLineEdit>(&form, name);
            QVERIFY2(edit, name);
            // fromAnsi turns the record's bytes into the text the edit shows, so each edit must
            // show exactly the text of its own field.
            QCOMPARE(edit->text(), fromAnsi(daten[feld].view()));
        }
        TWettkampfDaten zurueck;
        form.FelderAuslesen(zurueck);
        // Reading back what was filled in must give the same record, so every edit writes back to
        // the field it shows.
        QVERIFY(zurueck == daten);
    }

    // Only "Wettkampfname" filled in: slot 1 (bytes 256..511) holds it, every
    // other length byte is 0. The record itself is not touched by saving.
    void protokollSpeichern() {
        ScriptedInteraction dialoge;
        TemporaeresArbeitsverzeichnis ordner;
        TWettkampfdatenForm form;
        TWettkampfDaten w;
        const QString name = QStringLiteral("Vereinsmeisterschaft Muellerhang");
        // The answer has no extension, but the file is looked for as protokoll.wkd below, so
        // saving appends ".wkd".
        dialoge.antworteDatei(ordner.pfad(QStringLiteral("protokoll"))); // typed without extension

        imDialog(form, [&] {
            eintippen(kind<QLineEdit>(&form, "WettkampfnameEdit"), name);
            klicken(&form, "SaveButton");
        });
        // Runs the dialog with the lambda above. The lambda saves but never presses OK, so w must
        // still equal a default record.
        form.WettkampfDatenHolen(w);

        QVERIFY(w == TWettkampfDaten{});
        QCOMPARE(dialoge.protokoll().size(), 1);
        QCOMPARE(dialoge.protokoll().constFirst().art, ScriptedInteraction::Art::Speichern);
        // The caption is the filter string handed to the save dialog, in the form
        // "description|pattern".
        QCOMPARE(dialoge.protokoll().constFirst().caption, QStringLiteral("Wettkampfdaten (*.wkd)|*.wkd"));

        QFile datei(ordner.pfad(QStringLiteral("protokoll.wkd")));
        QVERIFY(datei.open(QIODevice::ReadOnly));
        const QByteArray inhalt = datei.readAll();
        // 28 slots × 256 bytes, whatever the length of the texts.
        QCOMPARE(inhalt.size(), 7168);
        const QByteArray text = "Vereinsmeisterschaft Muellerhang";
        // Slot 1 starts at byte 256. It holds the length 32 followed by the 32 characters of the
        // name.
        QCOMPARE(inhalt.mid(256, 1 + text.size()), char(text.size()) + text);
        // Only the length bytes of the other slots are checked, because a slot's content after a
        // zero length carries no meaning.
        for (int slot = 0; slot < 28; ++slot)
            if (slot != 1)
                QVERIFY2(inhalt[slot * 256] == 0, qPrintable(QString::number(slot)));
    }

    // Opening replaces all 28 edits and shows the path as the caption; the
    // record changes only with "Übernehmen".
    void protokollOeffnen_data() {
        QTest::addColumn<bool>("uebernehmen");
        QTest::newRow("geschlossen") << false;
        QTest::newRow("Übernehmen") << true;
    }

    void protokollOeffnen() {
        QFETCH(bool, uebernehmen);
        ScriptedInteraction dialoge;
        TemporaeresArbeitsverzeichnis ordner;
        const QString pfad = ordner.pfad(QStringLiteral("kreiscup.wkd"));
        // Slot 1 gets "Kreiscup" and slot 27 gets a text with the single byte \xE4, which the edit
        // must show as "ä".
        schreiben(pfad, wkdAbbild({{1, "Kreiscup"}, {27, "Vorl\xE4ufer"}}));
        dialoge.antworteDatei(pfad);

        TWettkampfdatenForm form;
        // Starting from "alt 0".."alt 27" makes it visible both when the record changes and when
        // it does not.
        TWettkampfDaten w = nummerierteDaten("alt ");
        const TWettkampfDaten vorher = w;
        imDialog(form, [&] {
            QCOMPARE(form.windowTitle(), QStringLiteral("Protokolldaten"));
            // Enter in an edit neither closes the dialog nor presses a button.
            QTest::keyClick(kind<QLineEdit>(&form, "WettkampfnameEdit"), Qt::Key_Return);
            QVERIFY(form.isVisible());
            // The Enter key opened no file dialog and raised no message.
            QCOMPARE(dialoge.protokoll().size(), 0);
            klicken(&form, "OpenButton");
            // After loading, the window title is the file's absolute path with the platform's own
            // separators.
            QCOMPARE(form.windowTitle(), QDir::toNativeSeparators(QFileInfo(pfad).absoluteFilePath()));
            for (const auto& [name, feld] : protokollEdits()) {
                // Slot 1 maps to WettkampfName and slot 27 maps to Vorlauf2DG2. Every other edit
                // must be empty, so neither the '#' filler nor the old texts may show.
                const QString erwartet = feld == TWettkampfDaten::WettkampfName ? QStringLiteral("Kreiscup")
                                         : feld == TWettkampfDaten::Vorlauf2DG2 ? QStringLiteral("Vorläufer")
                                                                                : QString();
                QCOMPARE(kind<QLineEdit>(&form, name)->text(), erwartet);
            }
            if (uebernehmen)
                klicken(&form, "OKButton");
        });
        form.WettkampfDatenHolen(w);

        // The open dialog's caption differs from the save caption by its hyphen.
        QCOMPARE(dialoge.protokoll().constFirst().caption, QStringLiteral("Wettkampf-Daten (*.wkd)|*.wkd"));
        QVERIFY(dialoge.nachrichten().isEmpty());
        if (uebernehmen) {
            QVERIFY(w[TWettkampfDaten::WettkampfName] == "Kreiscup");
            QVERIFY(w[TWettkampfDaten::Vorlauf2DG2] == "Vorl\xE4ufer");
            // Wettbewerb held "alt 1" before. After OK it is empty, because the whole record is
            // replaced, not just the fields the file filled.
            QVERIFY(w[TWettkampfDaten::Wettbewerb].empty());
        } else {
            QVERIFY(w == vorher);
        }
    }

    // What is read, and what leaves the dialog as it was.
    void protokollDateien_data() {
        QTest::addColumn<QString>("dateiName");
        QTest::addColumn<QByteArray>("inhalt"); // empty: the file does not exist
        QTest::addColumn<bool>("gelesen");
        QTest::addColumn<bool>("meldung");

        const QByteArray abbild = wkdAbbild({{1, "Kreiscup"}});
        // A file longer than 7168 bytes is still read, from its first 7168 bytes.
        QTest::newRow("8000 Bytes") << QStringLiteral("lang.wkd") << wkdAbbild({{1, "Kreiscup"}}, 8000)
                                    << true << false;
        // Any file shorter than 7168 bytes, even by one byte, is refused with a message.
        QTest::newRow("100 Bytes") << QStringLiteral("kurz.wkd") << abbild.left(100) << false << true;
        QTest::newRow("ein Byte zu kurz") << QStringLiteral("kurz.wkd") << abbild.left(7167) << false << true;
        // The test expects upper-case ".WKD" to be neither read nor reported.
        QTest::newRow("grosse Endung") << QStringLiteral("LISTE.WKD") << abbild << false << false;
        QTest::newRow("andere Endung") << QStringLiteral("liste.txt") << abbild << false << false;
        // ".wkd" appears only in the folder name here. The file itself has no extension and is not
        // read.
        QTest::newRow("Endung nur im Ordner")
            << QStringLiteral("ordner.wkd/liste") << abbild << false << false;
        // A missing file gives no message and changes nothing.
        QTest::newRow("fehlt") << QStringLiteral("fehlt.wkd") << QByteArray() << false << false;
    }

    void protokollDateien() {
        QFETCH(QString, dateiName);
        QFETCH(QByteArray, inhalt);
        QFETCH(bool, gelesen);
        QFETCH(bool, meldung);

        ScriptedInteraction dialoge;
        TemporaeresArbeitsverzeichnis ordner;
        const QString pfad = ordner.pfad(dateiName);
        if (!inhalt.isEmpty()) {
            // Creates the "ordner.wkd" folder for that row. For the other rows this is just the
            // temporary folder itself.
            QDir().mkpath(QFileInfo(pfad).path());
            schreiben(pfad, inhalt);
        }
        dialoge.antworteDatei(pfad);

        TWettkampfdatenForm form;
        form.FelderFuellen(nummerierteDaten("alt "));
        // Called directly, outside any modal loop. The file dialog it opens is answered with pfad
        // by dialoge.
        form.DatenDateiOeffnen();

        TWettkampfDaten angezeigt;
        form.FelderAuslesen(angezeigt);
        if (gelesen) {
            QVERIFY(angezeigt[TWettkampfDaten::WettkampfName] == "Kreiscup");
            QVERIFY(angezeigt[TWettkampfDaten::Wettbewerb].empty());
            QCOMPARE(form.windowTitle(), QDir::toNativeSeparators(pfad));
        } else {
            // A file that is not read leaves both the old fields and the default title as they
            // were.
            QVERIFY(angezeigt == nummerierteDaten("alt "));
            QCOMPARE(form.windowTitle(), QStringLiteral("Protokolldaten"));
        }
        QCOMPARE(dialoge.nachrichten().size(), meldung ? 1 : 0);
        if (meldung)
            QCOMPARE(dialoge.nachrichten().constFirst(),
                     QStringLiteral(
                         "Die Datei enthält keine vollständigen Protokolldaten und wurde nicht geladen!"));
    }

    void protokollAbbrechenOhneWirkung() {
        ScriptedInteraction dialoge; // no file scripted: both file dialogs are cancelled
        TemporaeresArbeitsverzeichnis ordner;
        TWettkampfdatenForm form;
        form.FelderFuellen(nummerierteDaten());
        form.DatenDateiOeffnen();
        form.DatenDateiSpeichern();
        TWettkampfDaten angezeigt;
        form.FelderAuslesen(angezeigt);
        // Both cancelled dialogs leave the fields as they were.
        QVERIFY(angezeigt == nummerierteDaten());
        QVERIFY(dialoge.nachrichten().isEmpty());
        // Nothing was written into the folder.
        QVERIFY(QDir(ordner.pfad()).isEmpty());
    }

    // A save that fails is reported; the file that was there stays whole.
    void protokollSpeichernFehlschlag() {
        ScriptedInteraction dialoge;
        TemporaeresArbeitsverzeichnis ordner;
        TWettkampfdatenForm form;
        form.FelderFuellen(nummerierteDaten());

        // The folder "gibtesnicht" does not exist, so opening the file fails, and exactly one
        // message reports it.
        dialoge.antworteDatei(ordner.pfad(QStringLiteral("gibtesnicht/protokoll.wkd")));
        form.DatenDateiSpeichern();
        QCOMPARE(dialoge.nachrichten(),
                 QStringList{QStringLiteral("Protokolldaten konnten nicht gespeichert werden!")});

        // Replacing an existing file: a second save gives exactly the new content.
        const QString pfad = ordner.pfad(QStringLiteral("protokoll.wkd"));
        // The old file is 9000 bytes, larger than the 7168 bytes a save writes. Comparing the
        // whole content therefore shows that no old bytes remain at the end.
        schreiben(pfad, QByteArray(9000, 'x'));
        dialoge.antworteDatei(pfad);
        form.DatenDateiSpeichern();
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::ReadOnly));
        QCOMPARE(datei.readAll(), WettkampfDatenAbbild(nummerierteDaten()));
        // Still one message: the second save, which succeeded, reported nothing.
        QCOMPARE(dialoge.nachrichten().size(), 1);
    }
};

PISTORA_TEST_MAIN(EinstellungsdialogeTest)
#include "tst_einstellungsdialoge.moc"
