// The handbook inside the program: its files and links, the help window, F1 in
// every window, the help menu, and the sample files it talks about.

#include "control/liveergebnisseform.h"
#include "control/programm.h"
#include "control/verbandsdatenform.h"
#include "hilfe/beispieldateien.h"
#include "hilfe/handbuch.h"
#include "hilfe/hilfefenster.h"
#include "hilfe/version.h"
#include "model/klassendatei.h"
#include "platform/codepage.h"
#include "platform/ordneroeffnen.h"
#include "preparation/startlistenimport.h"
#include "reports/druckausgabe.h"
#include "support/guitest.h"
#include "support/scriptedinteraction.h"
#include "support/testmain.h"

#include <QDirIterator>
#include <QFile>
#include <QListWidget>
#include <QRegularExpression>
#include <QTextBrowser>

using namespace Qt::StringLiterals;

namespace {

const QString handbuchOrdner = QStringLiteral(PISTORA_DOCS "/handbuch");

QString lesen(const QString& datei) {
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The anchor a heading gets on the usual Markdown sites: lower case, blanks
// to hyphens, other punctuation dropped.
QString ankerName(const QString& ueberschrift) {
    QString a;
    for (const QChar c : ueberschrift.toLower()) {
        if (c.isLetterOrNumber() || c == u'-' || c == u'_')
            a += c;
        else if (c == u' ')
            a += u'-';
    }
    return a;
}

QStringList ankerListe(const QString& markdown) {
    QStringList liste;
    static const QRegularExpression ueberschrift(u"^#{1,6} +(.+)$"_s, QRegularExpression::MultilineOption);
    for (auto it = ueberschrift.globalMatch(markdown); it.hasNext();)
        liste << ankerName(it.next().captured(1).trimmed());
    return liste;
}

THilfeFenster* hilfeFenster() {
    return Handbuch::instanz() ? Handbuch::instanz()->fenster() : nullptr;
}

// The window of the program with that objectName, opened as its command opens it.
QWidget* fensterOeffnen(Programm& programm, const QString& name) {
    if (name == u"LiveErgebnisseForm") {
        programm.controlForm().LiveErgebnisseClick();
        return programm.controlForm().liveErgebnisseForm();
    }
    // A dialog made for each use: shown here without its modal loop.
    if (name == u"VerbandsdatenForm") {
        auto* dialog = new TVerbandsdatenForm(&programm.controlForm());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
        return dialog;
    }
    if (name == u"DruckVorschau")
        return druckvorschauZeigen({u"Probe"_s,
                                    [](Druckflaeche&) {
                                    }},
                                   &programm.controlForm());
    for (QWidget* fenster : programm.fenster())
        if (fenster->objectName() == name) {
            fenster->show();
            return fenster;
        }
    return nullptr;
}

} // namespace

class TestHandbuch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every chapter is in the program and on disk, and nothing on disk is left out.
    void kapitelSindImProgramm() {
        QStringList aufPlatte = QDir(handbuchOrdner).entryList({u"*.md"_s}, QDir::Files);
        for (QString& datei : aufPlatte)
            datei.chop(3);
        aufPlatte.sort();
        QStringList kapitel = Handbuch::kapitel();
        kapitel.sort();
        QCOMPARE(aufPlatte, kapitel);
        for (const QString& k : Handbuch::kapitel()) {
            const QString inhalt = lesen(u":/handbuch/%1.md"_s.arg(k));
            QVERIFY2(inhalt.startsWith(u"# "_s), qPrintable(k));
            QCOMPARE(inhalt, lesen(handbuchOrdner + u"/%1.md"_s.arg(k)));
        }
    }

    // Every picture and every link of the handbook leads somewhere: to a file
    // on disk and in the program, and to a heading of the chapter it names.
    void jedesBildUndJederLinkExistiert() {
        static const QRegularExpression verweis(u"\\]\\(([^)\\s]+)\\)"_s);
        int verweise = 0;
        for (const QString& k : Handbuch::kapitel()) {
            const QString inhalt = lesen(handbuchOrdner + u"/%1.md"_s.arg(k));
            for (auto it = verweis.globalMatch(inhalt); it.hasNext();) {
                const QString ziel = it.next().captured(1);
                const QString wo = k + u": "_s + ziel;
                if (ziel.startsWith(u"http"_s) || ziel.startsWith(u"mailto:"_s))
                    continue;
                ++verweise;
                const qsizetype raute = ziel.indexOf(u'#');
                const QString datei = raute < 0 ? ziel : ziel.left(raute);
                const QString stelle = raute < 0 ? QString() : ziel.mid(raute + 1);
                const QString zielDatei = datei.isEmpty() ? k + u".md"_s : datei;
                QVERIFY2(QFile::exists(handbuchOrdner + u'/' + zielDatei), qPrintable(wo));
                QVERIFY2(QFile::exists(u":/handbuch/"_s + zielDatei), qPrintable(wo));
                if (!stelle.isEmpty())
                    QVERIFY2(ankerListe(lesen(handbuchOrdner + u'/' + zielDatei)).contains(stelle),
                             qPrintable(wo));
            }
        }
        QVERIFY(verweise > 10);
    }

