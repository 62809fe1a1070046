// The menu commands of federation races: a points list read into the race
// (matched, not found, ambiguous) and into the master data, and the result
// file for the association, the same as `pistora export --format` writes.

#include "rennumgebung.h"
#include "support/ergebnisrennen.h"
#include "support/testmain.h"
#include "support/verbandsrennen.h"

#include "federation/ergebnisxml.h"
#include "federation/verbandsexport.h"
#include "federation/zipdatei.h"
#include "model/rennendatei.h"
#include "model/stammdatendatei.h"

#include <QDirIterator>

using namespace Qt::StringLiterals;

namespace {

// One record of a points list, 106 characters: the columns as the association writes them.
QByteArray zeile(const char* code, const char* nachname, const char* vorname, int jahrgang,
                 const char* verein, const char* verband, const char* punkte, char geschlecht) {
    // Each column is padded to a fixed width (10, 20, 14, 10, 30, 10, 9, then two spaces and the
    // sex letter), 106 characters in all. leftJustified and rightJustified pad but never cut, so a
    // longer value would shift every later column. Example: "112.40" becomes three spaces and
    // "112.40" in its 9 columns.
    const QString text =
        QString::fromUtf8(code).leftJustified(10) + QString::fromUtf8(nachname).leftJustified(20) +
        QString::fromUtf8(vorname).leftJustified(14) + QString::number(jahrgang).leftJustified(10) +
        QString::fromUtf8(verein).leftJustified(30) + QString::fromUtf8(verband).leftJustified(10) +
        QString::fromUtf8(punkte).rightJustified(9) + u"  "_s + QChar::fromLatin1(geschlecht);
    // Only ASCII names are used, so the 106 characters are also 106 bytes; a non-ASCII letter
    // would add bytes in the UTF-8 text.
    return text.toUtf8();
}

QByteArray trailer(const char* titel) {
    return (u"1000"_s.leftJustified(10) + QString::fromUtf8(titel).leftJustified(20) +
            u"08.02.2025"_s.leftJustified(14))
        .toUtf8();
}

// The pupils' list for the fixture's race: three of its competitors once,
// one twice (two persons of the same name and year), and one who does not start.
QByteArray schuelerliste() {
    return QList<QByteArray>{zeile("30001", "HUBER", "Max", 2012, "SC Musterberg", "BSV-MU", "112.40", 'M'),
                             zeile("30002", "BERGER", "Paul", 2011, "SV Talheim", "SSV-Ost", "95.12", 'M'),
                             zeile("30004", "LANG", "Tim", 2012, "SV Talheim", "SSV-Ost", "130.00", 'M'),
                             zeile("30044", "LANG", "Tim", 2012, "SC Musterberg", "BSV-MU", "140.00", 'M'),
                             zeile("30017", "LANG", "Marie", 2011, "SV Talheim", "SSV-Ost", "87.15", 'F'),
                             zeile("30090", "WEBER", "Anna", 2012, "SC Musterberg", "BSV-MU", "60.00", 'F'),
                             trailer("LSV-PKT.LISTE")}
        .join("\r\n");
}

QByteArray aktivenliste() {
    return QList<QByteArray>{zeile("50001", "HUBER", "Max", 2012, "SC Musterberg", "BSV-MU", "250.00", 'M'),
                             trailer("DSV-PKT.LISTE")}
        .join("\r\n");
}

// Writes into the environment's own folder. It returns an empty path when the file cannot be
// opened or is written short, so a failed setup turns up as a wrong file answer and not as a
// hidden pass.
QString anlegen(const Rennumgebung& r, const QString& name, const QByteArray& inhalt) {
    QFile datei(r.verzeichnis.pfad(name));
    if (!datei.open(QIODevice::WriteOnly) || datei.write(inhalt) != inhalt.size())
        return {};
    return datei.fileName();
}

QByteArray lesen(const QString& pfad) {
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

TVerbandsdaten& verbandsdaten(Rennumgebung& r) {
    return r.form().dokument().verbandsdaten;
}

// The companion of the backup copy as on disk now.
TVerbandsdaten begleitdateiDerSicherung() {
    // The backup is awaited before the companion is read, so the file reflects the last change and
    // not an earlier write.
    sicherungAbwarten();
    TVerbandsdaten daten;
    if (!BegleitdateiLesen(SicherungskopieDateiName, daten))
        daten.Weitere.insert(u"unlesbar"_s, true);
    return daten;
}

QStringList ergebnisdateien(const QString& ordner) {
    QStringList dateien;
    for (QDirIterator it(ordner, {u"*.zip"_s, u"*.xml"_s}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
        dateien << it.next();
    return dateien;
}

// The menu paths must match the action texts exactly, including the ellipsis character.
const QString Punkteliste = u"Wettkampf/Punkteliste einlesen …"_s;
const QString Verbandsdatei = u"Ranglisten/Verbandsdatei schreiben …"_s;

} // namespace

class TestVerbandsbefehle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Found once: code, association and points are taken over. Not found and
    // found twice: listed for the operator, nothing taken. The companion of
    // the backup copy follows.
    void punktelisteEinlesen() {
        Rennumgebung r(verbandsrennen::startliste(), verbandsrennen::wettkampf());
        // The queued path is consumed by the file dialog that the menu command opens.
        r.dialoge.antworteDatei(anlegen(r, u"DSVSA2504.txt"_s, schuelerliste()));
        QVERIFY(r.menu(Punkteliste));
        // The filter text uses "|" between the description and the patterns, and both zip and txt
        // are offered.
        QCOMPARE(r.dialoge.protokoll()[0].caption, u"Punktelisten (*.zip *.txt)|*.zip;*.txt"_s);

        const TVerbandsdaten& d = verbandsdaten(r);
        // The list's name is the file name without its extension.
        QCOMPARE(d.Rennen.Punkteliste, u"DSVSA2504"_s);
        QCOMPARE(d.StarterDaten(1).DsvCode, u"30001"_s);
        QCOMPARE(d.StarterDaten(1).Verband, u"BSV-MU"_s);
        // The points "112.40" become 11240 hundredths.
        QCOMPARE(d.StarterDaten(1).Listenpunkte, std::optional<Hundertstel>(11240));
        QCOMPARE(d.StarterDaten(2).DsvCode, u"30002"_s);
        // Competitor 12 matches LANG Marie 2011, so code 30017 is taken over.
        QCOMPARE(d.StarterDaten(12).DsvCode, u"30017"_s);
        QCOMPARE(d.StarterDaten(12).Vorname, u"Marie"_s);
        // No. 4 (Lang Tim) matches two records, 30004 and 30044, so nothing is stored for him.
        QVERIFY(d.StarterDaten(4).leer());
        // No. 3 is not in the list, so his additions stay empty as well.
        QVERIFY(d.StarterDaten(3).leer());

        // The counts add up to the race's 14 competitors: 3 taken over (Nos. 1, 2, 12), 10 not
        // found, 1 ambiguous. The ambiguous line names every candidate with its club and code.
        QCOMPARE(r.dialoge.nachrichten(),
                 QStringList{u"Punkteliste DSVSA2504: 3 Starter übernommen (Code, Verband und Punkte).\n\n"
                             u"Nicht in der Liste gefunden (10):\n"
                             u"Nr. 3 Keller Jonas\nNr. 5 Maier Lukas\nNr. 6 Wolf Felix\nNr. 7 Schmid Jan\n"
                             u"Nr. 8 Roth Ben\nNr. 9 Vogel Leo\nNr. 10 Frank Emil\nNr. 11 Müller Noah\n"
                             u"Nr. 13 Sommer Lea\nNr. 14 Winter Mia\n\n"
                             u"Mehrdeutig, nichts übernommen (1):\n"
                             u"Nr. 4 Lang, Tim: LANG Tim 2012, SV Talheim (30004); "
                             u"LANG Tim 2012, SC Musterberg (30044)"_s});
        // The backup's companion must equal the document right after the import.
        QCOMPARE(begleitdateiDerSicherung(), d);
        // Every queued answer has been used, so no dialog went unasked.
        QCOMPARE(r.dialoge.unbeantwortet(), 0);
    }

    // The association's ZIP holds several lists: the operator picks one, or
    // cancels and nothing changes. A file without a list is named.
    void punktelisteAusZip() {
        Rennumgebung r(verbandsrennen::startliste(), verbandsrennen::wettkampf());
        const std::optional<QByteArray> zip = ZipSchreiben({{u"DSVSA2504.txt"_s, schuelerliste()},
                                                            {u"regionen.txt"_s, "BSV-MU Muenchen"},
                                                            {u"DSVA2504.txt"_s, aktivenliste()}},
                                                           ergebnisrennen::zeitpunkt());
        QVERIFY(zip);
        const QString datei = anlegen(r, u"Punktelisten.zip"_s, *zip);

        r.dialoge.antworteDatei(datei);
        // An empty answer cancels the choice.
        r.dialoge.antworteAuswahl(std::nullopt);
        QVERIFY(r.menu(Punkteliste));
        // Two interactions, the file and then the choice, and no message follows the cancel.
        QCOMPARE(r.dialoge.protokoll().size(), 2);
        QCOMPARE(r.dialoge.protokoll()[1].art, ScriptedInteraction::Art::Auswahl);
        QCOMPARE(r.dialoge.protokoll()[1].extra, u"DSVSA2504 – LSV-PKT.LISTE vom 08.02.2025 (6 Personen)\n"
                                                 u"DSVA2504 – DSV-PKT.LISTE vom 08.02.2025 (1 Person)"_s);
        QVERIFY(verbandsdaten(r).leer());
        QVERIFY(r.dialoge.nachrichten().isEmpty());

        r.dialoge.zuruecksetzen();
        r.dialoge.antworteDatei(datei);
        // Index 1 is the second entry offered, the one-person list, so HUBER gets code 50001.
        r.dialoge.antworteAuswahl(1);
        QVERIFY(r.menu(Punkteliste));
        QCOMPARE(verbandsdaten(r).Rennen.Punkteliste, u"DSVA2504"_s);
        QCOMPARE(verbandsdaten(r).StarterDaten(1).DsvCode, u"50001"_s);
        QVERIFY(r.dialoge.nachrichten().value(0).startsWith(
            u"Punkteliste DSVA2504: 1 Starter übernommen (Code, Verband und Punkte)."_s));

        const TVerbandsdaten vorher = verbandsdaten(r);
        r.dialoge.zuruecksetzen();
        // A text without fixed-width records, so the reader finds no list in it.
        r.dialoge.antworteDatei(anlegen(r, u"kaputt.txt"_s, "keine Liste\r\n"));
        QVERIFY(r.menu(Punkteliste));
        QCOMPARE(
            r.dialoge.nachrichten(),
            QStringList{
                u"Die Punkteliste konnte nicht gelesen werden!\n\nkaputt.txt enthält keine Punkteliste."_s});
        QCOMPARE(verbandsdaten(r), vorher);
    }

    // The persons of a list join the master data, once each, and are saved.
    void stammdatenAusPunkteliste() {
        Rennumgebung r;
        TPerson huber;
        huber.Name = KurzText<>("HUBER Max");
        huber.Jahrgang = 2012;
        huber.Verein = KurzText<>("SC Musterberg");
        huber.Kategorie = KurzText<3>("m");
        // One person is saved to disk beforehand; 0 is the success value.
        QCOMPARE(StammdatenSpeichern({huber}), 0);

        r.dialoge.antworteDatei(anlegen(r, u"DSVSA2504.txt"_s, schuelerliste()));
        QVERIFY(r.menu(u"Startliste/Stammdaten aus Punkteliste …"_s));
        // Six persons are in the list. HUBER Max 2012 of SC Musterberg is already stored, so 5 are
        // new and the total is 6. Both LANG Tim records count as new because their clubs differ.
        QCOMPARE(r.dialoge.nachrichten(), QStringList{u"Neue Einträge: 5, Gesamt: 6"_s});
        TStammdatenListe aufPlatte;
        QVERIFY(StammdatenLaden(aufPlatte) == StammdatenLadeErgebnis::Gelesen);
        QCOMPARE(aufPlatte.size(), std::size_t(6));
        // The stored person keeps the first place unchanged.
        QVERIFY(aufPlatte[0] == huber);
        // The open master data form shows the same list that is on disk.
        QVERIFY(r.programm->stammdatenForm().Stammdaten() == aufPlatte);
        // Index 4 is LANG Marie, which fits new persons being appended in list order after HUBER.
        // Her 'F' becomes the category "w".
        QCOMPARE(QString::fromLatin1(aufPlatte[4].Name.c_str()), u"LANG Marie"_s);
        QCOMPARE(QString::fromLatin1(aufPlatte[4].Kategorie.c_str()), u"w"_s);
        // The race is none of its business.
        QVERIFY(verbandsdaten(r).leer());
    }

    // The menu writes the very file the export command writes for the race.
    void verbandsdateiWieDerExportBefehl_data() {
        // format is the index picked in the choice dialog, argument is the command's --format
        // value, and name is the file both of them are expected to write.
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("name");
        QTest::newRow("DSV") << 0 << u"dsv-xml"_s << u"8123MUSL.zip"_s;
        QTest::newRow("FIS") << 1 << u"fis-xml"_s << u"GER9876.xml"_s;
    }
    void verbandsdateiWieDerExportBefehl() {
        QFETCH(int, format);
        QFETCH(QString, argument);
        QFETCH(QString, name);
        // The clock is held fixed so the menu's file can be compared byte for byte with the
        // command's output.
        ergebnisrennen::FesteUhr uhr;
        Rennumgebung r(verbandsrennen::startliste(), verbandsrennen::wettkampf());
        // Row 0 gets the DSV data, row 1 the FIS data.
        verbandsdaten(r) = format == 0 ? verbandsrennen::verbandsdaten() : verbandsrennen::fisDaten();
        QDir ordner(r.verzeichnis.pfad());
        // Separate folders keep the menu's file and the command's file from overwriting each
        // other.
        QVERIFY(ordner.mkdir(u"menu"_s) && ordner.mkdir(u"befehl"_s));

        r.dialoge.antworteAuswahl(format);
        r.dialoge.antworteDatei(ordner.filePath(u"menu"_s));
        QVERIFY(r.menu(Verbandsdatei));
        // Only a folder is asked, so the file name comes from the race data.
        const QString geschrieben = ordner.filePath(u"menu/"_s + name);
        QCOMPARE(r.dialoge.nachrichten(),
                 QStringList{u"Verbandsdatei geschrieben:\n"_s + QDir::toNativeSeparators(geschrieben)});
        QCOMPARE(r.dialoge.protokoll()[0].extra,
                 u"DSV-Ergebnisliste (XML, als ZIP)\nFIS-Ergebnisliste (XML)"_s);
        QCOMPARE(r.dialoge.protokoll()[1].art, ScriptedInteraction::Art::Ordner);

        const QString rennen = ordner.filePath(u"befehl/Rennen.stlst"_s);
        // The command reads the race from a file, so the race is written out first; 0 means
        // success.
        QCOMPARE(RennenSchreiben(rennen, r.wettkampf(), r.liste(), verbandsdaten(r)), 0);
        QCOMPARE(VerbandsExportBefehl({u"--format"_s, argument, rennen}, ergebnisrennen::zeitpunkt()), 0);
        const QByteArray vomMenu = lesen(geschrieben);
        QVERIFY(!vomMenu.isEmpty());
        // The menu and the command must produce identical bytes.
        QCOMPARE(vomMenu, lesen(ordner.filePath(u"befehl/"_s + name)));

        // The file is there already: "Nein" keeps it, "Ja" replaces it.
        QFile::remove(geschrieben);
        // A file holding "alt" stands in the target's place so that the overwrite question is
        // triggered.
        QVERIFY(anlegen(r, u"menu/"_s + name, "alt") == geschrieben);
        // First "Nein" keeps "alt", then "Ja" writes the same bytes as before.
        for (const bool ersetzen : {false, true}) {
            r.dialoge.zuruecksetzen();
            r.dialoge.antworteAuswahl(format);
            r.dialoge.antworteDatei(ordner.filePath(u"menu"_s));
            r.dialoge.antworteFrage(ersetzen);
            QVERIFY(r.menu(Verbandsdatei));
            QCOMPARE(r.dialoge.fragen(),
                     QStringList{u"Die Datei %1 gibt es schon. Soll sie ersetzt werden?"_s.arg(
                         QDir::toNativeSeparators(geschrieben))});
            QCOMPARE(lesen(geschrieben), ersetzen ? vomMenu : QByteArray("alt"));
            // The success message comes only when the file was written.
            QCOMPARE(r.dialoge.nachrichten().size(), ersetzen ? 1 : 0);
        }
    }

    // What the race lacks is listed, before any folder is asked, and nothing is written.
    void verbandsdateiFehlendes_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("fehlt");
        // Each row names one problem that the race without federation data must report for its
        // format.
        QTest::newRow("DSV") << 0 << u"Die Renn-ID fehlt."_s;
        QTest::newRow("FIS") << 1 << u"Der Codex (vier Ziffern) fehlt."_s;
    }
    void verbandsdateiFehlendes() {
        QFETCH(int, format);
        QFETCH(QString, fehlt);
        // The fixture race has no federation data, so required values are missing.
        Rennumgebung r(verbandsrennen::startliste(), verbandsrennen::wettkampf());
        r.dialoge.antworteAuswahl(format);
        // The command itself succeeds even though it writes nothing.
        QVERIFY(r.menu(Verbandsdatei));
        const TVerbandsdaten& d = verbandsdaten(r);
        // The same check the menu runs; the message is a header followed by one problem per line.
        const QStringList probleme =
            format == 0 ? DsvPruefen(r.wettkampf(), r.liste(), d) : FisPruefen(r.wettkampf(), r.liste(), d);
        QVERIFY(probleme.contains(fehlt));
        QCOMPARE(r.dialoge.nachrichten(),
                 QStringList{u"Die Verbandsdatei wurde nicht geschrieben. Dem Rennen fehlt:\n\n"_s +
                             probleme.join(u'\n')});
        // Two interactions, the format choice and the message; no folder dialog comes before the
        // refusal.
        QCOMPARE(r.dialoge.protokoll().size(), 2);
        QCOMPARE(r.dialoge.unbeantwortet(), 0);
        // No zip or xml file exists anywhere under the folder.
        QVERIFY(ergebnisdateien(r.verzeichnis.pfad()).isEmpty());
    }
};

PISTORA_TEST_MAIN(TestVerbandsbefehle)
#include "tst_verbandsbefehle.moc"
