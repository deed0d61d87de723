/*
 * Keeps the selected text as a property and returns it when the input method asks for the current
 * selection; every other query goes to QQuickItem unchanged.
 */
#include "text_selection_focus_item.h"

TextSelectionFocusItem::TextSelectionFocusItem(QQuickItem* parent)
    : QQuickItem(parent)
{
}

TextSelectionFocusItem::~TextSelectionFocusItem() = default;

void TextSelectionFocusItem::setSelectedText(const QString& text)
{
    if (text == m_selectedText)
        return;
    m_selectedText = text;
    emit selectedTextChanged();
}

QVariant TextSelectionFocusItem::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImCurrentSelection)
        return m_selectedText;
    return QQuickItem::inputMethodQuery(query);
}
