// The helper of the kill test. Started once, it keeps the two lists of 1,000
// starters ready and, for every letter it reads on standard input ("A" or
// "B"), forks a writer: a child that writes the backup copy in the folder given
// as argument over and over, alternating the lists and starting with the one
// named. The child's pid goes to standard output; the test kills the child,
// and once it is gone the helper says "T". The child marks its progress on
// descriptor 3: 'b' before each write, and after it the letter of the list
// that is now on disk, so the test knows where its kill landed.
//
// Forking an already loaded and warmed-up process keeps each cycle short;
// loading the libraries anew for each of a thousand kills would take most of
// the time.

#include "sicherungslisten.h"

#include <QDir>
#include <QFile>

#include <string>

#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int Marken = 3;

[[noreturn]] void schreibenBisZumAbbruch(const TWettkampf& wettkampf, const TStartListe (&listen)[2],
                                         int welche) {
    for (;;) {
        if (::write(Marken, "b", 1) != 1)
            ::_exit(3);
        if (SicherungskopieSchreiben(wettkampf, listen[welche]) != 0)
            ::_exit(4);
        const char fertig = welche == 0 ? 'A' : 'B';
        if (::write(Marken, &fertig, 1) != 1)
            ::_exit(3);
        welche = 1 - welche;
    }
}

bool senden(const std::string& text) {
    return ::write(STDOUT_FILENO, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || !QDir::setCurrent(QString::fromLocal8Bit(argv[1])))
        return 2;
    const TWettkampf wettkampf = SicherungsWettkampf();
    const TStartListe listen[2] = {SicherungslisteMitTausend('A'), SicherungslisteMitTausend('B')};
    // One write ahead, so that what the first write of a process sets up is
    // ready in every writer forked from here.
    const QString probe = u"aufwaermen.stlst"_s;
    if (StartListeSchreiben(probe, wettkampf, listen[0]) != 0 || !QFile::remove(probe))
        return 4;
    char befehl = 0;
    while (::read(STDIN_FILENO, &befehl, 1) == 1) {
        const pid_t kind = ::fork();
        if (kind < 0)
            return 5;
        if (kind == 0)
            schreibenBisZumAbbruch(wettkampf, listen, befehl == 'B' ? 1 : 0);
        if (!senden(std::to_string(kind) + '\n'))
            return 3;
        int status = 0;
        while (::waitpid(kind, &status, 0) < 0 && errno == EINTR) {
        }
        if (!senden("T\n"))
            return 3;
    }
    return 0;
}
