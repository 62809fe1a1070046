// The road of a finish time from a timing device: the terminator byte of a
// TDC/Timy RS232 run-time line is written on the far end of a pseudo-terminal;
// measured until the time is stored in the starter's record and the display
// board has repainted (the backup writer running on its thread meanwhile), and
// until the backup copy holding the time is durable on disk. 1,000 starters,
// 1,000 finishes, one after another, with the window's event loop running.

#include "benchutil.h"

#include "displays/listenanzeige.h"
#include "model/laufzeit.h"
#include "model/racedocument.h"
#include "model/sicherungsschreiber.h"
#include "model/startliste.h"
#include "platform/festeantworten.h"
#include "platform/interaction.h"
#include "platform/portverbindung.h"
#include "timing/decoder/telegramm.h"
#include "timing/racetimeform.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include <chrono>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

using Uhr = std::chrono::steady_clock;

// A list display that stamps the steady clock after every paint, so the loop in main can tell when
// the board has repainted.
class MessTafel : public TListenAnzeige {
public:
    // Left at the clock's epoch until the first paint; main compares it with each finish's start
    // time.
    Uhr::time_point gemalt;

protected:
    void paintEvent(QPaintEvent* ereignis) override {
        // The base painting runs first, so the stamp marks a finished repaint.
        TListenAnzeige::paintEvent(ereignis);
        gemalt = Uhr::now();
    }
};

double ms(Uhr::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Takes the values by copy and sorts it. p(q) picks index min(size - 1, floor(q * size)); for
// 1,000 finishes the median is werte[500] and p99 is werte[990].
void ausgeben(const char* name, std::vector<double> werte) {
    std::sort(werte.begin(), werte.end());
    const auto p = [&](double q) {
        return werte[std::min(werte.size() - 1, std::size_t(q * double(werte.size())))];
    };
    std::printf("%-58s median %7.3f ms   p99 %7.3f ms   max %7.3f ms   (%zu finishes)\n", name, p(0.5),
                p(0.99), werte.back(), werte.size());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FesteAntworten antworten;
    Interaction::install(&antworten);
    QTemporaryDir ordner;
    QDir::setCurrent(ordner.path());
    GenauigkeitsmodusSetzen(Genauigkeit::Abschneiden);

    int master = -1, slave = -1;
    char pfad[256] = {};
    if (::openpty(&master, &slave, pfad, nullptr, nullptr) != 0) {
        std::perror("openpty");
        return 1;
    }
    // Raw mode on the slave end keeps the terminal from turning the \r terminator into \n or
    // holding bytes back until a line ends.
    termios t{};
    ::tcgetattr(slave, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(slave, TCSANOW, &t);

    constexpr int Anzahl = 1000;
    RaceDocument dokument;
    // Starters 1..1,000; odd numbers go to U12 and even numbers to U14.
    for (int nr = 1; nr <= Anzahl; ++nr) {
        TStarter s;
        s.StartNummer = nr;
        s.Name = KurzText<>("Starter " + std::to_string(nr));
        s.Verein = KurzText<>("SC Oberau");
        s.Wettkampfklasse = KurzText<>(nr % 2 ? "U12" : "U14");
        dokument.startListe.push_back(s);
    }
    MessTafel tafel;
    tafel.resize(1024, 768);
    tafel.show();
    // Registers the board as the document's display-board follower, so stored times reach its
    // repaint.
    dokument.folgerHinzufuegen(Folgerrolle::Tafel, AnzeigeFolger(tafel, Folgerrolle::Tafel));
    TRaceTimeForm form(dokument);
    form.OpenOnlineWindow(1, Instrument::TdcRs232);
    // The slave's device name from openpty is typed into the port box, and Connect is clicked as a
    // user would.
    form.findChild<QComboBox*>(QStringLiteral("ComPortComboBox"))->setEditText(QString::fromLocal8Bit(pfad));
    form.findChild<QPushButton*>(QStringLiteral("ConnectButton"))->click();
    if (!form.verbindung().istVerbunden()) {
        std::fprintf(stderr, "could not connect to %s\n", pfad);
        return 1;
    }
    // Up to 20 short event passes let the connection and the first paint settle before any finish
    // is timed.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);

    Sicherungsschreiber& schreiber = Sicherungsschreiber::programm();
    std::vector<double> gemalt, dauerhaft;
    for (int nr = 1; nr <= Anzahl; ++nr) {
        char zeile[64];
        // For nr = 7 this forms " 0007 RT  00:00:47.07   00": 40 + 7 % 20 seconds and 7 % 100
        // hundredths. It is exactly 26 characters, without the terminator.
        std::snprintf(zeile, sizeof zeile, " %04d RT  00:00:%02d.%02d   00", nr, 40 + nr % 20, nr % 100);
        if (::write(master, zeile, 26) != 26)
            return 1;
        // The line's body arrives first, as at 9600 Bd; the clock starts with the terminator.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        // Looked up before the clock starts, so the search is not timed. The loop then watches
        // this record for its run 1 time.
        const TStarter& s = *StarterMitNummer(nr, dokument.startListe);
        const auto start = Uhr::now();
        if (::write(master, "\r", 1) != 1)
            return 1;
        Uhr::time_point zeitGemalt{}, zeitDauerhaft{};
        std::uint64_t inhalt = 0;
        while (zeitGemalt == Uhr::time_point{} || zeitDauerhaft == Uhr::time_point{}) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            // Once the time is stored, uebergeben yields the content number that holds it. The
            // durable mark waits until geschrieben reaches that number.
            if (s.ZeitErsterLauf != 0 && inhalt == 0)
                inhalt = schreiber.uebergeben(); // the content that holds this time
            // Only a paint after the terminator counts.
            if (inhalt != 0 && zeitGemalt == Uhr::time_point{} && tafel.gemalt > start)
                zeitGemalt = tafel.gemalt;
            if (inhalt != 0 && zeitDauerhaft == Uhr::time_point{} && schreiber.geschrieben() >= inhalt)
                zeitDauerhaft = Uhr::now();
            // Each finish gets 5 seconds; a longer wait ends the run with status 1.
            if (Uhr::now() - start > std::chrono::seconds(5)) {
                std::fprintf(stderr, "finish %d not handled\n", nr);
                return 1;
            }
        }
        gemalt.push_back(ms(zeitGemalt - start));
        dauerhaft.push_back(ms(zeitDauerhaft - start));
    }
    // Waits for the writer first, so the size check sees the final file.
    schreiber.warten();
    if (QFileInfo(SicherungskopieDateiName).size() < 8212 + qint64(Anzahl) * 1060) {
        std::fprintf(stderr, "backup copy incomplete\n");
        return 1;
    }
    ausgeben("terminator byte -> time stored + display board repainted", gemalt);
    ausgeben("terminator byte -> backup copy durable on disk", dauerhaft);
    form.close();
    ::close(master);
    ::close(slave);
    // Uninstalled only after the form is closed.
    Interaction::install(nullptr);
    return 0;
}
