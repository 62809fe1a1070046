#pragma once

// The help window: the handbook's chapters in a list beside the text of the
// chosen one. The chapters are Markdown files built into the program; links
// between them and their pictures work as in the files on disk.

#include <QString>
#include <QWidget>

class QListWidget;
class QTextBrowser;
class QUrl;

class THilfeFenster : public QWidget {
    Q_OBJECT
public:
    explicit THilfeFenster(QWidget* parent = nullptr);

    // Shows a chapter by its file's base name ("vorbereitung"); an unknown name shows the first chapter.
    void kapitelZeigen(const QString& kapitel);
    // The base name of the chapter shown.
    QString kapitel() const;

private:
    void quelleGeaendert(const QUrl& quelle);

    QListWidget* m_liste;
    QTextBrowser* m_text;
};
