// The control window's start list printouts of run 1 and run 2: the class
// order before run 1, the run-2 order, the preview and the PDF file.

#include "rennumgebung.h"
#include "support/druckaufzeichnung.h"
#include "support/testmain.h"

#include "platform/clock.h"
#include "platform/codepage.h"
#include "reports/druckausgabe.h"

#include <QListWidget>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {
const QString Lauf1Menu = u"Startliste/Startliste 1. Durchgang drucken"_s;
const QString Lauf2Menu = u"Startliste/Startliste 2. Durchgang drucken"_s;

class FesteUhr : public Clock {
public:
    QDateTime now() const override { return QDateTime(QDate(2027, 1, 16), QTime(10, 30, 0)); }
};

TStarter mit(int nummer, const char* name, const char* klasse, int zeit1 = 0, bool disq1 = false,
             int jahrgang = 2010) {
    TStarter s = starter(nummer, name, zeit1);
    s.Wettkampfklasse = KurzText<>(klasse);
    s.DisqalifikationErsterLauf = disq1;
    s.Jahrgang = jahrgang;
    return s;
}

TWettkampf rennen() {
    TWettkampf w;
    w.WettkampfDaten[TWettkampfDaten::WettkampfName] = KurzText<>("Kinderrennen");
    return w;
}

// The preview the command opened, or null.
TDruckVorschau* vorschau(Rennumgebung& r) {
    const auto fenster = r.form().findChildren<TDruckVorschau*>();
    return fenster.isEmpty() ? nullptr : fenster.last();
}

// The competitor lines of a printout: the numbers in the order printed, a
// heading as "[class]", a disqualified competitor as "number*".
QStringList gedruckt(const Druckauftrag& auftrag) {
    Druckaufzeichnung a;
    seitenMalen(a, auftrag.malen);
    QStringList zeilen;
    const auto& t = a.texte();
    for (std::size_t i = 2; i < t.size(); ++i) {
        if (t[i].unterstrichen())
            zeilen << u'[' + t[i].text + u']';
        else if (t[i].x == t[0].x && !t[i].text.startsWith(u"Seite"_s))
            zeilen << t[i].text + (t[i].kursiv() ? u"*"_s : QString());
    }
    return zeilen;
}

// Moves every offered class, bottom one first, then OK.
void klassenUmgekehrt(QWidget* dialog) {
    auto* links = dialog->findChild<QListWidget*>(u"UnsortiertListBox"_s);
    if (!links)
        return;
    while (links->count() > 0) {
        links->setCurrentRow(links->count() - 1);
        QTest::mouseClick(dialog->findChild<QPushButton*>(u"ZurSortierungButton"_s), Qt::LeftButton);
    }
    QTest::mouseClick(dialog->findChild<QPushButton*>(u"OKButton"_s), Qt::LeftButton);
}
} // namespace

