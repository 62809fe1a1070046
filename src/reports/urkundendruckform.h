#pragma once

// The certificate window "Urkunden drucken": the operator lays out the
// fifteen entries of a certificate (font, position in millimetres,
// alignment, visibility) over an optional background picture, sees the sheet
// true to scale in the preview, keeps layouts as ".urk" templates and prints
// the certificates of the best three of a ranking, of all classes or one,
// for the class ranking, a special scoring or the women's or men's overall
// ranking. The layout survives closing the window; the background does not.

#include "urkunden.h"

#include "model/datensaetze.h"

#include <QImage>
#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPainter;
class QPushButton;

class TUrkundenDruckForm : public QWidget {
    Q_OBJECT
public:
    explicit TUrkundenDruckForm(QWidget* parent = nullptr);

    // Opens the window over the others for this competition, run and start
    // list (which the window reads when it prints, and never changes).
    void Urkundendruck(const TWettkampf& DieserWettkampf, int DieserLauf, const TStartListe& DieseStartListe);

    const TEintragListe& eintragListe() const { return EintragListe; }
    int eintragAuswahl() const { return EintragAuswahl; }
    const QImage& hintergrundBild() const { return HintergrundBild; }
    // The preview of the sheet, 420 × 594 pixels (A4 at 2 pixels per millimetre).
    void VorschauZeichnen(QPainter& maler) const;

    // Handlers
    void AuswahlEintrag(int index);
    void Ausblenden(QListWidgetItem* item);
    void NeueXPosition();
    void NeueYPosition();
    void AusrichtungWaehlen(int index);
    void TextEditChange(int eintrag, const QString& text);
    void HintergrundEinfuegen();
    void OeffnenButtonClick();
    void SpeichernButtonClick();
    void Drucken();

protected:
    void showEvent(QShowEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;

private:
    void InitUrkundendruck();
    void neuZeichnen();
    void eintragLabelZeigen();

    TWettkampf Wettkampf;
    int Lauf = 1;
    const TStartListe* StartListe = nullptr;
    TKlassenListe KlassenListe;
    TEintragListe EintragListe;
    int EintragAuswahl = 0;
    QImage HintergrundBild;
    std::vector<std::uint8_t> SonderwertungsAuswahlIndexListe;

    QPushButton* m_oeffnenButton;
    QPushButton* m_speichernButton;
    QListWidget* m_eintragCheckListBox;
    QLabel* m_eintragLabel;
    QLineEdit* m_textXPosEdit;
    QLineEdit* m_textYPosEdit;
    QComboBox* m_textAusrichtungComboBox;
    QLineEdit* m_text1Edit;
    QLineEdit* m_text2Edit;
    QLineEdit* m_text3Edit;
    QPushButton* m_hintergrundBildButton;
    QComboBox* m_startgruppeComboBox;
    QComboBox* m_sonderwertungsComboBox;
    QComboBox* m_rangComboBox;
    QPushButton* m_druckenButton;
    QWidget* m_vorschauPaintBox;
    bool m_fuellen = false; // while the window fills its own controls
};
