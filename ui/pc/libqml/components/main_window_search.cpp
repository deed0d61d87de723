// The main window's search: the search field's text reaches the local contacts, the directories and the
// search-and-dial entry after a second of quiet, and the contact list shows the results with their groups.

#include "main_window.h"

#include "Utils/Search/search.h"
#include "Utils/Search/search_manager.h"
#include "Utils/active_selection_handler.h"
#include "Utils/contact_selection_handler.h"
#include "Utils/timeline_selection_handler.h"
#include "Utils/logging.h"

#include <Orbic/Actions/Provider.h>
#include <Orbic/Actions/SourceComposite.h>
#include <Orbic/Contacts/ContactsImpl.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Contacts/Properties.h>
#include <Orbic/Models/ChatRoomsFilter.h>
#include <Orbic/Models/ContactGroupSortProxy.h>
#include <Orbic/Models/SearchFilter.h>
#include <Orbic/Models/SearchGroups.h>
#include <Orbic/Models/SelectionHandler.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Utils/PhoneNumberParser.h>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTimer>

namespace QML {

namespace {

// View names compared with m_activeView to decide which list the search text drives and whether
// the directory filter runs.
const char* const KDirectoryView = "directoryView";
const char* const KRoomsView = "roomsView";

} // namespace

void MainWindow::createSearch()
{
    // The timer is made before the contacts check, so the search field still works without
    // contacts. The models below then stay null, and every later step checks for that.
    m_searchTimer = new QTimer(this);
    // Single shot, and start() restarts it on every keystroke, so searchTextChangedDelayed runs
    // once, a second after the last change. For example, typing at 0, 200 and 400 ms fires it once
    // at 1400 ms.
    m_searchTimer->setSingleShot(true);
    m_searchTimer->setInterval(1000);
    CONNECT4(m_searchTimer, SIGNAL(timeout()), this, SLOT(searchTextChangedDelayed()));

    if (!contacts())
        return;
    // The contact list's source at this moment is the unfiltered list that
    // searchTextChangedDelayed restores when the text is emptied.
    m_allContactsModel = m_contactModel ? m_contactModel->sourceModel() : nullptr;

    // What was typed, as an entry that can be called.
    m_searchAndDial = contacts()->createContact(-1);

    // The local contacts first, then one group per directory.
    m_searchGroups = new Orbic::Models::SearchGroups(m_session ? m_session->configuration() : nullptr, this);
    // The local filter starts with an empty pattern; searchTextChangedDelayed sets the typed text
    // on it later.
    m_localSearch = new Orbic::Models::SearchFilter(
        contacts()->getModel(Orbic::Contacts::Contacts::LocalSearchModel, false, this), true, this);
    m_localSearch->setFilterRegExp(QString());
    // The group is added only to obtain it and is removed again below. searchTextChangedDelayed
    // adds it back while the text is non-empty and removes it when the text is empty, so an empty
    // search shows no local group.
    const Orbic::Contacts::GroupPtr local = m_searchGroups->addSearchModel(m_localSearch);
    if (local)
        local->setName(tr("Contacts"));
    m_localSearchGroup = local;
    m_searchGroups->removeGroup(local);
    // This sorted view of the groups is what the contact list shows in the contacts view while
    // searching.
    m_searchProxy = new Orbic::Models::ContactGroupSortProxy(this);
    m_searchProxy->setSourceModel(m_searchGroups);
    m_searchProxy->sort(0, Qt::AscendingOrder);

    Orbic::Controllers::Search::SearchController* controller = m_session ? m_session->searchController() : nullptr;
    m_searchManager = new Utils::Search::SearchManager(m_searchGroups, controller, this);
    // With no enterprise model, m_directoryProxy stays null; the directory view then falls back to
    // m_searchProxy in searchTextChangedDelayed.
    if (QAbstractItemModel* enterprise = m_searchManager->createEnterpriseSearch())
        m_directoryProxy = new Orbic::Models::SearchFilter(enterprise, false, this);
    // Forwarded as the change notice for enterpriseSearching().
    CONNECT4(m_searchManager, SIGNAL(enterpriseSearching(bool)), this, SIGNAL(enterpriseSearchingChanged()));
    m_searchManager->clear();
    // The group headings follow the language.
    connect(this, &Window::languageChanged, m_searchManager, [this, local]() {
        if (local)
            local->setName(tr("Contacts"));
        m_searchManager->retranslate();
    });
}

void MainWindow::publishSearch()
{
    // directoryModel is published even when it is null, which happens when no enterprise search
    // was made.
    setContextProperty(QStringLiteral("searchGroupsModel"), m_searchGroups);
    setContextProperty(QStringLiteral("directoryModel"), m_directoryProxy);
}

bool MainWindow::isSearchView() const
{
    if (!m_contactModel)
        return false;
    const QAbstractItemModel* source = m_contactModel->sourceModel();
    // True while the contact list shows search results or the directory, and false on the full
    // list.
    return source && (source == m_searchProxy || source == m_directoryProxy);
}

bool MainWindow::enterpriseSearching() const
{
    return m_searchManager && m_searchManager->isSearching(2);
}

QAbstractItemModel* MainWindow::searchModel() const
{
    return m_searchGroups;
}

bool MainWindow::isSearchTimerActive() const
{
    return m_searchTimer && m_searchTimer->isActive();
}

int MainWindow::contactRowOfSearchRow(int searchRow) const
{
    // Only meaningful while the contact list shows m_searchProxy. Otherwise, or when a row does
    // not map, the result is -1 (an invalid index has row -1).
    if (!m_contactModel || !m_searchGroups || m_contactModel->sourceModel() != m_searchProxy)
        return -1;
    // Maps through both proxies: a row of m_searchGroups goes to its sorted row, then to its row
    // in the contact list. For example, group row 3 sorted to row 0 and kept at row 0 by the
    // contact model gives 0.
    return m_contactModel->mapFromSource(m_searchProxy->mapFromSource(m_searchGroups->index(searchRow, 0))).row();
}

int MainWindow::searchRowOfContactRow(int contactRow) const
{
    if (!m_contactModel || !m_searchGroups || m_contactModel->sourceModel() != m_searchProxy)
        return -1;
    // The inverse walk: contact-list row to sorted row to m_searchGroups row.
    return m_searchProxy->mapToSource(m_contactModel->mapToSource(m_contactModel->index(contactRow, 0))).row();
}

void MainWindow::moveSelection(bool up, bool contact, bool timeline)
{
    Utils::SelectionHandlerBase* handler = nullptr;
    // The contact handler wins when both flags are set; with neither flag set, the active handler
    // is used.
    if (contact)
        handler = m_contactSelectionHandler;
    else if (timeline)
        handler = m_timelineSelectionHandler;
    else
        handler = m_activeSelectionHandler;
    if (!handler)
        return;
    // The lists hold no heading rows: with nothing current, Down takes the first row itself.
    QAbstractItemModel* model = handler->model();
    // Only Down with nothing current takes row 0 directly. Up, or any move with a current row,
    // goes through selectAdjacent.
    if (!up && handler->currentIndex() < 0 && model && model->rowCount() > 0
        && handler->isSelectable(model->index(0, 0))) {
        handler->select(0, 0);
        return;
    }
    handler->selectAdjacent(up);
}

void MainWindow::searchTextChanged(QString text, bool clearSelection)
{
    m_searchText = text;
    hideContactMouseOver();
    // The rooms view skips the timer, the selection clearing and the contact search entirely.
    if (m_activeView == QLatin1String(KRoomsView)) {
        // The rooms list follows at once, the text taken literally; the contact list and the directories stay as
        // they are.
        if (m_chatRoomsFilter) {
            m_chatRoomsFilter->setFilterRegularExpression(
                QRegularExpression(QRegularExpression::escape(text), QRegularExpression::CaseInsensitiveOption));
        }
        return;
    }
    if (clearSelection && m_contactSelectionHandler)
        m_contactSelectionHandler->clearSelection();
    if (!m_searchTimer)
        return;
    // Non-empty text waits for the debounce. Empty text stops any pending run and applies at once,
    // so clearing the field restores the full list without the one-second wait.
    if (!text.isEmpty()) {
        m_searchTimer->start();
    } else {
        m_searchTimer->stop();
        searchTextChangedDelayed();
    }
}

void MainWindow::searchTextChangedDelayed()
{
    // Reads m_searchText rather than an argument, so a timer firing late still uses the latest
    // text.
    const QString text = m_searchText;
    if (m_searchAndDial && m_contactSource) {
        // The search-and-dial entry joins the action sources only when the text yields a callable
        // address; otherwise it is removed.
        const QString callable = Orbic::Utils::PhoneNumberParser::getCallableAddress(text);
        m_searchAndDial->setField(Orbic::Contacts::Properties::WorkPhone, callable);
        if (!callable.isEmpty())
            m_contactSource->addSource(m_searchAndDial.data(), true);
        else
            m_contactSource->removeSource(m_searchAndDial.data(), true);
    }
    if (m_searchGroups && !text.isEmpty())
        m_searchGroups->addGroup(m_localSearchGroup);
    if (m_localSearch)
        m_localSearch->setFilterRegExp(text);
    if (m_searchGroups && text.isEmpty())
        m_searchGroups->removeGroup(m_localSearchGroup);
    if (m_searchManager)
        m_searchManager->setSearchText(text);
    // The directory proxy is filtered only in the directory view.
    const bool directoryView = m_activeView == QLatin1String(KDirectoryView);
    if (directoryView && m_directoryProxy) {
        APP_LOG(0) << "setFilterRegExp";
        m_directoryProxy->setFilterRegExp(text);
    }

    if (!m_contactModel)
        return;
    QAbstractItemModel* source = nullptr;
    // The source is chosen as follows. Empty text outside the directory view gives the full list.
    // The contacts view, or no view, gives the search proxy. The directory view with a proxy gives
    // the directory proxy. Anything else is logged and gets the search proxy.
    if (text.isEmpty() && !directoryView) {
        source = m_allContactsModel;
    } else if (m_activeView.isEmpty() || m_activeView == QLatin1String(KContactsView)) {
        source = m_searchProxy;
    } else if (directoryView && m_directoryProxy) {
        source = m_directoryProxy;
    } else {
        APP_LOG(4) << "Activeview error: " << m_activeView;
        source = m_searchProxy;
    }
    // No swap and no signal when the source is unchanged, so the selection survives typing within
    // the same view.
    if (!source || source == m_contactModel->sourceModel())
        return;
    // The selection is cleared before the swap because the old rows no longer exist in the new
    // source.
    if (m_contactSelectionHandler)
        m_contactSelectionHandler->clearSelection();
    m_contactModel->setSourceModel(source);
    emit isSearchViewChanged();
}

void MainWindow::triggerDefaultAction(QString text, bool setText)
{
    if (setText)
        m_searchText = text;
    // A search still waiting on the timer is applied now, so Enter pressed within the second acts
    // on results for the final text.
    if (m_searchTimer && m_searchTimer->isActive()) {
        m_searchTimer->stop();
        searchTextChangedDelayed();
    }
    if (m_actionsProvider)
        m_actionsProvider->triggerDefaultAction();
}

void MainWindow::searchFollowsView(const QString& view)
{
    // These views do not use the contact search, so their selection and sources stay untouched.
    if (view == QLatin1String("historyView") || view == QLatin1String("dialpadView") || view == QLatin1String(KSettingsView))
        return;
    if (view == QLatin1String(KContactsView)) {
        // Sort changes re-sort only the proxies of the view active at the time, so the contacts
        // view catches up here when it is shown.
        if (m_searchProxy)
            m_searchProxy->updatePrimarySortField();
        if (m_allContactsProxy)
            m_allContactsProxy->updatePrimarySortField();
    }
    if (view == QLatin1String(KDirectoryView) && m_searchManager && m_searchManager->enterpriseSearch())
        m_searchManager->enterpriseSearch()->updatePrimarySortField();
    // Reapplies the current text to the new view without clearing the selection.
    searchTextChanged(m_searchText, false);
}

} // namespace QML
