#pragma once

#include <Orbic/Actions/Action.h>

#include <QObject>
#include <QString>

namespace Orbic {
namespace Actions {
class Provider;
}
} // namespace Orbic

namespace Utils {

// Turns the core library's actions into native actions and menus, with texts that follow whether the action's
// medium is already in use.
class ActionsHelper : public QObject
{
    Q_OBJECT

public:
    // The translated text of a core action; `adding` asks for the forms that add a medium to a communication.
    static QString getActionText(int actionId, const Orbic::Actions::Provider* provider, bool adding);
    // Whether the action's medium is already in use in the source, when the source is a communication session:
    // a chat (3), a call (4), a call from the phone (5), a call with video (6), a web collaboration (7).
    static bool isMediaActive(int actionId, const QObject* source);
    // The same for the provider's source: a plain source, or a composite of exactly one communication session.
    static bool isMediaActiveForProvider(int actionId, const Orbic::Actions::Provider* provider);
};

} // namespace Utils
