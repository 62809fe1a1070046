// The live results page in a real browser: headless chromium loads it from
// the server the control window started, shows the rankings, shows a name
// with markup as typed, and shows a time stored at the desk within a second
// without a reload. The test reads the page over chromium's debugging
// protocol.

#include "livetest.h"

#include "control/liveergebnisseform.h"
#include "control/rennumgebung.h"
#include "live/liveserver.h"
#include "support/testmain.h"

#include <QJsonArray>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWebSocket>

using namespace Qt::StringLiterals;

namespace {
// Chromium's page target, driven by Runtime.evaluate.
class Browser {
public:
    ~Browser() {
        m_ws.close();
        if (m_prozess.state() != QProcess::NotRunning) {
            m_prozess.terminate();
            if (!m_prozess.waitForFinished(5000))
                m_prozess.kill();
            m_prozess.waitForFinished(5000);
        }
    }

    bool starten(const QString& programm, const QString& url, const QStringList& weitere = {}) {
        m_prozess.setProgram(programm);
        m_prozess.setArguments(QStringList{u"--headless"_s, u"--no-sandbox"_s, u"--disable-gpu"_s,
                                           u"--disable-dev-shm-usage"_s, u"--no-first-run"_s,
                                           u"--no-default-browser-check"_s,
                                           u"--user-data-dir="_s + m_profil.path(),
                                           u"--remote-debugging-port=0"_s, u"--remote-allow-origins=*"_s}
                               << weitere << url);
        // Chromium's own chatter (no system bus in a container, and the like) is not the test's.
        m_prozess.setStandardOutputFile(QProcess::nullDevice());
        m_prozess.setStandardErrorFile(QProcess::nullDevice());
        m_prozess.start();
        // Chromium writes the port of its debugging server into the profile.
        QFile datei(m_profil.filePath(u"DevToolsActivePort"_s));
        quint16 port = 0;
        if (!warten(
                [&] {
                    if (datei.open(QIODevice::ReadOnly)) {
                        port = quint16(datei.readLine().trimmed().toUInt());
                        datei.close();
                    }
                    return port != 0;
                },
                60000)) {
            qWarning("chromium wrote no debugging port");
            return false;
        }
        QString wsUrl;
        warten(
            [&] {
                const QJsonArray ziele =
                    QJsonDocument::fromJson(http(port, "GET", "/json/list").inhalt).array();
                for (const QJsonValue z : ziele)
                    if (z[u"type"_s].toString() == u"page"_s && z[u"url"_s].toString().startsWith(url))
                        wsUrl = u"ws://127.0.0.1:%1/devtools/page/%2"_s.arg(port).arg(z[u"id"_s].toString());
                return !wsUrl.isEmpty();
            },
            30000);
        if (wsUrl.isEmpty()) {
            qWarning("chromium shows no page for the address");
            return false;
        }
        QObject::connect(&m_ws, &QWebSocket::textMessageReceived, &m_ws, [this](const QString& text) {
            const QJsonObject antwort = QJsonDocument::fromJson(text.toUtf8()).object();
            if (antwort.contains(u"id"_s))
                m_antworten.insert(antwort[u"id"_s].toInt(), antwort);
        });
        m_ws.open(QUrl(wsUrl));
        if (!warten([&] { return m_ws.state() == QAbstractSocket::ConnectedState; }, 30000)) {
            qWarning("no debugging connection to %s: %s", qPrintable(wsUrl), qPrintable(m_ws.errorString()));
            return false;
        }
        return true;
    }

    // One command of the debugging protocol; its answer, empty on failure.
    QJsonObject befehl(const QString& methode, const QJsonObject& parameter) {
        const int id = ++m_id;
        const QJsonObject anfrage{{u"id"_s, id}, {u"method"_s, methode}, {u"params"_s, parameter}};
        m_ws.sendTextMessage(QString::fromUtf8(QJsonDocument(anfrage).toJson(QJsonDocument::Compact)));
        if (!warten([&] { return m_antworten.contains(id); }, 30000))
            return {};
        return m_antworten.take(id);
    }
    // The value of a script expression in the page; empty on failure.
    QJsonValue auswerten(const QString& ausdruck) {
        return befehl(u"Runtime.evaluate"_s,
                      QJsonObject{{u"expression"_s, ausdruck},
                                  {u"returnByValue"_s, true}})[u"result"_s][u"result"_s][u"value"_s];
    }
    QString text(const QString& id) {
        return auswerten(u"(document.getElementById('%1') || {}).innerText || ''"_s.arg(id)).toString();
    }

private:
    QTemporaryDir m_profil;
    QProcess m_prozess;
    QWebSocket m_ws;
    int m_id = 0;
    QMap<int, QJsonObject> m_antworten;
};
// Opens the live results window from the menu and starts its server on a free
// port, as the operator does; null when the menu entry is missing.
TLiveErgebnisseForm* liveServerStarten(Rennumgebung& r) {
    if (!r.menu(u"Online/Live-Ergebnisse im Netzwerk"_s))
        return nullptr;
    TLiveErgebnisseForm* fenster = r.form().liveErgebnisseForm();
    kind<QSpinBox>(fenster, "PortSpinBox")->setValue(freierPort());
    QTest::mouseClick(kind<QPushButton>(fenster, "StartStopButton"), Qt::LeftButton);
    return fenster;
}
} // namespace

