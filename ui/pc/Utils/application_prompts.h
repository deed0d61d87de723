#pragma once

// Two requests of the core client that reach the user through the application: credentials for a secured proxy
// met during the connectivity test, and a newer version of the client offered by the provider.

#include <QString>
#include <QUrl>

#include <functional>

class QObject;

namespace Dialogs {
class SimpleCredentialsDialog;
}

namespace Utils {
namespace ApplicationPrompts {

// Answers a proxy-credentials request. `callback` names the method of `caller` that takes the answer (user name,
// password) in Qt's slot form: the code character '1' and the signature with two QString parameters.
// With `error` set the request is answered at once, on the next pass of the event loop, with two empty strings and
// nothing is shown (null is returned). Otherwise a credentials dialog prefilled with `username` and `password` is
// shown without waiting; it answers the caller when it closes and deletes itself. It is returned for the caller's
// information only.
Dialogs::SimpleCredentialsDialog* requestProxyCredentials(bool error, const QString& username,
                                                          const QString& password, bool isSecured, QObject* caller,
                                                          const QString& callback, bool alwaysOnTop);

// What the new-version prompt does to the world; tests replace them.
struct NewVersionActions
{
    // Opens the download address; false when no browser could be started. Default: QDesktopServices::openUrl.
    std::function<bool(const QUrl&)> openUrl;
    // Ends the program. Default: QCoreApplication::quit.
    std::function<void()> quit;
};

// Offers a newer version: a mandatory one must be taken (refusing it quits), an optional one may be declined
// (nothing happens then). Taking it tells the user, opens the download address (an error box when that fails) and
// quits. The question boxes wait for their answer. Returns true when the program was asked to quit.
bool newVersionFound(bool mandatory, const QUrl& url, bool alwaysOnTop,
                     const NewVersionActions& actions = NewVersionActions());

} // namespace ApplicationPrompts
} // namespace Utils
