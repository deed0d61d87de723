#pragma once

// Test driver of the simulated core. Tests use it to replace the provider's data, inject outcomes and errors,
// raise signals and read the record of what the program asked for. Program code never uses it.

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class QObject;

namespace Orbic {
class Client;
namespace Sessions {
class SessionManagerBase;
}
namespace Services {
class ShortcutDialController;
}

namespace Testing {

// One call the program made on the core, with its arguments.
struct Call
{
    QString name; // fully qualified, e.g. "Orbic::Client::signin"
    QVariantList args;
};

class Driver
{
public:
    Driver() = delete;

    // --- data -----------------------------------------------------------------------------------------------
    // Replaces the provider's data by a JSON file; false (and the data unchanged) when it cannot be read.
    static bool loadDataFile(const QString& path);
    // Replaces the provider's data.
    static void setData(const QJsonObject& data);
    // The data in effect.
    static QJsonObject data();

    // --- configuration --------------------------------------------------------------------------------------
    // Sets a configuration id of the client (the current one and every later one); an invalid value removes it.
    static void setClientConfigValue(int id, const QVariant& value);
    // Sets a configuration id of the session (the current one and every later one); an invalid value removes it.
    static void setSessionConfigValue(int id, const QVariant& value);

    // --- outcomes -------------------------------------------------------------------------------------------
    // Makes Orbic::Client::Initialize return false.
    static void setInitializeFails(bool fails);
    // Fixes how the sign-in of a user ends: error 0 signs in (whatever the password), any other number is reported
    // through sessionError in `failState` (-1: the error's usual state).
    static void setSigninOutcome(const QString& user, int error, int failState = -1);
    // Sign-ins are recorded and never answered.
    static void setSigninNeverAnswers(bool never);

    // --- timing ---------------------------------------------------------------------------------------------
    // Every simulated step runs after 0 ms (each step still on its own pass of the event loop).
    static void setZeroDelays(bool zero = true);
    // Delay of one kind of step: "signinStep", "signoutStep", "subSessionStep", "answer".
    static void setDelay(const QString& kind, int ms);

    // --- signals --------------------------------------------------------------------------------------------
    // Emits a signal of any object with arguments converted from the QVariants (QObject pointers for pointer and
    // object-reference parameters, numbers for enumerations). Out-parameters (T&) can be read back from
    // `results`, which receives every argument after the emission. False when the signal does not exist or an
    // argument cannot be converted.
    static bool emitSignal(QObject* object, const char* signature, const QVariantList& args = QVariantList(),
                           QVariantList* results = nullptr);
    // The current session emits forceLogout(); the core then closes the session.
    static bool forceLogout();
    // The current session emits vexaAuthorizationFailed(); the core then closes the session.
    static bool authorizationFailure();
    // The core closes the current session by itself (no request of the program).
    static bool closeSessionFromCore();
    // Sets the state of a sub-session (0 SIP, 1 XMPP, 2 Vexa) of the current session at once.
    static bool setSubSessionState(int type, int state);
    // Starts or ends the reconnection of a sub-session of the current session.
    static bool setSubSessionReconnecting(int type, bool reconnecting);
    // Marks the Vu Devo controller of the current session ready or not.
    static bool setVuDevoReady(bool ready);
    // Emits callToAddress(address, accepted, flag) of a shortcut-dial controller; returns `accepted` afterwards.
    static bool triggerShortcutDial(Orbic::Services::ShortcutDialController* controller, const QString& address,
                                    bool flag = false);
    // Emits the client's credentialsUpdateNeeded(days).
    static bool credentialsUpdateNeeded(int days);

    // --- record ---------------------------------------------------------------------------------------------
    static QList<Call> calls();
    static QList<Call> calls(const QString& name);
    static QStringList callNames();
    static void clearCalls();

    // --- paths ----------------------------------------------------------------------------------------------
    static void setWritableDataPath(const QString& path);
    static void setConfRoomAppDataPath(const QString& path);
    static void setConfRoomBrandingPath(const QString& path);

    // --- objects --------------------------------------------------------------------------------------------
    // The last client constructed (null once it is gone) and its current session.
    static Orbic::Client* client();
    static Orbic::Sessions::SessionManagerBase* session();

    // Back to the start: built-in (or ORBIC_DATA_FILE) data, no overrides, no records, and no folders set for the
    // settings stores. Deletes nothing the program owns.
    static void reset();
};

} // namespace Testing
} // namespace Orbic

Q_DECLARE_METATYPE(Orbic::Testing::Call)
