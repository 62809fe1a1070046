// The protocol data file (".wkd"): one image of the 28 protocol texts.

#include "fuzzziel.h"

#include "model/protokolldatei.h"
#include "model/startliste.h"
#include "platform/codepage.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    QByteArray bytes = fuzz::alsBytes(daten, groesse);
    QBuffer datei(&bytes);
    datei.open(QIODevice::ReadOnly);
    TWettkampfDaten gelesen;
    const int ergebnis = WettkampfDatenLesen(datei, gelesen);
    // Reading succeeds exactly when the input holds at least one whole record; extra trailing
    // bytes do not stop it.
    fuzz::pruefen((ergebnis == WettkampfDatenDatei::Gelesen) ==
                      (qint64(groesse) >= Dateiformat::WettkampfDatenGroesse),
                  "a whole record is read, anything shorter is not");
    if (ergebnis != WettkampfDatenDatei::Gelesen)
        return 0;
    QByteArray abbild = WettkampfDatenAbbild(gelesen);
    // Whatever the input's length, the image is one record, so it reads back with the same texts.
    fuzz::pruefen(abbild.size() == Dateiformat::WettkampfDatenGroesse, "the image has the file's size");
    QBuffer kopie(&abbild);
    kopie.open(QIODevice::ReadOnly);
    TWettkampfDaten wieder;
    fuzz::pruefen(WettkampfDatenLesen(kopie, wieder) == WettkampfDatenDatei::Gelesen && wieder == gelesen,
                  "the texts survive writing");
    // Decoding each text from the ANSI code page and encoding it again must return the same bytes,
    // so no byte value is lost in the round trip.
    for (const KurzText<>& text : gelesen.Text)
        fuzz::pruefen(toAnsi(fromAnsi(text.view())) == text.view(), "every byte has a character");
    return 0;
}
