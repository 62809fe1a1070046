/*
 * Expands into the main() of a test program from one macro. It forces the offscreen platform, sets
 * a German default locale, fixes 96 DPI on the application and hands the test object to
 * QTest::qExec with the command line.
 */
#pragma once

// main() of every test program: offscreen, German locale, scripted dialogs.

#include <QApplication>
#include <QLocale>
#include <QTest>

// The platform variable is set before QApplication is constructed, because the platform plugin is
// picked during that construction.
#define PISTORA_TEST_MAIN(TestClass)                                                                         \
    int main(int argc, char** argv) {                                                                        \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                             \
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));                                     \
        QApplication app(argc, argv);                                                                        \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
