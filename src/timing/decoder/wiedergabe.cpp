/*
 * Implements `pistora replay`. It parses the arguments, reads a capture or a program log, feeds
 * every frame through TelegrammAuswerten and ZielzeitVerarbeiten into one run of a start list, and
 * writes the list back. AufzeichnungEinspeisen cuts the lines and counts the outcomes.
 * ProtokollAlsAufzeichnung first turns a program log into a bare capture. WiedergabeBefehl checks
 * every argument and reads every file before RennenSchreiben, so each path that returns 1 or 2
 * returns before the start list is written.
 */
#include "wiedergabe.h"

#include "telegramm.h"
#include "zeitnahmeprotokoll.h"
#include "zeitzuordnung.h"

#include "model/laufzeit.h"
#include "model/rennendatei.h"
#include "model/startliste.h"

#include <QCommandLineParser>
#include <QFile>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

// Reads the starter's time and start index after the assignment, so the text shows the stored
// state. It dereferences `z.starter` and is called only for Zugeordnet results.
QString gespeichertText(const Zuordnung& z, int lauf) {
    const TStarter& s = *z.starter;
    const QString wer = u"StNr %1, Lauf %2"_s.arg(s.StartNummer).arg(lauf);
    switch (z.befehl) {
    case ZeitBefehl::Loeschen:
        return u"gelöscht: "_s + wer;
    case ZeitBefehl::Disqualifizieren:
        return u"disqualifiziert: "_s + wer;
    case ZeitBefehl::Ersetzen:
        return u"ersetzt: %1, Zeit %2, Startindex %3"_s.arg(wer, LaufzeitText(s.Zeit(lauf)))
            .arg(s.StartIndex(lauf));
    default:
        // The starter already held this time. It still counts as gespeichert in the counter.
        if (!z.geaendert)
            return u"unverändert: %1 hat schon die Zeit %2"_s.arg(wer, LaufzeitText(s.Zeit(lauf)));
        return u"gespeichert: %1, Zeit %2, Startindex %3"_s.arg(wer, LaufzeitText(s.Zeit(lauf)))
            .arg(s.StartIndex(lauf));
    }
}

const QString hilfeText =
    u"Aufruf: pistora replay --instrument GERÄT --lauf 1|2 --startliste DATEI.stlst AUFZEICHNUNG\n"
    "\n"
    "Speist die Aufzeichnung eines Zeitnahmegeräts (Drucker- oder PC-Protokoll, ein\n"
    "Telegramm je Zeile, Zeilenende CR, LF oder CR LF) in die Startliste ein, genau wie\n"
    "das Online-Fenster: jede Laufzeit wird dem Starter des Laufs zugeordnet, die Befehle\n"
    "löschen, disqualifizieren und ersetzen wirken wie online. Die Startliste wird danach\n"
    "sicher ersetzt (erst ganz geschrieben, dann getauscht). Ausgegeben wird jede\n"
    "gespeicherte und jede nicht zugeordnete Zeit. Liegt neben der Startliste ihre\n"
    "Begleitdatei (DATEI.pistora.json), hebt eine gespeicherte Zeit dort \"n.a.S.\" und\n"
    "\"n.i.Z.\" ihres Laufs auf; eine unlesbare Begleitdatei lässt alles unverändert.\n"
    "\n"
    "Die Aufzeichnung darf auch das Zeitnahme-Protokoll des Programms sein\n"
    "(Zeitnahme-JJJJ-MM-TT.log): dann zählen dessen vollständige Telegramme des\n"
    "Geräts aus dem angegebenen Lauf.\n"
    "\n"
    "  --instrument GERÄT   racetime2, rei2, tdc-display (TDC/Timy an Display Board)\n"
    "                       oder tdc-rs232 (TDC/Timy an RS232)\n"
    "  --lauf 1|2           der Lauf, in den die Zeiten gehören\n"
    "  --startliste DATEI   die Startliste (.stlst), die gelesen und ersetzt wird\n"
    "  --help               diese Hilfe\n"
    "\n"
    "Beispiel: pistora replay --instrument tdc-rs232 --lauf 1 --startliste rennen.stlst tdc.txt\n"
    "\n"
    "Rückgabewert: 0 fertig, 1 eine Datei konnte nicht gelesen oder geschrieben werden,\n"
    "2 falsche Argumente. Bei 1 und 2 bleibt jede Datei unverändert.\n"_s;

} // namespace

