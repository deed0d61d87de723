/*
 * Shows the monitored lines in their own window. The given model is wrapped in a sort model, a
 * selection handler and an item selection model, and these are published to the scene before it
 * loads. User settings that are watched for changes decide whether the window shows and whether it
 * stays on top. A ringing line can open the window or bring it to the front. The window stays on
 * screen as screens come, go or resize. Closing it hides it unless there is no session or the
 * session is shutting down. Menu answer actions pick up a line's call through the actions
 * provider.
 */
#include "libqml/components/blf_window.h"

#include "Dialogs/redi_vavezoded_close_dialog.h"
#include "Providers/factory.h"
#include "Utils/communications_window_manager.h"
#include "Utils/blf_call_alerting_handler.h"
#include "Utils/blf_contacts_drag_drop_handler.h"
#include "Utils/blf_selection_handler.h"
#include "Utils/logging.h"
#include "Utils/windowmanager.h"

#include <Orbic/Actions/Action.h>
#include <Orbic/Actions/ActionData.h>
#include <Orbic/Actions/Provider.h>
#include <Orbic/Contacts/BlfController.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Models/BlfContactsSort.h>
#include <Orbic/Models/Groups.h>
#include <Orbic/Models/SelectionHandler.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Settings.h>
#include <Orbic/Utils/SettingsValueBool.h>

#include <QEvent>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QQuickItem>
#include <QScreen>

