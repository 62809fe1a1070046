#include "interaction.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include <atomic>

namespace {
Interaction* installed = nullptr;

QWidget* dialogParent() {
    return QApplication::activeWindow();
}
} // namespace

Interaction& Interaction::current() {
    static QtInteraction qtDialogs;
    return installed ? *installed : qtDialogs;
}

void Interaction::install(Interaction* interaction) {
    installed = interaction;
}

QString Interaction::programTitle() {
    return QStringLiteral("Pistora");
}

QString Interaction::qtFilter(const QString& filter) {
    return filter.section(QLatin1Char('|'), 0, 0);
}

QString Interaction::openFileName(const FileDialogOptions& options) {
    return chooseOpenFile(options);
}

// The program opens its files only under their exact extension, so a save
// name without it ("Rennen 12.01.2027" as much as "Rennen") gets it appended;
// otherwise the file would be reported as saved and could never be opened.
QString Interaction::saveFileName(const FileDialogOptions& options) {
    QString chosen = chooseSaveFile(options);
    if (!chosen.isEmpty() && !options.defaultSuffix.isEmpty() &&
        QFileInfo(chosen).suffix() != options.defaultSuffix)
        chosen += QLatin1Char('.') + options.defaultSuffix;
    return chosen;
}

void QtInteraction::message(const QString& text, const QString& caption) {
    QMessageBox::information(dialogParent(), caption, text);
}

bool QtInteraction::question(const QString& text, const QString& caption, bool yesIsDefault) {
    const auto preselected = yesIsDefault ? QMessageBox::Yes : QMessageBox::No;
    return QMessageBox::warning(dialogParent(), caption, text, QMessageBox::Yes | QMessageBox::No,
                                preselected) == QMessageBox::Yes;
}

std::optional<QString> QtInteraction::input(const QString& caption, const QString& prompt,
                                            const QString& text) {
    bool ok = false;
    // Prompts break their lines with carriage returns; the label breaks on line feeds.
    QString zeilen = prompt;
    zeilen.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QString answer =
        QInputDialog::getText(dialogParent(), caption, zeilen, QLineEdit::Normal, text, &ok);
    if (!ok)
        return std::nullopt;
    return answer;
}

std::optional<QFont> Interaction::font(const QFont&, const QString&) {
    return std::nullopt;
}

std::optional<QFont> QtInteraction::font(const QFont& preset, const QString& caption) {
    bool ok = false;
    const QFont gewaehlt = QFontDialog::getFont(&ok, preset, dialogParent(), caption);
    if (!ok)
        return std::nullopt;
    return gewaehlt;
}

bool QtInteraction::print(QPrinter& printer) {
    QPrintDialog dialog(&printer, dialogParent());
    return dialog.exec() == QDialog::Accepted;
}

// The dialogs never change the current working directory, where the backup
// copy lives.
QString QtInteraction::chooseOpenFile(const FileDialogOptions& options) {
    return QFileDialog::getOpenFileName(dialogParent(), options.caption, options.initialFile,
                                        qtFilter(options.filter));
}

QString QtInteraction::chooseSaveFile(const FileDialogOptions& options) {
    QFileDialog dialog(dialogParent(), options.caption, options.initialFile, qtFilter(options.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(options.defaultSuffix);
    if (!options.initialFile.isEmpty())
        dialog.selectFile(options.initialFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

namespace {
std::atomic<int> signaltoene = 0;
} // namespace

void signalton() {
    ++signaltoene;
    QApplication::beep();
}

int signaltoeneBisher() {
    return signaltoene;
}
