#pragma once

// ZIP archives in memory: the association's points lists arrive as a ZIP, the
// DSV results file leaves as one.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

struct TZipEintrag {
    QString Name;
    QByteArray Inhalt;
};

// Whether the bytes begin like a ZIP archive ("PK\3\4", or "PK\5\6" when empty).
bool IstZipArchiv(const QByteArray& daten);

// Every file of the archive (folders are skipped), in archive order. Empty with
// a German reason in `fehler` when the archive is damaged, encrypted or holds a
// file larger than `hoechstGroesse` bytes once unpacked (so that a crafted
// archive cannot fill the memory).
std::optional<std::vector<TZipEintrag>> ZipLesen(const QByteArray& daten, QString* fehler = nullptr,
                                                 qint64 hoechstGroesse = 64 * 1024 * 1024);

// An archive of the files, deflated, each with `zeitpunkt` as its time.
// Empty with the reason in `fehler` should the library fail.
std::optional<QByteArray> ZipSchreiben(const std::vector<TZipEintrag>& eintraege, const QDateTime& zeitpunkt,
                                       QString* fehler = nullptr);

// One line per file: name, unpacked size and CRC-32 (hexadecimal), separated
// by blanks; what the tests compare with their listings.
QString ZipVerzeichnis(const QByteArray& daten);
