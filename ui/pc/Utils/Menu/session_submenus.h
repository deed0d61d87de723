#pragma once

#include <QList>

class QAction;
class QMenu;

namespace Orbic {
namespace Controllers {
class CommunicationSession;
}
} // namespace Orbic

namespace Utils {

class MenuHandler;

// The conference submenus of one session as native entries, for any menu that shows a session: Transfer To
// (executives and other sessions), Conference With, Call Security and one submenu per participant below a
// "Participants" label. They follow the session while the menu is open (participants joining and leaving, other
// sessions ending) and die with `menu`.
class SessionSubmenus
{
public:
    static QList<QAction*> create(Utils::MenuHandler* handler, Orbic::Controllers::CommunicationSession* session,
                                  QMenu* menu);
};

} // namespace Utils
