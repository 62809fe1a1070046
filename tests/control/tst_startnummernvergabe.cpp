// "Startnummern neu vergeben" where it must refuse or hold back: the backup
// copy only after new numbers, the first and the free numbers in a range that
// cannot overflow, and the check for times however the class order dialog ends.

#include "rennumgebung.h"
#include "support/testmain.h"

#include <QListWidget>

using namespace Qt::StringLiterals;

namespace {
const QString NummernMenu = u"Startliste/Startnummern neu vergeben"_s;
const QString ZeitenMeldung =
    u"Aktion abgebrochen, Startliste enthält bereits Zeiteinträge oder Startindizes!"_s;

TStarter mit(const char* name, int jahrgang, const char* klasse, std::int32_t nummer) {
    TStarter s = starter(nummer, name);
    s.Jahrgang = jahrgang;
    s.Wettkampfklasse = KurzText<>(klasse);
    return s;
}

// Name and number of every competitor, whatever the order of the list.
QMap<QString, int> nummernJeName(const TStartListe& liste) {
    QMap<QString, int> n;
    for (const TStarter& s : liste)
        n.insert(QString::fromLatin1(s.Name.view().data(), qsizetype(s.Name.view().size())), s.StartNummer);
    return n;
}

TStartListe zweiKlassen() {
    return {mit("Zora", 2010, "U12", 1), mit("Max", 2008, "U14", 2), mit("Bea", 2010, "U12", 3),
            mit("Carl", 2009, "U12", 4)};
}

// A backup copy left by an earlier state of the race.
const TStartListe AlteSicherung{mit("Alt", 2010, "U12", 77)};

void nummernAntworten(ScriptedInteraction& d, const QString& code, const QString& erste = u"1"_s,
                      const QString& frei = u"5"_s) {
    d.antworteEingabe(code);
    d.antworteEingabe(erste);
    d.antworteEingabe(frei);
}

// In the class order dialog: `vorher` runs first, then the classes go into
// the order and the button is pressed (no button: the dialog is closed).
std::function<void(QWidget*)> klassenOrdnen(QStringList folge, QString knopf,
                                            std::function<void()> vorher = {}) {
    return [folge, knopf, vorher](QWidget* dialog) {
        auto* links = dialog->findChild<QListWidget*>(u"UnsortiertListBox"_s);
        if (!links)
            return;
        if (vorher)
            vorher();
        for (const QString& klasse : folge)
            for (int i = 0; i < links->count(); ++i)
                if (links->item(i)->text() == klasse) {
                    links->setCurrentRow(i);
                    QTest::mouseClick(dialog->findChild<QPushButton*>(u"ZurSortierungButton"_s),
                                      Qt::LeftButton);
                    break;
                }
        if (!knopf.isEmpty())
            QTest::mouseClick(dialog->findChild<QPushButton*>(knopf), Qt::LeftButton);
    };
}
} // namespace

