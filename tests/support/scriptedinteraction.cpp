/*
 * Stands in as the installed interaction for its own lifetime. Every call first appends an entry
 * to the protocol; calls that need an answer then take the front of the queue for their kind. When
 * that queue is empty, the call is counted as unanswered and gets the negative result: false, no
 * value or an empty path. Answers therefore have to be queued in the order the program asks.
 */
#include "scriptedinteraction.h"

#include <QPrinter>

ScriptedInteraction::ScriptedInteraction() {
    Interaction::install(this);
}

ScriptedInteraction::~ScriptedInteraction() {
    Interaction::install(nullptr);
}

QStringList ScriptedInteraction::nachrichten() const {
    QStringList texte;
    for (const Eintrag& e : m_protokoll)
        if (e.art == Art::Nachricht)
            texte << e.text;
    return texte;
}

QStringList ScriptedInteraction::fragen() const {
    QStringList texte;
    for (const Eintrag& e : m_protokoll)
        if (e.art == Art::Frage)
            texte << e.text;
    return texte;
}

// True only when all six answer queues have been used up, so a test can also fail on answers it
// scripted but the program never asked for.
bool ScriptedInteraction::alleAntwortenVerbraucht() const {
    return m_fragen.empty() && m_eingaben.empty() && m_dateien.empty() && m_drucken.empty() &&
           m_schriften.empty() && m_auswahlen.empty();
}

// Clears the protocol, every queue and the unanswered count, so one instance can serve a fresh
// step of a test.
void ScriptedInteraction::zuruecksetzen() {
    m_protokoll.clear();
    m_fragen.clear();
    m_eingaben.clear();
    m_dateien.clear();
    m_drucken.clear();
    m_schriften.clear();
    m_auswahlen.clear();
    m_unbeantwortet = 0;
}

void ScriptedInteraction::message(const QString& text, const QString& caption) {
    m_protokoll.append({Art::Nachricht, text, caption, {}});
}

bool ScriptedInteraction::question(const QString& text, const QString& caption, bool) {
    m_protokoll.append({Art::Frage, text, caption, {}});
    if (m_fragen.empty()) {
        ++m_unbeantwortet;
        return false;
    }
    const bool ja = m_fragen.front();
    m_fragen.pop_front();
    return ja;
}

std::optional<QString> ScriptedInteraction::input(const QString& caption, const QString& prompt,
                                                  const QString& text) {
    m_protokoll.append({Art::Eingabe, prompt, caption, text});
    if (m_eingaben.empty()) {
        ++m_unbeantwortet;
        return std::nullopt;
    }
    // A queued nullopt stands for a cancelled box and still uses up its answer, whereas an empty
    // string is a confirmed empty input.
    const bool abgebrochen = !m_eingaben.front().has_value();
    const QString antwort = m_eingaben.front().value_or(QString());
    m_eingaben.pop_front();
    if (abgebrochen)
        return std::nullopt;
    return antwort;
}

std::optional<FontChoice> ScriptedInteraction::font(const QFont& preset, const QColor& presetColor,
                                                    const QString& caption) {
    m_protokoll.append({Art::Schrift, preset.family(), caption, presetColor.name()});
    if (m_schriften.empty()) {
        ++m_unbeantwortet;
        return std::nullopt;
    }
    const auto antwort = m_schriften.front();
    m_schriften.pop_front();
    if (!antwort)
        return std::nullopt;
    // A font answer without a colour keeps the preset colour.
    return FontChoice{antwort->first, antwort->second.value_or(presetColor)};
}

std::optional<int> ScriptedInteraction::choice(const QString& caption, const QString& prompt,
                                               const QStringList& items) {
    m_protokoll.append({Art::Auswahl, prompt, caption, items.join(QLatin1Char('\n'))});
    if (m_auswahlen.empty()) {
        ++m_unbeantwortet;
        return std::nullopt;
    }
    const std::optional<int> antwort = m_auswahlen.front();
    m_auswahlen.pop_front();
    // An index outside the item list is used up and treated as a cancel: with three items, an
    // answer of 3 returns no value.
    if (antwort && (*antwort < 0 || *antwort >= items.size()))
        return std::nullopt;
    return antwort;
}

QString ScriptedInteraction::directoryName(const QString& caption, const QString& initialFolder) {
    m_protokoll.append({Art::Ordner, caption, {}, initialFolder});
    return naechsteDatei();
}

bool ScriptedInteraction::print(QPrinter& printer) {
    m_protokoll.append({Art::Drucken, printer.docName(), {}, {}});
    if (m_drucken.empty()) {
        ++m_unbeantwortet;
        return false;
    }
    const auto [ja, pdfDatei] = m_drucken.front();
    m_drucken.pop_front();
    // Only an accepted answer that carries a file name redirects the printer to write a PDF there;
    // a plain yes leaves the printer as it was.
    if (ja && !pdfDatei.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfDatei);
    }
    return ja;
}

// The open, save and folder dialogs all draw from this one path queue.
QString ScriptedInteraction::naechsteDatei() {
    if (m_dateien.empty()) {
        ++m_unbeantwortet;
        return {};
    }
    QString pfad = m_dateien.front();
    m_dateien.pop_front();
    return pfad;
}

QString ScriptedInteraction::chooseOpenFile(const FileDialogOptions& options) {
    m_protokoll.append({Art::Oeffnen, options.caption, options.filter, options.initialFile});
    return naechsteDatei();
}

QString ScriptedInteraction::chooseSaveFile(const FileDialogOptions& options) {
    m_protokoll.append({Art::Speichern, options.caption, options.filter, options.initialFile});
    return naechsteDatei();
}
