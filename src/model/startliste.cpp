/*
 * Holds the helper routines on the race records and the binary start-list file. The lookups are
 * written once as templates and serve both mutable and const lists. Every record has fixed byte
 * offsets: integers are stored as four little-endian bytes, texts as a length byte followed by up
 * to 255 bytes. StartListeAbbild builds a version-2 image made of a header, the class records and
 * the starter records. StartListeLesen detects the version from the first bytes, reads into copies
 * and replaces the caller's race and list only after the whole file has been read.
 */
#include "startliste.h"

#include "dateisicherung.h"

#include <QBuffer>
#include <QFile>

#include <algorithm>
#include <cstring>

using namespace Dateiformat;

void StartListeFreigeben(TStartListe& liste) {
    liste.clear();
}

void KlassenListeFreigeben(TKlassenListe& liste) {
    liste.clear();
}

int KlassenAnzahl(const TKlassenListe& liste) {
    return static_cast<int>(liste.size());
}

namespace {
// The lookups, for a mutable and a read-only list alike.
template <typename Liste> auto* mitNummer(std::int32_t nummer, Liste& liste) {
    // find_if stops at the first match, so of two starters with the same number the earlier one in
    // the list is returned.
    auto it = std::find_if(liste.begin(), liste.end(),
                           [nummer](const TStarter& s) { return s.StartNummer == nummer; });
    // &*it is a TStarter* or a const TStarter*, following the constness of Liste.
    return it == liste.end() ? nullptr : &*it;
}

template <typename Liste> auto* letzterImLauf(int lauf, Liste& liste) {
    // decltype gives the pointer type with the right constness, starting at null.
    decltype(&*liste.begin()) letzter = nullptr;
    // The strict greater-than keeps the first of equal indexes; indexes of zero or less never
    // count.
    for (auto& s : liste)
        if (s.StartIndex(lauf) > 0 && (!letzter || s.StartIndex(lauf) > letzter->StartIndex(lauf)))
            letzter = &s;
    return letzter;
}

template <typename Liste> auto* vorgaengerImLauf(int lauf, std::int32_t n, Liste& liste) {
    decltype(&*liste.begin()) vorgaenger = nullptr;
    for (auto& s : liste) {
        const std::int32_t index = s.StartIndex(lauf);
        // Indexes 3, 5 and 7 with n = 7 give the starter with 5; with n = 3 they give null.
        if (index > 0 && index < n && (!vorgaenger || index > vorgaenger->StartIndex(lauf)))
            vorgaenger = &s;
    }
    return vorgaenger;
}
} // namespace

TStarter* StarterMitNummer(std::int32_t nummer, TStartListe& liste) {
    return mitNummer(nummer, liste);
}
const TStarter* StarterMitNummer(std::int32_t nummer, const TStartListe& liste) {
    return mitNummer(nummer, liste);
}

std::int32_t NaechsterStartIndex(int lauf, const TStartListe& liste) {
    std::int32_t groesster = 0;
    // Starting from 0 ignores negative indexes, and an empty list yields 1.
    for (const TStarter& s : liste)
        groesster = std::max(groesster, s.StartIndex(lauf));
    // A file may hold any index; the next one never wraps around.
    return groesster == INT32_MAX ? INT32_MAX : groesster + 1;
}

TStarter* LetzterStarterImLauf(int lauf, TStartListe& liste) {
    return letzterImLauf(lauf, liste);
}
const TStarter* LetzterStarterImLauf(int lauf, const TStartListe& liste) {
    return letzterImLauf(lauf, liste);
}

TStarter* VorgaengerImLauf(int lauf, std::int32_t n, TStartListe& liste) {
    return vorgaengerImLauf(lauf, n, liste);
}
const TStarter* VorgaengerImLauf(int lauf, std::int32_t n, const TStartListe& liste) {
    return vorgaengerImLauf(lauf, n, liste);
}

void KlassenAusStartListe(TKlassenListe& ausgabe, const TStartListe& liste) {
    ausgabe.clear();
    for (const TStarter& s : liste) {
        // A linear search over the classes found so far; names are compared exactly as whole
        // texts.
        const bool bekannt = std::any_of(ausgabe.begin(), ausgabe.end(), [&s](const TWettkampfklasse& k) {
            return k.Klasse == s.Wettkampfklasse;
        });
        if (!bekannt)
            ausgabe.push_back(TWettkampfklasse{s.Wettkampfklasse, 0, 0, 0});
    }
}

