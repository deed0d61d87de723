#pragma once

#include "libqml/window/qml_window.h"

#include <Orbic/Models/Helper.h>

#include <QPointer>
#include <QRect>

class QAbstractItemModel;
class QItemSelectionModel;

namespace Dialogs {
class RediVavezodedCloseDialog;
}
namespace Orbic {
namespace Actions {
class ActionData;
class Provider;
class Source;
}
namespace Contacts {
class IContact;
}
namespace Models {
class BlfContactsSort;
class SelectionHandler;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Orbic
namespace Providers {
class Factory;
}
namespace Utils {
class BlfCallAlertHandler;
class BlfContactsDragDropHandler;
class BlfSelectionHandler;
class CommunicationsWindowManager;
} // namespace Utils

namespace QML {

// "Redi Vavezoded": the narrow list of the colleagues' lines the user watches through the busy-lamp field, each with
// the state of its line. A ringing line blinks, sounds the team alert, brings the window up (as the preferences
// say) and can be picked up with the session's pick-up code; a call can be dropped on a line to transfer it.
//
// The window follows the preferences: whether it is shown at all, whether it stays on top, whether closing it asks
// first, whether a ringing line opens it and whether a ringing line brings it to the front. Closing it never
// destroys it while the session lives: it hides and switches "settings/showRediVavezodedWindow" off.
class BlfWindow : public Window
{
    Q_OBJECT
    Q_PROPERTY(QObject* menuHandler READ menuHandler CONSTANT)
    Q_PROPERTY(bool allowPickup READ allowPickup CONSTANT)

public:
    // The height of one line of the list and the most lines the window grows to.
    static const int KRowHeight = 26;

    // `blfModel`: the contact store's busy-lamp contacts (the contact in role 320); `menuHandler`: the main window's
    // pop-up menu handler; `dropAllowed`: whether calls may be dropped on a line. Not shown by construction.
    BlfWindow(QAbstractItemModel* blfModel, Orbic::Sessions::SessionManagerBase* session, QObject* menuHandler,
              Providers::Factory* factory, Utils::CommunicationsWindowManager* windowManager, bool alwaysOnTop,
              bool dropAllowed, QWindow* parent);
    ~BlfWindow() override;

    QObject* menuHandler() const { return m_menuHandler.data(); }
    bool allowPickup() const { return m_allowPickup; }
    Utils::BlfCallAlertHandler* alertHandler() const { return m_alertHandler; }
    Utils::BlfSelectionHandler* selectionHandler() const { return m_blfSelectionHandler; }
    QAbstractItemModel* sortedModel() const;
    Dialogs::RediVavezodedCloseDialog* closeDialog() const;

    // Places the hidden window beside the main window's frame: right of it when it fits the available area, else
    // left of it, top edges aligned. Nothing while the window is visible.
    void positionBesideMainWindow(const QRect& mainFrame);
    // Passes the preferences on to the alert and shows or hides the window by "settings/showRediVavezodedWindow".
    void preferencesChanged();
    void changePrimarySortField(Orbic::Models::Helper::PrimarySortField field);

    // Where a frame of `frameSize` goes beside `mainFrame` within `available`.
    static QPoint besidePosition(const QRect& mainFrame, const QSize& frameSize, const QRect& available);
    // Where a window at `geometry` (client area) with a frame of `frameSize` goes to lie within `available`.
    static QPoint onScreenPosition(const QRect& geometry, const QSize& frameSize, const QRect& available);

    Q_INVOKABLE void resizeWindow();
    Q_INVOKABLE void moveSelection(bool up);
    // Picks up the ringing call of the contact's line: the session's pick-up code and the line's number, called
    // (sipCall) or called from the phone.
    Q_INVOKABLE void pickupBlfCall(QObject* contact, bool sipCall = true);
    // The name of whoever rings the line; empty when unknown or not wanted.
    Q_INVOKABLE QString getBlfAlertedContactTooltip(int blfContactId);

    bool handleClose() override;
    QSize minimumWindowSize() const override;

public slots:
    void onActionTriggered(Orbic::Actions::ActionData& data, Orbic::Actions::Source& source);
    void hideWindow();
    void onAlertWindow(bool alert);
    void repositionOnDesktopResized();
    void onRowsInserted();
    void showWindowSettingChanged(bool on);

protected:
    bool event(QEvent* event) override;

private:
    void connectIncomingRinger(QObject* windowManager);
    void followScreens();

    QPointer<Orbic::Sessions::SessionManagerBase> m_session;
    QPointer<QObject> m_menuHandler;
    Orbic::Actions::Provider* m_actionsProvider = nullptr;
    Orbic::Models::SelectionHandler* m_selectionModel = nullptr;
    QItemSelectionModel* m_itemSelectionModel = nullptr;
    Utils::BlfSelectionHandler* m_blfSelectionHandler = nullptr;
    Utils::BlfCallAlertHandler* m_alertHandler = nullptr;
    Utils::BlfContactsDragDropHandler* m_dragDropHandler = nullptr;
    Orbic::Models::BlfContactsSort* m_sortModel = nullptr;
    bool m_allowPickup = false;
    QPointer<Dialogs::RediVavezodedCloseDialog> m_closeDialog;
    // The contact a line is picked up through when its number belongs to a stored contact.
    QPointer<Orbic::Contacts::IContact> m_pickupContact;
};

} // namespace QML
