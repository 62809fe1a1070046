/*
 * Turns text commands and recorded captures into device frames and writes them to a Leitung,
 * either all at once or paced byte by byte at the configured baud rate. SimGeraet::ausName maps a
 * device name to its kind, rate and line end, and zeitAusText parses run times for befehl.
 * Simulator::befehl builds one frame per command through the GeraeteRahmen builders. For the
 * download device it instead queues records that abschliessen later sends as a single export.
 * ledTafelHoeren works in the other direction, decoding frames arriving on the line and printing
 * them via ledRahmenLesbar.
 */
#include "simulator.h"

#include "leitung.h"
#include "timing/decoder/geraeterahmen.h"
#include "timing/decoder/rahmenleser.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>

// The name is compared in lower case, so "S4" and "s4" both match; any other name gives no device.
std::optional<SimGeraet> SimGeraet::ausName(const QString& name) {
    const QString n = name.toLower();
    if (n == QStringLiteral("racetime2"))
        return SimGeraet{RaceTime2, 2400, "\r"};
    if (n == QStringLiteral("rei2"))
        return SimGeraet{Rei2, 2400, "\r\n"};
    if (n == QStringLiteral("tdc-display"))
        return SimGeraet{TdcAnzeige, 2400, "\r"};
    if (n == QStringLiteral("tdc-rs232"))
        return SimGeraet{TdcRs232, 9600, "\r"};
    if (n == QStringLiteral("s4"))
        return SimGeraet{S4, 4800, "\r"};
    if (n == QStringLiteral("racetime2-download"))
        return SimGeraet{RaceTime2Download, 2400, "\r"};
    return std::nullopt;
}

// Hours and minutes are optional prefixes, and fractional digits are padded with zeros and cut to
// three. Example "1:23.45": minutes 1, seconds 23, fraction "45000" gives 450, total
// (1·60+23)·1000+450 = 83450. Example "1:02:03.04" gives 3723040. Missing groups convert to 0.
std::optional<qint32> zeitAusText(const QString& text) {
    static const QRegularExpression muster(
        QStringLiteral("^(?:(?:(\\d{1,2}):)?(\\d{1,3}):)?(\\d{1,5})(?:[.,](\\d+))?$"));
    const auto treffer = muster.match(text.trimmed());
    if (!treffer.hasMatch())
        return std::nullopt;
    const qint64 stunden = treffer.captured(1).toLongLong();
    const qint64 minuten = treffer.captured(2).toLongLong();
    const qint64 sekunden = treffer.captured(3).toLongLong();
    const qint64 ms = (treffer.captured(4) + QStringLiteral("000")).left(3).toLongLong();
    const qint64 gesamt = ((stunden * 60 + minuten) * 60 + sekunden) * 1000 + ms;
    // The sum is built in 64 bits and rejected if it would not fit the qint32 result.
    if (gesamt > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(gesamt);
}

Simulator::Simulator(Leitung& leitung, SimGeraet geraet, int baud, bool sofort, QTextStream& aus,
                     QTextStream& fehler)
    : m_leitung(leitung), m_geraet(geraet), m_baud(baud), m_sofort(sofort), m_aus(aus), m_fehler(fehler) {}

// Without pacing, or when the line reports no need for it, the whole frame goes out in one write.
// Otherwise each byte is written alone, and a failed write stops the frame and returns false.
bool Simulator::senden(const QByteArray& bytes) {
    if (m_sofort || !m_leitung.mussTakten())
        return m_leitung.schreiben(bytes);
    // One start bit, eight data bits, one stop bit: ten bits a byte.
    const qint64 nsJeByte = 10'000'000'000LL / m_baud;
    QElapsedTimer uhr;
    uhr.start();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Deadlines are measured from the frame's start rather than from the previous byte, so
        // sleep overshoot does not accumulate. Byte 0 goes out at once.
        const qint64 faellig = i * nsJeByte;
        const qint64 warten = faellig - uhr.nsecsElapsed();
        if (warten > 0)
            QThread::usleep(quint64(warten / 1000));
        if (!m_leitung.schreiben(bytes.sliced(i, 1)))
            return false;
    }
    return true;
}

