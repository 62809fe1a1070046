#pragma once

#include "interaction.h"

// Answers every question the same way and cancels every other dialog; notices
// are written to standard error. For tools and benchmarks that run the program
// without a person.
class FesteAntworten : public Interaction {
public:
    explicit FesteAntworten(bool ja = false) : m_ja(ja) {}
    void setJa(bool ja) { m_ja = ja; }

    void message(const QString& text, const QString& caption) override;
    bool question(const QString&, const QString&, bool) override { return m_ja; }
    std::optional<QString> input(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    bool print(QPrinter&) override { return false; }

protected:
    QString chooseOpenFile(const FileDialogOptions&) override { return {}; }
    QString chooseSaveFile(const FileDialogOptions&) override { return {}; }

private:
    bool m_ja;
};
