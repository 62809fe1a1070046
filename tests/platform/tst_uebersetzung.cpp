// The toolkit's standard dialogs speak German like the rest of the program.

#include "platform/interaction.h"
#include "platform/uebersetzung.h"
#include "support/testmain.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

class TestUebersetzung : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The real question box of the program, answered by a click on its button.
    void frageHatDeutscheKnoepfe() {
        QVERIFY(standardDialogeUebersetzen(QLocale(QLocale::German, QLocale::Germany)));

        QStringList knoepfe;
        QString fenstertitel;
        QTimer suchen;
        suchen.setInterval(10);
        connect(&suchen, &QTimer::timeout, this, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (!box || !box->isVisible())
                    continue;
                suchen.stop();
                fenstertitel = box->windowTitle();
                for (const QAbstractButton* knopf : box->buttons())
                    knoepfe << knopf->text().remove(u'&');
                box->button(QMessageBox::No)->click();
                return;
            }
        });
        suchen.start();

        QtInteraction dialoge;
        QVERIFY(!dialoge.question(QStringLiteral("Startliste löschen?"), QStringLiteral("Pistora"), false));
        knoepfe.sort();
        QCOMPARE(knoepfe, (QStringList{QStringLiteral("Ja"), QStringLiteral("Nein")}));
        QCOMPARE(fenstertitel, QStringLiteral("Pistora"));
    }
};

PISTORA_TEST_MAIN(TestUebersetzung)
#include "tst_uebersetzung.moc"
