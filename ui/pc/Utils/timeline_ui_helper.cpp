/*
 * Shows the two failure boxes of the history, deletion and read state, through one shared routine.
 * Each kind keeps its own guarded box pointer, so a repeated failure reuses the visible box of its
 * kind.
 */
#include "timeline_ui_helper.h"

#include "Dialogs/message_window.h"

namespace Utils {

TimelineUiHelper::TimelineUiHelper(QObject* parent)
    : QObject(parent)
{
}

TimelineUiHelper::~TimelineUiHelper() = default;

void TimelineUiHelper::showDeleteMessagesError(bool alwaysOnTop)
{
    showError(m_deleteErrorBox, tr("Action failed", "ERROR TITLE for Action failed"),
              tr("Unable to delete selected message(s). Please try again later or contact your administrator.",
                 "ERROR DESCRIPTION Action failed"),
              alwaysOnTop);
}

void TimelineUiHelper::showSetReadStateError(bool alwaysOnTop)
{
    showError(m_readStateErrorBox, tr("Action failed", "ERROR TITLE for Action failed"),
              tr("Unable to set selected state for message(s). Please try again later or contact your "
                 "administrator.",
                 "ERROR DESCRIPTION Action failed"),
              alwaysOnTop);
}

void TimelineUiHelper::showError(QPointer<Dialogs::MessageWindow>& box, const QString& title, const QString& text,
                                 bool alwaysOnTop)
{
    // A box of this kind that is still on screen is raised instead of opening a second one. A
    // destroyed box leaves the guarded pointer null, and a hidden box is replaced, so both cases
    // open a new box.
    if (box && box->isVisible()) {
        box->showAndActivate();
        return;
    }
    // The new window is stored through the reference into the caller's member, so the next failure
    // of the same kind finds it.
    box = Dialogs::MessageWindow::showInformation(title, text, alwaysOnTop, KDelayMs, QDialogButtonBox::Ok, false,
                                                  nullptr);
}

} // namespace Utils
