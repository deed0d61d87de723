// The main window's left-pane buttons, history tabs and history badge.

#include "main_window.h"

#include "Models/left_pane_buttons_model.h"
#include "Models/time_line_tabs_model.h"
#include "Utils/badge_handler.h"

#include <Orbic/Client.h>
#include <Orbic/Configuration/Config.h>
#include <Orbic/Models/Timeline.h>
#include <Orbic/Services/MessageWaitingHolder.h>
#include <Orbic/Sessions/SessionManagerBase.h>

#include <QSortFilterProxyModel>

namespace QML {

namespace {

// The buttons and tabs stand in the order of their position role.
QSortFilterProxyModel* sortedByPosition(QAbstractItemModel* source, QObject* parent)
{
    auto* proxy = new QSortFilterProxyModel(parent);
    proxy->setSortRole(346);
    proxy->setSourceModel(source);
    proxy->sort(0, Qt::AscendingOrder);
    return proxy;
}

} // namespace

void MainWindow::createLeftPaneAndHistoryTabs()
{
    const Orbic::Configuration::Config* config = m_session ? m_session->configuration() : nullptr;
    if (!config && m_client)
        config = m_client->getConfig();

    m_leftpaneButtonsModel = new Models::LeftPaneButtonsModel(config, this);
    m_leftpaneButtonsSorted = sortedByPosition(m_leftpaneButtonsModel, this);
    m_timelinetabsModel = new Models::TimeLineTabsModel(config, this);
    m_timelinetabsSorted = sortedByPosition(m_timelinetabsModel, this);

    // The badge counts only where the configuration offers history or voice mail to count.
    Orbic::Models::Timeline* timeline = nullptr;
    QObject* messageSource = nullptr;
    if (configFlag(7) || configFlag(152) || configFlag(108) || configFlag(123)) {
        timeline = qobject_cast<Orbic::Models::Timeline*>(m_timelineModel.data());
        if (m_session)
            messageSource = m_session->messageWaitingHolder();
    }
    m_badgeHandler = new Utils::BadgeHandler(timeline, messageSource, QQuickImageProvider::Pixmap, this);
}

void MainWindow::publishLeftPaneAndHistoryTabs()
{
    setContextProperty(QStringLiteral("leftpaneButtonsModel"), m_leftpaneButtonsModel);
    setContextProperty(QStringLiteral("leftpaneButtonsSorted"), m_leftpaneButtonsSorted);
    setContextProperty(QStringLiteral("timelinetabsModel"), m_timelinetabsModel);
    setContextProperty(QStringLiteral("timelinetabsSorted"), m_timelinetabsSorted);
    setContextProperty(QStringLiteral("badgeHandler"), m_badgeHandler);
    // The engine owns what it is given and may delete it when the id is taken over; it gets a drawer of its own,
    // never the handler the scene binds to.
    addImageProvider(QStringLiteral("badge"), new Utils::BadgeImageProvider);
}

void MainWindow::rememberLeftPaneView(const QString& view)
{
    // The scene's view states in the order of the left-pane button types.
    static const QStringList views = {QStringLiteral("contactsView"),  QStringLiteral("roomsView"),
                                      QStringLiteral("historyView"),   QStringLiteral("dialpadView"),
                                      QStringLiteral("directoryView"), QStringLiteral("webButtonView"),
                                      QStringLiteral("settingsView")};
    const int type = views.indexOf(view);
    if (m_leftpaneButtonsModel && type >= 0)
        m_leftpaneButtonsModel->setLastActiveView(type);
}

} // namespace QML
