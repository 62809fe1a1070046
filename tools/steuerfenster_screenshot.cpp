// A picture of the control window at its real size during a race, as PNG:
// steuerfenster_screenshot [file]. Run it under a display server (xvfb-run)
// or with QT_QPA_PLATFORM=offscreen.

#include "control/programm.h"
#include "model/startliste.h"
#include "platform/codepage.h"
#include "platform/festeantworten.h"
#include "platform/interaction.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace {

// Builds a test entrant with a fixed class and category. A zero time leaves the first-run start
// index at 0; otherwise the index equals the start number.
TStarter starter(std::int32_t nummer, const char16_t* name, const char16_t* verein, std::int32_t zeit) {
    TStarter s;
    s.StartNummer = nummer;
    s.Name = KurzText<>(toAnsi(QString::fromUtf16(name)));
    s.Verein = KurzText<>(toAnsi(QString::fromUtf16(verein)));
    s.Wettkampfklasse = KurzText<>(toAnsi(u"Schülerinnen U12"));
    s.Kategorie = KurzText<1>("w");
    s.ZeitErsterLauf = zeit;
    s.StartIndexErsterLauf = zeit ? nummer : 0;
    return s;
}
} // namespace

// Writes a start list into a scratch directory, starts the program against it with fixed answers
// to dialogs, fills a few fields as a user would, then grabs the control window to a PNG file.
// Exit code 1 means saving failed.
int main(int argc, char** argv) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QApplication app(argc, argv);
    const QString ziel = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("steuerfenster.png");
    // Resolved before the working directory changes below, so a relative argument still points
    // where the user ran the tool.
    const QString zielPfad = QDir::current().absoluteFilePath(ziel);

    QTemporaryDir ordner;
    QDir::setCurrent(ordner.path());
    // The list is written under the backup file name in the temporary directory, which the program
    // started below reads from.
    StartListeSchreiben(
        SicherungskopieDateiName, {},
        {starter(1, u"Johanna Strauß", u"SC Brelmark", 62345),
         starter(2, u"Katharina Hüttenberger-Dürr", u"Wintersportverein Hochalm-Nordhang", 0)});

    FesteAntworten antworten(true); // loads the backup copy at start
    Interaction::install(&antworten);
    Programm programm;
    programm.starten();
    TControlForm& form = programm.controlForm();
    auto* nummer = form.findChild<QLineEdit*>(QStringLiteral("StartNummerEdit"));
    nummer->setText(QStringLiteral("1"));
    // setText alone does not emit textEdited, so the signal is raised by hand to trigger the
    // handlers that react to typing.
    Q_EMIT nummer->textEdited(nummer->text()); // as if typed
    form.findChild<QComboBox*>(QStringLiteral("AnsichtComboBox"))->setCurrentIndex(2);
    form.findChild<QLineEdit*>(QStringLiteral("Info1Edit"))
        ->setText(QStringLiteral("Siegerehrung um 15:00 Uhr"));
    // About 200 ms of event processing lets the window lay out and update before it is captured.
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }

    const QPixmap bild = form.grab();
    std::printf("%s: %d x %d\n", qPrintable(zielPfad), bild.width(), bild.height());
    const bool ok = bild.save(zielPfad);
    // The handler is removed while antworten is still alive, before it is destroyed at the end of
    // main.
    Interaction::install(nullptr);
    return ok ? 0 : 1;
}
