#pragma once

// Every modal interaction of the program goes through this interface: notices,
// Yes/No questions, input boxes, file dialogs and the print dialog. The program
// installs the Qt implementation; tests install a scripted stand-in, so no test
// ever waits for a person.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

class QPrinter;

// What the font dialog hands back: the font and the colour of the text.
struct FontChoice {
    QFont font;
    QColor color;
};

struct FileDialogOptions {
    QString caption;
    // The filter in the program's own "Description (*.ext)|*.ext" form.
    QString filter;
    // Appended (with a dot) to a chosen save file name that does not end in it.
    QString defaultSuffix;
    QString initialFile;
};

class Interaction {
public:
    virtual ~Interaction() = default;

    // A notice with an OK button.
    virtual void message(const QString& text, const QString& caption) = 0;
    // A Yes/No question with a warning icon; true only for "Yes". "No" is
    // preselected unless yesIsDefault.
    virtual bool question(const QString& text, const QString& caption, bool yesIsDefault = false) = 0;
    // An input box; nothing when it was cancelled.
    virtual std::optional<QString> input(const QString& caption, const QString& prompt,
                                         const QString& text) = 0;
    // The print dialog on a printer; true when the operator chose to print.
    virtual bool print(QPrinter& printer) = 0;
    // The font dialog with the text colour, preset with a font and colour;
    // nothing when it was cancelled.
    virtual std::optional<FontChoice> font(const QFont& preset, const QColor& presetColor,
                                           const QString& caption);
    // A list to pick one entry from, the first preselected; the position of
    // the entry chosen, nothing when it was cancelled.
    virtual std::optional<int> choice(const QString& caption, const QString& prompt,
                                      const QStringList& items);
    // A folder dialog: the folder chosen, or an empty text when cancelled.
    virtual QString directoryName(const QString& caption, const QString& initialFolder);

    // File dialogs: the chosen path, or an empty text when cancelled.
    QString openFileName(const FileDialogOptions& options);
    QString saveFileName(const FileDialogOptions& options);

    // The installed implementation. Without one installed, the Qt dialogs are used.
    static Interaction& current();
    // Installs an implementation that outlives its use; nullptr goes back to Qt's.
    static void install(Interaction* interaction);

    // Caption of the program's plain notices.
    static QString programTitle();

    // The "Description (*.ext)" part of a filter of the form "Description (*.ext)|*.ext".
    static QString qtFilter(const QString& filter);

protected:
    virtual QString chooseOpenFile(const FileDialogOptions& options) = 0;
    virtual QString chooseSaveFile(const FileDialogOptions& options) = 0;
};

// Shorthand for Interaction::current().
inline Interaction& ui() {
    return Interaction::current();
}

// The real dialogs of the toolkit.
class QtInteraction : public Interaction {
public:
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
};

// The system's default beep for a received time or a fault of a device. Counted,
// so that tests can check that it sounded.
void signalton();
int signaltoeneBisher();
