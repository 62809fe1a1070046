/*
 * Builds the notice shown when a serial port fails to open. On Unix, if the device file exists but
 * the effective user may not read and write it, the notice also says how to add that login name to
 * the group dialout.
 */
#include "portzugriff.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <pwd.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

QString PortNichtGeoeffnetText(const QString& port, bool zugriffVerweigert, const QString& benutzer) {
    QString text = u"COM Port konnte nicht geöffnet werden"_s;
    if (zugriffVerweigert)
        text += u".\nDer Benutzer „%2“ darf %1 nicht verwenden. Bitte den Benutzer „%2“ der Gruppe dialout "
                "hinzufügen (im Terminal: sudo adduser %2 dialout), dann neu anmelden und Pistora wieder "
                "starten."_s.arg(port, benutzer);
    return text;
}

QString PortNichtGeoeffnetText(const QString& port) {
    return PortNichtGeoeffnetText(port, PortZugriffVerweigert(port), Benutzername());
}

bool PortZugriffVerweigert(const QString& port) {
#ifdef Q_OS_UNIX
    // A bare name ("ttyUSB0") is a device in /dev, as the serial port reads it.
    const QByteArray pfad = QFile::encodeName(port.contains(u'/') ? port : u"/dev/"_s + port);
    if (::access(pfad.constData(), F_OK) != 0)
        return false;
    // Only a real denial counts: errno is EACCES or EPERM after the existence check passed. Any
    // other failure returns false and keeps the plain notice.
    return ::access(pfad.constData(), R_OK | W_OK) != 0 && (errno == EACCES || errno == EPERM);
#else
    Q_UNUSED(port);
    return false;
#endif
}

QString Benutzername() {
#ifdef Q_OS_UNIX
    if (const passwd* eintrag = ::getpwuid(::geteuid()); eintrag && eintrag->pw_name)
        return QString::fromLocal8Bit(eintrag->pw_name);
#endif
    // Used when the password entry yields no name, and always outside Unix.
    const QString name = qEnvironmentVariable("USER");
    return name.isEmpty() ? u"<Benutzername>"_s : name;
}
