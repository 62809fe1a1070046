// Writes the seed inputs of the fuzz targets: valid files and frames of every
// kind, made by the same code that writes them in the program, so that the
// fuzzer starts from inputs that reach deep into each reader.
//
//   fuzz_saatgut <folder> [<folder of device captures>]
//
// Each target's seeds go to <folder>/<target>/.

#include "federation/zipdatei.h"
#include "model/stammdatendatei.h"
#include "model/startliste.h"
#include "model/verbandsdaten.h"
#include "preparation/startlistenimport.h"
#include "reports/urkunden.h"
#include "timing/decoder/geraeterahmen.h"
#include "timing/decoder/s4zeile.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTime>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Set from the first argument in main before any seed is written; every seed path starts here.
QString ordner;

// Creates ordner/ziel as needed; any failure to open or write the whole content ends the run with
// status 1.
void schreiben(const char* ziel, const QString& name, const QByteArray& inhalt) {
    const QString pfad = ordner + u'/' + QString::fromLatin1(ziel);
    QDir().mkpath(pfad);
    QFile datei(pfad + u'/' + name);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(inhalt) != inhalt.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(datei.fileName()));
        std::exit(1);
    }
}

// The year is 1985 plus the number and the special rating the number modulo 4, so starters 1 to 4
// get 1986 to 1989 and ratings 1, 2, 3, 0.
TStarter starter(std::int32_t nummer, const char* name, const char* kategorie, const char* klasse) {
    TStarter s;
    s.StartNummer = nummer;
    s.Name = KurzText<>(name);
    s.Jahrgang = 1985 + nummer;
    s.Verein = KurzText<>("SC M\xfc"
                          "hlbach");
    s.Kategorie = KurzText<1>(kategorie);
    s.Wettkampfklasse = KurzText<>(klasse);
    s.Sonderwertung = std::uint8_t(nummer % 4);
    return s;
}

void dateien() {
    TWettkampf wettkampf;
    wettkampf.WettkampfDaten[TWettkampfDaten::WettkampfName] = KurzText<>("Vereinsmeisterschaft");
    // The literal is split so the hex escape ends where it is written: the following 'c' is a hex
    // digit and would otherwise be read as part of it.
    wettkampf.WettkampfDaten[TWettkampfDaten::Austragungsort] = KurzText<>("Oberj\xf6"
                                                                           "ch");
    wettkampf.KlassenListe = {{KurzText<>("Herren"), u'm', 1900, 2005},
                              {KurzText<>("Damen"), u'w', 1900, 2005}};
    // Default special ratings first, then the first one shown.
    SonderwertungenVorbelegen(wettkampf.Sonderwertungen);
    wettkampf.Sonderwertungen.SW1Anzeigen = true;
    TStartListe liste{starter(1, "Berger, Anton", "m", "Herren"), starter(2, "Huber, Berta", "w", "Damen"),
                      starter(3, "Maier, Carl", "m", "Herren"), starter(4, "Z\xf6llner, Dora", "w", "Damen")};
    // First run times are 58000 + 1234 × index (59234 for the first, 62936 for the fourth); from
    // the second starter on there is a second run with start index 5 − index (3, 2, 1) and time
    // 59000 + 321 × index.
    int index = 1;
    for (TStarter& s : liste) {
        s.StartIndexErsterLauf = index;
        s.ZeitErsterLauf = 58000 + 1234 * index;
        if (index > 1) {
            s.StartIndexZweiterLauf = 5 - index;
            s.ZeitZweiterLauf = 59000 + 321 * index;
        }
        ++index;
    }
    // The last starter is disqualified in the second run with a reason, so the seed holds that
    // field set.
    liste.back().DisqalifikationZweiterLauf = true;
    liste.back().GrundDerDisqualifikation = KurzText<>("Tor 12");
    const QByteArray version2 = StartListeAbbild(wettkampf, liste);
    schreiben("startliste", u"rennen.stlst"_s, version2);
    // The older layouts: version 1 lacks the ranking mode byte, version 0 is
    // the bare starter records.
    QByteArray version1 = version2;
    // version1 is a copy, so changing it leaves version2 whole for the version 0 cut below.
    version1[4] = 1;
    version1.remove(Dateiformat::KopfGroesseVersion1 - 4, 1);
    schreiben("startliste", u"version1.stlst"_s, version1);
    // Version 0 skips the version 2 header and one class record per class: with two classes,
    // KopfGroesseVersion2 + 2 × KlassenGroesse bytes.
    schreiben("startliste", u"version0.stlst"_s,
              version2.sliced(Dateiformat::KopfGroesseVersion2 +
                              Dateiformat::KlassenGroesse * qsizetype(wettkampf.KlassenListe.size())));
    // The same list again with the ranking mode set to Bester.
    wettkampf.RanglistenModus = RanglistenModusWert::Bester;
    schreiben("startliste", u"bester.stlst"_s, StartListeAbbild(wettkampf, liste));
    // An empty competition with no starters.
    schreiben("startliste", u"leer.stlst"_s, StartListeAbbild(TWettkampf{}, TStartListe{}));

    schreiben("wettkampfdaten", u"protokoll.wkd"_s, WettkampfDatenAbbild(wettkampf.WettkampfDaten));

    TStammdatenListe personen;
    for (const TStarter& s : liste)
        personen.push_back(PersonAusStarter(s));
    schreiben("stammdaten", u"Stammdaten"_s, StammdatenAbbild(personen));

    // Mixed CRLF and LF endings, upper-case categories and a last line without an ending.
    schreiben("klassendatei", u"klassen.txt"_s,
              QByteArray(
                  "Herren\tm\t1900\t2005\r\nDamen\tw\t1900\t2005\r\nU16\tW\t2010\t2013\nU12\tM\t2014\t2016"));
    schreiben("klassendatei", u"klassen-utf8.txt"_s,
              QByteArray("\xef\xbb\xbfJ\xc3\xbcgend\tm\t2006\t2009\nSch\xc3\xbclerinnen\tw\t2010\t2015\n"));

    // The default layout first, then one without header lines that also imports both times and the
    // special rating.
    TImportFilter filter;
    schreiben("importfilter", u"standard.sip"_s, ImportFilterAbbild(filter));
    filter.AnzahlKopfzeilen = 0;
    filter.Laufzeit1Import = 1;
    filter.Laufzeit2Import = 1;
    filter.SonderwertungImport = 1;
    schreiben("importfilter", u"zeiten.sip"_s, ImportFilterAbbild(filter));

    // CRLF endings, an upper-case 'W' and empty time fields; the second file uses LF endings only.
    schreiben("textimport", u"meldeliste.txt"_s,
              QByteArray("Nr\tStNr\tName\tKat\tJG\tVerein\tx\tZeit1\tZeit2\tKlasse\tSW\r\n"
                         "1\t7\tM\xfcller, Max\tm\t1990\tSC Berg\t\t1:02,34\t0:59,99\tHerren\t3\r\n"
                         "2\t8\tMusterfrau, Erika\tW\t2011\tSV Tal\t\t\t\tU16\t1\r\n"));
    schreiben("textimport", u"meldeliste-utf8.txt"_s,
              QByteArray("7\t7\tM\xc3\xbcller, Max\tm\t1990\tSC Berg\t\t1:02,34\t\tHerren\t\n"
                         "9\t9\tHuber, Berta\tw\t2012\tSV Tal\t\t0:59,9\t1:01,23\tU16\t2\n"));

    schreiben("urkundenvorlage", u"standard.urk"_s, UrkundenVorlageAbbild(UrkundenLayoutVorbelegen()));
}

