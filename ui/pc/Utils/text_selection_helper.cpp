/*
 * Keeps one TextSelection per message row in a map, with the helper as parent of each, and emits
 * selectedTextChanged after every change so QML rereads selectedText. getFullSelection walks the
 * map in ascending row order, which gives top-to-bottom text regardless of drag direction. copy
 * hands that same text to the clipboard.
 */
#include "Utils/text_selection_helper.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMetaType>

namespace Utils {

TextSelection::TextSelection(QObject* parent)
    : QObject(parent)
{
}

TextSelection::~TextSelection() = default;

void TextSelection::set(const QString& text, int start, int end)
{
    m_selection = text;
    m_selectionStart = start;
    m_selectionEnd = end;
}

void TextSelection::clear()
{
    // The signal is emitted even when the selection was already empty.
    m_selectionStart = -1;
    m_selectionEnd = -1;
    m_selection.clear();
    emit selectionCleared();
}

TextSelectionHelper::TextSelectionHelper(QObject* parent)
    : QObject(parent)
{
    // QML receives the selections the invokable methods return.
    qRegisterMetaType<Utils::TextSelection*>("TextSelection*");
}

TextSelectionHelper::~TextSelectionHelper() = default;

TextSelection* TextSelectionHelper::initSelection(int index, int position)
{
    auto* selection = new TextSelection(this);
    selection->set(QString(), position, position);
    // deleteLater instead of delete, so a caller still holding the old object within the current
    // event does not see it vanish.
    if (TextSelection* previous = m_selections.value(index))
        previous->deleteLater();
    m_selections.insert(index, selection);
    emit selectedTextChanged();
    return selection;
}

void TextSelectionHelper::updateSelection(int index, const QString& text, int startPos, int endPos)
{
    TextSelection* selection = m_selections.value(index);
    // A row that was never initialised gets a selection here, so updating without initSelection
    // works.
    if (!selection) {
        selection = new TextSelection(this);
        m_selections.insert(index, selection);
    }
    selection->set(text, startPos, endPos);
    emit selectedTextChanged();
}

void TextSelectionHelper::deselectIndex(int index)
{
    if (TextSelection* selection = m_selections.value(index))
        selection->clear();
    emit selectedTextChanged();
}

void TextSelectionHelper::clearSelection()
{
    for (TextSelection* selection : qAsConst(m_selections))
        selection->clear();
    // Clearing first lets each object emit selectionCleared before it is deleted at once.
    qDeleteAll(m_selections);
    m_selections.clear();
    emit selectedTextChanged();
}

void TextSelectionHelper::selectAll()
{
    emit selectAllClicked();
}

TextSelection* TextSelectionHelper::getSelection(int index) const
{
    return m_selections.value(index);
}

QString TextSelectionHelper::getFullSelection() const
{
    QString text;
    // The map is walked in key order. A newline is added before an entry only once some text
    // exists.
    for (const TextSelection* selection : m_selections) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += selection->selection();
    }
    // Unicode line separators become plain newlines, and object replacement characters are dropped
    // from the copied text.
    text.replace(QChar(0x2028), QLatin1Char('\n'));
    text.remove(QChar(0xFFFC));
    return text;
}

void TextSelectionHelper::copy()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    clipboard->setText(getFullSelection(), QClipboard::Clipboard);
}

} // namespace Utils
