// The order of the main window's contact lists: by first or by last name as the user chose in the Sort Contacts
// menu, and by the names' reading aid (furigana) where the language asks for it.

#include "main_window.h"

#include "libqml/components/blf_window.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Menu/menu_handler.h"
#include "Utils/Search/search.h"
#include "Utils/Search/search_manager.h"
#include "Utils/logging.h"

#include <Orbic/Models/ContactGroupSortProxy.h>
#include <Orbic/Models/Helper.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Settings.h>

#include <QSortFilterProxyModel>

namespace QML {

namespace {

// Compared with m_activeView to skip re-sorting the directory view's lists.
const char* const KDirectoryView = "directoryView";

} // namespace

void MainWindow::contactSortByFirstNameTriggered()
{
    // Stored as the contactlist/sort user setting by setContactSort.
    setContactSort(QStringLiteral("first name"));
}

void MainWindow::contactSortByLastNameTriggered()
{
    setContactSort(QStringLiteral("last name"));
}

void MainWindow::setContactSort(const QString& sortValue)
{
    // The setting is written first, because every update below reads the primary sort field back
    // from it.
    Orbic::Settings(Orbic::Settings::UserSettings).setValue(QStringLiteral("contactlist/sort"), sortValue);
    if (m_session)
        m_session->updatePrimarySortField();
    Utils::Search::Search* enterprise = m_searchManager ? m_searchManager->enterpriseSearch() : nullptr;
    if (enterprise)
        enterprise->updatePrimarySortField();
    // The lists of the other views sort again when they are shown.
    if (m_activeView == QLatin1String(KContactsView)) {
        if (m_searchProxy)
            m_searchProxy->updatePrimarySortField();
        if (m_allContactsProxy)
            m_allContactsProxy->updatePrimarySortField();
    }
    // The menu checks follow the field read back, not sortValue, so the two menu entries stay
    // exclusive.
    const bool lastName = Orbic::Models::Helper::getPrimarySortField() == Orbic::Models::Helper::LastName;
    if (m_menuHandler) {
        m_menuHandler->setActionChecked(Providers::SortByFirstName, !lastName);
        m_menuHandler->setActionChecked(Providers::SortByLastName, lastName);
    }
    if (m_BlfWindow)
        m_BlfWindow->changePrimarySortField(Orbic::Models::Helper::getPrimarySortField());
    if (m_session && m_session->executiveHandler()) {
        emit executiveCallContactChanged();
        // The executives proxy is invalidated to sort again; it is only touched when the session
        // has an executive handler.
        if (auto* executives = qobject_cast<QSortFilterProxyModel*>(m_executivesModel.data()))
            executives->invalidate();
    }
    emit primarySortFieldChanged();
}

void MainWindow::onFuriganaSelectedChanged()
{
    APP_LOG(2) << "Furigana selection changed";
    if (m_session)
        m_session->updateFuriganaSelected();
    Utils::Search::Search* enterprise = m_searchManager ? m_searchManager->enterpriseSearch() : nullptr;
    if (enterprise)
        enterprise->updateFuriganaSelected();
    if (m_searchProxy)
        m_searchProxy->invalidate();
    if (m_allContactsProxy)
        m_allContactsProxy->invalidate();
    if (m_session && m_session->executiveHandler()) {
        if (auto* executives = qobject_cast<QSortFilterProxyModel*>(m_executivesModel.data()))
            executives->invalidate();
    }
}

} // namespace QML