void geraete() {
    using namespace GeraeteRahmen;
    // One time of day for the TDC impulse frame and as the base of the S4 lines.
    const QTime uhrzeit(10, 4, 55, 651);
    const std::pair<const char*, QByteArray> rahmen[] = {
        {"racetime2-ziel", raceTime2Ziel(12, 61234)},
        {"racetime2-laufend", raceTime2Laufend(13, 34500)},
        {"rei2-ziel", rei2Ziel(7, 125430)},
        {"rei2-laufend", rei2Laufend(8, 20100)},
        {"tdc-anzeige-ziel", tdcAnzeigeZiel(101, 59990)},
        {"tdc-anzeige-laufend", tdcAnzeigeLaufend(102, 3100)},
        {"tdc-rs232-laufzeit", tdcRs232Laufzeit(1000, 3723450)},
        {"tdc-rs232-loeschen", tdcRs232Laufzeit(5, 61000, 'c')},
        {"tdc-rs232-disq", tdcRs232Laufzeit(5, 61000, 'd')},
        {"tdc-rs232-ersetzen", tdcRs232Laufzeit(5, 61000, 'i')},
        {"tdc-rs232-impuls", tdcRs232Impuls(5, "C1", uhrzeit)},
        {"tdc-rs232-naechster", tdcRs232Naechster(6)},
    };
    QByteArray alle[4];
    for (const auto& [name, bytes] : rahmen) {
        // The telegram seeds are single frames without their trailing CR and LF; the recordings
        // below keep them.
        QByteArray ohneEnde = bytes;
        while (ohneEnde.endsWith('\r') || ohneEnde.endsWith('\n'))
            ohneEnde.chop(1);
        schreiben("telegramm", QString::fromLatin1(name), ohneEnde);
        // The instrument index comes from the name's prefix: racetime2 0, rei2 1, tdc-anzeige 2,
        // anything else 3.
        const int geraet = qstrncmp(name, "racetime2", 9) == 0      ? 0
                           : qstrncmp(name, "rei2", 4) == 0         ? 1
                           : qstrncmp(name, "tdc-anzeige", 11) == 0 ? 2
                                                                    : 3;
        alle[geraet] += bytes;
    }
    // The replay target takes its instrument (index 0..3) and run (bit 2) from the first byte.
    for (int geraet = 0; geraet < 4; ++geraet) {
        // Each recording is written once with the run bit clear and once set; instrument 3 with
        // lauf 4 gives the first byte 7.
        for (const char lauf : {char(0), char(4)})
            schreiben("wiedergabe", u"aufzeichnung-%1-%2"_s.arg(geraet).arg(int(lauf)),
                      char(geraet | lauf) + alle[geraet]);
        // The framing target gets the same bytes without the prefix byte.
        schreiben("rahmenleser", u"rahmen-%1"_s.arg(geraet), alle[geraet]);
    }

    // Header, six records with numbers 11 to 16, the third argument alternating 2 and 1, times
    // 60000 + 777 × i, then the end.
    QByteArray dump = raceTime2DownloadKopf();
    for (int i = 1; i <= 6; ++i)
        dump += raceTime2DownloadSatz(i, 10 + i, i % 2 + 1, 60000 + 777 * i);
    schreiben("racetime2dump", u"dump"_s, dump + raceTime2DownloadEnde());

    QByteArray s4;
    for (int i = 0; i < 4; ++i)
        s4 += S4ZeileBauen(S4Impuls::Start, uhrzeit.addSecs(30 * i), 2 * i);
    s4 += "#\x01\r";
    for (int i = 0; i < 3; ++i)
        s4 += S4ZeileBauen(S4Impuls::Ziel, uhrzeit.addSecs(60 + 35 * i), 2 * i + 1);
    // "#\x05\x03" is correction 5 with number 3, AndereStartNummerImZiel(3), followed by a line of
    // the other impulse kind with number 99.
    s4 += "#\x05\x03\r" + S4ZeileBauen(S4Impuls::Andere, uhrzeit, 99);
    schreiben("s4zeile", u"impulse"_s, s4);

    schreiben("s4startfolge", u"startfolge"_s, QByteArray("\x01\x01") + "7\r\n3\r\n12\r\n1\r\n");
    schreiben("s4startfolge", u"spalten"_s, QByteArray("\x02\x03") + "Kopf\nA\tB\t21\tx\nC\tD\t4\n");
}

