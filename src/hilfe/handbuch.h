#pragma once

// The operator's handbook inside the program. "Hilfe → Handbuch" and F1 open
// the help window; F1 in a window opens that window's chapter. One object for
// the program's lifetime watches every key press of the application for F1,
// so no window needs to know about the help.

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class THilfeFenster;

class Handbuch : public QObject {
public:
    Handbuch();
    ~Handbuch() override;
    Handbuch(const Handbuch&) = delete;
    Handbuch& operator=(const Handbuch&) = delete;

    // The program's handbook while one lives, else null.
    static Handbuch* instanz();
    // Opens the handbook of the program at a chapter, if there is one.
    static void oeffnen(const QString& kapitel = {});

    // Shows the help window at a chapter (file base name); empty: the first chapter.
    void zeigen(const QString& kapitel = {});
    // The help window; null until it was first shown.
    THilfeFenster* fenster() const { return m_fenster.get(); }

    // The chapters' file base names in the handbook's order.
    static QStringList kapitel();
    // The chapter of a window, by the window's objectName; empty when it has none.
    static QString kapitelFuerFenster(const QString& objectName);
    // Every window that has a chapter, by objectName.
    static QStringList fensterMitKapitel();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    std::unique_ptr<THilfeFenster> m_fenster;
};
