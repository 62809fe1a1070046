// The received lines of a timing window: gathered during a batch, shown in
// one edit at its end, in order, the marked ones red, the newest kept up to
// the list's maximum, and the list follows them down only when it showed its
// end.

#include "timing/empfangsliste.h"

#include "support/testmain.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
QStringList zeilen(const QPlainTextEdit& memo) {
    return memo.toPlainText().split(u'\n', Qt::SkipEmptyParts);
}
bool rot(const QPlainTextEdit& memo, int block) {
    const QTextBlock b = memo.document()->findBlockByNumber(block);
    return b.begin().fragment().charFormat().foreground().color() == QColor(0xc0, 0x00, 0x00) &&
           b.begin().fragment().charFormat().fontWeight() == QFont::Bold;
}
} // namespace

class TstEmpfangsliste : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void zeigtAmEndeDesStapelsInReihenfolge() {
        QPlainTextEdit memo;
        Empfangsliste liste(memo);
        liste.zeile(u" 0001 RT  00:01:00.00   00"_s);
        liste.hervorgehoben(u"beschädigt, nicht zugeordnet:  0x02"_s);
        liste.zeile(u" 0002 RT  00:01:01.00   00"_s);
        QVERIFY(memo.toPlainText().isEmpty()); // nothing laid out during the batch
        liste.uebernehmen();
        QCOMPARE(zeilen(memo),
                 (QStringList{u" 0001 RT  00:01:00.00   00"_s, u"beschädigt, nicht zugeordnet:  0x02"_s,
                              u" 0002 RT  00:01:01.00   00"_s}));
        QVERIFY(!rot(memo, 0));
        QVERIFY(rot(memo, 1));
        QVERIFY(!rot(memo, 2)); // the mark does not run on into the next line
        liste.zeile(u"  spaces   kept  "_s);
        liste.uebernehmen();
        QCOMPARE(zeilen(memo).constLast(), u"  spaces   kept  "_s);
        liste.leeren();
        QVERIFY(memo.toPlainText().isEmpty());
    }

    void behaeltDieNeuestenBisZumHoechstwert_data() {
        QTest::addColumn<int>("vorher");
        QTest::addColumn<int>("neu");
        QTest::newRow("batch alone over the maximum") << 0 << 25;
        QTest::newRow("list full, small batch") << 10 << 3;
        QTest::newRow("list full, batch over the maximum") << 10 << 40;
    }
    void behaeltDieNeuestenBisZumHoechstwert() {
        QFETCH(int, vorher);
        QFETCH(int, neu);
        QPlainTextEdit memo;
        memo.setMaximumBlockCount(10);
        Empfangsliste liste(memo);
        int n = 0;
        for (int i = 0; i < vorher; ++i)
            liste.zeile(QString::number(++n));
        liste.uebernehmen();
        for (int i = 0; i < neu; ++i)
            liste.zeile(QString::number(++n));
        liste.uebernehmen();
        QStringList erwartet;
        for (int i = std::max(1, n - 9); i <= n; ++i)
            erwartet << QString::number(i);
        QCOMPARE(zeilen(memo), erwartet);
    }

    void folgtNurVomEndeAus() {
        QPlainTextEdit memo;
        memo.resize(200, 100);
        memo.show();
        Empfangsliste liste(memo);
        for (int i = 0; i < 200; ++i)
            liste.zeile(QString::number(i));
        liste.uebernehmen();
        QScrollBar& leiste = *memo.verticalScrollBar();
        QVERIFY(leiste.maximum() > 0);
        QCOMPARE(leiste.value(), leiste.maximum());
        leiste.setValue(5); // the operator reads further up
        liste.zeile(u"neu"_s);
        liste.uebernehmen();
        QCOMPARE(leiste.value(), 5);
        leiste.setValue(leiste.maximum());
        liste.zeile(u"noch neuer"_s);
        liste.uebernehmen();
        QCOMPARE(leiste.value(), leiste.maximum());
    }
};

PISTORA_TEST_MAIN(TstEmpfangsliste)
#include "tst_empfangsliste.moc"
