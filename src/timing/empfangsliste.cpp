/*
 * Moves the lines gathered in m_neu into the text edit in one edit block. It trims the oldest
 * lines itself against the document's maximum block count, and keeps the view at the bottom only
 * if it was there before. leeren drops both the gathered and the shown lines.
 */
#include "empfangsliste.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

void Empfangsliste::uebernehmen() {
    if (m_neu.empty())
        return;
    QTextDocument& dokument = *m_memo.document();
    // Lines that the maximum would drop at once are never laid out.
    std::size_t erste = 0;
    if (const int hoechstens = dokument.maximumBlockCount();
        hoechstens > 0 && m_neu.size() > std::size_t(hoechstens))
        erste = m_neu.size() - std::size_t(hoechstens);

    QScrollBar& leiste = *m_memo.verticalScrollBar();
    // Read before the edit, which changes the maximum.
    const bool amEnde = leiste.value() == leiste.maximum();
    QTextCharFormat normal;
    QTextCharFormat rot;
    rot.setForeground(QColor(0xc0, 0x00, 0x00));
    rot.setFontWeight(QFont::Bold);

    QTextCursor cursor(&dokument);
    cursor.beginEditBlock();
    // The oldest lines that the new ones push out go first, by position: the
    // document would otherwise step through them block by block.
    const bool leer = dokument.isEmpty();
    if (const int hoechstens = dokument.maximumBlockCount(); hoechstens > 0 && !leer) {
        // Example: 990 blocks, 20 new lines and a maximum of 1000 give 10; the selection from
        // position 0 to the start of block 10 removes blocks 0 to 9.
        const int ueberschuss = dokument.blockCount() + int(m_neu.size() - erste) - hoechstens;
        if (ueberschuss >= dokument.blockCount()) {
            cursor.select(QTextCursor::Document);
            cursor.removeSelectedText();
        } else if (ueberschuss > 0) {
            cursor.setPosition(dokument.findBlockByNumber(ueberschuss).position(), QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
    }
    cursor.movePosition(QTextCursor::End);
    // An empty document still holds one block; the first line goes into it, since inserting a
    // block first would leave a blank top line.
    bool ersterBlockFrei = dokument.isEmpty();
    for (std::size_t i = erste; i < m_neu.size(); ++i) {
        if (!ersterBlockFrei)
            cursor.insertBlock(QTextBlockFormat(), normal);
        ersterBlockFrei = false;
        cursor.insertText(m_neu[i].text, m_neu[i].hervorgehoben ? rot : normal);
    }
    cursor.endEditBlock();
    m_neu.clear();
    if (amEnde)
        leiste.setValue(leiste.maximum());
}

void Empfangsliste::leeren() {
    m_neu.clear();
    m_memo.clear();
}