    // The help window shows a chapter with its pictures, follows links between
    // chapters and keeps the list of chapters in step.
    void hilfeFensterZeigtKapitelUndBilder() {
        THilfeFenster fenster;
        fenster.show();
        auto* text = kind<QTextBrowser>(&fenster, "HandbuchText");
        auto* liste = kind<QListWidget>(&fenster, "KapitelListe");
        QCOMPARE(liste->count(), Handbuch::kapitel().size());
        QCOMPARE(liste->item(0)->text(), u"Schnellstart"_s);

        fenster.kapitelZeigen(u"gibt-es-nicht"_s);
        QCOMPARE(fenster.kapitel(), u"schnellstart"_s);
        QVERIFY(text->toPlainText().startsWith(u"Schnellstart"_s));
        // A picture of the chapter, found relative to it inside the program.
        const QVariant bild =
            text->loadResource(QTextDocument::ImageResource, QUrl(u"bilder/steuerfenster.png"_s));
        QVERIFY(!bild.isNull());

        fenster.kapitelZeigen(u"zeitmessgeraete"_s);
        QCOMPARE(liste->currentItem()->text(), u"Zeitmessgeräte"_s);
        QVERIFY(text->toPlainText().contains(u"ALGE Timer S4"_s));

        // A link to another chapter, as a click on it goes.
        text->setSource(text->source().resolved(QUrl(u"wenn-etwas-schiefgeht.md"_s)));
        QCOMPARE(fenster.kapitel(), u"wenn-etwas-schiefgeht"_s);
        QCOMPARE(liste->currentItem()->text(), u"Wenn etwas schiefgeht"_s);
        QVERIFY(text->toPlainText().contains(u"dialout"_s));

        liste->setCurrentRow(1);
        QCOMPARE(fenster.kapitel(), u"vorbereitung"_s);
    }

    // F1 in a window of the program opens the chapter that explains it, from
    // the window or any field in it; every window of the program has one.
    void f1OeffnetDasKapitelDesFensters_data() {
        QTest::addColumn<QString>("fenster");
        QTest::addColumn<QString>("kapitel");
        for (const QString& name : Handbuch::fensterMitKapitel())
            QTest::newRow(qPrintable(name)) << name << Handbuch::kapitelFuerFenster(name);
    }
    void f1OeffnetDasKapitelDesFensters() {
        QFETCH(QString, fenster);
        QFETCH(QString, kapitel);
        TemporaeresArbeitsverzeichnis verzeichnis;
        ScriptedInteraction dialoge;
        Programm programm;
        programm.starten();
        QVERIFY(!hilfeFenster());

        QWidget* ziel = fensterOeffnen(programm, fenster);
        QVERIFY2(ziel, "window not found");
        QTRY_VERIFY(ziel->isVisible());
        QWidget* empfaenger = ziel->focusWidget() ? ziel->focusWidget() : ziel;
        QTest::keyClick(empfaenger, Qt::Key_F1);
        QVERIFY(hilfeFenster());
        QVERIFY(hilfeFenster()->isVisible());
        QCOMPARE(hilfeFenster()->kapitel(), kapitel);

        // F1 in a field of the control window, after the other window.
        QTest::keyClick(kind<QLineEdit>(&programm.controlForm(), "StartNummerEdit"), Qt::Key_F1);
        QCOMPARE(hilfeFenster()->kapitel(), u"am-renntag"_s);
        if (fenster == u"DruckVorschau")
            ziel->close();
    }

    void jedesFensterDesProgrammsHatEinKapitel() {
        TemporaeresArbeitsverzeichnis verzeichnis;
        ScriptedInteraction dialoge;
        Programm programm;
        for (QWidget* fenster : programm.fenster())
            QVERIFY2(!Handbuch::kapitelFuerFenster(fenster->objectName()).isEmpty(),
                     qPrintable(fenster->objectName()));
    }

