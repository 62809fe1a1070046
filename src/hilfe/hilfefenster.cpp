/*
 * Shows the handbook's built-in Markdown chapters in a text browser beside a list of their titles,
 * and keeps the two in step. Choosing a row loads that chapter. Every source change goes through
 * quelleGeaendert, whether it comes from a row, from kapitelZeigen or from a link clicked in the
 * text. That method selects the matching row while the list's signals are blocked, so the
 * selection does not load the chapter a second time.
 */
#include "hilfefenster.h"

#include "handbuch.h"

#include <QFile>
#include <QHBoxLayout>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTextBrowser>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {
QUrl kapitelUrl(const QString& kapitel) {
    // For example "vorbereitung" becomes qrc:/handbuch/vorbereitung.md; relative links and
    // pictures in the chapter resolve against that resource folder.
    return QUrl(u"qrc:/handbuch/%1.md"_s.arg(kapitel));
}

QString kapitelAusUrl(const QUrl& url) {
    const QString datei = url.fileName();
    // Empty for any source that is not a .md file, so no row gets selected.
    return datei.endsWith(u".md"_s) ? datei.chopped(3) : QString();
}

// The chapter's heading, the first line of its file.
QString kapitelTitel(const QString& kapitel) {
    QFile datei(u":/handbuch/%1.md"_s.arg(kapitel));
    if (datei.open(QIODevice::ReadOnly)) {
        const QString zeile = QString::fromUtf8(datei.readLine()).trimmed();
        // The title is taken only from a level-one heading on the first line; otherwise, or when
        // the file cannot be read, the base name stands.
        if (zeile.startsWith(u"# "_s))
            return zeile.mid(2);
    }
    return kapitel;
}
} // namespace

THilfeFenster::THilfeFenster(QWidget* parent)
    : QWidget(parent, Qt::Window), m_liste(new QListWidget(this)), m_text(new QTextBrowser(this)) {
    setObjectName(u"HilfeFenster"_s);
    setWindowTitle(u"Pistora – Handbuch"_s);
    m_liste->setObjectName(u"KapitelListe"_s);
    m_text->setObjectName(u"HandbuchText"_s);
    // Links into the web go to the browser; links between the chapters stay here.
    m_text->setOpenExternalLinks(true);
    for (const QString& kapitel : Handbuch::kapitel()) {
        auto* eintrag = new QListWidgetItem(kapitelTitel(kapitel), m_liste);
        eintrag->setData(Qt::UserRole, kapitel);
    }
    // The width fits the longest title plus the frame and some room, so the list keeps its size
    // and does not grow with the window.
    m_liste->setFixedWidth(m_liste->sizeHintForColumn(0) + 3 * m_liste->frameWidth() + 16);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_liste);
    // Stretch factor 1 gives all extra width to the text.
    layout->addWidget(m_text, 1);
    resize(1040, 760);

    connect(m_text, &QTextBrowser::sourceChanged, this, &THilfeFenster::quelleGeaendert);
    connect(m_liste, &QListWidget::currentRowChanged, this, [this](int zeile) {
        if (zeile >= 0)
            kapitelZeigen(m_liste->item(zeile)->data(Qt::UserRole).toString());
    });
}

void THilfeFenster::kapitelZeigen(const QString& kapitel) {
    const QStringList alle = Handbuch::kapitel();
    // An empty or unknown name falls back to the first chapter in the handbook's order.
    const QString ziel = alle.contains(kapitel) ? kapitel : alle.first();
    // The source is set only when a different chapter is wanted, so asking again for the one shown
    // does not load it again.
    if (ziel != this->kapitel())
        m_text->setSource(kapitelUrl(ziel), QTextDocument::MarkdownResource);
    // Called directly because nothing may have been loaded, and then no sourceChanged arrives; the
    // row must still match.
    quelleGeaendert(m_text->source());
}

QString THilfeFenster::kapitel() const {
    return kapitelAusUrl(m_text->source());
}

// The browser tells the new source before source() returns it.
void THilfeFenster::quelleGeaendert(const QUrl& quelle) {
    const QString jetzt = kapitelAusUrl(quelle);
    for (int zeile = 0; zeile < m_liste->count(); ++zeile)
        if (m_liste->item(zeile)->data(Qt::UserRole).toString() == jetzt) {
            // Without the blocker, setCurrentRow would emit currentRowChanged and call
            // kapitelZeigen again from inside this update.
            const QSignalBlocker still(m_liste);
            m_liste->setCurrentRow(zeile);
        }
}
