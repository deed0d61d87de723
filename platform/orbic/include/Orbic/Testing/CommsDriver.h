#pragma once

// Test control of the simulated provider's calls, communication sessions and sounds. Program code never uses it.
//
// Sounds: the media engine (Orbic::MediaEngine::MediaHandlerBase::m_This) makes file players that, under the driver,
// sound nowhere; the record holds "Orbic::MediaEngine::IMediaHandlerAudio::createFilePlayer" {path},
// "Orbic::MediaEngine::FilePlayer::play" {path, repeat} and "Orbic::MediaEngine::FilePlayer::stop" {path}. A sound
// played once ends after the length of its file (or at once through finishSounds); a repeated one plays until it
// is stopped.
//
// Calls: what the program does with a call is in the driver's record ("Orbic::MediaEngine::CallBasePtr::accept",
// "...::acceptAudioOnly", "...::decline", "...::close", "...::confirm", "...::cbCallConfirmed", "...::sendDTMF",
// "...::appendDTMFSequence", each with the call id first).

#include <QList>
#include <QString>
#include <QStringList>

namespace Orbic {
namespace Sessions {
class SessionManagerBase;
}
namespace Controllers {
class CommunicationSession;
class CommsSessionController;
}

namespace Testing {

// What an incoming call comes with (CommsDriver::incomingCall).
struct IncomingCall
{
    int contactId = -1;      // the stored contact calling (-1: none; the caller is known by address only)
    QString remoteUri;       // e.g. "\"Ann Archer\" <sip:2011@halvor.example>"; empty: the contact's number
    int callType = 0;        // Orbic::MediaEngine::CallBasePtr::CallType
    bool anonymous = false;  // the caller hides the identity
    bool noAlert = false;    // answered without ringing (no ringer)
    bool earlyMedia = false; // waits with early media (state 12) instead of state 2
    bool group = false;      // a call into a group communication (flag 8 with the call)
    bool transferred = false;
    bool executiveCall = false;
    QString executiveUri;
    QString transferringUri;
    QString conferenceUri;
    QStringList identities;
};

class CommsDriver
{
public:
    CommsDriver() = delete;

    // --- sounds ---------------------------------------------------------------------------------------------
    // The media engine is there (made when missing) or gone (m_This becomes null).
    static bool setMediaEngine(bool present);
    // Every start of a sound fails, as without an output device.
    static void setSoundsFail(bool fail);
    // The files of the sounds playing now (repeated ones included), in the order their players were made.
    static QStringList playingSounds();
    static QStringList repeatingSounds();
    // The sounds played once come to their end now; returns how many did.
    static int finishSounds();
    // File players alive.
    static int soundPlayerCount();

    // --- calls ----------------------------------------------------------------------------------------------
    // A call rings for the user: a new session (announced with incoming true, flag 2 set, flag 8 as well for a
    // group call) whose call waits for the user; then the SIP (or, for a call of type 2 or 5, the Vexa) call
    // controller announces incomingCall. Null without a communications controller.
    static Orbic::Controllers::CommunicationSession* incomingCall(Orbic::Sessions::SessionManagerBase* session,
                                                                  const IncomingCall& setup);
    // An outgoing call rings at the other side (state 1 or 11): the session announces ringing(call).
    static bool ringOutgoing(Orbic::Controllers::CommunicationSession* session, int state = 11);
    // Early media of the other side came in: the session announces earlymediaReceived().
    static bool earlyMedia(Orbic::Controllers::CommunicationSession* session);
    // The call is answered (by the other side, or by the user elsewhere): it is in a call and opened().
    static bool answerCall(Orbic::Controllers::CommunicationSession* session);
    // The other side wants video: the video state becomes 4 (updating) and the session asks addVideoRequest.
    static bool requestVideo(Orbic::Controllers::CommunicationSession* session);
    // The controller announces that the session's call was transferred to it (callTransferred).
    static bool callTransferred(Orbic::Controllers::CommunicationSession* session);
    // Sets the session's state flags (1 chat, 2 call, 4 sharing, 8 several parties) at once; the session announces
    // the change with its incoming and transferred marks. Setting the call or chat bit gives the session a call
    // (in a call) or chat when it has none; clearing them does not end them.
    static bool setSessionFlags(Orbic::Controllers::CommunicationSession* session, unsigned flags);
    static bool setIncoming(Orbic::Controllers::CommunicationSession* session, bool incoming);
    static bool setTransferred(Orbic::Controllers::CommunicationSession* session, bool transferred);
    // The session keeps (or no longer keeps) the first call of a transfer: hasAssociatedFirstCallChanged().
    static bool setAssociatedFirstCall(Orbic::Controllers::CommunicationSession* session, bool associated);
    // A guest (a contact of the store) asks to join, or stops asking.
    static bool guestRequest(Orbic::Controllers::CommunicationSession* session, int contactId, bool asking);
    // The controller asks whether a share offered in the session may start by itself; returns the answer.
    static bool askShareAutoAccept(Orbic::Controllers::CommunicationSession* session);

    // --- call errors ----------------------------------------------------------------------------------------
    enum CallError {
        ConferenceAddFailed,   // SIP controller: addingParticipantCallToConferenceFailed(code, text)
        VexaCallFailed,        // Vexa controller: requestVexaCallErrorDialog(code)
        AudioDevices,          // SIP controller: audioDeviceError(code as AvailableAudioDevices)
        AudioDeviceLost,       // the SIP controller's audio handler: audioDeviceError()
        SampleRateNotSupported,// the SIP controller's audio handler: audioOutputSampleRateNotSupported()
        VideoStartFailed,      // SIP controller: failedToStartVideo()
        RoomUnavailable,       // communications controller: errorJoiningRoom(contact `code`)
        EmergencyCall,         // communications controller: emergencyCallNotification()
        TransferFailed         // `call`'s session: transferFailed(call, code)
    };
    // Raises the error on the signed-in session (`call`: the session whose call it concerns, where one is needed).
    static bool raiseCallError(Orbic::Sessions::SessionManagerBase* session, CallError error, int code = 0,
                               const QString& text = QString(),
                               Orbic::Controllers::CommunicationSession* call = nullptr);

    // --- the provider's own calls -----------------------------------------------------------------------------
    // The calls the data file's "incomingCalls" describe ring in sessions signed in from now on (they do in the
    // program's own run; under the driver only after this).
    static void setScriptedCalls(bool on);

private:
    static Orbic::Controllers::CommsSessionController* controllerOf(const Orbic::Controllers::CommunicationSession* session);
};

} // namespace Testing
} // namespace Orbic