namespace QML {

namespace {

const char* const KScene = "qrc:/windows/MainWindow/Blf/BlfContainer.qml";
const int KMinimumWidth = 250;

// A key that is not set reads as true, so every flag read here defaults to on.
bool userFlag(const char* key)
{
    return Orbic::Settings(Orbic::Settings::UserSettings).value(QString::fromLatin1(key), true).toBool();
}

} // namespace

BlfWindow::BlfWindow(QAbstractItemModel* blfModel, Orbic::Sessions::SessionManagerBase* session, QObject* menuHandler,
                     Providers::Factory* factory, Utils::CommunicationsWindowManager* windowManager, bool alwaysOnTop,
                     bool dropAllowed, QWindow* parent)
    : Window(alwaysOnTop, true, parent)
    , m_session(session)
    , m_menuHandler(menuHandler)
{
    if (factory)
        m_actionsProvider = factory->createActionsProvider(this, true);
    m_allowPickup = session && session->value(184).toBool();

    setWindowTitle2(tr("Redi Vavezoded"));

    // The selection handler and the item selection model refer to each other: the item model is
    // built over the handler, then handed back to it.
    m_sortModel = new Orbic::Models::BlfContactsSort(Orbic::Models::Helper::getPrimarySortField(), this);
    m_sortModel->setSourceModel(blfModel);
    m_sortModel->sort(0, Qt::AscendingOrder);
    m_selectionModel = new Orbic::Models::SelectionHandler(m_sortModel, Orbic::Models::Groups::TypeContact, this);
    m_itemSelectionModel = new QItemSelectionModel(m_selectionModel, this);
    m_blfSelectionHandler = new Utils::BlfSelectionHandler(m_selectionModel, m_itemSelectionModel, this);
    m_selectionModel->setSelectionModel(m_itemSelectionModel);

    m_dragDropHandler = new Utils::BlfContactsDragDropHandler(
        session, dropAllowed, factory ? factory->getCommunicationSessionUiHelper() : nullptr, this);

    m_alertHandler = new Utils::BlfCallAlertHandler(blfModel, this);
    // The handler is initialized before the incoming ringer and its blfAlert signal are connected.
    m_alertHandler->initialize();

    connectIncomingRinger(windowManager);
    CONNECT4(m_alertHandler, SIGNAL(blfAlert(bool)), this, SLOT(onAlertWindow(bool)));
    // Rows inserted into the unsorted source model prompt the scene to recount its items, through
    // onRowsInserted.
    if (blfModel)
        CONNECT4(blfModel, SIGNAL(rowsInserted(const QModelIndex&, int, int)), this, SLOT(onRowsInserted()));
    followScreens();
    if (m_menuHandler) {
        CONNECT4(m_menuHandler.data(), SIGNAL(menuActionTriggered(Orbic::Actions::ActionData&, Orbic::Actions::Source&)),
                 this, SLOT(onActionTriggered(Orbic::Actions::ActionData&, Orbic::Actions::Source&)));
    }

    // These properties are set before loadQML so that the scene's bindings find them on their
    // first evaluation.
    setContextProperty(QStringLiteral("blfSelectionModel"), m_selectionModel);
    setContextProperty(QStringLiteral("blfSelectionHandler"), m_blfSelectionHandler);
    setContextProperty(QStringLiteral("blfContactsDragDropHandler"), m_dragDropHandler);
    APP_CHECK(loadQML(QString::fromLatin1(KScene), true));

    // Each watcher starts from the current value. A change to the show setting goes to
    // showWindowSettingChanged, and a change to the on-top setting goes to setAlwaysOnTop.
    const bool show = userFlag("settings/showRediVavezodedWindow");
    const bool onTop = userFlag("settings/rediVavezodedWindowAlwaysOnTop");
    auto* showValue = new Orbic::Utils::SettingsValueBool(Orbic::Settings::UserSettings,
                                                          QStringLiteral("settings/showRediVavezodedWindow"), show, this);
    auto* onTopValue = new Orbic::Utils::SettingsValueBool(
        Orbic::Settings::UserSettings, QStringLiteral("settings/rediVavezodedWindowAlwaysOnTop"), onTop, this);
    CONNECT4(showValue, SIGNAL(valueChanged(bool)), this, SLOT(showWindowSettingChanged(bool)));
    CONNECT4(onTopValue, SIGNAL(valueChanged(bool)), this, SLOT(setAlwaysOnTop(bool)));

    // With a direct connection, the window closes inside the emit, before the session carries on
    // with its shutdown.
    if (session)
        CONNECT5(session, SIGNAL(aboutToShutdown()), this, SLOT(close()), Qt::DirectConnection);
}

BlfWindow::~BlfWindow()
{
    // The close dialog has no parent, so the window deletes it here. The QPointer is null if the
    // dialog is already gone, and deleting null does nothing.
    delete m_closeDialog.data();
}

void BlfWindow::connectIncomingRinger(QObject* windowManager)
{
    // The call helper of the communications windows tells when the user's own incoming ringer starts and stops;
    // the team alert stays quiet meanwhile.
    if (!windowManager)
        return;
    // Only the direct children of the window manager are searched. The first child whose class
    // declares playingIncomingCallAlert() is taken as the call helper.
    QObject* callHelper = nullptr;
    const QObjectList children = windowManager->children();
    for (QObject* child : children) {
        if (child->metaObject()->indexOfSignal("playingIncomingCallAlert()") >= 0) {
            callHelper = child;
            break;
        }
    }
    if (!callHelper) {
        APP_LOG(1) << "No incoming-call ringer to follow";
        return;
    }
    CONNECT4(callHelper, SIGNAL(playingIncomingCallAlert()), m_alertHandler, SLOT(incomingCallRingerPlaying()));
    CONNECT4(callHelper, SIGNAL(stoppingIncomingCallAlert()), m_alertHandler, SLOT(incomingCallRingerStopped()));
}

void BlfWindow::followScreens()
{
    // UniqueConnection stops a screen from being connected twice, for example once at start and
    // again through screenAdded.
    const auto followScreen = [this](QScreen* screen) {
        connect(screen, &QScreen::availableGeometryChanged, this, &BlfWindow::repositionOnDesktopResized,
                Qt::UniqueConnection);
    };
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* screen : screens)
        followScreen(screen);
    // An added screen is followed and the window is repositioned at once. A removed screen only
    // triggers a reposition.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this, followScreen](QScreen* screen) {
        followScreen(screen);
        repositionOnDesktopResized();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this](QScreen*) { repositionOnDesktopResized(); });
}

Dialogs::RediVavezodedCloseDialog* BlfWindow::closeDialog() const
{
    return m_closeDialog.data();
}

QAbstractItemModel* BlfWindow::sortedModel() const
{
    return m_sortModel;
}

// ---- placement ------------------------------------------------------------------------------------------------

QPoint BlfWindow::besidePosition(const QRect& mainFrame, const QSize& frameSize, const QRect& available)
{
    // Compared with the area's right edge (not only its width), so that an area that does not start at the left of
    // the desktop (a second screen, a panel on the left) is judged right.
    const int right = mainFrame.right() + 1;
    // Example: a main frame with left 100 and width 400 gives right = 500. For a 300-wide frame in
    // an area with left 0 and width 1920, 800 <= 1920, so x is 500. In an area only 700 wide, x
    // becomes 100 - 300 = -200, to the left of the main window.
    const int x = right + frameSize.width() <= available.left() + available.width() ? right
                                                                                       : mainFrame.left() - frameSize.width();
    return QPoint(x, mainFrame.top());
}