int KlasseFuerJahrgang(std::int32_t jahrgang, char16_t kategorie, const TKlassenListe& klassen,
                       std::string& klasse) {
    // Both bounds are inclusive and the category must match exactly; when ranges overlap, the
    // earliest class in the list wins.
    for (std::size_t i = 0; i < klassen.size(); ++i) {
        const TWettkampfklasse& k = klassen[i];
        if (k.VonJahrgang <= jahrgang && jahrgang <= k.BisJahrgang && k.Kategorie == kategorie) {
            klasse = k.Klasse.bytes();
            return static_cast<int>(i);
        }
    }
    klasse = "keine";
    return -1;
}

void JahrgangsSpanne(const TStartListe& liste, std::int32_t& hoechster, std::int32_t& niedrigster) {
    hoechster = 1900;
    niedrigster = 2100;
    for (const TStarter& s : liste) {
        hoechster = std::max(hoechster, s.Jahrgang);
        niedrigster = std::min(niedrigster, s.Jahrgang);
    }
    // Any starter leaves hoechster at or above its year and niedrigster at or below it, so this
    // case arises only for an empty list.
    if (niedrigster > hoechster) {
        hoechster = 0;
        niedrigster = 0;
    }
}

void SonderwertungenVorbelegen(TSonderwertung& sw) {
    // Resetting the whole record first returns every other field to the defaults of TSonderwertung
    // before the four names are set.
    sw = TSonderwertung{};
    sw.SW1Name = KurzText<>("Vereinswertung");
    sw.SW2Name = KurzText<>("Ortswertung");
    sw.SW3Name = KurzText<>("Kreiswertung");
    sw.SW4Name = KurzText<>("Regionalwertung");
}

std::string SonderwertungsName(int bit, const TSonderwertung& sw) {
    // Only a single bit has a name; 0 gives an empty text, and any other value, combined bits
    // included, gives "nicht definiert".
    switch (bit) {
    case 0:
        return {};
    case SonderwertungsBit::SW1:
        return sw.SW1Name.bytes();
    case SonderwertungsBit::SW2:
        return sw.SW2Name.bytes();
    case SonderwertungsBit::SW3:
        return sw.SW3Name.bytes();
    case SonderwertungsBit::SW4:
        return sw.SW4Name.bytes();
    case SonderwertungsBit::Damen:
        return "Gesamtwertung Damen";
    case SonderwertungsBit::Herren:
        return "Gesamtwertung Herren";
    default:
        return "nicht definiert";
    }
}

std::uint8_t SonderwertungsMaske(const TSonderwertung& sw) {
    // Each enabled flag adds its own bit, so the mask combines all the shown scorings.
    std::uint8_t maske = 0;
    if (sw.SW1Anzeigen)
        maske |= SonderwertungsBit::SW1;
    if (sw.SW2Anzeigen)
        maske |= SonderwertungsBit::SW2;
    if (sw.SW3Anzeigen)
        maske |= SonderwertungsBit::SW3;
    if (sw.SW4Anzeigen)
        maske |= SonderwertungsBit::SW4;
    if (sw.SWDamen)
        maske |= SonderwertungsBit::Damen;
    if (sw.SWHerren)
        maske |= SonderwertungsBit::Herren;
    return maske;
}

void WettkampfDatenLeeren(TWettkampf& wettkampf) {
    wettkampf.WettkampfDaten = TWettkampfDaten{};
}

// ---------------------------------------------------------------------------
// Record images

