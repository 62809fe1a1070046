// From the device to the decoded frame: a frame written on the device's end
// of a pseudo-terminal until the program's serial port, frame reader and
// decoder have it, with the window's event loop running. The device writes
// from a thread of its own, as a real device would, one frame every 3 ms.

#include "platform/seriellerport.h"
#include "timing/decoder/geraeterahmen.h"
#include "timing/decoder/rahmenleser.h"
#include "timing/decoder/telegramm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
constexpr int AnzahlRahmen = 1000;
using Uhr = std::chrono::steady_clock;
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget fenster;
    fenster.resize(200, 100);
    fenster.show();

    int master = -1, slave = -1;
    char name[256] = {};
    termios roh{};
    cfmakeraw(&roh);
    if (openpty(&master, &slave, name, &roh, nullptr) != 0) {
        std::fprintf(stderr, "no pseudo-terminal\n");
        return 1;
    }

    // When each start number's frame was written, in ns of the steady clock.
    std::vector<std::atomic<std::int64_t>> geschrieben(AnzahlRahmen);
    std::vector<double> latenzUs;
    latenzUs.reserve(AnzahlRahmen);

    SeriellerPort port;
    if (!port.oeffnen(QString::fromLocal8Bit(name), 9600)) {
        std::fprintf(stderr, "port could not be opened\n");
        return 1;
    }
    RahmenLeser leser(200);
    QElapsedTimer uhr;
    uhr.start();
    int falsch = 0;
    QObject::connect(&port, &SeriellerPort::empfangen, &port, [&](const QByteArray& bytes) {
        for (const Rahmen& r : leser.empfangen(bytes, uhr.elapsed())) {
            const Telegramm t = TelegrammAuswerten(Instrument::RaceTime2, r.daten);
            const auto nr = FeldAlsZahl(t.startNummerFeld);
            if (t.art != TelegrammArt::Zielzeit || nr < 1 || nr > AnzahlRahmen || !ZielzeitLaufzeit(t)) {
                ++falsch;
                continue;
            }
            const auto jetzt = Uhr::now();
            const std::int64_t ns =
                std::chrono::duration_cast<std::chrono::nanoseconds>(jetzt.time_since_epoch()).count() -
                geschrieben[std::size_t(nr - 1)].load();
            latenzUs.push_back(double(ns) / 1000.0);
        }
        if (int(latenzUs.size()) + falsch >= AnzahlRahmen)
            app.quit();
    });

    std::thread geraet([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        for (int i = 0; i < AnzahlRahmen; ++i) {
            // Start numbers 1..999 fit the frame; then they begin again.
            const QByteArray rahmen = GeraeteRahmen::raceTime2Ziel(i % 999 + 1, 60000 + i);
            geschrieben[std::size_t(i % 999)] =
                std::chrono::duration_cast<std::chrono::nanoseconds>(Uhr::now().time_since_epoch()).count();
            if (::write(master, rahmen.constData(), size_t(rahmen.size())) != rahmen.size())
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
    });
    QTimer::singleShot(30000, &app, &QApplication::quit);
    app.exec();
    geraet.join();
    ::close(master);
    ::close(slave);

    if (latenzUs.size() < 900) {
        std::fprintf(stderr, "only %zu frames arrived\n", latenzUs.size());
        return 1;
    }
    std::sort(latenzUs.begin(), latenzUs.end());
    const auto quantil = [&](double q) {
        return latenzUs[std::size_t(q * double(latenzUs.size() - 1))];
    };
    std::printf("%-62s median %10.2f us   p99 %10.2f us   max %10.2f us   (%zu frames)\n",
                "pty write -> frame decoded (RACETIME 2, event loop)", quantil(0.5), quantil(0.99),
                latenzUs.back(), latenzUs.size());
    std::fflush(stdout);
    return 0;
}