QPoint BlfWindow::onScreenPosition(const QRect& geometry, const QSize& frameSize, const QRect& available)
{
    // x is clamped to both edges using the frame width, while y is only pulled up when the bottom
    // overflows, using the client height. Example: in an area 1920x1040 at the origin, geometry x
    // 1800, y 900, height 300 and a frame 260 wide give x 1660 and y 740.
    const int availableRight = available.left() + available.width();
    const int availableBottom = available.top() + available.height();
    int x = geometry.x();
    if (x < available.left())
        x = available.left();
    else if (x + frameSize.width() > availableRight)
        x = availableRight - frameSize.width();
    int y = geometry.y();
    if (y + geometry.height() > availableBottom)
        y = availableBottom - geometry.height();
    return QPoint(x, y);
}

void BlfWindow::positionBesideMainWindow(const QRect& mainFrame)
{
    // Only a hidden window is placed, so a visible window the user has moved keeps its place.
    if (isVisible())
        return;
    const QRect available = Utils::WindowManager::getAvailableGeometry();
    setFramePosition(besidePosition(mainFrame, frameGeometry().size(), available));
}

void BlfWindow::repositionOnDesktopResized()
{
    const QRect available = Utils::WindowManager::getAvailableGeometry();
    // A null available area means no usable area was reported, and the window is left where it is.
    if (available.isNull())
        return;
    setPosition(onScreenPosition(geometry(), frameGeometry().size(), available));
}

void BlfWindow::resizeWindow()
{
    setMinMaxSizes();
    const QSize size = minimumWindowSize();
    // A width of zero or less means the scene has no root item yet, since minimumWindowSize then
    // answers (-1, -1).
    if (size.width() <= 0)
        return;
    // The height is at least 1, because a scene without minimumHeight reads as 0.
    resize(size.width(), qMax(1, size.height()));
    const QRect available = Utils::WindowManager::getAvailableGeometry();
    if (available.isNull())
        return;
    const QPoint onScreen = onScreenPosition(geometry(), frameGeometry().size(), available);
    // Only the vertical position is corrected; the window keeps its x.
    setPosition(x(), onScreen.y());
}

QSize BlfWindow::minimumWindowSize() const
{
    QQuickItem* root = rootObject();
    if (!root)
        return QSize(-1, -1);
    // The width is fixed at 250. The height follows the root item's minimumHeight property, which
    // reads as 0 when it is absent.
    return QSize(KMinimumWidth, root->property("minimumHeight").toInt());
}

// ---- showing and hiding -------------------------------------------------------------------------------------------

void BlfWindow::preferencesChanged()
{
    m_alertHandler->preferencesChanged();
    // The alert handler is refreshed first; then the show flag is read again and applied.
    showWindowSettingChanged(userFlag("settings/showRediVavezodedWindow"));
}

void BlfWindow::showWindowSettingChanged(bool on)
{
    if (on) {
        show();
        return;
    }
    // The minimized state is cleared before hiding, so a later show() starts from the normal
    // state.
    if (windowState() == Qt::WindowMinimized)
        setWindowState(Qt::WindowNoState);
    hide();
}

void BlfWindow::hideWindow()
{
    // Hiding goes through the same path as a settings change: the flag is stored as false and then
    // re-read.
    Orbic::Settings(Orbic::Settings::UserSettings).setValue(QStringLiteral("settings/showRediVavezodedWindow"), false);
    preferencesChanged();
}

void BlfWindow::onAlertWindow(bool alert)
{
    // When an alert ends, the window hides only if the show setting is off, so a window opened for
    // the alert closes again.
    if (!alert) {
        if (!userFlag("settings/showRediVavezodedWindow"))
            hide();
        return;
    }
    // A visible window is brought to the front only when that setting is on. A hidden window opens
    // only when the other setting is on. Both read as on when unset.
    if (isVisible()) {
        if (userFlag("settings/bringRediVavezodedWindowToFrontWhenRings"))
            showAndActivate();
    } else if (userFlag("settings/openRediVavezodedWindowWhenLineRings")) {
        showAndActivate();
    }
}

bool BlfWindow::handleClose()
{
    APP_LOG(0) << "Window closing.";
    // Returning true lets the window really close. Otherwise it returns false and the window is
    // hidden instead, either directly or once the dialog is accepted.
    if (!m_session || m_session->isShuttingDown())
        return true;
    APP_LOG(1) << "Handle preferences";
    if (userFlag("settings/closeRediVavezodedWindow")) {
        // An open dialog is reused and brought forward rather than duplicated.
        if (m_closeDialog) {
            m_closeDialog->showAndActivate();
        } else {
            // The dialog gets no parent; the destructor deletes it.
            m_closeDialog = new Dialogs::RediVavezodedCloseDialog(userFlag("settings/rediVavezodedWindowAlwaysOnTop"),
                                                                   nullptr);
            CONNECT4(m_closeDialog.data(), SIGNAL(accepted()), this, SLOT(hideWindow()));
            m_closeDialog->show();
        }
    } else {
        hideWindow();
    }
    return false;
}

