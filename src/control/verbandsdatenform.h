#pragma once

// The dialog "Verbandsdaten": what a federation race needs beyond the start
// list and the protocol texts. Race id and codex, nation, discipline,
// category, gender, season and date, the jury, for each run the course data
// and the weather, and the figures of the penalty.
//
// What the protocol data hold already (race name, place, organiser, timing,
// course name, length, altitudes, gates, start time, weather) is shown from
// there and cannot be typed here: the protocol stays the one place for it.
// Persons the protocol names (chief of race, referee, course setters,
// forerunners) are offered as a start while the federation data have none.
//
// The dialog is thin: VerbandsdatenFelder turns the race into the texts of
// the fields and VerbandsRennenAusFeldern reads them back, so that both can be
// checked without a window. The edits and boxes carry the field's name as
// objectName; the tables are "JuryTabelle", "DG1VorlaeuferTabelle" and
// "DG2VorlaeuferTabelle", the buttons "OKButton" and "AbbrechenButton".

#include "model/datensaetze.h"
#include "model/verbandsdaten.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <optional>
#include <set>
#include <vector>

class QComboBox;
class QLineEdit;
class QTableWidget;

// The dialog's content without the window.
struct TVerbandsdatenFelder {
    // The text of every edit and box, by its objectName; a box holds its code
    // ("SL", "w", "2").
    std::map<QString, QString> Texte;
    // The fields the protocol data fill: shown with the protocol's value and
    // not editable. Read back they stay empty, so the protocol keeps filling them.
    std::set<QString> AusProtokoll;
    // What an empty field stands for (shown greyed in it), by objectName.
    std::map<QString, QString> Vorgaben;
    std::vector<TVerbandsPerson> Jury;
    std::array<std::vector<TVerbandsPerson>, 2> Vorlaeufer;

    QString text(const QString& name) const;
};

// The names of the fields that belong to one run ("DG1" or "DG2" before them).
namespace VerbandsdatenFeld {
inline const QString RennId = QStringLiteral("RennIdEdit");
inline const QString Codex = QStringLiteral("CodexEdit");
inline const QString Nation = QStringLiteral("NationEdit");
inline const QString Disziplin = QStringLiteral("DisziplinComboBox");
inline const QString Kategorie = QStringLiteral("KategorieComboBox");
inline const QString Geschlecht = QStringLiteral("GeschlechtComboBox");
inline const QString Saison = QStringLiteral("SaisonEdit");
inline const QString Datum = QStringLiteral("DatumEdit");
inline const QString Laeufe = QStringLiteral("LaeufeComboBox");
inline const QString Punkteliste = QStringLiteral("PunktelisteEdit");
inline const QString Rennname = QStringLiteral("RennnameEdit");
inline const QString Ort = QStringLiteral("OrtEdit");
inline const QString Veranstalter = QStringLiteral("VeranstalterEdit");
inline const QString Zeitmessung = QStringLiteral("ZeitmessungEdit");
inline const QString Auswertung = QStringLiteral("AuswertungEdit");
inline const QString FWert = QStringLiteral("FWertEdit");
inline const QString Hoechstwert = QStringLiteral("HoechstwertEdit");
inline const QString Mindeststrafe = QStringLiteral("MindeststrafeEdit");
inline const QString Hoechststrafe = QStringLiteral("HoechststrafeEdit");
inline const QString Zuschlag = QStringLiteral("ZuschlagEdit");

inline const QString Kursname = QStringLiteral("KursnameEdit");
inline const QString Homologation = QStringLiteral("HomologationEdit");
inline const QString Tore = QStringLiteral("ToreEdit");
inline const QString Richtungsaenderungen = QStringLiteral("RichtungsaenderungenEdit");
inline const QString Starthoehe = QStringLiteral("StarthoeheEdit");
inline const QString Zielhoehe = QStringLiteral("ZielhoeheEdit");
inline const QString Laenge = QStringLiteral("LaengeEdit");
inline const QString Startzeit = QStringLiteral("StartzeitEdit");
inline const QString KurssetzerNachname = QStringLiteral("KurssetzerNachnameEdit");
inline const QString KurssetzerVorname = QStringLiteral("KurssetzerVornameEdit");
inline const QString KurssetzerVerein = QStringLiteral("KurssetzerVereinEdit");
inline const QString KurssetzerNation = QStringLiteral("KurssetzerNationEdit");
inline const QString Wetter = QStringLiteral("WetterEdit");
inline const QString Schnee = QStringLiteral("SchneeEdit");
inline const QString TemperaturStart = QStringLiteral("TemperaturStartEdit");
inline const QString TemperaturZiel = QStringLiteral("TemperaturZielEdit");

// "DG1KursnameEdit" for run 1.
inline QString imLauf(int lauf, const QString& name) {
    return QStringLiteral("DG%1").arg(lauf) + name;
}
} // namespace VerbandsdatenFeld

// The fields for a race and its protocol texts.
TVerbandsdatenFelder VerbandsdatenFelder(const TVerbandsRennen& rennen, const TWettkampfDaten& protokoll);

// The penalty figures' defaults for a discipline, as the empty fields show
// them: one value, or the DSV's and the FIS's where they differ.
std::map<QString, QString> StrafpunktVorgaben(const QString& disziplin);

// The race the fields give. What the dialog does not show is kept from
// `bisher` (keys of the companion this program does not know, a person's
// further data). Nothing, with every problem as a German sentence in
// `probleme`, when a field holds what is no value of its kind.
std::optional<TVerbandsRennen> VerbandsRennenAusFeldern(const TVerbandsdatenFelder& felder,
                                                        const TVerbandsRennen& bisher,
                                                        QStringList* probleme = nullptr);

class TVerbandsdatenForm : public QDialog {
    Q_OBJECT
public:
    explicit TVerbandsdatenForm(QWidget* parent = nullptr);

    // Shows the race; the race as changed when closed with "OK", else nothing.
    std::optional<TVerbandsRennen> VerbandsdatenBearbeiten(const TVerbandsRennen& rennen,
                                                           const TWettkampfDaten& protokoll);

    void FelderZeigen(const TVerbandsdatenFelder& felder);
    TVerbandsdatenFelder FelderLesen() const;

    // Button "OK": takes the fields when they are valid, else names what is wrong.
    void OkClick();

private:
    QLineEdit* edit(const QString& name) const;
    void disziplinGewechselt();

    TVerbandsRennen m_bisher;
    TVerbandsdatenFelder m_felder;
    std::optional<TVerbandsRennen> m_ergebnis;
    std::map<QString, QLineEdit*> m_edits;
    std::map<QString, QComboBox*> m_boxen;
    QTableWidget* m_jury = nullptr;
    std::array<QTableWidget*, 2> m_vorlaeufer{};
};