class TestStartnummernVergabe : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The backup copy follows new numbers only: a command that numbered
    // nothing never replaces it, least of all by an empty list.
    void sicherungNurBeiNeuenNummern_data() {
        QTest::addColumn<TStartListe>("liste");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("klassen");
        QTest::addColumn<bool>("geschrieben");
        QTest::newRow("empty list") << TStartListe{} << u"54321"_s << QStringList{} << false;
        TStartListe mitIndex = zweiKlassen();
        mitIndex.front().StartIndexErsterLauf = 1;
        QTest::newRow("refused: a start index") << mitIndex << u"09876"_s << QStringList{} << false;
        // The alphabetical sort is done, the class order refused: order, no numbers.
        QTest::newRow("refused: not every class")
            << zweiKlassen() << u"09876"_s << QStringList{u"U14"_s} << false;
        QTest::newRow("new numbers") << zweiKlassen() << u"54321"_s << QStringList{u"U14"_s, u"U12"_s}
                                     << true;
    }
    void sicherungNurBeiNeuenNummern() {
        QFETCH(TStartListe, liste);
        QFETCH(QString, code);
        QFETCH(QStringList, klassen);
        QFETCH(bool, geschrieben);
        Rennumgebung r(liste);
        QCOMPARE(StartListeSchreiben(SicherungskopieDateiName, TWettkampf{}, AlteSicherung), 0);
        nummernAntworten(r.dialoge, code);
        ModalAufpasser aufpasser(klassenOrdnen(klassen, u"OKButton"_s));
        QVERIFY(r.menu(NummernMenu));
        QCOMPARE(r.sicherungskopie(), std::optional(geschrieben ? r.liste() : AlteSicherung));
        if (geschrieben)
            QCOMPARE(nummern(r.liste()), (QList<int>{1, 7, 8, 9}));
    }

    // Out of range: said, and nothing numbered. Within it: as typed; below
    // it: the smallest value, as ever.
    void ersteUndFreieNummernImBereich_data() {
        QTest::addColumn<QString>("erste");
        QTest::addColumn<QString>("frei");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QList<int>>("erwartet");
        const QString zuGross =
            u"Die erste Startnummer darf höchstens 99999 sein! Die Startnummern wurden nicht "
            u"vergeben."_s;
        const QString zuVieleFreie =
            u"Zwischen den Klassen dürfen höchstens 999 Startnummern frei bleiben! Die "
            u"Startnummern wurden nicht vergeben."_s;
        const QList<int> unveraendert{1, 2, 3, 4};
        QTest::newRow("free 2147483647") << u"1"_s << u"2147483647"_s << zuVieleFreie << unveraendert;
        QTest::newRow("free 1000") << u"1"_s << u"1000"_s << zuVieleFreie << unveraendert;
        QTest::newRow("free beyond 64 bits")
            << u"1"_s << u"99999999999999999999999"_s << zuVieleFreie << unveraendert;
        QTest::newRow("first 2147483647") << u"2147483647"_s << u"5"_s << zuGross << unveraendert;
        QTest::newRow("first 100000") << u"100000"_s << u"5"_s << zuGross << unveraendert;
        QTest::newRow("the largest of both")
            << u"99999"_s << u"999"_s << QString() << QList<int>{99999, 100999, 101000, 101001};
        QTest::newRow("below: the smallest")
            << u"-2147483648"_s << u"-2147483648"_s << QString() << QList<int>{1, 2, 3, 4};
    }
    void ersteUndFreieNummernImBereich() {
        QFETCH(QString, erste);
        QFETCH(QString, frei);
        QFETCH(QString, meldung);
        QFETCH(QList<int>, erwartet);
        Rennumgebung r(zweiKlassen());
        nummernAntworten(r.dialoge, u"54321"_s, erste, frei);
        ModalAufpasser aufpasser(klassenOrdnen({u"U14"_s, u"U12"_s}, u"OKButton"_s));
        QVERIFY(r.menu(NummernMenu));
        QCOMPARE(r.dialoge.nachrichten(), meldung.isEmpty() ? QStringList() : QStringList{meldung});
        QCOMPARE(aufpasser.geoeffnet, meldung.isEmpty() ? 1 : 0);
        QCOMPARE(nummern(r.liste()), erwartet);
        QCOMPARE(r.sicherungskopie().has_value(), meldung.isEmpty());
    }

    // A list with times is never renumbered, whichever way the class order
    // dialog ends and also when a device stores a time while it is open.
    void zeitenVerhindernNummernJeAusgang_data() {
        QTest::addColumn<QString>("knopf"); // empty: the dialog's window is closed
        QTest::addColumn<int>("zeitWann");  // 0 before the command, 1 while the dialog is open
        QTest::addColumn<bool>("startIndex");
        QTest::newRow("time and index before, 54321") << u"OKButton"_s << 0 << true;
        QTest::newRow("time without index before, 54321") << u"AbbrechenButton"_s << 0 << false;
        QTest::newRow("time during the dialog, OK") << u"OKButton"_s << 1 << false;
        QTest::newRow("time during the dialog, Abbrechen") << u"AbbrechenButton"_s << 1 << false;
        QTest::newRow("time during the dialog, closed") << QString() << 1 << false;
        QTest::newRow("time and index during the dialog, Abbrechen") << u"AbbrechenButton"_s << 1 << true;
    }
    void zeitenVerhindernNummernJeAusgang() {
        QFETCH(QString, knopf);
        QFETCH(int, zeitWann);
        QFETCH(bool, startIndex);
        Rennumgebung r(zweiKlassen());
        const auto zeitSpeichern = [&r, startIndex] {
            TStarter& s = r.liste().back();
            s.ZeitErsterLauf = 51230;
            s.StartIndexErsterLauf = startIndex ? 1 : 0;
        };
        if (zeitWann == 0)
            zeitSpeichern();
        const TStartListe vorher = r.liste();
        nummernAntworten(r.dialoge, u"54321"_s);
        ModalAufpasser aufpasser(
            klassenOrdnen({u"U14"_s, u"U12"_s}, knopf,
                          zeitWann == 1 ? std::function<void()>(zeitSpeichern) : std::function<void()>()));
        QVERIFY(r.menu(NummernMenu));
        QCOMPARE(nummernJeName(r.liste()), nummernJeName(vorher));
        QCOMPARE(r.dialoge.nachrichten(), QStringList{ZeitenMeldung});
        QVERIFY(!r.sicherungskopie());
    }
};

PISTORA_TEST_MAIN(TestStartnummernVergabe)
#include "tst_startnummernvergabe.moc"