class TestLiveBrowser : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void seiteImBrowser() {
        const QString chromium = QStandardPaths::findExecutable(u"chromium"_s);
        if (chromium.isEmpty())
            QSKIP("chromium is not installed");

        TStartListe liste = liveRennen().startListe;
        liste.front().Name = KurzText<>("<img src=x onerror=alert(1)>Anna");
        Rennumgebung r(liste);
        TLiveErgebnisseForm* fenster = liveServerStarten(r);
        QVERIFY(fenster && fenster->server().laeuft());

        Browser browser;
        const QString url = u"http://127.0.0.1:%1/"_s.arg(fenster->server().port());
        QVERIFY(browser.starten(chromium, url));

        // The rankings of run 1, class by class; the name with markup as typed.
        QVERIFY(warten([&] { return browser.text(u"ranglisten"_s).contains(u"Bea Müller"_s); }, 30000));
        const QString ranglisten = browser.text(u"ranglisten"_s);
        QVERIFY2(ranglisten.contains(u"U12"_s) && ranglisten.contains(u"U14"_s), qPrintable(ranglisten));
        QVERIFY2(ranglisten.contains(u"0:59,50"_s) && ranglisten.contains(u"+1,50"_s),
                 qPrintable(ranglisten));
        QVERIFY2(ranglisten.indexOf(u"Bea Müller"_s) <
                     ranglisten.indexOf(u"<img src=x onerror=alert(1)>Anna"_s),
                 qPrintable(ranglisten));
        QCOMPARE(browser.auswerten(u"document.querySelectorAll('main img').length"_s).toInt(-1), 0);
        QCOMPARE(browser.auswerten(u"document.scripts.length"_s).toInt(-1), 1);
        QVERIFY(browser.text(u"wettkampf"_s).isEmpty() == false);
        QVERIFY(browser.text(u"status"_s).startsWith(u"Live"_s));
        QVERIFY(!browser.text(u"ranglisten"_s).contains(u"Franz Graf"_s));