WiedergabeZaehler AufzeichnungEinspeisen(QByteArrayView aufzeichnung, int instrument, int lauf,
                                         TStartListe& liste,
                                         const std::function<void(const QString&)>& ausgabe) {
    WiedergabeZaehler zaehler;
    qsizetype anfang = 0;
    const qsizetype n = aufzeichnung.size();
    while (anfang < n) {
        qsizetype ende = anfang;
        // Scans to the next CR or LF, or to the end for a last line without a terminator.
        while (ende < n && aufzeichnung[ende] != '\r' && aufzeichnung[ende] != '\n')
            ++ende;
        const QByteArrayView zeile = aufzeichnung.sliced(anfang, ende - anfang);
        anfang = ende + 1;
        // CR LF is one terminator. Other pairs such as CR CR or LF CR leave an empty line between
        // them, which is skipped below.
        if (ende + 1 < n && aufzeichnung[ende] == '\r' && aufzeichnung[ende + 1] == '\n')
            ++anfang;
        // Empty lines are not counted in `zeilen`.
        if (zeile.isEmpty())
            continue;

        ++zaehler.zeilen;
        const Telegramm telegramm = TelegrammAuswerten(instrument, zeile);
        // Frames that fit no layout never reach the assignment.
        if (telegramm.art == TelegrammArt::FalscheLaenge) {
            ++zaehler.falscheLaenge;
            continue;
        }
        // Every frame of a valid length, running times and Sonstiges included, goes to the
        // assignment; its result alone picks the counter.
        const Zuordnung z = ZielzeitVerarbeiten(telegramm, lauf, liste);
        switch (z.ergebnis) {
        case Zuordnung::Ergebnis::Zugeordnet:
            ++zaehler.gespeichert;
            if (ausgabe)
                ausgabe(gespeichertText(z, lauf));
            break;
        case Zuordnung::Ergebnis::NichtZugeordnet:
            ++zaehler.nichtZugeordnet;
            if (ausgabe)
                ausgabe(u"nicht zugeordnet: "_s + z.nichtZugeordnet);
            break;
        // Frames without a finish time are only counted, never printed.
        case Zuordnung::Ergebnis::Ungueltig:
            ++zaehler.ohneZeit;
            break;
        }
    }
    return zaehler;
}

QByteArray ProtokollAlsAufzeichnung(QByteArrayView protokoll, const QString& instrumentName, int lauf) {
    QByteArray aufzeichnung;
    // Only Rahmen entries of this instrument name and run are kept; Verworfen and every other kind
    // are skipped.
    for (const ProtokollEintrag& e : ProtokollLesen(protokoll))
        if (e.art == QLatin1StringView(ProtokollArt::Rahmen) && e.instrument == instrumentName &&
            e.lauf == lauf) {
            aufzeichnung += e.daten;
            // A frame without its terminator gets an LF, so it cannot merge with the next frame
            // when AufzeichnungEinspeisen cuts the capture again.
            if (!e.daten.endsWith('\r') && !e.daten.endsWith('\n'))
                aufzeichnung += '\n';
        }
    return aufzeichnung;
}

std::optional<int> InstrumentAusName(const QString& name) {
    if (name == u"racetime2")
        return Instrument::RaceTime2;
    if (name == u"rei2")
        return Instrument::Rei2;
    if (name == u"tdc-display")
        return Instrument::TdcDisplayBoard;
    if (name == u"tdc-rs232")
        return Instrument::TdcRs232;
    return std::nullopt;
}

