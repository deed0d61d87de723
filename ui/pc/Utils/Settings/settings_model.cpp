/*
 * Builds and owns the list of preferences pages as a Qt list model and tracks which page is
 * active. createPages tears down the old pages inside a model reset, asks pageTypesFor which types
 * the session offers, and keeps only pages whose configure left at least one section. Each kept
 * page is wired both ways: its sectionsChanged reaches pageSectionsChanged, which removes the row
 * once the page has no sections left, and activePageChanged reaches every page's pageChanged.
 * activatePage is the only method that assigns the active page and type, and it refreshes the
 * active role of every row through emitActiveChanged.
 */
#include "settings_model.h"

#include "Utils/Settings/settings_page.h"
#include "Utils/logging.h"
#include "global_constants.h"

#include <Orbic/ApiProvider/Controller.h>
#include <Orbic/Configuration/Config.h>
#include <Orbic/Sessions/SessionManagerBase.h>

namespace Utils {
namespace Settings {

SettingsModel::SettingsModel(Orbic::ApiProvider::Controller* controller, QObject* parent)
    : QAbstractListModel(parent)
    , m_controller(controller)
{
    // Registers the enum value types under their qualified names so they can be carried by
    // QVariant and queued signals by those names.
    qRegisterMetaType<SettingsPageType::Value>("Utils::Settings::SettingsPageType::Value");
    qRegisterMetaType<SettingsSectionType::Value>("Utils::Settings::SettingsSectionType::Value");
    qRegisterMetaType<SettingsItemTextId::Value>("Utils::Settings::SettingsItemTextId::Value");
}

SettingsModel::~SettingsModel()
{
    // The model deletes the pages still in m_pages; pages removed by pageSectionsChanged are
    // already out of the list and go through deleteLater instead.
    qDeleteAll(m_pages);
}

QList<int> SettingsModel::pageTypesFor(Orbic::Sessions::SessionManagerBase* session)
{
    // A null session skips every configuration check and returns the fixed signed-out list.
    if (!session)
        return Constants::KSignedOutSettingsPages;

    // General always comes first, and Services, Extensions and Advanced always come last.
    QList<int> types{SettingsPageType::General};
    // Without a configuration object no conditional page is offered, leaving General plus the
    // three final pages.
    if (session->configuration()) {
        // Reads a configuration value by id as a boolean; e.g. Media is offered when any of 152,
        // 108 or 123 reads true.
        auto on = [session](int id) { return session->value(id).toBool(); };
        if (on(152) || on(108) || on(123))
            types << SettingsPageType::Media;
        if (on(223))
            types << SettingsPageType::IncomingCalls;
        if (on(223) || on(108) || on(431))
            types << SettingsPageType::OutgoingCalls;
        if (on(240))
            types << SettingsPageType::Voicemail;
    }
    types << SettingsPageType::Services << SettingsPageType::Extensions << SettingsPageType::Advanced;
    return types;
}

void SettingsModel::createPages(Orbic::Sessions::SessionManagerBase* sessionManager)
{
    // Views may be showing the old pages: announce the rebuild so none of them reads a deleted page.
    beginResetModel();
    // Read before the deletions: m_activePage is a QPointer and turns null when its page is
    // deleted below, so only this tells whether listeners must hear that the active page is gone.
    const bool hadActivePage = !m_activePage.isNull();
    // The list is copied and cleared first, so m_pages never holds a page that is being deleted.
    const QList<SettingsPage*> old = m_pages;
    m_pages.clear();
    for (SettingsPage* page : old) {
        // Both directions are cut, so the dying page sends nothing to the model and hears no
        // further activePageChanged.
        disconnect(page, nullptr, this, nullptr);
        disconnect(this, nullptr, page, nullptr);
        delete page;
    }
    // The remembered page is gone with its build; the remembered type stays for the next opening.
    if (hadActivePage)
        emit activePageChanged(nullptr);

    for (int type : pageTypesFor(sessionManager)) {
        // Only the Extensions page gets the API-provider controller; being a QPointer,
        // m_controller is null if that controller has been destroyed.
        QObject* controller = type == SettingsPageType::Extensions ? m_controller.data() : nullptr;
        auto* page = new SettingsPage(SettingsPageType::Value(type), controller, this);
        page->configure(sessionManager);
        // A page whose configure produced no sections gets no row.
        if (page->getSections().isEmpty()) {
            delete page;
            continue;
        }
        connect(page, &SettingsPage::sectionsChanged, this, &SettingsModel::pageSectionsChanged);
        // Every page hears every change of the active page and decides for itself whether it is
        // the one.
        connect(this, &SettingsModel::activePageChanged, page, &SettingsPage::pageChanged);
        m_pages.append(page);
    }
    endResetModel();
}

void SettingsModel::pageSectionsChanged()
{
    // One slot serves every page, so the sender identifies which one changed; a page that still
    // has sections keeps its row.
    auto* page = qobject_cast<SettingsPage*>(sender());
    if (!page || !page->getSections().isEmpty())
        return;
    // A page no longer in the list is ignored.
    const int row = m_pages.indexOf(page);
    if (row < 0)
        return;
    // General becomes active before the row goes, so listeners never keep the vanishing page as
    // active; when the emptied page is General itself, activatePage finds the same page and
    // announces nothing.
    if (page == m_activePage)
        activatePage(SettingsPageType::General);
    beginRemoveRows(QModelIndex(), row, row);
    m_pages.removeAt(row);
    endRemoveRows();
    disconnect(page, nullptr, this, nullptr);
    disconnect(this, nullptr, page, nullptr);
    // deleteLater rather than delete, because the page is still inside its own sectionsChanged
    // emission when this runs.
    page->deleteLater();
}

QObject* SettingsModel::activePage() const
{
    return m_activePage.data();
}

void SettingsModel::activatePage(int pageType, int sectionType, int itemTextId)
{
    // Unknown page types are logged and ignored.
    if (!SettingsPageType::isValid(pageType)) {
        APP_LOG(3) << "trying to activate unknown page: "
                   << enumerationText<SettingsPageType>("Utils::Settings::SettingsPageType", pageType);
        return;
    }
    // Only the type is cleared: m_activePage keeps the last page, which activePage() still
    // returns, while every page hears null and tells its provider it is inactive.
    if (pageType == SettingsPageType::Invalid) {
        // Closing the preferences: the last page is remembered for the next opening.
        m_activePageType = SettingsPageType::Invalid;
        emit activePageChanged(nullptr);
        emitActiveChanged();
        return;
    }

    SettingsPage* page = nullptr;
    // A valid type with no page in the current build leaves page null, but the type is still
    // remembered.
    for (SettingsPage* candidate : qAsConst(m_pages)) {
        if (candidate->getType() == pageType) {
            page = candidate;
            break;
        }
    }
    // Announces only on a real change, so activating the current page again only forwards the
    // section request.
    if (page != m_activePage || pageType != m_activePageType) {
        m_activePage = page;
        m_activePageType = pageType;
        emit activePageChanged(page);
        emitActiveChanged();
    }
    // Section navigation needs a page; e.g. activatePage(Services, Queues, id) on a build without
    // a Services page records the type but emits no sectionActivated.
    if (m_activePage && m_activePageType == pageType && sectionType != SettingsSectionType::Invalid) {
        emit sectionActivated(pageType, sectionType, itemTextId);
        m_activePage->activateSection(sectionType, itemTextId);
    }
}

void SettingsModel::emitActiveChanged()
{
    // ActiveRole can change on two rows at once (the old and new active page), so the whole range
    // is refreshed; an empty list has no index to report.
    if (!m_pages.isEmpty())
        emit dataChanged(index(0), index(m_pages.size() - 1), {ActiveRole});
}

int SettingsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_pages.size();
}

QVariant SettingsModel::data(const QModelIndex& index, int role) const
{
    // Rows are flat: an index with a parent or past the end is logged and gives an empty value.
    if (!index.isValid() || index.row() >= m_pages.size() || index.parent().isValid()) {
        APP_LOG(3) << "trying to access invalid item, valid: " << index.isValid() << ", index: " << index.row();
        return QVariant();
    }
    const SettingsPage* page = m_pages.at(index.row());
    switch (role) {
    case TitleRole:
        return page->title();
    case IconBaseRole:
        return page->iconBase();
    case TypeRole:
        return int(page->getType());
    case ActiveRole:
        // Compares with the remembered page, so after the preferences close the last page still
        // reports active.
        return page == m_activePage;
    default:
        // Roles other than the four named ones are not expected here.
        APP_CHECK(false);
        return QVariant();
    }
}

QHash<int, QByteArray> SettingsModel::roleNames() const
{
    return {{TitleRole, "title"}, {IconBaseRole, "iconBase"}, {TypeRole, "type"}, {ActiveRole, "active"}};
}

} // namespace Settings
} // namespace Utils
