#pragma once

#include "Utils/Settings/settings_page.h"
#include "Utils/Settings/settings_types.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>

namespace Orbic {
namespace ApiProvider { class Controller; }
namespace Sessions { class SessionManagerBase; }
} // namespace Orbic

namespace Utils {
namespace Settings {
class SettingsPage;

// The preferences as a whole: one row per page offered in the current state (signed out or signed in) that has
// something to show, and the page the user is looking at. Every page hears which page is active.
class SettingsModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QObject* activePage READ activePage NOTIFY activePageChanged)

public:
    enum Roles { TitleRole = 0, IconBaseRole = 1, TypeRole = 2, ActiveRole = 3 };

    SettingsModel(Orbic::ApiProvider::Controller* controller, QObject* parent);
    ~SettingsModel() override;

    // Rebuilds the page list: the signed-out pages for a null session, else the session's pages.
    void createPages(Orbic::Sessions::SessionManagerBase* sessionManager);

    // The page shown last (kept while the preferences are closed); null before any page was shown.
    QObject* activePage() const;
    SettingsPage* getActivePage() const { return m_activePage; }
    int activePageType() const { return m_activePageType; }
    QList<SettingsPage*> pages() const { return m_pages; }

    // Makes that page current; -1 as page closes the preferences, -1 as section or item means not given.
    Q_INVOKABLE void activatePage(int pageType, int sectionType = -1, int itemTextId = -1);

    // The page types a session offers, in display order; no session gives the signed-out pages.
    static QList<int> pageTypesFor(Orbic::Sessions::SessionManagerBase* sessionManager);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void activePageChanged(QObject* activePage);
    // A page was activated with a section (and item) to show.
    void sectionActivated(int pageType, int sectionType, int itemTextId);

private slots:
    // A page lost its last section: its row goes (General becomes active first when it was the active page).
    void pageSectionsChanged();

private:
    QPointer<Orbic::ApiProvider::Controller> m_controller;
    QList<SettingsPage*> m_pages;
    QPointer<SettingsPage> m_activePage;
    void emitActiveChanged();

    int m_activePageType = -1;
};

} // namespace Settings
} // namespace Utils
