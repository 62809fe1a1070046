// The pictures of the handbook, made from the real windows with the sample
// race of the handbook: handbuch_bilder <folder with the samples> <target folder>.
// Run it with QT_QPA_PLATFORM=offscreen (`make handbuch-bilder` does).

#include "control/liveergebnisseform.h"
#include "control/programm.h"
#include "control/verbandsdatenform.h"
#include "hilfe/handbuch.h"
#include "hilfe/hilfefenster.h"
#include "model/klassendatei.h"
#include "model/startliste.h"
#include "platform/codepage/codepage.h"
#include "platform/festeantworten.h"
#include "platform/interaction.h"
#include "preparation/startlistenimport.h"
#include "timing/decoder/telegramm.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

QString ziel;
int fehler = 0;

void warten(int ms = 200) {
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

void speichern(QWidget& fenster, const QString& name, int hoechstensBreit = 0) {
    warten();
    QPixmap bild = fenster.grab();
    if (hoechstensBreit > 0 && bild.width() > hoechstensBreit)
        bild = bild.scaledToWidth(hoechstensBreit, Qt::SmoothTransformation);
    const QString datei = QDir(ziel).filePath(name);
    if (!bild.save(datei)) {
        std::fprintf(stderr, "%s: nicht geschrieben\n", qPrintable(datei));
        ++fehler;
        return;
    }
    std::printf("%s: %d x %d\n", qPrintable(datei), bild.width(), bild.height());
}

// Opens a modal dialog with `oeffnen`, takes its picture and closes it.
void dialogAufnehmen(const QString& name, const std::function<void()>& oeffnen,
                     const std::function<void(QWidget&)>& vorher = {}) {
    bool aufgenommen = false;
    QTimer wache;
    wache.setInterval(50);
    QObject::connect(&wache, &QTimer::timeout, &wache, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || aufgenommen)
            return;
        aufgenommen = true;
        if (vorher)
            vorher(*dialog);
        speichern(*dialog, name);
        dialog->close();
    });
    wache.start();
    oeffnen();
    if (!aufgenommen) {
        std::fprintf(stderr, "%s: kein Dialog\n", qPrintable(name));
        ++fehler;
    }
}

} // namespace

