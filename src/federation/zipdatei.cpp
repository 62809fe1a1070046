/*
 * Reads and writes ZIP archives in memory through libzip. ZipLesen returns every file entry of an
 * archive held in a QByteArray and enforces a size limit on each one. ZipSchreiben builds a
 * deflated archive in a growing buffer and copies it out. ZipVerzeichnis lists name, size and CRC.
 * Archives opened for reading are released with zip_discard, so nothing is ever written back to
 * their bytes.
 */
#include "zipdatei.h"

#include <zip.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

QString zipFehlerText(zip_error_t* fehler) {
    return QString::fromUtf8(zip_error_strerror(fehler));
}

struct ArchivSchliessen {
    // zip_discard frees the archive without writing any changes.
    void operator()(zip_t* archiv) const { zip_discard(archiv); }
};
using Archiv = std::unique_ptr<zip_t, ArchivSchliessen>;

struct DateiSchliessen {
    void operator()(zip_file_t* datei) const { zip_fclose(datei); }
};

// Opens an archive for reading from bytes that outlive it.
Archiv oeffnen(const QByteArray& daten, QString* fehler) {
    zip_error_t zf;
    zip_error_init(&zf);
    // The final 0 tells libzip not to free the bytes, so `daten` stays owned by the caller.
    zip_source_t* quelle = zip_source_buffer_create(daten.constData(), zip_uint64_t(daten.size()), 0, &zf);
    if (!quelle) {
        if (fehler)
            *fehler = zipFehlerText(&zf);
        zip_error_fini(&zf);
        return nullptr;
    }
    // ZIP_CHECKCONS adds consistency checks of the archive's structure when it is opened.
    zip_t* archiv = zip_open_from_source(quelle, ZIP_RDONLY | ZIP_CHECKCONS, &zf);
    if (!archiv) {
        // A failed open leaves the source with the caller, so it is freed here. After a successful
        // open the archive owns it.
        zip_source_free(quelle);
        if (fehler)
            *fehler = u"Die ZIP-Datei ist beschädigt (%1)."_s.arg(zipFehlerText(&zf));
        zip_error_fini(&zf);
        return nullptr;
    }
    zip_error_fini(&zf);
    return Archiv(archiv);
}

} // namespace

bool IstZipArchiv(const QByteArray& daten) {
    // These are the signatures of a local file header and of an end-of-central-directory record;
    // the second one is how an empty archive begins.
    return daten.startsWith("PK\x03\x04") || daten.startsWith("PK\x05\x06");
}

std::optional<std::vector<TZipEintrag>> ZipLesen(const QByteArray& daten, QString* fehler,
                                                 qint64 hoechstGroesse) {
    const Archiv archiv = oeffnen(daten, fehler);
    if (!archiv)
        return std::nullopt;
    const auto scheitern = [fehler](const QString& grund) -> std::optional<std::vector<TZipEintrag>> {
        if (fehler)
            *fehler = grund;
        return std::nullopt;
    };
    std::vector<TZipEintrag> eintraege;
    const zip_int64_t anzahl = zip_get_num_entries(archiv.get(), 0);
    for (zip_int64_t i = 0; i < anzahl; ++i) {
        zip_stat_t info;
        zip_stat_init(&info);
        // An entry without a name is treated as damage to the whole archive.
        if (zip_stat_index(archiv.get(), zip_uint64_t(i), 0, &info) != 0 || !(info.valid & ZIP_STAT_NAME))
            return scheitern(u"Die ZIP-Datei ist beschädigt."_s);
        const QString name = QString::fromUtf8(info.name);
        // Directory entries are skipped, so only files are returned.
        if (name.endsWith(u'/'))
            continue;
        // The declared size rejects large entries early. The loop below still enforces the limit
        // on the bytes actually read.
        if ((info.valid & ZIP_STAT_SIZE) && info.size > zip_uint64_t(hoechstGroesse))
            return scheitern(u"Die Datei %1 in der ZIP-Datei ist zu groß."_s.arg(name));
        std::unique_ptr<zip_file_t, DateiSchliessen> datei(zip_fopen_index(archiv.get(), zip_uint64_t(i), 0));
        if (!datei)
            return scheitern(u"Die Datei %1 in der ZIP-Datei kann nicht gelesen werden (%2)."_s.arg(
                name, QString::fromUtf8(zip_strerror(archiv.get()))));
        // Read in pieces and never beyond the limit, whatever the header claims.
        QByteArray inhalt;
        char puffer[65536];
        for (;;) {
            const zip_int64_t gelesen = zip_fread(datei.get(), puffer, sizeof puffer);
            if (gelesen < 0)
                return scheitern(u"Die Datei %1 in der ZIP-Datei ist beschädigt."_s.arg(name));
            if (gelesen == 0)
                break;
            // The check comes before appending, so `inhalt` never grows past hoechstGroesse.
            if (inhalt.size() + gelesen > hoechstGroesse)
                return scheitern(u"Die Datei %1 in der ZIP-Datei ist zu groß."_s.arg(name));
            inhalt.append(puffer, qsizetype(gelesen));
        }
        eintraege.push_back({name, std::move(inhalt)});
    }
    return eintraege;
}

