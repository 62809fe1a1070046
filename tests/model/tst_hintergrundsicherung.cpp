// The backup writer on its own thread: what is handed over last is what ends
// up on disk, piled-up contents are skipped, every outcome is told on the
// thread of the event loop, and a writer never goes before its last content
// is on disk.

#include "model/sicherungsschreiber.h"

#include "support/guitest.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {
QByteArray inhalt(int nummer) {
    return QByteArray(200000, char('a' + nummer % 26)) + QByteArray::number(nummer);
}

QByteArray lesen(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TstHintergrundsicherung : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void neuesterInhaltGewinnt() {
        TemporaeresArbeitsverzeichnis verzeichnis;
        Sicherungsschreiber schreiber;
        std::vector<std::pair<bool, QString>> meldungen;
        schreiber.meldungSetzen([&](bool ok, const QString& grund) { meldungen.emplace_back(ok, grund); });
        for (int n = 1; n <= 100; ++n)
            schreiber.schreiben(u"kopie.stlst"_s, inhalt(n));
        QCOMPARE(schreiber.uebergeben(), 100u);
        schreiber.warten();
        QCOMPARE(schreiber.geschrieben(), 100u);
        QCOMPARE(lesen(u"kopie.stlst"_s), inhalt(100));
        QVERIFY(schreiber.schreibvorgaenge() >= 1 && schreiber.schreibvorgaenge() <= 100);
        QCOMPARE(int(meldungen.size()), schreiber.schreibvorgaenge());
        for (const auto& [ok, grund] : meldungen)
            QVERIFY2(ok, qPrintable(grund));
        // The name was made absolute when the content was handed over.
        QVERIFY(!QFile::exists(verzeichnis.pfad(u".kopie.stlst.pistora-neu"_s)));
    }

    // The outcome reaches the thread of the event loop without anyone waiting.
    void ergebnisKommtImEreignisThread() {
        TemporaeresArbeitsverzeichnis verzeichnis;
        Sicherungsschreiber schreiber;
        QList<bool> ergebnisse;
        Qt::HANDLE thread = nullptr;
        schreiber.meldungSetzen([&](bool ok, const QString&) {
            ergebnisse << ok;
            thread = QThread::currentThreadId();
        });
        QVERIFY(QDir().mkdir(u"blockiert.stlst"_s)); // a folder where the file belongs
        schreiber.schreiben(u"blockiert.stlst"_s, inhalt(1));
        QTRY_COMPARE(ergebnisse, QList<bool>{false});
        QCOMPARE(thread, QThread::currentThreadId());
        schreiber.schreiben(u"frei.stlst"_s, inhalt(2));
        QTRY_COMPARE(ergebnisse, (QList<bool>{false, true}));
    }

    // A writer that goes puts its last content on disk first.
    void endeWartetAufDenLetztenInhalt() {
        TemporaeresArbeitsverzeichnis verzeichnis;
        {
            Sicherungsschreiber schreiber;
            for (int n = 1; n <= 5; ++n)
                schreiber.schreiben(u"ende.stlst"_s, inhalt(n));
        }
        QCOMPARE(lesen(u"ende.stlst"_s), inhalt(5));
    }
};

PISTORA_TEST_MAIN(TstHintergrundsicherung)
#include "tst_hintergrundsicherung.moc"