namespace {

bool boolLesen(const char* quelle) {
    // Any nonzero byte reads as true; writing always stores 1 or 0.
    return *quelle != 0;
}
void boolSchreiben(char* ziel, bool wert) {
    *ziel = wert ? 1 : 0;
}

void sonderwertungSchreiben(char* z, const TSonderwertung& sw) {
    // Each flag byte plus its 256-byte text takes 257 bytes, hence offsets 0, 257, 514 and 771;
    // the two flags at 1028 and 1029 end at 1030, the value of SonderwertungGroesse.
    boolSchreiben(z + 0, sw.SW1Anzeigen);
    TextSchreiben(z + 1, sw.SW1Name.view());
    boolSchreiben(z + 257, sw.SW2Anzeigen);
    TextSchreiben(z + 258, sw.SW2Name.view());
    boolSchreiben(z + 514, sw.SW3Anzeigen);
    TextSchreiben(z + 515, sw.SW3Name.view());
    boolSchreiben(z + 771, sw.SW4Anzeigen);
    TextSchreiben(z + 772, sw.SW4Name.view());
    boolSchreiben(z + 1028, sw.SWDamen);
    boolSchreiben(z + 1029, sw.SWHerren);
}

TSonderwertung sonderwertungLesen(const char* q) {
    TSonderwertung sw;
    sw.SW1Anzeigen = boolLesen(q + 0);
    sw.SW1Name = KurzText<>(TextLesen(q + 1));
    sw.SW2Anzeigen = boolLesen(q + 257);
    sw.SW2Name = KurzText<>(TextLesen(q + 258));
    sw.SW3Anzeigen = boolLesen(q + 514);
    sw.SW3Name = KurzText<>(TextLesen(q + 515));
    sw.SW4Anzeigen = boolLesen(q + 771);
    sw.SW4Name = KurzText<>(TextLesen(q + 772));
    sw.SWDamen = boolLesen(q + 1028);
    sw.SWHerren = boolLesen(q + 1029);
    return sw;
}

void klasseSchreiben(char* z, const TWettkampfklasse& k) {
    TextSchreiben(z, k.Klasse.view());
    // The 16-bit category is stored low byte first at 256 and 257; bytes 258 and 259 stay as the
    // buffer held them, and the years follow at 260 and 264.
    z[256] = static_cast<char>(k.Kategorie & 0xFF);
    z[257] = static_cast<char>(k.Kategorie >> 8);
    ZahlSchreiben(z + 260, k.VonJahrgang);
    ZahlSchreiben(z + 264, k.BisJahrgang);
    // 268: link slot, 0
}

TWettkampfklasse klasseLesen(const char* q) {
    TWettkampfklasse k;
    k.Klasse = KurzText<>(TextLesen(q));
    // Casting through unsigned char keeps bytes of 0x80 and above from sign-extending before they
    // are combined.
    k.Kategorie =
        static_cast<char16_t>(static_cast<unsigned char>(q[256]) | (static_cast<unsigned char>(q[257]) << 8));
    k.VonJahrgang = ZahlLesen(q + 260);
    k.BisJahrgang = ZahlLesen(q + 264);
    return k;
}

void starterSchreiben(char* z, const TStarter& s) {
    ZahlSchreiben(z + 0, s.StartNummer);
    TextSchreiben(z + 4, s.Name.view());
    ZahlSchreiben(z + 260, s.Jahrgang);
    TextSchreiben(z + 264, s.Verein.view());
    // The category is stored as a text of capacity 1: a length byte at 520 and at most one byte at
    // 521.
    z[520] = static_cast<char>(s.Kategorie.size());
    if (!s.Kategorie.empty())
        z[521] = s.Kategorie.view()[0];
    TextSchreiben(z + 522, s.Wettkampfklasse.view());
    // The Sonderwertung mask takes one byte at 778; byte 779 is left untouched before the start
    // index at 780.
    z[778] = static_cast<char>(s.Sonderwertung);
    ZahlSchreiben(z + 780, s.StartIndexErsterLauf);
    ZahlSchreiben(z + 784, s.StartIndexZweiterLauf);
    ZahlSchreiben(z + 788, s.ZeitErsterLauf);
    ZahlSchreiben(z + 792, s.ZeitZweiterLauf);
    boolSchreiben(z + 796, s.DisqalifikationErsterLauf);
    boolSchreiben(z + 797, s.DisqalifikationZweiterLauf);
    TextSchreiben(z + 798, s.GrundDerDisqualifikation.view());
    // 1054: padding, 1056: link slot, both 0
}

TStarter starterLesen(const char* q) {
    TStarter s;
    s.StartNummer = ZahlLesen(q + 0);
    s.Name = KurzText<>(TextLesen(q + 4));
    s.Jahrgang = ZahlLesen(q + 260);
    s.Verein = KurzText<>(TextLesen(q + 264));
    // Capacity 1 cuts a larger stored length down to a single byte.
    s.Kategorie = KurzText<1>(TextLesen(q + 520, 1));
    s.Wettkampfklasse = KurzText<>(TextLesen(q + 522));
    s.Sonderwertung = static_cast<std::uint8_t>(q[778]);
    s.StartIndexErsterLauf = ZahlLesen(q + 780);
    s.StartIndexZweiterLauf = ZahlLesen(q + 784);
    s.ZeitErsterLauf = ZahlLesen(q + 788);
    s.ZeitZweiterLauf = ZahlLesen(q + 792);
    s.DisqalifikationErsterLauf = boolLesen(q + 796);
    s.DisqalifikationZweiterLauf = boolLesen(q + 797);
    s.GrundDerDisqualifikation = KurzText<>(TextLesen(q + 798));
    return s;
}

} // namespace

