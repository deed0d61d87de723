/*
 * Relays the active-communications row's selection to the other lists.
 */
#include "focus_helper.h"

FocusHelper::FocusHelper(QObject* parent)
    : QObject(parent)
{
}

FocusHelper::~FocusHelper() = default;

void FocusHelper::activeCommsItemSelected()
{
    emit focusItemChanged();
}
