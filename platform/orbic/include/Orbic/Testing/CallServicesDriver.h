#pragma once

// Test control of the session's call services (call settings, simultaneous ring, Anywhere, voicemail, call-centre
// agent, availability rules). Never used by the program.
//
// The simulated server reads the data file's "callServices" at sign-in: "services" (call-settings values by type:
// "active", "forwardToPhoneNumber", "numberOfRings", "remoteOfficeNumber"), "simultaneousRing" ("active",
// "doNotRing", "numbers": [{"phoneNumber", "answerConfirmation"}]), "anywhere" ("alertAll", "locations":
// [{"phoneNumber", "description", "active", "dontDivertCalls", "answerConfirmation", "callControl"}]), "voicemail"
// (the values by their names, e.g. "alwaysRedirectToVoiceMail"), "callCenter" ("serviceAssigned", "basicAgent",
// "state", "unavailableCode", "unavailableCodes", "codesRequired", "defaultUnavailableReason", "queues":
// [{"id", "name", "phoneNumber", "available", "logOffAllowed"}]) and "presenceRules" ([{"state", "action", "param"}]).
// A service missing there is not offered. Requests are answered after the delay "serviceAnswer" (Driver::setDelay),
// one after the other per service object.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

class QObject;

namespace Orbic {
namespace Sessions {
class SessionManagerBase;
}

namespace Testing {

class CallServicesDriver
{
public:
    // --- requests ---------------------------------------------------------------------------------------------
    // The next request of the service object (a call-settings object, a controller or handler; null: of any
    // object) is refused with the error kind, code and description.
    static void failNextRequest(QObject* service, int kind, int code = 0, const QString& description = QString());
    // The next requests (of any object) take these delays in ms, in order, instead of the usual one.
    static void setNextRequestDelays(const QList<int>& delays);
    // While held, no request is answered; releasing answers what is waiting, in order.
    static void setHoldAnswers(bool hold);
    // Answers the first waiting request of every object now; returns how many were answered.
    static int answerWaitingRequests();
    // The names of the requests of an object that wait for their answer, in order (e.g. "setActive").
    static QStringList pendingRequests(QObject* service);

    // --- the server's values ------------------------------------------------------------------------------------
    // A value on the server (service keys: "callSettings/<type>", "simultaneousRing", "anywhere", "voicemail",
    // "callCenter", "presenceRules").
    static QVariant serverValue(Orbic::Sessions::SessionManagerBase* session, const QString& service,
                                const QString& field);
    // Another device changes a value on the server; with `announce` the service objects learn it at once, else at
    // their next read. False without such a service.
    static bool changeOnServer(Orbic::Sessions::SessionManagerBase* session, const QString& service,
                               const QString& field, const QVariant& value, bool announce = true);
    // Another device adds a simultaneous-ring number or an Anywhere location (fields as in the data file), or
    // removes one by its number.
    static bool addSimultaneousRingNumberOnServer(Orbic::Sessions::SessionManagerBase* session, const QString& number,
                                                  bool answerConfirmation = false, bool announce = true);
    static bool addAnywhereLocationOnServer(Orbic::Sessions::SessionManagerBase* session, const QVariantMap& location,
                                            bool announce = true);
    static bool changeAnywhereLocationOnServer(Orbic::Sessions::SessionManagerBase* session, const QString& number,
                                               const QVariantMap& fields, bool announce = true);
    static bool removeAnywhereLocationOnServer(Orbic::Sessions::SessionManagerBase* session, const QString& number,
                                               bool announce = true);

private:
    CallServicesDriver() = delete;
};

} // namespace Testing
} // namespace Orbic