class TestStartlistenDruckBefehle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { Clock::install(&m_uhr); }
    void cleanup() { Clock::install(nullptr); }

    // Run 1: the classes are ordered once more, the list is regrouped (and
    // kept so), and the preview shows it in that order.
    void ersterLauf() {
        TStartListe l{mit(1, "Anna", "U12"), mit(2, "Bea", "U14"), mit(3, "Cleo", "U12", 0, true),
                      mit(4, "Dora", "U14", 0, false, 2006)};
        Rennumgebung r(l, rennen());
        {
            ModalAufpasser aufpasser(klassenUmgekehrt);
            QVERIFY(r.menu(Lauf1Menu));
            QCOMPARE(aufpasser.geoeffnet, 1);
        }
        QCOMPARE(nummern(r.liste()), (QList<int>{2, 4, 1, 3}));
        QCOMPARE(r.sicherungskopie(), std::optional(r.liste()));
        QPointer<TDruckVorschau> fenster = vorschau(r);
        QVERIFY(fenster);
        QVERIFY(fenster->isVisible());
        QCOMPARE(fenster->auftrag().titel, u"Startliste Lauf 1 Kinderrennen"_s);
        QCOMPARE(gedruckt(fenster->auftrag()),
                 (QStringList{u"[U14]"_s, u"2"_s, u"4"_s, u"[U12]"_s, u"1"_s, u"3*"_s}));
        QVERIFY(r.dialoge.nachrichten().isEmpty());

        // The operator takes it into a PDF file of his choice.
        const QString pdf = r.verzeichnis.pfad(u"lauf1.pdf"_s);
        r.dialoge.antworteDatei(pdf);
        QTest::mouseClick(kind<QPushButton>(fenster, "PdfButton"), Qt::LeftButton);
        const QString text = pdfText(pdf);
        QVERIFY(text.contains(u"Startliste Lauf 1 Kinderrennen, "_s +
                              datumUhrzeitText(QDateTime(QDate(2027, 1, 16), QTime(10, 30)))));
        QVERIFY(text.contains(u"Jahrgänge 2006 bis 2010"_s));
        QVERIFY(text.indexOf(u"Dora"_s) < text.indexOf(u"Anna"_s));
        fenster->close();
        QTRY_VERIFY(fenster.isNull());
    }

    // Cancelling the class order prints the list as it is; a start index
    // refuses with a message and prints nothing; an empty list prints nothing.
    void ersterLaufAbbruecheUndVerweigerung() {
        {
            Rennumgebung r(TStartListe{mit(1, "Anna", "U12"), mit(2, "Bea", "U14"), mit(3, "Cleo", "U12")});
            ModalAufpasser aufpasser;
            QVERIFY(r.menu(Lauf1Menu));
            QCOMPARE(nummern(r.liste()), (QList<int>{1, 2, 3}));
            QVERIFY(vorschau(r));
            QCOMPARE(gedruckt(vorschau(r)->auftrag()),
                     (QStringList{u"[U12]"_s, u"1"_s, u"[U14]"_s, u"2"_s, u"[U12]"_s, u"3"_s}));
        }
        {
            TStartListe l{mit(1, "Anna", "U12"), mit(2, "Bea", "U14")};
            l.back().StartIndexErsterLauf = 1;
            Rennumgebung r(l);
            ModalAufpasser aufpasser(klassenUmgekehrt);
            QVERIFY(r.menu(Lauf1Menu));
            QCOMPARE(
                r.dialoge.nachrichten(),
                QStringList{
                    u"Aktion abgebrochen, Startliste enthält bereits Zeiteinträge oder Startindizes!"_s});
            QVERIFY(!vorschau(r));
            QCOMPARE(r.liste(), l);
        }
        {
            Rennumgebung r;
            ModalAufpasser aufpasser;
            QVERIFY(r.menu(Lauf1Menu));
            QVERIFY(r.menu(Lauf2Menu));
            QCOMPARE(aufpasser.geoeffnet, 0);
            QVERIFY(!vorschau(r));
            QVERIFY(r.dialoge.protokoll().isEmpty());
        }
    }

    // Run 2: per class the best 15 reversed, then the disqualified; the start
    // list itself stays; the span of years is that of the whole list.
    void zweiterLauf() {
        TStartListe l;
        for (int i = 1; i <= 17; ++i)
            l.push_back(mit(i, "Kind", "U12", 60000 + i * 100, false, 2009));
        l.push_back(mit(20, "Ohne", "U14", 0, false, 2003));
        l.push_back(mit(21, "Dis", "U14", 30000, true, 2012));
        l.push_back(mit(22, "Schnell", "U14", 50000));
        Rennumgebung r(l, rennen());
        ModalAufpasser aufpasser;
        QVERIFY(r.menu(Lauf2Menu));
        QCOMPARE(aufpasser.geoeffnet, 0);
        QCOMPARE(r.liste(), l);
        TDruckVorschau* fenster = vorschau(r);
        QVERIFY(fenster);
        QCOMPARE(fenster->auftrag().titel, u"Startliste Lauf 2 Kinderrennen"_s);
        QStringList erwartet{u"[U12]"_s};
        for (int i = 15; i >= 1; --i)
            erwartet << QString::number(i);
        erwartet << u"17"_s << u"16"_s << u"[U14]"_s << u"22"_s << u"21*"_s;
        QCOMPARE(gedruckt(fenster->auftrag()), erwartet);

        const QString pdf = r.verzeichnis.pfad(u"lauf2.pdf"_s);
        r.dialoge.antworteDatei(pdf);
        QTest::mouseClick(kind<QPushButton>(fenster, "PdfButton"), Qt::LeftButton);
        const QString text = pdfText(pdf);
        QVERIFY(text.contains(u"Startliste Lauf 2 Kinderrennen, "_s +
                              datumUhrzeitText(QDateTime(QDate(2027, 1, 16), QTime(10, 30)))));
        QVERIFY(text.contains(u"Jahrgänge 2003 bis 2012"_s));
        QVERIFY(text.contains(u"Schnell"_s));
        QVERIFY(!text.contains(u"Ohne"_s));
        fenster->close();
    }

private:
    FesteUhr m_uhr;
};

PISTORA_TEST_MAIN(TestStartlistenDruckBefehle)
#include "tst_startlistendruckbefehle.moc"
