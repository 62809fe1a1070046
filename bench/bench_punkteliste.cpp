// The association's points lists at their real size: a list of 30,000 lines
// read from its text and from the association's ZIP, and a start list of
// 1,000 matched against it.

#include "benchutil.h"
#include "federation/punkteliste.h"
#include "federation/zipdatei.h"

#include <QCoreApplication>
#include <QDateTime>

#include <cstdio>
#include <string>

namespace {

// One line of 106 characters; every 50th club of the south has an "ü".
QByteArray zeile(int i) {
    QByteArray z;
    // Pads text with spaces to the width counted in decoded characters, so a two-byte "ü" counts
    // once. Passing rechts puts the padding first. 10+20+14+10+30+10+9 columns, two spaces and the
    // sex letter make 106.
    const auto feld = [&z](const QByteArray& text, int breite, bool rechts = false) {
        const QByteArray leer(breite - QString::fromUtf8(text).size(), ' ');
        z += rechts ? leer + text : text + leer;
    };
    feld(QByteArray::number(30000 + i), 10);
    feld("NACHNAME" + QByteArray::number(i % 7919), 20);
    feld("Vorname" + QByteArray::number(i % 97), 14);
    feld(QByteArray::number(2005 + i % 12), 10);
    feld("SC Verein " + QByteArray::number(i % 400), 30);
    // The literal is split so the hex escape does not swallow the following "d", which is a hex
    // digit.
    feld(i % 50 == 0 ? QByteArray("SSV-S\xc3\xbc"
                                  "d")
                     : QByteArray("BSV-MU"),
         10);
    // The points field is right-aligned in 9 columns.
    feld(QByteArray::number(i % 300) + '.' + QByteArray::number(10 + i % 90), 9, true);
    z += "  ";
    z += i % 2 ? 'M' : 'F';
    return z;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    constexpr int Zeilen = 30000;
    QByteArray text;
    for (int i = 0; i < Zeilen; ++i)
        text += zeile(i) + "\r\n";
    text += "1000      LSV-PKT.LISTE       08.02.2025    ";
    // A ZIP with one entry of the same text and a fixed timestamp, so both reading paths parse the
    // same lines.
    const std::optional<QByteArray> zip =
        ZipSchreiben({{QStringLiteral("DSVSA2504.txt"), text}}, QDateTime(QDate(2025, 2, 8), QTime(12, 0)));

    // Parsed once for the printout and reused as the list to match against.
    const TPunkteliste probe = PunktelisteLesen(text, QStringLiteral("DSVSA2504.txt"));
    std::printf("Points list: %zu entries, %d faulty lines, %lld bytes (ZIP %lld)\n", probe.Eintraege.size(),
                probe.FehlerhafteZeilen, static_cast<long long>(text.size()),
                static_cast<long long>(zip ? zip->size() : 0));

    messenP99("PunktelistenAusDaten, 30,000 lines, text file", 30,
              [&] { PunktelistenAusDaten(text, QStringLiteral("DSVSA2504.txt")); });
    messenP99("PunktelistenAusDaten, 30,000 lines, from the ZIP", 30,
              [&] { PunktelistenAusDaten(*zip, QStringLiteral("Punktelisten.zip")); });

    TStartListe starter;
    for (int i = 0; i < 1000; ++i) {
        TStarter s;
        s.StartNummer = i + 1;
        const int j = i * 29;
        s.Name = KurzText<>("Nachname" + std::to_string(j % 7919) + " Vorname" + std::to_string(j % 97));
        s.Jahrgang = 2005 + j % 12;
        s.Kategorie = KurzText<1>(j % 2 ? "m" : "w");
        starter.push_back(s);
    }
    messenP99("PunktelisteAbgleichen, 1,000 starters against 30,000", 30,
              [&] { PunktelisteAbgleichen(starter, probe); });
    return 0;
}
