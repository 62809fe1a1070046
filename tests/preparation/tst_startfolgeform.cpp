// The class order dialog: the arrow buttons, the classes it offers and what
// each way of leaving it does to the list.

#include "preparation/startfolgeform.h"
#include "support/guitest.h"
#include "support/startnummern.h"
#include "support/testmain.h"

#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;

namespace {
// Only number and class matter to the ordering dialog.
TStarter s(int nummer, const char* klasse) {
    TStarter t;
    t.StartNummer = nummer;
    t.Wettkampfklasse = KurzText<>(klasse);
    return t;
}

QStringList eintraege(QListWidget* box) {
    QStringList texte;
    for (int i = 0; i < box->count(); ++i)
        texte << box->item(i)->text();
    return texte;
}
} // namespace

class TestStartfolgeForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The left list offers each class once, in order of first appearance, so the second U12
    // starter adds no entry. Moving an entry appends it to the end of the other list. OK then
    // reorders the starters by the sorted classes, keeping list order within a class: 1 and 4
    // (U12), 2 (U14), 3 (Ältere).
    void pfeileVerschiebenDieAuswahl() {
        TStartfolgeForm form;
        QCOMPARE(form.windowTitle(), u"Reihenfolge der Wertungsklassen"_s);
        TStartListe l{s(1, "U12"), s(2, "U14"), s(3, "\xC4ltere"), s(4, "U12")};
        auto* links = kind<QListWidget>(&form, "UnsortiertListBox");
        auto* rechts = kind<QListWidget>(&form, "SortiertListBox");
        const auto klick = [&form](const char* name) {
            QTest::mouseClick(kind<QPushButton>(&form, name), Qt::LeftButton);
        };
        // Starts at -1 so the test sees the call set it to 0.
        std::int32_t fehler = -1;
        imDialog(form, [&] {
            QCOMPARE(eintraege(links), (QStringList{u"U12"_s, u"U14"_s, u"Ältere"_s}));
            klick("ZurSortierungButton"); // nothing selected: nothing moves
            QCOMPARE(rechts->count(), 0);
            links->setCurrentRow(2);
            klick("ZurSortierungButton");
            links->setCurrentRow(0);
            klick("ZurSortierungButton");
            QCOMPARE(eintraege(rechts), (QStringList{u"Ältere"_s, u"U12"_s}));
            rechts->setCurrentRow(0);
            // Moving back to the left also appends: Ältere lands behind U14.
            klick("ZurAusgangslisteButton");
            QCOMPARE(eintraege(links), (QStringList{u"U14"_s, u"Ältere"_s}));
            links->setCurrentRow(0);
            klick("ZurSortierungButton");
            links->setCurrentRow(0);
            klick("ZurSortierungButton");
            QCOMPARE(eintraege(rechts), (QStringList{u"U12"_s, u"U14"_s, u"Ältere"_s}));
            klick("OKButton");
        });
        form.KlassenfolgeFestlegen(l, fehler);
        QCOMPARE(fehler, 0);
        QCOMPARE(nummern(l), (QList<int>{1, 4, 2, 3}));

        // The next use starts afresh; "Abbrechen" leaves the list alone.
        imDialog(form, [&] {
            QCOMPARE(eintraege(links), (QStringList{u"U12"_s, u"U14"_s, u"Ältere"_s}));
            QCOMPARE(rechts->count(), 0);
            links->setCurrentRow(1);
            klick("ZurSortierungButton");
            klick("AbbrechenButton");
        });
        fehler = -1;
        form.KlassenfolgeFestlegen(l, fehler);
        // Cancelling is not reported as an error either.
        QCOMPARE(fehler, 0);
        QCOMPARE(nummern(l), (QList<int>{1, 4, 2, 3}));
    }

    // An empty list asks nothing.
    void leereListe() {
        TStartfolgeForm form;
        TStartListe leer;
        std::int32_t fehler = -1;
        bool gezeigt = false;
        // Runs on the first event processing; if a modal loop ran, it would see the form visible
        // and close it so the test cannot hang.
        QTimer::singleShot(0, &form, [&] {
            gezeigt = form.isVisible();
            form.close();
        });
        form.KlassenfolgeFestlegen(leer, fehler);
        QCOMPARE(fehler, 0);
        QVERIFY(!gezeigt); // no modal loop ran
        // Lets the pending timer fire while form and the captured locals still exist.
        QCoreApplication::processEvents();
    }
};

PISTORA_TEST_MAIN(TestStartfolgeForm)
#include "tst_startfolgeform.moc"
