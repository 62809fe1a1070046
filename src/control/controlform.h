#pragma once

// The control window: the operator's desk during the race. It owns the race
// document, looks up start numbers, takes typed times and disqualifications,
// writes the backup copy and pushes the chosen view to the audience displays.
// Every other window is reached from its menu.

#include "model/racedocument.h"
#include "model/startlistenstand.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class Anzeige;
class QLabel;
class QLineEdit;
class QPushButton;
class TStartListenForm;
class TAlgeS4OnlineForm;
class TAnsichtAuswahl;
class TLaufschriftForm;
class TListenAnzeige;
class TLiveErgebnisseForm;
class TRaceTimeForm;
class TRacetime2DownloadForm;
class TRangListenModusForm;
class TSonderwertungsForm;
class TStammdatenForm;
class TStarterForm;
class TUrkundenDruckForm;
class TImportFilterDialog;
class TStartfolgeForm;
class TWettkampfdatenForm;
class TZeitEingabe;

// The windows the control window calls. The program creates each of them once,
// after the control window, and they live until the program ends (Programm).
//
// One rule for all of them: fensterVerbinden is called once, before the control
// window is shown, with every pointer set; it refuses an incomplete set. From
// then on no pointer is null and the control window calls the windows without
// checking. Before it, while the control window's constructor runs, nothing
// calls them. A window added here is added to vollstaendig() as well.
struct ControlFenster {
    bool vollstaendig() const; // every pointer set

    TStarterForm* starterForm = nullptr;
    TListenAnzeige* listenAnzeige = nullptr;
    TRaceTimeForm* raceTimeForm = nullptr;
    TRacetime2DownloadForm* racetime2DownloadForm = nullptr;
    TStartListenForm* startListenForm = nullptr;
    TAlgeS4OnlineForm* algeS4OnlineForm = nullptr;
    TSonderwertungsForm* sonderwertungsForm = nullptr;
    TWettkampfdatenForm* wettkampfdatenForm = nullptr;
    TStammdatenForm* stammdatenForm = nullptr;
    TRangListenModusForm* rangListenModusForm = nullptr;
    TImportFilterDialog* importFilterDialog = nullptr;
    TStartfolgeForm* startfolgeForm = nullptr;
    TLaufschriftForm* laufschriftForm = nullptr;
    TUrkundenDruckForm* urkundenDruckForm = nullptr;
};

class TControlForm : public QWidget {
    Q_OBJECT
public:
    // Creating the window resets the competition and asks whether the backup
    // copy is to be loaded (InitCarvora).
    explicit TControlForm(QWidget* parent = nullptr);
    ~TControlForm() override;

    RaceDocument& dokument() { return m_dokument; }
    const RaceDocument& dokument() const { return m_dokument; }
    const TStarter* aktuellerStarter() const { return AktuellerStarter; }
    int aktuelleLaufNummer() const { return AktuelleLaufNummer; }
    // The run as if the operator had clicked it (1 or 2).
    void laufWaehlen(int lauf);
    // The view's entry (Ansicht::Keine for a typed text), and choosing one.
    int ansicht() const;
    void ansichtSetzen(int ansicht);

    // Once, with every window (see ControlFenster).
    void fensterVerbinden(const ControlFenster& fenster);
    // Every refresh goes to these displays in the order they were added: the
    // display board first, then the LED board.
    // Each display also follows the race document in its role: the display
    // board and the LED board first, every other display (the live results)
    // after the grid.
    void anzeigeHinzufuegen(Anzeige& anzeige, Folgerrolle rolle = Folgerrolle::Live);
    const std::vector<Anzeige*>& anzeigen() const { return m_anzeigen; }
    void anzeigeEntfernen(Anzeige& anzeige);

    // Menu "Starter"
    void NeuerStarter();
    void StarterDatenEditieren();
    void StarterEntfernen();
    void Lauf1Annulieren();
    void Lauf2Annulieren();
    void TeilnehmerDruckenAlphabetisch();
    void TeilnehmerDruckenJahrgang();
    void nachVereinen1Click();

    // Menu "Wettkampf"
    void WettkampfDatenClick();
    void WettkapfLaden();
    void SonderwertungenDefinieren();
    void AnzeigegenauigkeitAendern();
    void RanglistenModusMenuClick();
    // The federation data of the race, and a points list for the start list.
    void VerbandsdatenClick();
    void PunktelisteEinlesenClick();

    // Menu "Startliste"
    void StartlisteLaden();
    void DSVTextImport();
    void SpeichereStartliste();
    void AnzeigeDerStartListe();
    void ResetStartliste();
    void NeueStartliste();
    void StartlisteDG1druckenOptionClick();
    void StartlisteDG2druckenOptionClick();
    void StartNummernNeuVergeben();
    void zuStammdatenhinzufgenClick();
    void StammdatenAusPunktelisteClick();

