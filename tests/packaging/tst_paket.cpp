// The Debian package: built with CPack into a scratch folder, unpacked with
// dpkg-deb into a scratch root, and the packaged programs run from there.

#include "support/testmain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Holds the exit code, or -1 after a timeout or crash, together with the merged output.
struct Lauf {
    int status = -1;
    QString ausgabe;
};

// Runs a program to completion with stdout and stderr merged, so a failure message shows
// everything the tool printed. On timeout the process is killed and reaped, and -1 is returned
// with the output read so far.
Lauf ausfuehren(const QString& programm, const QStringList& argumente, int wartezeitMs = 30000) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programm, argumente);
    if (!p.waitForFinished(wartezeitMs)) {
        p.kill();
        p.waitForFinished();
        return {-1, QString::fromLocal8Bit(p.readAll())};
    }
    // After a crash the exit code is not meaningful, so -1 is returned instead.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAll())};
}

} // namespace

class TestPaket : public QObject {
    Q_OBJECT
    QTemporaryDir m_ordner;
    // Holds the path of the built package, set in initTestCase and read by the control-field
    // check.
    QString m_paket;
    // Holds the unpack folder; every later check reads files or runs programs below it.
    QString m_wurzel;

private Q_SLOTS:
    // Runs once before the other slots; if a check here fails, Qt Test skips the test functions.
    void initTestCase() {
        QVERIFY(m_ordner.isValid());
        // CPack gets 480 seconds instead of the 30-second default.
        const Lauf cpack = ausfuehren(QStringLiteral(PISTORA_CPACK),
                                      {u"--config"_s, QStringLiteral(PISTORA_CPACK_CONFIG), u"-G"_s, u"DEB"_s,
                                       u"-B"_s, m_ordner.path()},
                                      480000);
        QVERIFY2(cpack.status == 0, qPrintable(cpack.ausgabe));
        // The expected file name is built from the version the build passes in, and a mismatch
        // shows the CPack output.
        m_paket = m_ordner.filePath(u"pistora_" PISTORA_VERSION "_amd64.deb"_s);
        QVERIFY2(QFile::exists(m_paket), qPrintable(cpack.ausgabe));
        m_wurzel = m_ordner.filePath(u"wurzel"_s);
        // dpkg-deb -x only extracts the files: nothing is installed and no package script runs.
        const Lauf auspacken = ausfuehren(u"dpkg-deb"_s, {u"-x"_s, m_paket, m_wurzel});
        QVERIFY2(auspacken.status == 0, qPrintable(auspacken.ausgabe));
    }

    void dateienDesPakets_data() {
        QTest::addColumn<QString>("datei");
        // Each path becomes its own row named after itself, so a missing file is reported by name.
        for (const char* datei :
             {"usr/bin/pistora", "usr/bin/pistora-sim", "usr/share/applications/de.pistora.Pistora.desktop",
              "usr/share/metainfo/de.pistora.Pistora.metainfo.xml",
              "usr/share/icons/hicolor/scalable/apps/pistora.svg",
              "usr/share/icons/hicolor/16x16/apps/pistora.png",
              "usr/share/icons/hicolor/48x48/apps/pistora.png",
              "usr/share/icons/hicolor/256x256/apps/pistora.png", "usr/share/man/man1/pistora.1.gz",
              "usr/share/man/man1/pistora-sim.1.gz", "usr/share/doc/pistora/copyright",
              "usr/share/doc/pistora/changelog.gz", "usr/share/doc/pistora/handbuch/schnellstart.md",
              "usr/share/doc/pistora/handbuch/bilder/steuerfenster.png",
              "usr/share/pistora/beispiele/Anmeldung-Beispiel.txt",
              "usr/share/pistora/beispiele/Wertungsklassen-Vorlage.txt",
              "usr/lib/udev/rules.d/70-pistora-modemmanager.rules"})
            QTest::newRow(datei) << QString::fromLatin1(datei);
    }
    void dateienDesPakets() {
        QFETCH(QString, datei);
        QVERIFY(QFileInfo(m_wurzel + u'/' + datei).isFile());
    }

    // The packaged program answers from the scratch root, without a display.
    void paketiertesProgrammLaeuft() {
        const Lauf version = ausfuehren(m_wurzel + u"/usr/bin/pistora"_s, {u"--version"_s});
        QCOMPARE(version.status, 0);
        // The output must begin with exactly the program name, the version and a newline.
        QVERIFY2(version.ausgabe.startsWith(u"Pistora " PISTORA_VERSION "\n"_s), qPrintable(version.ausgabe));
        QVERIFY(version.ausgabe.contains(u"libqrencode"_s));

        const Lauf export_ = ausfuehren(m_wurzel + u"/usr/bin/pistora"_s, {u"export"_s, u"--help"_s});
        QCOMPARE(export_.status, 0);
        QVERIFY2(export_.ausgabe.startsWith(u"Aufruf: pistora export"_s), qPrintable(export_.ausgabe));

        const Lauf sim = ausfuehren(m_wurzel + u"/usr/bin/pistora-sim"_s, {u"--help"_s});
        QCOMPARE(sim.status, 0);
        QVERIFY(sim.ausgabe.contains(u"racetime2"_s));
    }

    void programmeSindGestrippt() {
        for (const QString& programm : {u"pistora"_s, u"pistora-sim"_s}) {
            // readelf -S lists the section headers; a stripped program has neither .debug_info nor
            // .symtab.
            const Lauf abschnitte = ausfuehren(u"readelf"_s, {u"-S"_s, m_wurzel + u"/usr/bin/"_s + programm});
            QCOMPARE(abschnitte.status, 0);
            QVERIFY2(!abschnitte.ausgabe.contains(u".debug_info"_s), qPrintable(programm));
            QVERIFY2(!abschnitte.ausgabe.contains(u".symtab"_s), qPrintable(programm));
        }
    }

    // The libraries found by the scan and what it cannot see.
    void abhaengigkeiten() {
        // dpkg-deb -f prints the requested control fields as "Field: value" lines.
        const Lauf felder =
            ausfuehren(u"dpkg-deb"_s, {u"-f"_s, m_paket, u"Package"_s, u"Version"_s, u"Depends"_s});
        QCOMPARE(felder.status, 0);
        QVERIFY(felder.ausgabe.contains(u"Package: pistora\n"_s));
        QVERIFY(felder.ausgabe.contains(u"Version: " PISTORA_VERSION "\n"_s));
        // Each package name only has to appear as a substring somewhere in that output.
        for (const QString& paket :
             {u"qt6-translations-l10n"_s, u"fonts-liberation"_s, u"libqt6core6"_s, u"libqt6widgets6"_s,
              u"libqt6serialport6"_s, u"libqrencode4"_s, u"libc6"_s})
            QVERIFY2(felder.ausgabe.contains(paket), qPrintable(paket + u" in "_s + felder.ausgabe));
    }

    // The desktop entry starts the program in the user's data folder.
    void startmenueEintrag() {
        QFile eintrag(m_wurzel + u"/usr/share/applications/de.pistora.Pistora.desktop"_s);
        QVERIFY(eintrag.open(QIODevice::ReadOnly));
        const QByteArray inhalt = eintrag.readAll();
        // The surrounding newlines make each check match a whole line, not part of one.
        QVERIFY(inhalt.contains("\nExec=pistora --datenordner\n"));
        QVERIFY(inhalt.contains("\nIcon=pistora\n"));
    }
};

PISTORA_TEST_MAIN(TestPaket)
#include "tst_paket.moc"
