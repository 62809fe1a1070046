#pragma once

// The live results server's reading of HTTP/1.1 requests: only what a GET for
// one of its few fixed addresses needs, checked on the bytes as they arrive.
// It never holds more than one request head (at most `MaxKopfBytes`) and never
// reads a body: a request with one is refused before its first byte is taken.

#include <QByteArray>

// A browser's GET with its usual headers and cookies takes one or two
// kilobytes; 16 KB is far beyond any phone and small enough that a few
// thousand connections holding a full head each cost less than 50 MB.
constexpr qsizetype MaxKopfBytes = 16 * 1024;
// The longest method we look at ("OPTIONS" and friends are shorter).
constexpr qsizetype MaxMethodeBytes = 16;

struct HttpAnfrage {
    QByteArray methode;
    QByteArray pfad;         // the target up to "?" or "#", as sent (never decoded)
    bool schliessen = false; // "Connection: close", or HTTP/1.0 without keep-alive
};

enum class HttpLesen {
    Unvollstaendig, // the head is not complete yet: read on
    Fertig,         // one whole head; `laenge` bytes of the buffer are its
    ZuGross,        // 431: the head is longer than MaxKopfBytes
    MitInhalt,      // 413: a GET announcing a body (Content-Length > 0 or Transfer-Encoding)
    AndereMethode,  // 405: anything but GET (its body is never read either)
    Fehlerhaft,     // 400: not HTTP
};

// Looks at the start of `puffer` for one request head. Call it again after
// every read, with the size the buffer had at the last call: a broken or
// oversized head is found as soon as its bytes show it, not only once the
// head is complete.
HttpLesen HttpAnfrageLesen(const QByteArray& puffer, HttpAnfrage& anfrage, qsizetype& laenge,
                           qsizetype bisherGeprueft = 0);
