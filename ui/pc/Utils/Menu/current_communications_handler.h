#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QEvent;

namespace Orbic {
namespace Controllers {
class CommsSessionController;
class CommunicationSession;
}
} // namespace Orbic

namespace Utils {

class CommunicationsWindowManager;
class MenuActionStore;

namespace Menu {
class MenuItem;
class MenuModel;
}

// Lists the open communications in the Conversations menu: one entry per communications window, titled with the
// window's title (cut to 60 characters), whose submenu is that window's own Communication menu. It also keeps the
// menu's label: "Active communications" while it knows of a live communication, "No active communications"
// otherwise.
class CurrentCommunicationsHandler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString sectionTitle READ getSectionTitle NOTIFY sectionTitleChanged)

public:
    CurrentCommunicationsHandler(Utils::Menu::MenuModel* menu, Utils::MenuActionStore* store,
                                 Utils::CommunicationsWindowManager* windowManager,
                                 Orbic::Controllers::CommsSessionController* commsSessionCtrl, QObject* parent);
    ~CurrentCommunicationsHandler() override;

    QString getSectionTitle() const;

signals:
    void sectionTitleChanged();

protected:
    bool event(QEvent* event) override;

private slots:
    void onSessionCreated(Orbic::Controllers::CommunicationSession* sess);
    void onSessionDestroyed();
    void onWindowDestroyed();

private:
    void createMenuItem(QObject* wnd);
    // The communications window of a session, found among the manager's windows by their "session" property.
    QObject* findWindow(const Orbic::Controllers::CommunicationSession* session) const;

    QPointer<Utils::Menu::MenuModel> m_Menu;
    Utils::CommunicationsWindowManager* m_CommsWindowManager = nullptr;
    QList<Orbic::Controllers::CommunicationSession*> m_Sessions;
    QHash<QObject*, Utils::Menu::MenuItem*> m_WindowItems;
};

} // namespace Utils