void ZahlSchreiben(char* ziel, std::int32_t wert) {
    // The shifts work on the unsigned value, so -2 is written as FE FF FF FF.
    const auto u = static_cast<std::uint32_t>(wert);
    for (int i = 0; i < 4; ++i)
        ziel[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

std::int32_t ZahlLesen(const char* quelle) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<std::uint32_t>(static_cast<unsigned char>(quelle[i])) << (8 * i);
    return static_cast<std::int32_t>(u);
}

// read may return fewer bytes than asked, so the loop repeats. A return of 0 or -1 ends it with
// false, and whatever was already read stays in ziel.
bool SatzLesen(QIODevice& datei, char* ziel, qint64 groesse) {
    qint64 gelesen = 0;
    while (gelesen < groesse) {
        const qint64 n = datei.read(ziel + gelesen, groesse - gelesen);
        if (n <= 0)
            return false;
        gelesen += n;
    }
    return true;
}

void TextSchreiben(char* ziel, std::string_view text) {
    // Longer texts are cut to 255 bytes. The rest of the 256-byte slot is not written here; the
    // images built in this file start zeroed.
    const std::size_t laenge = std::min<std::size_t>(text.size(), 255);
    ziel[0] = static_cast<char>(laenge);
    std::memcpy(ziel + 1, text.data(), laenge);
}

std::string TextLesen(const char* quelle, std::size_t kapazitaet) {
    // The stored length is capped at kapazitaet: a length byte of 200 read with capacity 1 gives
    // one byte.
    const std::size_t laenge = std::min<std::size_t>(static_cast<unsigned char>(quelle[0]), kapazitaet);
    return std::string(quelle + 1, laenge);
}

QByteArray WettkampfDatenAbbild(const TWettkampfDaten& daten) {
    // Text i is written at i * 256 into a zero-filled image of WettkampfDatenGroesse bytes.
    QByteArray abbild(WettkampfDatenGroesse, '\0');
    for (std::size_t i = 0; i < daten.Text.size(); ++i)
        TextSchreiben(abbild.data() + i * TextGroesse, daten.Text[i].view());
    return abbild;
}

TWettkampfDaten WettkampfDatenAusAbbild(const char* abbild) {
    TWettkampfDaten daten;
    for (std::size_t i = 0; i < daten.Text.size(); ++i)
        daten.Text[i] = KurzText<>(TextLesen(abbild + i * TextGroesse));
    return daten;
}

// ---------------------------------------------------------------------------
// Start list file

QByteArray StartListeAbbild(const TWettkampf& wettkampf, const TStartListe& liste) {
    const qint64 klassen = static_cast<qint64>(wettkampf.KlassenListe.size());
    const qint64 starter = static_cast<qint64>(liste.size());
    // The buffer is the header plus 272 bytes per class plus 1060 per starter; 3 classes and 10
    // starters give 8212 + 816 + 10600 = 19628. Zero-filling leaves every gap and link slot at 0.
    QByteArray abbild(KopfGroesseVersion2 + klassen * KlassenGroesse + starter * StarterGroesse, '\0');
    char* z = abbild.data();
    // A first integer of 0, which is not positive, marks a file with a header, and the second
    // integer is its version, here 2.
    ZahlSchreiben(z + 0, 0);
    ZahlSchreiben(z + 4, 2);
    const QByteArray daten = WettkampfDatenAbbild(wettkampf.WettkampfDaten);
    // The race data occupy bytes 8 to 7175, the special scorings start at 7176, two single bytes
    // follow at 8206 and 8207, and the class count lies at 8208.
    std::memcpy(z + 8, daten.constData(), static_cast<std::size_t>(daten.size()));
    sonderwertungSchreiben(z + 7176, wettkampf.Sonderwertungen);
    z[8206] = static_cast<char>(wettkampf.AnzeigeGenauigkeit);
    z[8207] = static_cast<char>(wettkampf.RanglistenModus);
    ZahlSchreiben(z + 8208, static_cast<std::int32_t>(klassen));
    // The class records follow the header, and the starter records follow the classes.
    z += KopfGroesseVersion2;
    for (const TWettkampfklasse& k : wettkampf.KlassenListe) {
        klasseSchreiben(z, k);
        z += KlassenGroesse;
    }
    for (const TStarter& s : liste) {
        starterSchreiben(z, s);
        z += StarterGroesse;
    }
    return abbild;
}

int StartListeSchreiben(const QString& dateiName, const TWettkampf& wettkampf, const TStartListe& liste,
                        QString* fehler) {
    // A crash or a full disk never leaves a torn file, and the previous copy
    // survives every failure.
    return DateiSicherSchreiben(dateiName, StartListeAbbild(wettkampf, liste), fehler) ? 0 : 1;
}

int SicherungskopieSchreiben(const TWettkampf& wettkampf, const TStartListe& liste, QString* fehler) {
    return StartListeSchreiben(SicherungskopieDateiName, wettkampf, liste, fehler);
}

int StartListeLesen(QIODevice& datei, TWettkampf& wettkampf, TStartListe& liste) {
    // The header decides the version: a headerless file starts with the
    // positive start number of its first starter.
    char kopf[8];
    qint64 version = 0;
    // A positive first integer means version 0: no header, and the starter records begin at byte
    // 0.
    if (!SatzLesen(datei, kopf, 4))
        return 1;
    if (ZahlLesen(kopf) <= 0) {
        if (!SatzLesen(datei, kopf + 4, 4))
            return 1;
        version = ZahlLesen(kopf + 4);
        // Only versions 1 and 2 carry a header; anything else is no start list.
        if (version != 1 && version != 2)
            return 1;
    }

    // Read everything into fresh records first, so that a failure part-way
    // never leaves the race half replaced.
    TWettkampf neu = wettkampf;
    TStartListe neueListe;
    // Returning to the start lets a header be read whole and lets version 0 read its first
    // starter; a device that cannot seek gives 1.
    if (!datei.seek(0))
        return 1;

    if (version == 0) {
        // Version 0 has no header: the special scorings are reset to their defaults and the race
        // data emptied, while the class list and the ranking mode of the given race are kept.
        SonderwertungenVorbelegen(neu.Sonderwertungen);
        WettkampfDatenLeeren(neu);
    } else {
        // The version-1 header lacks the ranking-mode byte, so its class count lies at 8207 and
        // the previous ranking mode is kept.
        const qint64 kopfGroesse = version == 2 ? KopfGroesseVersion2 : KopfGroesseVersion1;
        QByteArray k(kopfGroesse, '\0');
        if (!SatzLesen(datei, k.data(), kopfGroesse))
            return 1;
        const char* q = k.constData();
        neu.WettkampfDaten = WettkampfDatenAusAbbild(q + 8);
        neu.Sonderwertungen = sonderwertungLesen(q + 7176);
        neu.AnzeigeGenauigkeit = static_cast<std::uint8_t>(q[8206]);
        if (version == 2)
            neu.RanglistenModus = static_cast<std::uint8_t>(q[8207]);
        // The class count is the last four bytes of the header; a count of zero or less reads no
        // class.
        const std::int32_t anzahl = ZahlLesen(q + kopfGroesse - 4);
        neu.KlassenListe.clear();
        char klasse[KlassenGroesse];
        // The count is never trusted: the loop ends with the file.
        for (std::int32_t i = 0; i < anzahl && SatzLesen(datei, klasse, KlassenGroesse); ++i)
            neu.KlassenListe.push_back(klasseLesen(klasse));
    }

    char starter[StarterGroesse];
    // Everything after the header and the classes is read as starters until the device holds less
    // than one whole record.
    while (SatzLesen(datei, starter, StarterGroesse))
        neueListe.push_back(starterLesen(starter));

    // The race and the list are replaced only here, after every read has succeeded.
    wettkampf = std::move(neu);
    liste = std::move(neueListe);
    return 0;
}

int StartListeLesen(const QString& dateiName, TWettkampf& wettkampf, TStartListe& liste) {
    QFile datei(dateiName);
    // A file that cannot be opened gives 1 and leaves the race and the list untouched.
    if (!datei.open(QIODevice::ReadOnly))
        return 1;
    return StartListeLesen(datei, wettkampf, liste);
}
