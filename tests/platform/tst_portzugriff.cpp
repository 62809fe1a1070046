// A port the user may not open: the notice says what to do about it, and the
// check behind it tells a missing permission from other failures, on real
// pseudo-terminals.

#include "platform/portverbindung.h"
#include "platform/portzugriff.h"
#include "support/pseudoterminal.h"
#include "support/scriptedinteraction.h"
#include "support/testmain.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// PortZugriffVerweigert as an ordinary user sees it. Root may open any
// device, so as root the check runs in a child that became the user nobody.
bool verweigertFuerBenutzer(const QString& port) {
    if (::geteuid() != 0)
        return PortZugriffVerweigert(port);
    const pid_t kind = ::fork();
    if (kind == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        ::_exit(PortZugriffVerweigert(port) ? 1 : 0);
    }
    int status = 0;
    ::waitpid(kind, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

} // namespace

class TestPortZugriff : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hinweisText_data() {
        QTest::addColumn<bool>("verweigert");
        QTest::addColumn<QString>("text");
        QTest::newRow("anderer Fehler") << false << u"COM Port konnte nicht geöffnet werden"_s;
        QTest::newRow("keine Berechtigung")
            << true
            << u"COM Port konnte nicht geöffnet werden.\nDer Benutzer „anna“ darf /dev/ttyUSB0 nicht "
               u"verwenden. "
               "Bitte den Benutzer „anna“ der Gruppe dialout hinzufügen (im Terminal: sudo adduser anna "
               "dialout), dann neu anmelden und Pistora wieder starten."_s;
    }
    void hinweisText() {
        QFETCH(bool, verweigert);
        QFETCH(QString, text);
        QCOMPARE(PortNichtGeoeffnetText(u"/dev/ttyUSB0"_s, verweigert, u"anna"_s), text);
    }

    // Only a device file that exists and refuses this user counts: a missing
    // port or one that is merely busy is another matter.
    void berechtigungAufEchtemPort() {
        PseudoTerminal port;
        QVERIFY(port.ok());
        QVERIFY(!PortZugriffVerweigert(port.pfad()));
        QVERIFY(!PortZugriffVerweigert(u"/dev/gibt-es-nicht-ttyUSB9"_s));
        QVERIFY(!PortZugriffVerweigert(u"gibt-es-nicht-ttyUSB9"_s));

        const QByteArray pfad = QFile::encodeName(port.pfad());
        QCOMPARE(::chmod(pfad.constData(), 0), 0);
        QVERIFY(verweigertFuerBenutzer(port.pfad()));
        QCOMPARE(::chmod(pfad.constData(), S_IRUSR | S_IWUSR), 0);
        QVERIFY(!PortZugriffVerweigert(port.pfad()));
    }

    // The device window says it when the user may not open the port (as an
    // ordinary user; root may open any port).
    void verbindenOhneBerechtigung() {
        if (::geteuid() == 0)
            QSKIP("root may open every port; the check itself is tested as the user nobody");
        ScriptedInteraction ui;
        PseudoTerminal port;
        const QByteArray pfad = QFile::encodeName(port.pfad());
        QCOMPARE(::chmod(pfad.constData(), 0), 0);
        QWidget fenster;
        auto* auswahl = new ComPortComboBox(&fenster);
        auto* knopf = new QPushButton(&fenster);
        auto* status = new QLabel(&fenster);
        PortVerbindung verbindung(*auswahl, *knopf, *status, 9600, u"COM Port auswählen!"_s, &fenster);
        auswahl->setEditText(port.pfad());
        QTest::mouseClick(knopf, Qt::LeftButton);
        QVERIFY(!verbindung.istVerbunden());
        QCOMPARE(ui.nachrichten(), QStringList{PortNichtGeoeffnetText(port.pfad(), true, Benutzername())});
        ::chmod(pfad.constData(), S_IRUSR | S_IWUSR);
    }

    void benutzername() {
        QVERIFY(!Benutzername().isEmpty());
        QVERIFY(!Benutzername().contains(u' '));
    }
};

PISTORA_TEST_MAIN(TestPortZugriff)
#include "tst_portzugriff.moc"
