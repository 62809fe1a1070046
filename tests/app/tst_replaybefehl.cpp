// `pistora replay` on a start list with a companion of federation additions:
// a time it stores clears d.n.s. and d.n.f. of its run, everything else of the
// companion stays, and a companion that cannot be read stops it before any
// file changes.

#include "app/befehle.h"

#include "model/rennendatei.h"
#include "model/startliste.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {
// The REI 2 finish of number 1 at 1:02,03 in run 1.
const QByteArray Zielzeit = "RE     1a  010203              \r\n";

TStartListe zweiStarter() {
    TStartListe liste(2);
    liste.front().StartNummer = 1;
    liste.back().StartNummer = 2;
    return liste;
}

QByteArray lesen(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void schreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(inhalt), inhalt.size());
}

QStringList aufruf(const QString& startliste, const QString& aufzeichnung) {
    return {u"--instrument"_s, u"rei2"_s, u"--lauf"_s, u"1"_s, u"--startliste"_s, startliste, aufzeichnung};
}
} // namespace

class TestReplayBefehl : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // d.n.f. of number 1 goes with the time stored; its code and number 2's
    // d.n.s. stay. A run the capture does not touch keeps everything.
    void zeitLoeschtDenAusfallDesLaufs() {
        QTemporaryDir ordner;
        const QString liste = ordner.filePath(u"rennen.stlst"_s);
        const QString aufzeichnung = ordner.filePath(u"rei2.txt"_s);
        QCOMPARE(StartListeSchreiben(liste, TWettkampf{}, zweiStarter()), 0);
        schreiben(aufzeichnung, Zielzeit);
        TVerbandsdaten daten;
        NichtImZielSetzen(daten, 1, 1, true);
        NichtImZielSetzen(daten, 1, 2, true);
        daten.Starter[1].DsvCode = u"30001"_s;
        NichtAngetretenSetzen(daten, 2, 1, true);
        daten.Weitere.insert(u"eigenes"_s, u"bleibt"_s);
        QVERIFY(BegleitdateiSchreiben(liste, daten));

        QCOMPARE(replayBefehl(aufruf(liste, aufzeichnung)), 0);

        TWettkampf wettkampf;
        TStartListe gelesen;
        QCOMPARE(StartListeLesen(liste, wettkampf, gelesen), 0);
        QCOMPARE(gelesen.front().ZeitErsterLauf, 62030);
        TVerbandsdaten danach;
        QVERIFY(BegleitdateiLesen(liste, danach));
        TVerbandsdaten erwartet = daten;
        erwartet.Starter[1].NichtImZiel[0] = false;
        QCOMPARE(danach, erwartet);

        // Fed again, the time is there already: nothing changes.
        const QByteArray begleitdatei = lesen(BegleitdateiName(liste));
        QCOMPARE(replayBefehl(aufruf(liste, aufzeichnung)), 0);
        QCOMPARE(lesen(BegleitdateiName(liste)), begleitdatei);
    }

    // Without a companion the replay writes none; with one it cannot read it
    // leaves both files as they are.
    void ohneOderUnlesbareBegleitdatei_data() {
        QTest::addColumn<QByteArray>("begleitdatei"); // empty: none
        QTest::addColumn<int>("status");
        QTest::newRow("keine") << QByteArray() << 0;
        QTest::newRow("unlesbar") << QByteArray("[kein Objekt]") << 1;
    }
    void ohneOderUnlesbareBegleitdatei() {
        QFETCH(QByteArray, begleitdatei);
        QFETCH(int, status);
        QTemporaryDir ordner;
        const QString liste = ordner.filePath(u"rennen.stlst"_s);
        const QString aufzeichnung = ordner.filePath(u"rei2.txt"_s);
        QCOMPARE(StartListeSchreiben(liste, TWettkampf{}, zweiStarter()), 0);
        schreiben(aufzeichnung, Zielzeit);
        if (!begleitdatei.isEmpty())
            schreiben(BegleitdateiName(liste), begleitdatei);
        const QByteArray vorher = lesen(liste);

        QCOMPARE(replayBefehl(aufruf(liste, aufzeichnung)), status);

        QCOMPARE(QFile::exists(BegleitdateiName(liste)), !begleitdatei.isEmpty());
        if (status != 0) {
            QCOMPARE(lesen(liste), vorher);
            QCOMPARE(lesen(BegleitdateiName(liste)), begleitdatei);
        } else {
            QVERIFY(lesen(liste) != vorher);
        }
        QCOMPARE(QDir(ordner.path()).entryList(QDir::Files).size(), begleitdatei.isEmpty() ? 2 : 3);
    }
};

PISTORA_TEST_MAIN(TestReplayBefehl)
#include "tst_replaybefehl.moc"