// Returns the first token from index ab onward that parses as a clock time, with or without
// milliseconds (a comma counts as the decimal point). Otherwise it returns the current time, so a
// leading start number is simply skipped.
QTime Simulator::uhrzeit(const QStringList& teile, int ab) const {
    for (qsizetype i = ab; i < teile.size(); ++i) {
        const QTime t = QTime::fromString(QString(teile[i]).replace(QLatin1Char(','), QLatin1Char('.')),
                                          QStringLiteral("HH:mm:ss.zzz"));
        if (t.isValid())
            return t;
        const QTime ohne = QTime::fromString(teile[i], QStringLiteral("HH:mm:ss"));
        if (ohne.isValid())
            return ohne;
    }
    return QTime::currentTime();
}

namespace {

// Converts \r, \n and \xHH escapes to bytes. A backslash at the very end stays as is, \x without
// two following characters yields a literal x, and any other escaped character stands for itself.
QByteArray rohBytes(const QString& text) {
    QByteArray bytes;
    const QByteArray roh = text.toLatin1();
    for (qsizetype i = 0; i < roh.size(); ++i) {
        if (roh[i] != '\\' || i + 1 >= roh.size()) {
            bytes += roh[i];
            continue;
        }
        const char c = roh[++i];
        if (c == 'r')
            bytes += '\r';
        else if (c == 'n')
            bytes += '\n';
        else if (c == 'x' && i + 2 < roh.size()) {
            bytes += char(roh.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else
            bytes += c;
    }
    return bytes;
}

// Renders bytes for the console, with CR and LF as names and other control or non-ASCII bytes as
// two-digit hex in angle brackets.
QString lesbar(const QByteArray& bytes) {
    QString text;
    for (const char c : bytes) {
        const auto b = uchar(c);
        if (b == '\r')
            text += QStringLiteral("<CR>");
        else if (b == '\n')
            text += QStringLiteral("<LF>");
        else if (b < 0x20 || b >= 0x7f)
            text += QStringLiteral("<%1>").arg(b, 2, 16, QLatin1Char('0'));
        else
            text += QLatin1Char(c);
    }
    return text;
}

} // namespace

// Returns 0 on success or for blank and comment lines, 1 when the line fails, and 2 for a bad
// command, which falset turns into 0 in interactive mode. Most commands build one frame that is
// sent and echoed at the end. pause, lauf and queued download records return early without
// sending.
int Simulator::befehl(const QString& zeile, int zeilenNummer, bool interaktiv) {
    const QString text = zeile.trimmed();
    if (text.isEmpty() || text.startsWith(QLatin1Char('#')))
        return 0;
    QStringList teile = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString wort = teile.front().toLower();
    // "12 1:23.45": a finish time.
    if (wort.front().isDigit()) {
        teile.prepend(QStringLiteral("ziel"));
        wort = QStringLiteral("ziel");
    }
    const auto falsch = [&](const QString& warum) {
        m_fehler << "Zeile " << zeilenNummer << ": " << warum << ": " << text << Qt::endl;
        return interaktiv ? 0 : 2;
    };
    // Needs at least "word NR ZEIT"; a negative or non-numeric number or an unparsable time
    // rejects the line.
    const auto nummerUndZeit = [&](int& nr, qint32& ms) {
        if (teile.size() < 3)
            return false;
        bool ok = false;
        nr = teile[1].toInt(&ok);
        const auto zeit = zeitAusText(teile[2]);
        if (!ok || nr < 0 || !zeit)
            return false;
        ms = *zeit;
        return true;
    };
    using namespace GeraeteRahmen;
    QByteArray rahmen;
    const SimGeraet::Art art = m_geraet.art;

    if (wort == QStringLiteral("pause")) {
        bool ok = false;
        const int ms = teile.value(1).toInt(&ok);
        if (!ok || ms < 0)
            return falsch(QStringLiteral("pause braucht eine Dauer in ms"));
        QThread::msleep(ulong(ms));
        return 0;
    }
    if (wort == QStringLiteral("roh")) {
        // Everything after the first space is sent unchanged in content, keeping inner spaces.
        rahmen = rohBytes(text.mid(text.indexOf(QLatin1Char(' ')) + 1));
    } else if (wort == QStringLiteral("ziel") || wort == QStringLiteral("laufend") ||
               wort == QStringLiteral("dsq") || wort == QStringLiteral("loeschen") ||
               wort == QStringLiteral("ersetzen")) {
        int nr = 0;
        qint32 ms = 0;
        if (!nummerUndZeit(nr, ms))
            return falsch(QStringLiteral("erwartet: %1 NR ZEIT").arg(wort));
        const bool laufend = wort == QStringLiteral("laufend");
        // laufend is refused for TdcRs232 and for the download device by falling through to the
        // final else.
        if (art == SimGeraet::RaceTime2)
            rahmen = laufend ? raceTime2Laufend(nr, ms) : raceTime2Ziel(nr, ms);
        else if (art == SimGeraet::Rei2)
            rahmen = laufend ? rei2Laufend(nr, ms) : rei2Ziel(nr, ms);
        else if (art == SimGeraet::TdcAnzeige)
            rahmen = laufend ? tdcAnzeigeLaufend(nr, ms) : tdcAnzeigeZiel(nr, ms);
        else if (art == SimGeraet::TdcRs232 && !laufend)
            rahmen = tdcRs232Laufzeit(nr, ms,
                                      wort == QStringLiteral("dsq")        ? 'd'
                                      : wort == QStringLiteral("loeschen") ? 'c'
                                      : wort == QStringLiteral("ersetzen") ? 'i'
                                                                           : ' ');
        else if (art == SimGeraet::RaceTime2Download && wort == QStringLiteral("ziel")) {
            // Records are numbered 1, 2, … in queue order and take the run set by the last lauf
            // command (1 by default).
            m_downloadSaetze.push_back(
                raceTime2DownloadSatz(int(m_downloadSaetze.size() + 1), nr, m_downloadLauf, ms));
            m_aus << "Datensatz " << m_downloadSaetze.size() << " vorgemerkt" << Qt::endl;
            return 0;
        } else
            return falsch(QStringLiteral("das Gerät kennt diesen Befehl nicht"));
        // The frame may already be built here, but this rejection comes before senden, so nothing
        // is sent for dsq, loeschen or ersetzen on other devices.
        if ((wort == QStringLiteral("dsq") || wort == QStringLiteral("loeschen") ||
             wort == QStringLiteral("ersetzen")) &&
            art != SimGeraet::TdcRs232)
            return falsch(QStringLiteral("nur TDC RS232 kennt diesen Befehl"));
    } else if (wort == QStringLiteral("start") || wort == QStringLiteral("stop")) {
        const bool start = wort == QStringLiteral("start");
        bool hatNummer = false;
        // A first token that is no number (e.g. a clock time) leaves hatNummer false, and TdcRs232
        // then uses number 0.
        const int nr = teile.value(1).toInt(&hatNummer);
        const QTime zeit = uhrzeit(teile, 1);
        // m_impulse is shared by start and stop, so S4 impulses are numbered 1, 2, 3 … across both
        // kinds.
        if (art == SimGeraet::S4)
            rahmen = s4Impuls(++m_impulse, start ? "SZ " : "K01", zeit);
        else if (art == SimGeraet::TdcRs232)
            rahmen = tdcRs232Impuls(hatNummer ? nr : 0, start ? "C0" : "C1", zeit);
        else
            return falsch(QStringLiteral("nur S4 und TDC RS232 senden Impulse"));
    } else if (wort == QStringLiteral("naechster") && art == SimGeraet::TdcRs232) {
        // A missing or non-numeric number becomes 0.
        rahmen = tdcRs232Naechster(teile.value(1).toInt());
    } else if (wort == QStringLiteral("lauf") && art == SimGeraet::RaceTime2Download) {
        // No range check is made; the value is used as given for later records.
        m_downloadLauf = teile.value(1).toInt();
        return 0;
    } else if (wort == QStringLiteral("senden") && art == SimGeraet::RaceTime2Download) {
        return abschliessen();
    } else {
        return falsch(QStringLiteral("unbekannter Befehl"));
    }
    if (!senden(rahmen)) {
        m_fehler << "Die Leitung ist unterbrochen." << Qt::endl;
        return 1;
    }
    m_aus << "gesendet: " << lesbar(rahmen) << Qt::endl;
    return 0;
}

// Only the download device has anything pending. The export is header, every queued record, then
// end marker. The queue is emptied only after a successful send, so a later call with nothing
// queued still sends a header and end marker.
int Simulator::abschliessen() {
    if (m_geraet.art != SimGeraet::RaceTime2Download)
        return 0;
    using namespace GeraeteRahmen;
    QByteArray dump = raceTime2DownloadKopf();
    for (const QByteArray& satz : m_downloadSaetze)
        dump += satz;
    dump += raceTime2DownloadEnde();
    if (!senden(dump)) {
        m_fehler << "Die Leitung ist unterbrochen." << Qt::endl;
        return 1;
    }
    m_aus << "Export gesendet: " << m_downloadSaetze.size() << " Datensätze" << Qt::endl;
    m_downloadSaetze.clear();
    return 0;
}

int Simulator::wiedergabe(const QByteArray& aufzeichnung, int abstandMs, const QString& ende) {
    // An empty ende keeps the device's own line end; any other unknown value is a usage error (2).
    QByteArray zeilenEnde = m_geraet.ende;
    if (ende == QStringLiteral("cr"))
        zeilenEnde = "\r";
    else if (ende == QStringLiteral("crlf"))
        zeilenEnde = "\r\n";
    else if (ende == QStringLiteral("lf"))
        zeilenEnde = "\n";
    else if (!ende.isEmpty()) {
        m_fehler << "Unbekanntes Zeilenende: " << ende << Qt::endl;
        return 2;
    }
    // The capture's own line ends (CR, LF or CR LF) are replaced by the device's.
    RahmenLeser leser(std::numeric_limits<qint64>::max());
    int zeilen = 0;
    // The extra LF ends the capture's last line even if the file has no final line break.
    for (const Rahmen& zeile : leser.empfangen(aufzeichnung + "\n", 0)) {
        // The pause falls between lines, never before the first.
        if (zeilen > 0 && abstandMs > 0)
            QThread::msleep(ulong(abstandMs));
        if (!senden(zeile.daten + zeilenEnde)) {
            m_fehler << "Die Leitung ist unterbrochen." << Qt::endl;
            return 1;
        }
        ++zeilen;
    }
    m_aus << "Wiedergabe beendet: " << zeilen << " Zeilen" << Qt::endl;
    return 0;
}

// A frame needs at least five bytes, with 0x02 first and "601" at offsets 2–4. Byte 1 selects the
// label ('2' time, '4' text), and the rest is the text. The reported size adds one for the CR.
// Example: 0x02 '2' "601" "1:23,45" is 12 bytes, shown as Zielzeit (13 Bytes).
QString ledRahmenLesbar(const QByteArray& rahmen) {
    // 0x02, mode byte, "601", text (Windows-1252), CR cut off before.
    QString text;
    static const char16_t cp1252[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                        0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    const bool gueltig = rahmen.size() >= 5 && rahmen[0] == '\x02' && rahmen.mid(2, 3) == "601";
    if (!gueltig)
        return QStringLiteral("unbekannter Rahmen: ") + lesbar(rahmen);
    for (const char c : rahmen.sliced(5)) {
        const auto b = uchar(c);
        // Bytes 0x80–0x9F are looked up in the table; all other bytes map directly to the code
        // point of the same value.
        text += b >= 0x80 && b < 0xA0 ? QChar(cp1252[b - 0x80]) : QChar(char16_t(b));
    }
    const char modus = rahmen[1];
    const QString art = modus == '2'   ? QStringLiteral("Zielzeit")
                        : modus == '4' ? QStringLiteral("Text")
                                       : QStringLiteral("Modus %1").arg(QLatin1Char(modus));
    return QStringLiteral("%1 (%2 Bytes): \"%3\"").arg(art).arg(rahmen.size() + 1).arg(text);
}

// Loops reading the line. It prints every complete frame decoded by the reader and every partial
// one it discards. Discards come either while receiving or when the reader's time limit is checked
// against the same elapsed clock after each read.
int ledTafelHoeren(Leitung& leitung, QTextStream& aus) {
    aus << "LED-Laufschrift empfängt (Strg+C beendet)." << Qt::endl;
    RahmenLeser leser(2000);
    QElapsedTimer uhr;
    uhr.start();
    while (true) {
        const QByteArray bytes = leitung.lesen(200);
        for (const Rahmen& r : leser.empfangen(bytes, uhr.elapsed())) {
            if (r.verworfen)
                aus << "unvollständig verworfen: " << lesbar(r.daten) << Qt::endl;
            else
                aus << ledRahmenLesbar(r.daten) << Qt::endl;
        }
        if (auto r = leser.zeitlimitPruefen(uhr.elapsed()))
            aus << "unvollständig verworfen: " << lesbar(r->daten) << Qt::endl;
    }
}
