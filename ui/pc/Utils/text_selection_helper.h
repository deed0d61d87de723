#pragma once

// One selection across the messages of a chat: each message that takes part keeps its own selection, keyed by its
// row, and the whole selection reads top to bottom in message order, whatever the direction of the drag. The helper
// also serves as the edit-actions context of the message list (Copy and Select All).

#include <QMap>
#include <QObject>
#include <QString>

namespace Utils {

// The selection within one message.
class TextSelection : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int selectionStart READ selectionStart)
    Q_PROPERTY(int selectionEnd READ selectionEnd)
    Q_PROPERTY(QString selection READ selection)

public:
    explicit TextSelection(QObject* parent = nullptr);
    ~TextSelection() override;

    int selectionStart() const { return m_selectionStart; }
    int selectionEnd() const { return m_selectionEnd; }
    QString selection() const { return m_selection; }

    void set(const QString& text, int start, int end);
    // Both positions to -1, the text emptied, then selectionCleared().
    void clear();

signals:
    void selectionCleared();

private:
    int m_selectionStart = -1;
    int m_selectionEnd = -1;
    QString m_selection;
};

class TextSelectionHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString selectedText READ getFullSelection NOTIFY selectedTextChanged)

public:
    explicit TextSelectionHelper(QObject* parent = nullptr);
    ~TextSelectionHelper() override;

    // A new, empty selection in a message, starting at `position`.
    Q_INVOKABLE Utils::TextSelection* initSelection(int index, int position);
    // A message's part of the selection.
    Q_INVOKABLE void updateSelection(int index, const QString& text, int startPos, int endPos);
    // A message falls out of the selection (its entry stays, empty).
    Q_INVOKABLE void deselectIndex(int index);
    Q_INVOKABLE void clearSelection();
    // Asks the list to select every message (selectAllClicked()).
    Q_INVOKABLE void selectAll();
    // The stored selection of a message; null when there is none.
    Q_INVOKABLE Utils::TextSelection* getSelection(int index) const;
    // The selected text of all messages in row order, one line per message.
    Q_INVOKABLE QString getFullSelection() const;

signals:
    void selectedTextChanged();
    void selectAllClicked();

public slots:
    // Puts the whole selection on the clipboard as plain text.
    void copy();

private:
    QMap<int, TextSelection*> m_selections;
};

} // namespace Utils
