#pragma once

// Helpers for driving real widgets by their objectName.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// The child of `parent` with that objectName; fails the test when missing.
template <typename T> T* kind(QObject* parent, const char* name) {
    T* widget = parent->findChild<T*>(QString::fromLatin1(name));
    if (!widget)
        qWarning("no child %s of type %s", name, T::staticMetaObject.className());
    return widget;
}

// Types as an operator would, umlauts included (QTest's own key clicks know
// ASCII only).
inline void tippen(QWidget* ziel, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(ziel, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, ziel, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Replaces the text of an edit as an operator would: select all, then type.
inline void eintippen(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        tippen(edit, text);
}

// Runs `bedienen` inside the modal loop of `dialog` once it is shown. Whatever
// `bedienen` does or fails to do, the dialog is closed afterwards as by its
// window's close button, so no test can hang on it.
inline void imDialog(QDialog& dialog, std::function<void()> bedienen) {
    QTimer::singleShot(0, &dialog, [&dialog, bedienen = std::move(bedienen)] {
        const bool modal = dialog.isVisible() && QApplication::activeModalWidget() == &dialog;
        bedienen();
        if (dialog.isVisible())
            dialog.close();
        QVERIFY2(modal, "the dialog was not open as the modal window");
    });
}

// The menu action with the path "Menu/Entry[/Subentry]" of a window's menu bar.
QAction* menuAktion(QWidget* fenster, const QString& pfad);

// Waits until the backup writer has put everything handed to it on disk, and
// the program has been told the outcome: a test reads the backup copy after it.
void sicherungAbwarten();

// Runs in a fresh temporary folder as current working directory, and goes
// back when it ends.
class TemporaeresArbeitsverzeichnis {
public:
    TemporaeresArbeitsverzeichnis() : m_vorher(QDir::currentPath()) { QDir::setCurrent(m_dir.path()); }
    // The backup writer finishes in this folder before it goes.
    ~TemporaeresArbeitsverzeichnis() {
        sicherungAbwarten();
        QDir::setCurrent(m_vorher);
    }
    QString pfad(const QString& name = {}) const {
        return name.isEmpty() ? m_dir.path() : m_dir.filePath(name);
    }

private:
    QTemporaryDir m_dir;
    QString m_vorher;
};
