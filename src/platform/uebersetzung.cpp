#include "uebersetzung.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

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
