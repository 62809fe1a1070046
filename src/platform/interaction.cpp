/*
 * Routes every modal dialog through whichever Interaction is installed, and falls back to a
 * function-local QtInteraction built on first use. The base class supplies the file-name wrappers
 * and default answers for the font, choice and folder dialogs. QtInteraction shows the toolkit's
 * dialogs, each parented to the active window. saveFileName post-processes the path a subclass
 * chose by appending the default suffix. The beep counter is kept apart as an atomic.
 */
#include "interaction.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QIcon>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include <atomic>

namespace {
// Not owned: install stores only the pointer, so the caller keeps the object alive while it is
// installed.
Interaction* installed = nullptr;

// Null when no window of the program is active; the dialogs then open without a parent.
QWidget* dialogParent() {
    return QApplication::activeWindow();
}
} // namespace

Interaction& Interaction::current() {
    // Lives until the program ends; installing nullptr returns to it.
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
    // Example: "Liste (*.txt)|*.txt" gives "Liste (*.txt)"; a filter without a bar is returned
    // whole.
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
    // Example with suffix "xyz": "Rennen 12.01.2027" has the suffix "2027", so it becomes "Rennen
    // 12.01.2027.xyz"; "a.xyz" stays as it is; the comparison is case-sensitive, so "a.XYZ"
    // becomes "a.XYZ.xyz"; an empty (cancelled) choice stays empty.
    if (!chosen.isEmpty() && !options.defaultSuffix.isEmpty() &&
        QFileInfo(chosen).suffix() != options.defaultSuffix)
        chosen += QLatin1Char('.') + options.defaultSuffix;
    return chosen;
}

void QtInteraction::message(const QString& text, const QString& caption) {
    QMessageBox::information(dialogParent(), caption, text);
}

bool QtInteraction::question(const QString& text, const QString& caption, bool yesIsDefault) {
    // The preselected button is the one Enter answers.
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

// The base answers as if cancelled, so an implementation without these dialogs need not override
// them.
std::optional<FontChoice> Interaction::font(const QFont&, const QColor&, const QString&) {
    return std::nullopt;
}

std::optional<int> Interaction::choice(const QString&, const QString&, const QStringList&) {
    return std::nullopt;
}

QString Interaction::directoryName(const QString&, const QString&) {
    return {};
}

namespace {
// The text colours the font dialog offers, as the usual system font dialog
// names them.
struct Farbwahl {
    const char16_t* name;
    QRgb farbe;
};
// Offered in this order; a preset that matches none of them is added as an extra entry.
constexpr Farbwahl Grundfarben[] = {
    {u"Schwarz", 0x000000},  {u"Kastanienbraun", 0x800000}, {u"Grün", 0x008000},
    {u"Olivgrün", 0x808000}, {u"Marineblau", 0x000080},     {u"Violett", 0x800080},
    {u"Blaugrün", 0x008080}, {u"Grau", 0x808080},           {u"Silber", 0xC0C0C0},
    {u"Rot", 0xFF0000},      {u"Hellgrün", 0x00FF00},       {u"Gelb", 0xFFFF00},
    {u"Blau", 0x0000FF},     {u"Fuchsie", 0xFF00FF},        {u"Aqua", 0x00FFFF},
    {u"Weiß", 0xFFFFFF},
};

// A 16 by 16 swatch of the colour, used as the entry's icon.
QIcon farbfeld(const QColor& farbe) {
    QPixmap bild(16, 16);
    bild.fill(farbe);
    return QIcon(bild);
}
} // namespace

// The toolkit's font dialog has no colour; it is embedded here together with
// a colour box ("Farbe") and a button for any other colour.
std::optional<FontChoice> QtInteraction::font(const QFont& preset, const QColor& presetColor,
                                              const QString& caption) {
    QDialog dialog(dialogParent());
    dialog.setWindowTitle(caption);
    // Embedded as a plain child widget without its own buttons, so the outer OK and Cancel decide
    // for font and colour together.
    auto* schriften = new QFontDialog(preset, &dialog);
    schriften->setOptions(QFontDialog::NoButtons);
    schriften->setWindowFlags(Qt::Widget);

    auto* farben = new QComboBox(&dialog);
    farben->setObjectName(QStringLiteral("FarbeComboBox"));
    // Selects the entry holding this colour, first appending a "Benutzerdefiniert" entry when none
    // holds it; picking the same custom colour again reuses that entry.
    const auto farbeZeigen = [farben](const QColor& farbe) {
        int index = farben->findData(farbe);
        if (index < 0) {
            farben->addItem(farbfeld(farbe), QStringLiteral("Benutzerdefiniert"), farbe);
            index = farben->count() - 1;
        }
        farben->setCurrentIndex(index);
    };
    for (const Farbwahl& f : Grundfarben)
        farben->addItem(farbfeld(QColor(f.farbe)), QString::fromUtf16(f.name), QColor(f.farbe));
    // An invalid preset colour shows as black.
    farbeZeigen(presetColor.isValid() ? presetColor : QColor(Qt::black));
    auto* andere = new QPushButton(QStringLiteral("Andere Farbe …"), &dialog);
    QObject::connect(andere, &QPushButton::clicked, &dialog, [&dialog, farben, farbeZeigen] {
        // Opens on the colour shown; a cancelled colour dialog returns an invalid colour, which
        // leaves the selection unchanged.
        const QColor gewaehlt = QColorDialog::getColor(farben->currentData().value<QColor>(), &dialog);
        if (gewaehlt.isValid())
            farbeZeigen(gewaehlt);
    });

    auto* farbZeile = new QHBoxLayout;
    farbZeile->addWidget(new QLabel(QStringLiteral("Farbe:"), &dialog));
    farbZeile->addWidget(farben);
    farbZeile->addWidget(andere);
    farbZeile->addStretch();
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Every widget and layout hangs on the stack dialog, which deletes them when the function
    // returns.
    auto* aussen = new QVBoxLayout(&dialog);
    aussen->addWidget(schriften);
    aussen->addLayout(farbZeile);
    aussen->addWidget(knoepfe);

    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Read after exec, while the embedded widgets still exist.
    return FontChoice{schriften->currentFont(), farben->currentData().value<QColor>()};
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
    // The dialog may add the suffix itself; saveFileName still checks the path it returns.
    dialog.setDefaultSuffix(options.defaultSuffix);
    if (!options.initialFile.isEmpty())
        dialog.selectFile(options.initialFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

std::optional<int> QtInteraction::choice(const QString& caption, const QString& prompt,
                                         const QStringList& items) {
    if (items.isEmpty())
        return std::nullopt;
    bool ok = false;
    // Not editable, first entry preselected; the chosen text is mapped back by indexOf, so of
    // equal entries the first position is returned.
    const QString chosen = QInputDialog::getItem(dialogParent(), caption, prompt, items, 0, false, &ok);
    if (!ok)
        return std::nullopt;
    const qsizetype index = items.indexOf(chosen);
    if (index < 0)
        return std::nullopt;
    return static_cast<int>(index);
}

QString QtInteraction::directoryName(const QString& caption, const QString& initialFolder) {
    return QFileDialog::getExistingDirectory(dialogParent(), caption, initialFolder);
}

namespace {
// Atomic, so counting and reading need no lock on whatever thread they run.
std::atomic<int> signaltoene = 0;
} // namespace

void signalton() {
    ++signaltoene;
    QApplication::beep();
}

int signaltoeneBisher() {
    return signaltoene;
}