    // "Hilfe → Handbuch" opens the first chapter, "Beispieldateien" the folder
    // of the samples, "Über Pistora" version and licences.
    void hilfeMenu() {
        TemporaeresArbeitsverzeichnis verzeichnis;
        ScriptedInteraction dialoge;
        Programm programm;
        programm.starten();
        TControlForm& form = programm.controlForm();

        menuAktion(&form, u"Hilfe/Handbuch\tF1"_s)->trigger();
        QVERIFY(hilfeFenster() && hilfeFenster()->isVisible());
        QCOMPARE(hilfeFenster()->kapitel(), u"schnellstart"_s);

        QStringList geoeffnet;
        bool gelingt = true;
        const OrdnerOeffner desktop = OrdnerOeffnerSetzen([&](const QString& pfad) {
            geoeffnet << pfad;
            return gelingt;
        });
        menuAktion(&form, u"Hilfe/Beispieldateien"_s)->trigger();
        QCOMPARE(geoeffnet.size(), 1);
        QCOMPARE(geoeffnet[0], BeispielOrdner());
        QVERIFY(QFile::exists(geoeffnet[0] + u"/Anmeldung-Beispiel.txt"_s));
        QVERIFY(QFile::exists(geoeffnet[0] + u"/Wertungsklassen-Vorlage.txt"_s));
        QVERIFY(dialoge.nachrichten().isEmpty());
        // Without a file manager the operator is told where the files are.
        gelingt = false;
        menuAktion(&form, u"Hilfe/Beispieldateien"_s)->trigger();
        QCOMPARE(dialoge.nachrichten().size(), 1);
        QVERIFY(dialoge.nachrichten()[0].endsWith(QDir::toNativeSeparators(BeispielOrdner())));
        OrdnerOeffnerSetzen(desktop);

        dialoge.zuruecksetzen();
        menuAktion(&form, u"Hilfe/Über Pistora"_s)->trigger();
        QCOMPARE(dialoge.protokoll().size(), 1);
        QCOMPARE(dialoge.protokoll()[0].caption, u"Über Pistora"_s);
        const QString text = dialoge.protokoll()[0].text;
        QVERIFY(text.startsWith(u"Pistora " PISTORA_VERSION "\n"_s));
        QCOMPARE(ProgrammVersion(), QStringLiteral(PISTORA_VERSION));
        for (const QString& teil : {u"Qt "_s + QString::fromLatin1(qVersion()), u"LGPL 3"_s, u"libqrencode"_s,
                                    u"LGPL 2.1"_s, u"libzip"_s})
            QVERIFY2(text.contains(teil), qPrintable(teil));
    }

    // The shipped samples are what the handbook says: the template loads
    // without a bad line, and the registration file imports completely with
    // the default column layout, its classes agreeing with the template's.
    void beispieldateienSindGueltig() {
        const QString ordner = QStringLiteral(PISTORA_DOCS "/beispiele");
        TKlassenListe klassen;
        QList<int> schlechteZeilen;
        QCOMPARE(KlassenDateiLesen(ordner + u"/Wertungsklassen-Vorlage.txt"_s, klassen,
                                   [&](int zeile) { schlechteZeilen << zeile; }),
                 0);
        QVERIFY(schlechteZeilen.isEmpty());
        QCOMPARE(klassen.size(), 16u);
        QCOMPARE(fromAnsi(klassen[0].Klasse.view()), u"Mädchen U8"_s);

        StartlistenImport ausDatei, nachJahrgang;
        const QString anmeldung = ordner + u"/Anmeldung-Beispiel.txt"_s;
        QCOMPARE(StartlistenImportDateiLesen(anmeldung, TImportFilter{}, KlassenHerkunft::AusDatei, klassen,
                                             ausDatei),
                 0);
        QCOMPARE(StartlistenImportDateiLesen(anmeldung, TImportFilter{}, KlassenHerkunft::NachJahrgang,
                                             klassen, nachJahrgang),
                 0);
        QCOMPARE(ausDatei.importiert, 14);
        QCOMPARE(ausDatei.fehlerhaft, 0);
        QCOMPARE(nachJahrgang.importiert, 14);
        auto jahrgang = nachJahrgang.starter.begin();
        for (const TStarter& s : ausDatei.starter) {
            QCOMPARE(fromAnsi(s.Wettkampfklasse.view()), fromAnsi(jahrgang->Wettkampfklasse.view()));
            ++jahrgang;
        }
        QCOMPARE(fromAnsi(std::next(ausDatei.starter.begin())->Name.view()), u"Lena Ströbl"_s);
    }
};

PISTORA_TEST_MAIN(TestHandbuch)
#include "tst_handbuch.moc"
