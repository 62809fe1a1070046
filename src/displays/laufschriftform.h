#pragma once

// The LED running-text board: a small window that holds the serial port of an
// LED board and sends it the race as short running texts. It is an audience
// display like the display board and gets the same calls: a finish shows the
// bare time, and five seconds later number, name, time and position; the
// rankings rotate class by class every 25 seconds; the welcome page and the
// information lines are texts of their own. Nothing is read from the board.
//
// Frame of one text: 0x02, the mode byte (0x32 a finish time, 0x34 any other
// text), 0x36 0x30 0x31, the text in Windows-1252 cut after 249 bytes, 0x0D.

#include "displays/anzeige.h"

#include <QTimer>
#include <QWidget>

#include <optional>
#include <string>

class ComPortComboBox;
class PortVerbindung;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class TLaufschriftForm : public QWidget, public Anzeige {
    Q_OBJECT
public:
    explicit TLaufschriftForm(QWidget* parent = nullptr);
    ~TLaufschriftForm() override;

    static constexpr int ZeitanzeigeMs = 5000;
    static constexpr int RanglistenMs = 25000;
    static constexpr int MaxTextBytes = 249;
    // Mode of `LedTextSenden`.
    static constexpr int ModusZielzeit = 0;
    static constexpr int ModusText = 2;

    // `dieseStartListe` is the race document's list, which lives as long as the program.
    void LedLaufschrift(int dieseAnzeigeArt, const TWettkampf& dieserWettkampf, int dieserLauf,
                        const TStartListe& dieseStartListe, std::int32_t startNummer);
    void LedLaufschriftInfo(const InfoZeilen& texte);

    // The bytes of one frame for the board.
    static QByteArray LedRahmen(int modus, const QString& text);
    // The running text of the top three of a ranking of one class.
    static QString RanglistenLaufschrift(const TRangliste& rangListe);

    // Anzeige
    void anzeigen(int anzeigeArt, const TWettkampf& wettkampf, int lauf, const TStartListe& liste,
                  std::int32_t startNummer) override {
        LedLaufschrift(anzeigeArt, wettkampf, lauf, liste, startNummer);
    }
    void dokumentAnzeigen(int anzeigeArt, const RaceDocument& dokument, int lauf,
                          std::int32_t startNummer) override {
        m_verbandsdaten = &dokument.verbandsdaten;
        LedLaufschrift(anzeigeArt, dokument.wettkampf, lauf, dokument.startListe, startNummer);
    }
    void informationenAnzeigen(const InfoZeilen& zeilen) override { LedLaufschriftInfo(zeilen); }
    // The rotation goes on with the list as it is now; the class on the board
    // stays while it exists.
    void startListeGeaendert(const TWettkampf& wettkampf) override;

    PortVerbindung& verbindung() { return *m_verbindung; }
    // The two timers; tests shorten a running one to let it fire at once.
    QTimer& rangListenTimer() { return m_rangListenTimer; }
    QTimer& zeitanzeigeTimer() { return m_zeitanzeigeTimer; }
    QString anzeigeText() const;

public Q_SLOTS:
    // The five seconds after a finish are over: the full line follows.
    void ZeitanzeigeTimerTimer();
    // Every 25 seconds: the next class of the ranking rotation.
    void RangListenTimerTimer();
    // The window is closed (it is only hidden): the port is closed, the rotation ends.
    void FormClose();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void LedTextSenden(int modus, const QString& text);
    // Sends a text with mode 2 and shows it in the memo.
    void TextZeigen(const QString& text);
    void RanglisteFuerKlasse(std::size_t index);

    ComPortComboBox* m_comPortComboBox;
    QPushButton* m_verbindenButton;
    QLabel* m_statusLabel;
    QPlainTextEdit* m_anzeigeTextMemo;
    PortVerbindung* m_verbindung;
    QTimer m_rangListenTimer;
    QTimer m_zeitanzeigeTimer;

    const TStartListe* m_startListe = nullptr;       // the race document's; never owned
    const TVerbandsdaten* m_verbandsdaten = nullptr; // the race document's additions; never owned
    TRangliste m_rangListe;
    int m_lauf = 1;
    std::uint8_t m_ranglistenModus = 0;
    TKlassenListe m_klassenListe;
    std::size_t m_klassenIndex = 0;
    QString m_komplettText;
};
