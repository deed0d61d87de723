#pragma once

#include <QObject>
#include <QPointer>

namespace Dialogs {
class MessageWindow;
}

namespace Utils {

// Tells the user about failed voicemail deletions and read-state changes: one box per kind of failure, shown a
// moment after it, never a pile of boxes - while the box of a kind is visible, a new failure of that kind only
// brings it to the front.
class TimelineUiHelper : public QObject
{
    Q_OBJECT

public:
    explicit TimelineUiHelper(QObject* parent);
    ~TimelineUiHelper() override;

    // Milliseconds between a failure and its box.
    static const int KDelayMs = 1000;

    void showDeleteMessagesError(bool alwaysOnTop);
    void showSetReadStateError(bool alwaysOnTop);

private:
    static void showError(QPointer<Dialogs::MessageWindow>& box, const QString& title, const QString& text,
                          bool alwaysOnTop);

    QPointer<Dialogs::MessageWindow> m_deleteErrorBox;
    QPointer<Dialogs::MessageWindow> m_readStateErrorBox;
};

} // namespace Utils