// ---- the list ---------------------------------------------------------------------------------------------------

void BlfWindow::onRowsInserted()
{
    QQuickItem* root = rootObject();
    // The call fails, and is logged, when the root item has no itemCountChanged method.
    if (!root || !QMetaObject::invokeMethod(root, "itemCountChanged"))
        APP_LOG(4) << "QMetaObject::invokeMethod( rootObject(), \"itemCountChanged\" )" << " failed";
}

void BlfWindow::moveSelection(bool up)
{
    m_blfSelectionHandler->moveSelection(up);
}

void BlfWindow::changePrimarySortField(Orbic::Models::Helper::PrimarySortField field)
{
    m_sortModel->changePrimarySortField(field);
}

QString BlfWindow::getBlfAlertedContactTooltip(int blfContactId)
{
    Orbic::Contacts::BlfController* controller = m_session ? m_session->getBlfController() : nullptr;
    // Without a BLF controller, or when the session's value for this key reads false, the tooltip
    // is empty.
    if (!controller || !m_session->value(183).toBool())
        return QString();
    return controller->getBlfRemoteCallerName(blfContactId);
}

// ---- picking up -------------------------------------------------------------------------------------------------

void BlfWindow::pickupBlfCall(QObject* contact, bool sipCall)
{
    auto* line = qobject_cast<Orbic::Contacts::IContact*>(contact);
    if (!line || !m_session || !m_actionsProvider)
        return;
    QString number = line->getProperty(Orbic::Contacts::Properties::LineNumber).toString();
    const QString code = m_session->getCallPickupCode();
    if (!code.isEmpty())
        number.prepend(code);
    Orbic::Contacts::Contacts* store = m_session->contactsManager().Ptr();
    Orbic::Contacts::IContact* target = store ? store->getCreateContact(number, false, false) : nullptr;
    if (!target)
        return;
    // A number that is a stored contact's (a line picked up without a code) must not change that contact: the
    // pick-up goes through a contact of its own.
    if (target->isInContactList() || target == store->getOwnContact()) {
        // Only one pickup contact is kept. The previous one is deleted, and the new one is owned
        // by this window.
        delete m_pickupContact.data();
        m_pickupContact = store->createContact(-1);
        m_pickupContact->setParent(this);
        target = m_pickupContact;
    }
    // The dialed number is written both as the URI and as the work phone of the action's source
    // contact.
    target->setField(Orbic::Contacts::Properties::Uri, number);
    target->setField(Orbic::Contacts::Properties::WorkPhone, number);
    m_actionsProvider->setActionSource(target);

    Orbic::Actions::Action* action = nullptr;
    // For a SIP pickup, Call is preferred. If there is no Call action, the phone action is
    // triggered instead, if one exists. If Call exists but is disabled, the phone action replaces
    // it when it exists; otherwise Call is triggered as it is.
    if (sipCall) {
        action = m_actionsProvider->getActionById(Orbic::Actions::Action::Call);
        if (!action) {
            if (Orbic::Actions::Action* fromPhone = m_actionsProvider->getActionById(Orbic::Actions::Action::CallFromPhone))
                fromPhone->trigger();
            return;
        }
        if (!action->isEnabled()) {
            if (Orbic::Actions::Action* fromPhone = m_actionsProvider->getActionById(Orbic::Actions::Action::CallFromPhone))
                action = fromPhone;
        }
    } else {
        action = m_actionsProvider->getActionById(Orbic::Actions::Action::CallFromPhone);
    }
    if (action)
        action->trigger();
}

void BlfWindow::onActionTriggered(Orbic::Actions::ActionData& data, Orbic::Actions::Source& source)
{
    // The two menu answer actions become pickups, with the action's source as the line; any other
    // action is ignored.
    if (data.getId() == Orbic::Actions::Action::AnswerCall)
        pickupBlfCall(&source, true);
    else if (data.getId() == Orbic::Actions::Action::AnswerCallFromPhone)
        pickupBlfCall(&source, false);
}

bool BlfWindow::event(QEvent* event)
{
    // The title is translated again when the language changes.
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle2(tr("Redi Vavezoded"));
    return Window::event(event);
}

} // namespace QML
