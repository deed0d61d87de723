#pragma once

#include <QQuickItem>
#include <QString>

// Stands in for a text control while the selected text spans several items (the chat's messages): it holds the
// keyboard focus and answers the input method's question for the current selection with `selectedText`.
class TextSelectionFocusItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QString selectedText READ selectedText WRITE setSelectedText NOTIFY selectedTextChanged)

public:
    explicit TextSelectionFocusItem(QQuickItem* parent = nullptr);
    ~TextSelectionFocusItem() override;

    QString selectedText() const { return m_selectedText; }
    void setSelectedText(const QString& text);

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    void selectedTextChanged();

private:
    QString m_selectedText;
};
