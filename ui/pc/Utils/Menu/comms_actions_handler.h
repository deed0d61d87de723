#pragma once

#include "Utils/Menu/menu_bar_layout.h"

#include <QObject>
#include <QPointer>

namespace Orbic {
namespace Actions {
class Provider;
}
namespace Controllers {
class CommunicationSession;
}
} // namespace Orbic

namespace Utils {

class MenuActionStore;

// Binds the session's chat, call, call-from-phone and video entries to the window's core actions and re-binds them
// whenever the session's state, its video or its chat changes: an entry is shown exactly when the provider offers
// its action for the session, enabled with the action, and reads "Add ..." or "End ..." by the medium's state.
class CommsActionsHandler : public QObject
{
    Q_OBJECT

public:
    CommsActionsHandler(Utils::MenuActionStore* store, const Utils::MenuBarLayout& layout,
                        Orbic::Controllers::CommunicationSession* session, Orbic::Actions::Provider* provider,
                        QObject* parent);
    ~CommsActionsHandler() override;

private slots:
    void onCheckActions();

private:
    Utils::MenuActionStore* m_Store;
    Utils::MenuBarLayout m_Layout;
    QPointer<Orbic::Actions::Provider> m_ActionsProvider;
};

} // namespace Utils