    // Menu "Online"
    void RACETIME2Click();
    void Racetime2DownloadMenuClick();
    void REI2Click();
    void ShowAlgeS4OnlineWindow();
    void AlgeAnDisplayBoardClick();
    void AlgeAnRS232Click();
    void LEDGroanzeigeClick();
    // The live results server for the phones in the finish area.
    void LiveErgebnisseClick();
    TLiveErgebnisseForm* liveErgebnisseForm() const { return m_liveErgebnisse.get(); }

    // Menu "Ranglisten"
    void ExportRangliste();
    void RanglistenDruckClick();
    void ProtokollDruckClick();
    void UrkundenDruck();
    // The result file for the association.
    void VerbandsdateiSchreibenClick();

Q_SIGNALS:
    // The window was closed: the program ends.
    void geschlossen();
    // The run, the view or the live server changed: the session file follows.
    void sitzungGeaendert();

protected:
    void closeEvent(QCloseEvent* ereignis) override;

private:
    void InitCarvora();
    void AlteSicherungskopieBehalten();
    void StarterSuchen();
    void LaufAuswahl(int item);
    void Aktualisieren();
    void AnsichtLabelClick();
    void FormClose();
    // Closing ends everything: while something would be lost, the operator is asked first.
    bool beendenBestaetigt();
    void StartlisteSichern();
    void RanglistenDrucken(bool AlsProtokoll);
    void TeilnehmerlisteDrucken(int Sortierung);
    void DSVTextDateiLaden();
    void KlassenNachJahrgangAnbieten();
    // The message for a result code of the start order routines, if any.
    void StartfolgeFehlerMelden(std::int32_t fehler);
    // Opens the print preview of a start list in the order given.
    void StartlisteDrucken(const TWettkampf& Wettkampf, TRangliste Liste, int Lauf);
    void StartlisteZweiterLaufDrucken(const TWettkampf& Wettkampf, const TStartListe& StartListe);

    void LaufAnnulieren(int lauf);
    void hinweisZeigen(const QString& text);
    void eintragSpeichern(TStarter& starter);
    // Records or lifts d.n.s. (else d.n.f.) of the competitor on screen in a run.
    void ausfallEintragen(int lauf, bool nichtAngetreten);
    // The d.n.s. and d.n.f. buttons show the additions of the competitor on screen.
    void ausfaelleZeigen();
    // The gate of a disqualification in a run (none: nullopt).
    void disqualifikationsTorSetzen(std::int32_t startNummer, int lauf, std::optional<int> tor);
    // What the additions say of a run's result goes: d.n.s., d.n.f. and the gate.
    void laufZusatzLoeschen(std::int32_t startNummer, int lauf);
    // The race as it is now is the one in the operator's file.
    void gespeichertMerken();
    bool eintragGeaendert(const TStarter& starter) const;
    Zeitmeldung ansichtMeldung(int ansicht) const;
    void ansichtSenden(int ansicht);
    void starterFelderLeeren();

    // The follow-ups of a change of the start list.
    enum class Filter { Behalten, Zuruecksetzen };
    void startListeNeuZeigen(Filter filter);
    // After a command that changed the list: the grid and the audience displays.
    void startListeGeaendert(Filter filter);
    void onlineFensterAktualisieren();
    // The end of every command that added, removed, reordered or replaced
    // competitors: nobody is current, the fields are empty, every window that
    // shows the list gets it anew.
    void listeErsetzt(Filter filter);
    void onlineFensterOeffnen(int instrument);

    RaceDocument m_dokument;
    TStarter* AktuellerStarter = nullptr; // always a record of m_dokument.startListe, or null
    // The fields show AktuellerStarter: an update stores into it only then.
    bool m_starterAngezeigt = false;
    int AktuelleLaufNummer = 1;
    QString m_letzteStartlistenDatei; // offered again by "Startliste speichern"
    // The race as last opened from or saved to a start list file, or as at program start.
    StartlistenStand m_gespeicherterStand;
    TVerbandsdaten m_gespeicherteVerbandsdaten; // its additions then

    ControlFenster m_fenster;
    std::vector<Anzeige*> m_anzeigen;
    std::vector<std::pair<Anzeige*, int>> m_anzeigeFolger; // display and its key in the document
    // Made on first use; goes before the displays it is listed in.
    std::unique_ptr<TLiveErgebnisseForm> m_liveErgebnisse;

    QLineEdit* m_startNummerEdit;
    QLineEdit* m_starterNameEdit;
    QLineEdit* m_wettkampfKlasseEdit;
    QLineEdit* m_vereinEdit;
    TZeitEingabe* m_zeitEingabe;
    QPushButton* m_aktualisierenButton;
    QLabel* m_hinweisLabel;
    TAnsichtAuswahl* m_ansichtAuswahl;
};