int WiedergabeBefehl(const QStringList& argumente, QTextStream& ausgabe, QTextStream& fehler) {
    QCommandLineParser parser;
    const QCommandLineOption instrumentOption(u"instrument"_s, QString(), u"GERÄT"_s);
    const QCommandLineOption laufOption(u"lauf"_s, QString(), u"LAUF"_s);
    const QCommandLineOption startlisteOption(u"startliste"_s, QString(), u"DATEI"_s);
    // Matches both -h and --help.
    const QCommandLineOption hilfeOption(QStringList{u"h"_s, u"help"_s});
    parser.addOptions({instrumentOption, laufOption, startlisteOption, hilfeOption});
    parser.addPositionalArgument(u"aufzeichnung"_s, QString());

    const auto falsch = [&](const QString& grund) {
        fehler << u"pistora replay: "_s << grund << u"\n(pistora replay --help erklärt den Aufruf)\n"_s;
        fehler.flush();
        return 2;
    };
    // QCommandLineParser treats the first element as the program name, so one is put in front of
    // the real arguments.
    if (!parser.parse(QStringList{u"pistora replay"_s} + argumente)) {
        const QStringList unbekannt = parser.unknownOptionNames();
        if (!unbekannt.isEmpty())
            return falsch(u"unbekannte Option \"%1\"."_s.arg(unbekannt.constFirst()));
        // Any other parse failure, such as an option without a value, reports the parser's own
        // text.
        return falsch(u"einer Option fehlt ihr Wert (%1)."_s.arg(parser.errorText()));
    }
    // Once parsing succeeds, help wins over every missing or wrong option.
    if (parser.isSet(hilfeOption)) {
        ausgabe << hilfeText;
        ausgabe.flush();
        return 0;
    }
    // An unset option has an empty value, which InstrumentAusName rejects. Checking isSet first
    // gives a missing option its own message.
    const std::optional<int> instrument = InstrumentAusName(parser.value(instrumentOption));
    if (!parser.isSet(instrumentOption))
        return falsch(u"--instrument fehlt."_s);
    if (!instrument)
        return falsch(u"unbekanntes Instrument \"%1\" (racetime2, rei2, tdc-display, tdc-rs232)."_s.arg(
            parser.value(instrumentOption)));
    const QString laufText = parser.value(laufOption);
    if (!parser.isSet(laufOption))
        return falsch(u"--lauf fehlt."_s);
    // Only the exact texts "1" and "2" pass, so " 1" or "01" are rejected and `toInt` cannot fail.
    if (laufText != u"1" && laufText != u"2")
        return falsch(u"--lauf muss 1 oder 2 sein, nicht \"%1\"."_s.arg(laufText));
    const int lauf = laufText.toInt();
    const QString startlisteDatei = parser.value(startlisteOption);
    // An empty value counts as missing.
    if (startlisteDatei.isEmpty())
        return falsch(u"--startliste fehlt."_s);
    if (parser.positionalArguments().size() != 1)
        return falsch(parser.positionalArguments().isEmpty() ? u"die Aufzeichnung fehlt."_s
                                                             : u"nur eine Aufzeichnung je Aufruf."_s);
    const QString aufzeichnungDatei = parser.positionalArguments().constFirst();

    QFile aufzeichnung(aufzeichnungDatei);
    if (!aufzeichnung.open(QIODevice::ReadOnly)) {
        fehler << u"pistora replay: die Aufzeichnung \"%1\" kann nicht gelesen werden: %2\n"_s.arg(
            aufzeichnungDatei, aufzeichnung.errorString());
        fehler.flush();
        return 1;
    }
    QByteArray bytes = aufzeichnung.readAll();
    // A read error after a successful open is checked separately, with the same message.
    if (aufzeichnung.error() != QFileDevice::NoError) {
        fehler << u"pistora replay: die Aufzeichnung \"%1\" kann nicht gelesen werden: %2\n"_s.arg(
            aufzeichnungDatei, aufzeichnung.errorString());
        fehler.flush();
        return 1;
    }

    // The file counts as a log when its first line parses as a log entry. The command-line
    // instrument name is looked up in the log because ProtokollInstrumentName writes the same
    // names.
    if (IstZeitnahmeProtokoll(bytes))
        bytes = ProtokollAlsAufzeichnung(bytes, parser.value(instrumentOption), lauf);

    // The start list with the companion of its federation additions: a
    // companion that cannot be read stops the replay before any file changes.
    RaceDocument dokument;
    QString grund;
    const int gelesen =
        RennenLesen(startlisteDatei, dokument.wettkampf, dokument.startListe, dokument.verbandsdaten, &grund);
    if (gelesen != RennenDatei::Gelesen) {
        if (gelesen == RennenDatei::BegleitdateiDefekt)
            fehler << u"pistora replay: "_s << grund << u"\nDie Startliste bleibt unverändert.\n"_s;
        else
            fehler << u"pistora replay: die Startliste \"%1\" kann nicht gelesen werden.\n"_s.arg(
                startlisteDatei);
        fehler.flush();
        return 1;
    }

    // Keeps one time per starter, in list order. The loop below walks this vector in step with the
    // list, so it relies on the list keeping its size and order during the replay.
    std::vector<std::int32_t> zeitenVorher;
    for (const TStarter& s : dokument.startListe)
        zeitenVorher.push_back(s.Zeit(lauf));
    const WiedergabeZaehler zaehler =
        AufzeichnungEinspeisen(bytes, *instrument, lauf, dokument.startListe,
                               [&](const QString& zeile) { ausgabe << zeile << u'\n'; });
    // A time stored now clears d.n.s. and d.n.f. of its run, as in the windows.
    auto vorher = zeitenVorher.cbegin();
    for (const TStarter& s : dokument.startListe)
        if (const std::int32_t zeit = *vorher++; s.Zeit(lauf) > 0 && s.Zeit(lauf) != zeit)
            ZeitGespeichert(dokument.verbandsdaten, s.StartNummer, lauf);

    // A nonzero result is a failure. Standard output is flushed first, so the lines already
    // printed come before the error.
    if (RennenSchreiben(startlisteDatei, dokument.wettkampf, dokument.startListe, dokument.verbandsdaten,
                        &grund) != 0) {
        ausgabe.flush();
        fehler << u"pistora replay: die Startliste \"%1\" konnte nicht geschrieben werden: %2\n"_s.arg(
            startlisteDatei, grund);
        fehler.flush();
        return 1;
    }
    // The summary is printed only after the list was written.
    ausgabe << u"%1 Zeilen: %2 Zeiten gespeichert, %3 nicht zugeordnet, %4 ohne Laufzeit, %5 unlesbar.\n"_s
                   .arg(zaehler.zeilen)
                   .arg(zaehler.gespeichert)
                   .arg(zaehler.nichtZugeordnet)
                   .arg(zaehler.ohneZeit)
                   .arg(zaehler.falscheLaenge);
    ausgabe.flush();
    return 0;
}
