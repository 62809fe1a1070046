/*
 * Picks a German locale whose decimal separator matches the one the environment asks for and makes
 * it the default. It also loads Qt's German translations for the standard dialogs.
 * spracheEinrichten does both; systemDezimaltrenner reads the separator from the environment.
 */
#include "uebersetzung.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

QLocale programmSprache(const QLocale& system, const std::optional<QString>& systemTrenner) {
    // With no separator known from the environment, a comma is wanted. For example, LANG=C yields
    // nullopt and so a German locale with a comma.
    const QString trenner = systemTrenner.value_or(QStringLiteral(","));
    if (system.language() == QLocale::German && system.decimalPoint() == trenner)
        return system;
    // A German locale whose numbers use that separator: the system's country
    // first, then Germany (comma) and Switzerland (point).
    for (const QLocale::Territory land : {system.territory(), QLocale::Germany, QLocale::Switzerland}) {
        const QLocale deutsch(QLocale::German, land);
        if (deutsch.language() == QLocale::German && deutsch.decimalPoint() == trenner)
            return deutsch;
    }
    return QLocale(QLocale::German, QLocale::Germany);
}

std::optional<QString> systemDezimaltrenner() {
    // Same precedence as POSIX: LC_ALL over LC_NUMERIC over LANG.
    QString name = qEnvironmentVariable("LC_ALL");
    if (name.isEmpty())
        name = qEnvironmentVariable("LC_NUMERIC");
    if (name.isEmpty())
        name = qEnvironmentVariable("LANG");
    // "de_DE.UTF-8@euro": the codeset and the modifier name no other format.
    name = name.section(u'.', 0, 0).section(u'@', 0, 0);
    if (name.isEmpty() || name == u"C" || name == u"POSIX")
        return std::nullopt;
    const QLocale zahlen(name);
    if (zahlen.language() == QLocale::C)
        return std::nullopt;
    return zahlen.decimalPoint();
}

bool standardDialogeUebersetzen(const QLocale& sprache) {
    auto* app = QCoreApplication::instance();
    if (!app)
        return false;
    auto uebersetzer = std::make_unique<QTranslator>();
    if (!uebersetzer->load(sprache, QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    // The application owns the translator for the rest of the program's life.
    uebersetzer->setParent(app);
    return QCoreApplication::installTranslator(uebersetzer.release());
}

bool spracheEinrichten(const QLocale& system, const std::optional<QString>& systemTrenner) {
    QLocale::setDefault(programmSprache(system, systemTrenner));
    // The dialog translations always load for German in Germany, whichever number locale was
    // chosen.
    return standardDialogeUebersetzen(QLocale(QLocale::German, QLocale::Germany));
}