int main(int argc, char** argv) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "Aufruf: handbuch_bilder <Ordner der Beispieldateien> <Zielordner>\n");
        return 2;
    }
    const QDir beispiele(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    ziel = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    QDir().mkpath(ziel);

    // The sample race: the shipped classes and registrations, some of them through run 1.
    TWettkampf wettkampf;
    KlassenDateiLesen(beispiele.filePath(u"Wertungsklassen-Vorlage.txt"_s), wettkampf.KlassenListe, {});
    SonderwertungenVorbelegen(wettkampf.Sonderwertungen);
    wettkampf.Sonderwertungen.SW1Anzeigen = true;
    WettkampfDatenLeeren(wettkampf);
    wettkampf.WettkampfDaten[TWettkampfDaten::WettkampfName] = KurzText<>("Vereinsmeisterschaft 2026");
    wettkampf.WettkampfDaten[TWettkampfDaten::Wettbewerb] = KurzText<>("Riesenslalom");
    StartlistenImport import;
    if (StartlistenImportDateiLesen(beispiele.filePath(u"Anmeldung-Beispiel.txt"_s), TImportFilter{},
                                    KlassenHerkunft::NachJahrgang, wettkampf.KlassenListe, import) != 0 ||
        import.starter.empty()) {
        std::fprintf(stderr, "Beispieldateien nicht lesbar in %s\n", argv[1]);
        return 1;
    }
    const std::int32_t zeiten[] = {71230, 69870, 74510, 0, 66120, 68040, 65990};
    std::int32_t index = 0;
    auto starter = import.starter.begin();
    for (std::size_t i = 0; i < std::size(zeiten) && starter != import.starter.end(); ++i, ++starter)
        if (zeiten[i]) {
            starter->ZeitErsterLauf = zeiten[i];
            starter->StartIndexErsterLauf = ++index;
        }

    QTemporaryDir ordner;
    QDir::setCurrent(ordner.path());
    StartListeSchreiben(SicherungskopieDateiName, wettkampf, import.starter);
    FesteAntworten antworten(true); // loads the backup copy at start
    Interaction::install(&antworten);
    {
        Programm programm;
        programm.starten();
        TControlForm& form = programm.controlForm();

        auto* nummer = form.findChild<QLineEdit*>(u"StartNummerEdit"_s);
        nummer->setText(u"2"_s);
        Q_EMIT nummer->textEdited(nummer->text()); // as if typed
        form.findChild<QComboBox*>(u"AnsichtComboBox"_s)->setCurrentIndex(1);
        speichern(form, u"steuerfenster.png"_s);

        form.AnzeigeDerStartListe();
        programm.startListenForm().resize(980, 420);
        speichern(programm.startListenForm(), u"startliste.png"_s, 980);
        programm.startListenForm().hide();

        dialogAufnehmen(u"importformat.png"_s, [&] {
            // The dialog as the operator meets it: beside the first rows of the sample file.
            QFile anmeldung(beispiele.filePath(u"Anmeldung-Beispiel.txt"_s));
            const QString text =
                anmeldung.open(QIODevice::ReadOnly) ? textDateiDekodieren(anmeldung.readAll()) : QString();
            TImportFilter filter;
            programm.importFilterDialog().ImportFilterDefinieren(filter, text);
        });
        dialogAufnehmen(u"neuer-starter.png"_s, [&] { form.NeuerStarter(); });
        dialogAufnehmen(u"verbandsdaten.png"_s, [&] {
            TVerbandsRennen rennen;
            rennen.RennId = u"8123MUSL"_s;
            rennen.Nation = u"GER"_s;
            rennen.Disziplin = u"GS"_s;
            rennen.Kategorie = u"PRSK3"_s;
            rennen.Geschlecht = u"a"_s;
            TVerbandsdatenForm dialog(&form);
            dialog.VerbandsdatenBearbeiten(rennen, form.dokument().wettkampf.WettkampfDaten);
        });
        dialogAufnehmen(u"klassenfolge.png"_s, [&] {
            TStartListe kopie = form.dokument().startListe;
            for (TStarter& s : kopie)
                s.StartIndexErsterLauf = 0;
            std::int32_t ergebnis = 0;
            programm.startfolgeForm().KlassenfolgeFestlegen(kopie, ergebnis);
        });

        programm.raceTimeForm().OpenOnlineWindow(1, Instrument::RaceTime2);
        speichern(programm.raceTimeForm(), u"onlinefenster.png"_s);
        programm.raceTimeForm().close();

        programm.algeS4OnlineForm().AlgeS4OnlineFenster(1);
        speichern(programm.algeS4OnlineForm(), u"s4fenster.png"_s);
        programm.algeS4OnlineForm().close();

        form.LEDGroanzeigeClick();
        speichern(programm.laufschriftForm(), u"laufschrift.png"_s);
        programm.laufschriftForm().close();

        programm.listenAnzeige().nurImFensterMalen();
        programm.listenAnzeige().resize(960, 540);
        programm.listenAnzeige().show();
        form.findChild<QComboBox*>(u"AnsichtComboBox"_s)->setCurrentIndex(2);
        form.findChild<QPushButton*>(u"Button3"_s)->click();
        speichern(programm.listenAnzeige(), u"anzeigetafel.png"_s, 800);
        programm.listenAnzeige().hide();

        form.UrkundenDruck();
        speichern(*programm.fenster()[5], u"urkunden.png"_s, 900);
        programm.fenster()[5]->hide();

        Handbuch::oeffnen(u"vorbereitung"_s);
        if (THilfeFenster* hilfe = Handbuch::instanz()->fenster()) {
            hilfe->resize(900, 600);
            speichern(*hilfe, u"handbuch.png"_s, 800);
            hilfe->close();
        }

        form.LiveErgebnisseClick();
        if (TLiveErgebnisseForm* live = form.liveErgebnisseForm()) {
            if (auto* knopf = live->findChild<QPushButton*>(u"StartStopButton"_s))
                knopf->click();
            speichern(*live, u"liveergebnisse.png"_s);
            live->close();
        }
    }
    Interaction::install(nullptr);
    return fehler == 0 ? 0 : 1;
}
