#pragma once

// Writing a whole file so that a crash, a kill or a power cut at any moment
// leaves either the old file or the new one on disk, never a torn mix, and a
// full disk leaves the old file as it was. Every file the program writes goes
// through here: the backup copy, start lists, master data, the import layout,
// exports, PDF files and certificate templates.
//
// How: the new content is written into a hidden staging file beside the target
// (through QSaveFile, so the staging file itself only ever appears complete),
// flushed and synced to disk, renamed over the target, and then the folder is
// synced, so that the new name survives a power cut too. Staging files left
// behind by an earlier process that was killed half-way carry a name of their
// own (".<name>.pistora-neu", possibly with a suffix) and are removed by the
// next write of the same file; no other file is ever touched.

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

// Writes `inhalt` as the whole new content of `dateiName`. True when the file
// is on disk. On false the previous file (if any) is unchanged, no staging
// file is left behind, and `fehler` (when given) holds a German sentence for
// the operator that names the file and the reason ("Der Datenträger ist voll.").
bool DateiSicherSchreiben(const QString& dateiName, const QByteArray& inhalt, QString* fehler = nullptr);

// The same for content produced by a writer on a device (a PDF writer, a text
// stream). `schreiben` returns false when it could not produce the content;
// the file is then not replaced and `fehler` says so.
bool DateiSicherSchreiben(const QString& dateiName, const std::function<bool(QIODevice&)>& schreiben,
                          QString* fehler = nullptr);

// The German reason for a failed system call (errno), used in the messages
// above; an unknown number gives `ersatz`.
QString SchreibfehlerGrund(int fehlernummer, const QString& ersatz = {});