// The real captures, prefixed for the replay target with the instrument that sent them.
void aufzeichnungen(const QString& geraeteOrdner) {
    const QDir dir(geraeteOrdner);
    // Only .txt files are taken; one that cannot be opened is skipped.
    for (const QString& name : dir.entryList({u"*.txt"_s}, QDir::Files)) {
        QFile datei(dir.filePath(name));
        if (!datei.open(QIODevice::ReadOnly))
            continue;
        const QByteArray inhalt = datei.readAll();
        // Prefix 3 is instrument 3 with the run bit clear, 7 the same with it set.
        schreiben("wiedergabe", name, char(3) + inhalt);
        schreiben("wiedergabe", u"lauf2-"_s + name, char(7) + inhalt);
    }
}

} // namespace

// The companion of a start list and the association's points lists.
void verbandsdateien() {
    TVerbandsdaten d;
    d.Rennen.RennId = u"8123MUSL"_s;
    d.Rennen.Disziplin = u"SL"_s;
    d.Rennen.Datum = QDate(2025, 2, 8);
    TVerbandsPerson p;
    p.Funktion = u"Referee"_s;
    p.Nachname = u"Brandt"_s;
    d.Rennen.Jury.push_back(p);
    d.Rennen.Laeufe[0].Tore = 38;
    d.Rennen.Laeufe[0].Vorlaeufer.push_back(p);
    d.Rennen.Strafpunkte.FWert = 73000;
    // Entries for start numbers 4 and 7, so the seed holds the starter map as well as the race
    // data.
    d.Starter[4].NichtAngetreten[1] = true;
    d.Starter[4].Listenpunkte = 11240;
    d.Starter[7].DisqualifikationsTor[0] = 12;
    d.Weitere.insert(u"zukunft"_s, 1);
    schreiben("begleitdatei", u"rennen.pistora.json"_s, BegleitdateiAbbild(d));

    const QByteArray liste =
        "30001     HUBER               Max           2012      SC Musterberg                 BSV-MU       "
        "112.40  M\r\n"
        "30017     LANG                Marie         2011      SV Talheim                    SSV-S\xc3\xbc"
        "d       87.15  F\r\n"
        "1000      LSV-PKT.LISTE       08.02.2025    ";
    schreiben("punkteliste", u"DSVSA2504.txt"_s, liste);
    // The ZIP seed is written only when ZipSchreiben returns bytes; it holds the list and a second
    // text file, with a fixed time instead of the current one.
    if (const std::optional<QByteArray> zip =
            ZipSchreiben({{u"DSVSA2504.txt"_s, liste}, {u"regionen.txt"_s, "BSV-MU Muster\r\n"}},
                         QDateTime(QDate(2025, 2, 8), QTime(12, 0))))
        schreiben("punkteliste", u"punktelisten.zip"_s, *zip);
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: fuzz_saatgut <folder> [<device captures>]\n");
        return 2;
    }
    // Every writer below builds its paths from ordner, so it must be set first.
    ordner = QString::fromLocal8Bit(argv[1]);
    dateien();
    verbandsdateien();
    geraete();
    // Device captures are added only when a second folder is given.
    if (argc > 2)
        aufzeichnungen(QString::fromLocal8Bit(argv[2]));
    return 0;
}
