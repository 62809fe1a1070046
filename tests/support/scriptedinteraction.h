#pragma once

// The test stand-in for every modal interaction: it records each message,
// question, input box and dialog with its text and caption, and answers from
// a script. An interaction without a scripted answer gets the safe answer
// ("No", cancel) and is counted as unscripted, so a test can fail on it.

#include "platform/interaction.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QVariant>

#include <deque>
#include <optional>
#include <utility>

class ScriptedInteraction : public Interaction {
public:
    enum class Art { Nachricht, Frage, Eingabe, Oeffnen, Speichern, Drucken, Schrift, Auswahl, Ordner };
    struct Eintrag {
        Art art;
        QString text;    // message or question text, input prompt, print job name
        QString caption; // caption; for file dialogs the filter
        QString extra;   // file dialogs: default suffix / initial file; font dialog: preset colour;
                         // choice: the entries, one a line
    };

    ScriptedInteraction();
    ~ScriptedInteraction() override;

    // Answers, taken in order by the interaction of their kind.
    void antworteFrage(bool ja) { m_fragen.push_back(ja); }
    void antworteEingabe(std::optional<QString> text) { m_eingaben.push_back(std::move(text)); }
    // Answers the file dialogs and the folder dialog alike.
    void antworteDatei(const QString& pfad) { m_dateien.push_back(pfad); }
    // A choice: the position of the entry taken, or nothing for "Abbrechen".
    void antworteAuswahl(std::optional<int> eintrag) { m_auswahlen.push_back(eintrag); }
    void antworteDrucken(bool ja) { m_drucken.push_back({ja, {}}); }
    // The operator prints to a file: the printer becomes a PDF writer into `pdfDatei`.
    // The font dialog: the font chosen, or nothing for "Abbrechen"; the
    // colour stays as preset unless one is given.
    void antworteSchrift(std::optional<QFont> schrift, std::optional<QColor> farbe = std::nullopt) {
        m_schriften.push_back(schrift ? std::optional(std::pair{*schrift, farbe}) : std::nullopt);
    }
    void antworteDruckenInDatei(const QString& pdfDatei) { m_drucken.push_back({true, pdfDatei}); }

    const QList<Eintrag>& protokoll() const { return m_protokoll; }
    QStringList nachrichten() const; // texts of the notices, in order
    QStringList fragen() const;      // texts of the questions, in order
    int unbeantwortet() const { return m_unbeantwortet; }
    bool alleAntwortenVerbraucht() const;
    void zuruecksetzen();

    void message(const QString& text, const QString& caption) override;
    bool question(const QString& text, const QString& caption, bool yesIsDefault) override;
    std::optional<QString> input(const QString& caption, const QString& prompt, const QString& text) override;
    bool print(QPrinter& printer) override;
    std::optional<FontChoice> font(const QFont& preset, const QColor& presetColor,
                                   const QString& caption) override;
    std::optional<int> choice(const QString& caption, const QString& prompt,
                              const QStringList& items) override;
    QString directoryName(const QString& caption, const QString& initialFolder) override;

protected:
    QString chooseOpenFile(const FileDialogOptions& options) override;
    QString chooseSaveFile(const FileDialogOptions& options) override;

private:
    QString naechsteDatei();

    QList<Eintrag> m_protokoll;
    std::deque<bool> m_fragen;
    std::deque<std::optional<QString>> m_eingaben;
    std::deque<QString> m_dateien;
    std::deque<std::pair<bool, QString>> m_drucken;
    std::deque<std::optional<std::pair<QFont, std::optional<QColor>>>> m_schriften;
    std::deque<std::optional<int>> m_auswahlen;
    int m_unbeantwortet = 0;
};