        // Franz finishes: the time typed at the desk appears without a reload.
        browser.auswerten(u"window.ohneNeuladen = true"_s);
        r.ansichtWaehlen(1);
        r.nummerEintippen(u"6"_s);
        r.zeitEintippen(1, u"0"_s, u"57,12"_s);
        QElapsedTimer seit;
        seit.start();
        r.aktualisieren();
        QVERIFY(warten(
            [&] {
                const QString t = browser.text(u"ranglisten"_s);
                return t.contains(u"Franz Graf"_s) && t.contains(u"0:57,12"_s);
            },
            5000));
        const qint64 ms = seit.elapsed();
        QVERIFY2(ms < 1000, qPrintable(u"%1 ms"_s.arg(ms)));
        QVERIFY(browser.text(u"zuletzt"_s).startsWith(u"1."_s));
        QVERIFY(browser.text(u"zuletzt"_s).contains(u"Franz Graf"_s));
        QCOMPARE(browser.auswerten(u"window.ohneNeuladen === true"_s).toBool(), true);
        // The typed time is in no file: closing asks, "Yes".
        r.dialoge.antworteFrage(true);
        QVERIFY(r.form().close());
    }

    // A competitor who did not start stands in his class after the ranked
    // ones with "n.a.S.", in the total view with the run; the run he missed
    // reads "n.a.S." where the page shows his runs.
    void nichtAngetretenImBrowser() {
        const QString chromium = QStandardPaths::findExecutable(u"chromium"_s);
        if (chromium.isEmpty())
            QSKIP("chromium is not installed");
        Rennumgebung r(liveRennen().startListe);
        NichtAngetretenSetzen(r.form().dokument().verbandsdaten, 6, 1, true);
        TLiveErgebnisseForm* fenster = liveServerStarten(r);
        QVERIFY(fenster && fenster->server().laeuft());
        Browser browser;
        QVERIFY(browser.starten(chromium, u"http://127.0.0.1:%1/"_s.arg(fenster->server().port())));
        QVERIFY(warten([&] { return browser.text(u"ranglisten"_s).contains(u"Franz Graf"_s); }, 30000));
        QString t = browser.text(u"ranglisten"_s);
        QVERIFY2(t.indexOf(u"Emil Fuchs"_s) < t.indexOf(u"Franz Graf"_s) &&
                     t.indexOf(u"Franz Graf"_s) < t.lastIndexOf(u"n.a.S."_s),
                 qPrintable(t));
        browser.auswerten(u"document.getElementById('ansichtGesamt').click()"_s);
        QVERIFY(warten([&] { return browser.text(u"ranglisten"_s).contains(u"1. Lauf"_s); }, 5000));
        t = browser.text(u"ranglisten"_s);
        QVERIFY2(t.indexOf(u"Franz Graf"_s) < t.lastIndexOf(u"n.a.S."_s), qPrintable(t));
        r.form().close();
    }

    // On the narrowest phone in use (360 × 740 CSS pixels) the page never
    // scrolls sideways, in any view, with long names, clubs, classes and
    // scorings and both runs' times in the total.
    void schmalesTelefon() {
        const QString chromium = QStandardPaths::findExecutable(u"chromium"_s);
        if (chromium.isEmpty())
            QSKIP("chromium is not installed");
        TStartListe liste = liveRennen().startListe;
        for (TStarter& s : liste) {
            s.Name = KurzText<>("Maximiliane-Josephine Hohenzollern-Sigmaringen");
            s.Verein = KurzText<>("Skiclub Oberstdorf-Kleinwalsertal e.V. Abteilung Alpin");
            if (s.StartNummer == 1)
                s.Name = KurzText<>("Wolfgangamadeusmozartvonsalzburgundwien");
        }
        liste.back().Wettkampfklasse = KurzText<>("Jugend U16 weiblich und männlich gemeinsam");
        Rennumgebung r(liste);
        TLiveErgebnisseForm* fenster = liveServerStarten(r);
        QVERIFY(fenster && fenster->server().laeuft());

        Browser browser;
        const QString url = u"http://127.0.0.1:%1/"_s.arg(fenster->server().port());
        QVERIFY(browser.starten(chromium, url, {u"--window-size=360,740"_s, u"--hide-scrollbars"_s}));
        // A phone: the page's viewport tag applies, with the width of the screen.
        QVERIFY(!browser
                     .befehl(u"Emulation.setDeviceMetricsOverride"_s, QJsonObject{{u"width"_s, 360},
                                                                                  {u"height"_s, 740},
                                                                                  {u"deviceScaleFactor"_s, 2},
                                                                                  {u"mobile"_s, true}})
                     .contains(u"error"_s));
        QVERIFY(warten([&] { return browser.text(u"ranglisten"_s).contains(u"Hohenzollern"_s); }, 30000));
        QCOMPARE(browser.auswerten(u"window.innerWidth"_s).toInt(), 360);
        const QString breiteste =
            u"(function () { let w = 0, wer = ''; document.querySelectorAll('body *').forEach(function (e) {"
            " const r = e.getBoundingClientRect(); if (r.right > w) { w = r.right; wer = e.tagName + '.' + "
            "e.className + '#' + e.id; } });"
            " return document.documentElement.scrollWidth + ' ' + Math.ceil(w) + ' ' + wer; })()"_s;
        for (const QString& ansicht : {u"ansichtLauf1"_s, u"ansichtLauf2"_s, u"ansichtGesamt"_s}) {
            browser.auswerten(u"document.getElementById('%1').click()"_s.arg(ansicht));
            for (const QString& wertung : {u"0"_s, u"1"_s, u"16"_s}) {
                browser.auswerten(
                    u"(function () { const s = document.getElementById('wertung'); s.value = '%1';"
                    " s.dispatchEvent(new Event('change')); })()"_s.arg(wertung));
                const QString breite = browser.auswerten(breiteste).toString();
                QVERIFY2(breite.section(u' ', 0, 0).toInt() <= 360 &&
                             breite.section(u' ', 1, 1).toInt() <= 360,
                         qPrintable(ansicht + u" "_s + wertung + u": "_s + breite));
            }
        }
        r.form().close();
    }
};

PISTORA_TEST_MAIN(TestLiveBrowser)
#include "tst_livebrowser.moc"
