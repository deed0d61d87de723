// The main window's history with its tabs and voice messages, its chat rooms, its dial pad and the Redi Vavezoded
// window beside it.

#include "main_window.h"

#include "libqml/components/blf_window.h"
#include "Dialogs/message_window.h"
#include "Models/time_line_tabs_model.h"
#include "Providers/factory.h"
#include "Utils/active_selection_handler.h"
#include "Utils/contact_selection_handler.h"
#include "Utils/logging.h"
#include "Utils/Menu/menu_handler.h"
#include "Utils/timeline_selection_handler.h"
#include "Utils/timeline_ui_helper.h"

#include <Orbic/Actions/Provider.h>
#include <Orbic/Actions/SourceComposite.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/XmppChatController.h>
#include <Orbic/Models/ChatRoomsFilter.h>
#include <Orbic/Models/Timeline.h>
#include <Orbic/Models/TimelineEntry.h>
#include <Orbic/Models/TimelineFilter.h>
#include <Orbic/Services/WebButtonHandler.h>
#include <Orbic/Settings.h>
#include <Orbic/Sessions/SessionManagerBase.h>

#include <QAbstractItemModel>
#include <QDateTime>

namespace QML {

namespace {

// The only key that triggerDeleteAction and handleVoicemailDeleteKeyAction act on.
const int KDeleteKey = Qt::Key_Delete; // 16777223

} // namespace

QAbstractItemModel* MainWindow::chatRoomsFilter() const
{
    return m_chatRoomsFilter.data();
}

QObject* MainWindow::blfWindow() const
{
    return m_BlfWindow.data();
}

void MainWindow::createVoiceMailHandling()
{
    // The tab the user last chose comes back.
    if (m_timelinetabsModel) {
        // A stored type outside Chat to VoiceMails is ignored, leaving the filter as it is.
        const int start = m_timelinetabsModel->startFilterType();
        if (start >= Orbic::Models::TimelineFilter::Chat && start <= Orbic::Models::TimelineFilter::VoiceMails)
            setTimelineFilter(start);
    }
    auto* timeline = qobject_cast<Orbic::Models::Timeline*>(m_timelineModel.data());
    // Without a timeline or this flag, m_timelineUiHelper stays null and the failure slots show
    // nothing.
    if (!timeline || !configFlag(149))
        return;
    CONNECT4(timeline, SIGNAL(voicemailDeleteFailed()), this, SLOT(deleteVoicemailsFailed()));
    CONNECT4(timeline, SIGNAL(voicemailSetReadStatusFailed()), this, SLOT(settingVoicemailsReadStatusFailed()));
    m_timelineUiHelper = new Utils::TimelineUiHelper(this);
}

void MainWindow::showHistory()
{
    setActiveView(QString::fromLatin1(KHistoryView));
    // The menus' history entries name the kind to show.
    const QVariant filter = sender() ? sender()->property("timelineFilterType") : QVariant();
    if (filter.isValid()) {
        APP_LOG(2) << "History filter: " << filter.toInt();
        setTimelineFilter(filter.toInt());
    }
}

void MainWindow::showRoomsList()
{
    setActiveView(QStringLiteral("roomsView"));
}

void MainWindow::setFilterForTimelineTab(int index)
{
    if (!m_timelinetabsModel || !m_timelinetabsSorted)
        return;
    // The index is a row of the position-sorted tabs, so the filter type comes from that row's
    // role. An index out of range does nothing.
    const QModelIndex tab = m_timelinetabsSorted->index(index, 0);
    if (!tab.isValid())
        return;
    setTimelineFilter(tab.data(Models::TimeLineTabsModel::FilterTypeRole).toInt());
}

void MainWindow::markCallLogsVisited()
{
    auto* timeline = qobject_cast<Orbic::Models::Timeline*>(m_timelineModel.data());
    if (!timeline)
        return;
    // The visit time is stored in UTC, and then the missed-call count is cleared.
    timeline->setLastCallLogsVisitedTime(QDateTime::currentDateTimeUtc());
    timeline->clearMissedCalls();
}

void MainWindow::setTimelineFilter(int type)
{
    // (At construction, before the scene, no tab is left.)
    if (type == Orbic::Models::TimelineFilter::Calls)
        emit fetchCallLogs();
    else if (m_timelineFilterType == Orbic::Models::TimelineFilter::Calls && m_activeViewTime.isValid())
        markCallLogsVisited();
    const bool changed = type != m_timelineFilterType;
    m_timelineFilterType = type;
    // timelineFilterFlagChanged fires only on a real change, but the selection is cleared and the
    // filter reset every time.
    if (changed)
        emit timelineFilterFlagChanged();
    if (m_timelineSelectionHandler)
        m_timelineSelectionHandler->clearSelection();
    // The filter is made on the first call, over the timeline model.
    if (!m_timelineFilter && m_timelineModel) {
        m_timelineFilter = new Orbic::Models::TimelineFilter(this);
        m_timelineFilter->setSourceModel(m_timelineModel);
    }
    if (m_timelineFilter)
        m_timelineFilter->resetFilter(type);
    if (m_timelinetabsModel) {
        // The type is stored by name under timeline/filterFlag.
        Orbic::Settings(Orbic::Settings::UserSettings)
            .setValue(QStringLiteral("timeline/filterFlag"), m_timelinetabsModel->filterTypeName(type));
    }
}

void MainWindow::roomsSelectionChanged(int index)
{
    Q_UNUSED(index)
    if (m_activeSelectionHandler)
        m_activeSelectionHandler->clearSelection();
}

void MainWindow::clearAndFetchRooms()
{
    // Without a chat server there is no list to fetch.
    if (m_activeView == QLatin1String("roomsView") && m_chatRoomsFilter)
        m_chatRoomsFilter->clearAndFetchRooms();
}

void MainWindow::triggerDeleteAction(int keyCode)
{
    if (keyCode != KDeleteKey)
        return;
    // Delete in the history view deletes voice mails; in any other view it removes contacts.
    if (m_activeView == QLatin1String(KHistoryView))
        handleVoicemailDeleteKeyAction(keyCode);
    else
        removeContactsTriggered();
}

void MainWindow::handleVoicemailDeleteKeyAction(int key)
{
    if (key == KDeleteKey)
        deleteVoiceMails();
}

void MainWindow::deleteVoiceMails()
{
    const QList<QObject*> selection = m_timelineSelectionHandler ? m_timelineSelectionHandler->selection()
                                                                 : QList<QObject*>();
    QStringList ids;
    for (QObject* object : selection) {
        const auto* entry = qobject_cast<Orbic::Models::TimelineEntry*>(object);
        // Only voice-mail entries count; other selected entries are skipped, and with none the
        // dialog does not open.
        if (entry && entry->getType() == Orbic::Models::TimelineEntry::VoiceMail)
            ids.append(entry->getEntryId());
    }
    if (ids.isEmpty())
        return;
    const QString text = ids.size() == 1 ? tr("Are you sure you want to delete this message?")
                                         : tr("Are you sure you want to delete these messages?");
    Dialogs::MessageWindow* box =
        Dialogs::MessageWindow::showQuestion(tr("Confirm Deletion"), text, m_factory && m_factory->isWindowAlwaysOnTop(),
                                             QDialogButtonBox::Yes | QDialogButtonBox::No, false, false);
    if (!box)
        return;
    // The ids ride on the dialog, so the confirmation deletes what was selected when it opened,
    // even if the selection changes meanwhile.
    box->setProperty("entryIds", ids);
    CONNECT4(box, SIGNAL(messageAccepted(bool)), this, SLOT(deleteVoicemailsConfirmed()));
}

void MainWindow::deleteVoicemailsConfirmed()
{
    auto* timeline = qobject_cast<Orbic::Models::Timeline*>(m_timelineModel.data());
    if (!timeline || !sender())
        return;
    const QStringList ids = sender()->property("entryIds").toStringList();
    // Each message is deleted by its own call; failures arrive through voicemailDeleteFailed.
    for (const QString& id : ids)
        timeline->deleteVoiceMail(id);
}

void MainWindow::deleteVoicemailsFailed()
{
    // The error stays above other windows when the factory keeps windows on top.
    if (m_timelineUiHelper)
        m_timelineUiHelper->showDeleteMessagesError(m_factory && m_factory->isWindowAlwaysOnTop());
}

void MainWindow::settingVoicemailsReadStatusFailed()
{
    if (m_timelineUiHelper)
        m_timelineUiHelper->showSetReadStateError(m_factory && m_factory->isWindowAlwaysOnTop());
}

// ---- dial pad ---------------------------------------------------------------------------------------------------

void MainWindow::setDialpadLastDialedNumber(QString number)
{
    APP_LOG(0) << "Dialpad text: " << number;
    // The number is stored as the window's dialpadText property.
    setProperty("dialpadText", number);
}

void MainWindow::callDialpadNumber(QString number)
{
    // The number is trimmed first; for example, " 1234 " is dialled as "1234", and blank input
    // does nothing.
    number = number.trimmed();
    if (number.isEmpty() || !contacts() || !m_actionsProvider)
        return;
    setDialpadLastDialedNumber(number);
    Orbic::Contacts::IContact* callee = contacts()->getCreateContact(number, false, false);
    if (!callee)
        return;
    if (m_contactSelectionHandler)
        m_contactSelectionHandler->clearSelection();
    if (m_timelineSelectionHandler)
        m_timelineSelectionHandler->clearSelection();
    // The action source is reset to just the callee, so the default action calls that number
    // rather than any selection.
    m_contactSource->reset();
    m_contactSource->addSources({callee});
    if (!m_actionsProvider->triggerDefaultAction())
        APP_LOG(3) << "Nothing could call " << number;
}

void MainWindow::triggerSelectionDefaultAction()
{
    if (m_actionsProvider && !m_actionsProvider->triggerDefaultAction())
        APP_LOG(1) << "No default action for the selection";
}

// ---- the Redi Vavezoded window ----------------------------------------------------------------------------------

void MainWindow::createBlfWindow(bool blfAvailable)
{
    APP_LOG(2) << "blfAvailable: " << blfAvailable;
    // The window is made at most once, and only when it is available, the flag allows it and
    // contacts exist. It has no parent window.
    if (!blfAvailable || m_BlfWindow || !configFlag(182) || !contacts())
        return;
    // Always-on-top defaults to true when the user never set it.
    const bool onTop = Orbic::Settings(Orbic::Settings::UserSettings)
                           .value(QStringLiteral("settings/rediVavezodedWindowAlwaysOnTop"), true)
                           .toBool();
    m_BlfWindow = new BlfWindow(contacts()->getModel(Orbic::Contacts::Contacts::BlfModel, false, this), m_session,
                                m_menuHandler, m_factory, m_commsWindowManager, onTop, configFlag(97), nullptr);
    placeBlfWindow();
}

void MainWindow::placeBlfWindow()
{
    // Under this flag the window keeps its own place; otherwise it is set beside the main window's
    // frame.
    if (!m_BlfWindow || configFlag(4))
        return;
    m_BlfWindow->positionBesideMainWindow(frameGeometry());
    m_BlfWindow->preferencesChanged();
}

void MainWindow::showBlfWindow()
{
    // The controller may have come before the window was there to hear of it.
    if (!m_BlfWindow && m_session && m_session->getBlfController())
        createBlfWindow(true);
    // Still null after the attempt above means there is no controller, so nothing is shown or
    // stored.
    APP_ASSERT_RETURN(m_BlfWindow);
    Orbic::Settings(Orbic::Settings::UserSettings).setValue(QStringLiteral("settings/showRediVavezodedWindow"), true);
    // Placed first: a window already shown keeps its place.
    placeBlfWindow();
    m_BlfWindow->showAndActivate();
}

void MainWindow::preferencesChanged()
{
    APP_LOG(1) << "Preferences changed";
    passLanguageToWebButton();
    placeBlfWindow();
}

void MainWindow::passLanguageToWebButton()
{
    if (auto* webButton = qobject_cast<Orbic::Services::WebButtonHandler*>(m_webButtonHandler.data())) {
        // The active language defaults to "en".
        webButton->setActiveLanguage(Orbic::Settings(Orbic::Settings::ApplicationSettings)
                                         .value(QStringLiteral("settings/language/active"), QStringLiteral("en"))
                                         .toString());
    }
}

} // namespace QML
