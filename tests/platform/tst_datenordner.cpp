// The working folder: the desktop entry's --datenordner makes and enters
// ~/Pistora, a start from a terminal keeps the current folder; and opening a
// folder in the file manager can be replaced for tests.

#include "platform/datenordner.h"
#include "platform/ordneroeffnen.h"
#include "support/guitest.h"
#include "support/testmain.h"

#include <QFile>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace {

// Starts the program the way the desktop or a terminal does, waits until it
// marks its run in its working folder and ends it.
bool laeuftIn(const QStringList& argumente, const QString& home, const QString& ordner,
              const QString& erwartet) {
    QProcess programm;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(u"HOME"_s, home);
    umgebung.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    programm.setProcessEnvironment(umgebung);
    programm.setWorkingDirectory(ordner);
    programm.start(qEnvironmentVariable("PISTORA_PROGRAMM"), argumente);
    if (!programm.waitForStarted())
        return false;
    const QString marke = erwartet + u"/Pistora.laeuft"_s;
    bool gefunden = false;
    for (int i = 0; i < 600 && !gefunden && programm.state() == QProcess::Running; ++i)
        gefunden = QFile::exists(marke) || programm.waitForFinished(50);
    gefunden = QFile::exists(marke);
    programm.kill();
    programm.waitForFinished();
    return gefunden;
}

} // namespace

class TestDatenordner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void legtAnUndWechseltHinein() {
        TemporaeresArbeitsverzeichnis verzeichnis;
        const QString ordner = verzeichnis.pfad(u"Heim/Pistora"_s);
        QString fehler;
        QVERIFY(DatenordnerBetreten(ordner, &fehler));
        QVERIFY(fehler.isEmpty());
        QCOMPARE(QDir::currentPath(), QFileInfo(ordner).canonicalFilePath());
        // Once it exists it is simply entered.
        QVERIFY(QDir::setCurrent(verzeichnis.pfad()));
        QVERIFY(DatenordnerBetreten(ordner, &fehler));
        QCOMPARE(QDir::currentPath(), QFileInfo(ordner).canonicalFilePath());
    }

    void nichtAnlegbar() {
        TemporaeresArbeitsverzeichnis verzeichnis;
        QFile datei(verzeichnis.pfad(u"Heim"_s));
        QVERIFY(datei.open(QIODevice::WriteOnly)); // a file where the folder above should be
        datei.close();
        const QString ordner = verzeichnis.pfad(u"Heim/Pistora"_s);
        QString fehler;
        QVERIFY(!DatenordnerBetreten(ordner, &fehler));
        QCOMPARE(fehler, u"Der Datenordner %1 konnte nicht angelegt werden."_s.arg(ordner));
        QCOMPARE(QDir::currentPath(), QFileInfo(verzeichnis.pfad()).canonicalFilePath());
    }

    void standardIstPistoraImHeimordner() {
        QCOMPARE(StandardDatenordner(), QDir::homePath() + u"/Pistora"_s);
    }

    // The program itself: from the desktop it works in ~/Pistora, made at
    // its first start; from a terminal in the folder it was started in.
    void programmStart() {
        TemporaeresArbeitsverzeichnis verzeichnis;
        const QString home = verzeichnis.pfad(u"home"_s);
        const QString terminal = verzeichnis.pfad(u"terminal"_s);
        QVERIFY(QDir().mkpath(home));
        QVERIFY(QDir().mkpath(terminal));
        QVERIFY(laeuftIn({u"--datenordner"_s}, home, terminal, home + u"/Pistora"_s));
        QVERIFY(!QFile::exists(terminal + u"/Pistora.laeuft"_s));
        QVERIFY(laeuftIn({}, home, terminal, terminal));
    }

    void ordnerOeffnenLaesstSichErsetzen() {
        QStringList geoeffnet;
        const OrdnerOeffner vorher = OrdnerOeffnerSetzen([&](const QString& pfad) {
            geoeffnet << pfad;
            return false;
        });
        QVERIFY(!OrdnerOeffnen(u"/tmp/irgendwo"_s));
        QCOMPARE(geoeffnet, QStringList{u"/tmp/irgendwo"_s});
        const OrdnerOeffner ersetzt = OrdnerOeffnerSetzen(vorher);
        QVERIFY(ersetzt);
        QVERIFY(!vorher); // the desktop's own was in place before
    }
};

PISTORA_TEST_MAIN(TestDatenordner)
#include "tst_datenordner.moc"
