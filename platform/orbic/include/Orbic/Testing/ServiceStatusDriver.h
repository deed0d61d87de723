#pragma once

// Test control of what the error banners follow: the server's call logs, the directory (LDAP) credentials, the
// Outlook integration, the desktop-share service and the password expiry. Never used by the program.
//
// An account of the data may list "serviceProblems" (any of "chat", "calls", "events", "history", "directory",
// "outlook", "readOnlyContacts", "network"): once its sub-sessions have connected after sign-in, the
// session runs into those problems after delays.serviceAnswer ms, as applyServiceProblems does.

#include <QStringList>

namespace Orbic {
namespace Actions {
class ActionsProviderFactory;
}
namespace Sessions {
class SessionManagerBase;
}

namespace Testing {

class ServiceStatusDriver
{
public:
    // The days until the password expires from now on (instead of the account's); then notifyCredentialsExpiry().
    static bool setPasswordExpiry(Orbic::Sessions::SessionManagerBase* session, int days);
    // The credentials control emits removeExpiryNotification() or passwordChangeResult(success, ...).
    static bool removeExpiryNotification(Orbic::Sessions::SessionManagerBase* session);
    static bool passwordChangeResult(Orbic::Sessions::SessionManagerBase* session, bool success);
    // A fetch of the server's call logs ends: failed (vexaCallLogsRetrievalFailed) or received.
    static bool callLogsFetched(Orbic::Sessions::SessionManagerBase* session, bool failed);
    // What isLdapAuthenticated answers from now on (authenticated; else whether the failure came from an earlier
    // query, the "appending" form).
    static bool setLdapState(Orbic::Sessions::SessionManagerBase* session, bool authenticated, bool earlierQuery = false);
    // A directory query failed on its credentials, or works again: the state above changes and the session's
    // error-info handler hears of it (ldapQueryAuthenticationFailed() or ldapQueryAuthenticationFixed()).
    static bool ldapQueryAuthentication(Orbic::Sessions::SessionManagerBase* session, bool failed);
    // Whether Outlook is found; the error-info handler's outlookFeatureChanged() follows.
    static bool setOutlookAvailable(Orbic::Sessions::SessionManagerBase* session, bool available);
    // The desktop-share service's state; the factory's web-collaboration enabler emits enable() on a change.
    static bool setWebcollabFailures(Orbic::Actions::ActionsProviderFactory* factory, bool authorizationFailed,
                                     bool connectionFailed);
    // The session runs into the named problems at once (names as for "serviceProblems").
    static bool applyServiceProblems(Orbic::Sessions::SessionManagerBase* session, const QStringList& problems);

private:
    ServiceStatusDriver() = delete;
};

} // namespace Testing
} // namespace Orbic
