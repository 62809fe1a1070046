// The backup writer on its own thread: what is handed over last is what ends
// up on disk, piled-up contents are skipped, every outcome is told on the
// thread of the event loop, and a writer never goes before its last content
// is on disk.

#include "model/racedocument.h"
#include "model/rennendatei.h"
#include "model/sicherungsschreiber.h"
#include "model/startliste.h"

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

    // The backup copy carries the race's federation additions in its
    // companion, written in the same content; a race without additions leaves
    // no companion, but brings an existing one up to date.
    void sicherungskopieTraegtBegleitdatei() {
        TemporaeresArbeitsverzeichnis verzeichnis;
        Sicherungsschreiber schreiber;
        const QString begleit = BegleitdateiName(SicherungskopieDateiName);
        TStartListe liste(1);
        liste.front().StartNummer = 7;
        TVerbandsdaten daten;
        schreiber.sichern(TWettkampf{}, liste, daten);
        schreiber.warten();
        QVERIFY(QFile::exists(SicherungskopieDateiName));
        QVERIFY(!QFile::exists(begleit));

        NichtAngetretenSetzen(daten, 7, 2, true);
        schreiber.sichern(TWettkampf{}, liste, daten);
        schreiber.warten();
        TWettkampf w;
        TStartListe gelesen;
        TVerbandsdaten gelesenDaten;
        QCOMPARE(RennenLesen(SicherungskopieDateiName, w, gelesen, gelesenDaten), RennenDatei::Gelesen);
        QVERIFY(gelesenDaten.StarterDaten(7).NichtAngetreten[1]);

        schreiber.sichern(TWettkampf{}, liste, TVerbandsdaten{});
        schreiber.warten();
        QCOMPARE(RennenLesen(SicherungskopieDateiName, w, gelesen, gelesenDaten), RennenDatei::Gelesen);
        QVERIFY(gelesenDaten.leer());
    }

    // A real time stored on the road clears d.n.s. and d.n.f. of its run
    // before any follower sees the change; a cleared time or another run
    // leaves them.
    void gespeicherteZeitLoeschtAusfall() {
        TemporaeresArbeitsverzeichnis verzeichnis; // the road also writes the backup copy
        RaceDocument dokument;
        dokument.startListe.resize(1);
        TStarter& s = dokument.startListe.front();
        s.StartNummer = 12;
        NichtImZielSetzen(dokument.verbandsdaten, 12, 1, true);
        NichtAngetretenSetzen(dokument.verbandsdaten, 12, 2, true);
        bool gesehen = true;
        dokument.folgerHinzufuegen(Folgerrolle::Tafel, [&](const RaceDocument& d, const Zeitmeldung&) {
            gesehen = d.verbandsdaten.StarterDaten(12).NichtImZiel[0];
        });
        Zeitmeldung meldung;
        meldung.startNummer = 12;
        meldung.lauf = 1;
        dokument.zeitGeaendert(meldung); // no time yet: nothing cleared
        QVERIFY(gesehen);
        s.ZeitErsterLauf = 61230;
        dokument.zeitGeaendert(meldung);
        QVERIFY(!gesehen);
        QVERIFY(dokument.verbandsdaten.StarterDaten(12).NichtAngetreten[1]);
        Sicherungsschreiber::programm().warten();
    }
};

PISTORA_TEST_MAIN(TstHintergrundsicherung)
#include "tst_hintergrundsicherung.moc"