std::optional<QByteArray> ZipSchreiben(const std::vector<TZipEintrag>& eintraege, const QDateTime& zeitpunkt,
                                       QString* fehler) {
    const auto scheitern = [fehler](const QString& grund) -> std::optional<QByteArray> {
        if (fehler)
            *fehler = u"Die ZIP-Datei kann nicht erstellt werden (%1)."_s.arg(grund);
        return std::nullopt;
    };
    zip_error_t zf;
    zip_error_init(&zf);
    // A buffer source with no data serves as the growing destination.
    zip_source_t* ziel = zip_source_buffer_create(nullptr, 0, 0, &zf);
    if (!ziel) {
        const QString grund = zipFehlerText(&zf);
        zip_error_fini(&zf);
        return scheitern(grund);
    }
    // ZIP_TRUNCATE starts an empty archive in the destination.
    zip_t* archiv = zip_open_from_source(ziel, ZIP_TRUNCATE, &zf);
    if (!archiv) {
        const QString grund = zipFehlerText(&zf);
        zip_error_fini(&zf);
        zip_source_free(ziel);
        return scheitern(grund);
    }
    zip_error_fini(&zf);
    // The buffer must survive the archive's closing, which writes into it.
    zip_source_keep(ziel);
    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> zielBehalten(ziel, &zip_source_free);

    for (const TZipEintrag& e : eintraege) {
        // The entry's bytes are referenced, not copied. `eintraege` must stay unchanged until
        // zip_close, which reads them.
        zip_source_t* quelle =
            zip_source_buffer(archiv, e.Inhalt.constData(), zip_uint64_t(e.Inhalt.size()), 0);
        const QByteArray name = e.Name.toUtf8();
        const zip_int64_t index =
            quelle ? zip_file_add(archiv, name.constData(), quelle, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        if (index < 0) {
            const QString grund = QString::fromUtf8(zip_strerror(archiv));
            // A source that zip_file_add did not take over is still the caller's to free.
            if (quelle)
                zip_source_free(quelle);
            zip_discard(archiv);
            return scheitern(grund);
        }
        zip_set_file_compression(archiv, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
        // Every entry gets the same modification time.
        zip_file_set_mtime(archiv, zip_uint64_t(index), time_t(zeitpunkt.toSecsSinceEpoch()), 0);
    }
    // After a failed close the archive is still open and has to be discarded.
    if (zip_close(archiv) != 0) {
        const QString grund = QString::fromUtf8(zip_strerror(archiv));
        zip_discard(archiv);
        return scheitern(grund);
    }

    // The written archive is read back from the start of the destination buffer.
    if (zip_source_open(ziel) != 0)
        return scheitern(u"Puffer"_s);
    QByteArray ergebnis;
    char puffer[65536];
    for (;;) {
        const zip_int64_t gelesen = zip_source_read(ziel, puffer, sizeof puffer);
        if (gelesen < 0) {
            zip_source_close(ziel);
            return scheitern(u"Puffer"_s);
        }
        if (gelesen == 0)
            break;
        ergebnis.append(puffer, qsizetype(gelesen));
    }
    zip_source_close(ziel);
    return ergebnis;
}

// On an open failure the error text is returned in place of the listing. Entries whose stat fails
// are left out. Each line is name, size and CRC; for example the CRC 0x1a2b is shown as
// "00001a2b".
QString ZipVerzeichnis(const QByteArray& daten) {
    QString fehler;
    const Archiv archiv = oeffnen(daten, &fehler);
    if (!archiv)
        return fehler;
    QString verzeichnis;
    const zip_int64_t anzahl = zip_get_num_entries(archiv.get(), 0);
    for (zip_int64_t i = 0; i < anzahl; ++i) {
        zip_stat_t info;
        zip_stat_init(&info);
        if (zip_stat_index(archiv.get(), zip_uint64_t(i), 0, &info) != 0)
            continue;
        verzeichnis += u"%1 %2 %3\n"_s.arg(QString::fromUtf8(info.name))
                           .arg(info.size)
                           .arg(QString::number(info.crc, 16).rightJustified(8, u'0'));
    }
    return verzeichnis;
}
