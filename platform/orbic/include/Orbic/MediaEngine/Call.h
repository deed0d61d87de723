#pragma once

#include <Lattix/Core/Refcounting.h>
#include <Lattix/Sip/Uri.h>

#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

namespace Orbic {
namespace Testing {
class Driver;
class DevtoolsDriver;
class CommsDriver;
class CallToolsDriver;
class CallMenuDriver;
}
namespace Detail {
class CallEngine;
}
namespace Controllers {
class CommunicationSession;
}

namespace MediaEngine {
class MediaHandlerBase;
class CallControllerBase;

// One call of the media engine. The core holds a reference while the call lives; when the call ends it emits
// closed(), then drops its reference; the object is deleted (later, never inside an emission) when the last
// Orbic::MediaEngine::Call handle lets go of it.
class CallBasePtr : public QObject, public Lattix::Core::Refcounting::RefCountable
{
    Q_OBJECT
    Q_PROPERTY(bool microphoneMuted READ isMicrophoneMuted NOTIFY microphoneMutedChanged)
    Q_PROPERTY(int state READ state NOTIFY stateChanged)
    Q_PROPERTY(int videoState READ videoState NOTIFY stateChanged)
    Q_PROPERTY(int type READ type NOTIFY typeChanged)
    Q_PROPERTY(bool incoming READ isIncoming CONSTANT)
    Q_PROPERTY(bool executiveCall READ isExecutiveCall CONSTANT)
    // The caller's name as the program set it (setCallerName); the number or address the call comes from.
    Q_PROPERTY(QString callerName READ getCallerName NOTIFY callerNameChanged)
    Q_PROPERTY(QString phoneNumber READ getPhoneNumber CONSTANT)
    // The executive's name of a call placed for an executive; empty for other calls.
    Q_PROPERTY(QString executiveName READ getExecutiveName CONSTANT)
    Q_PROPERTY(bool isVideoCall READ hasVideo NOTIFY stateChanged)
    // Milliseconds until the call is answered by itself; -1 when it is not answered automatically.
    Q_PROPERTY(int answerAfterRemainingTime READ answerAfterRemainingTime CONSTANT)
    // Orbic::MediaEngine::CallBasePtr::RecordingState.
    Q_PROPERTY(int recordingState READ getCallRecordingState NOTIFY recordingStateChanged)

public:
    enum CallState {
        NotInACall = 0,
        Calling = 1,
        WaitingForUs = 2,
        InACall = 3,
        UpdatingVideo = 4,
        Answered = 5,
        Disconnected = 6,
        OnHold = 7,
        OnHoldByPeer = 8,
        OnHoldBoth = 9,
        Resuming = 10,
        WaitingForThem = 11,
        IncomingEarlyMedia = 12
    };
    Q_ENUM(CallState)

    enum CallType {
        Audio = 0,
        Video = 1,
        Vexa = 2,
        AudioConference = 3,
        VideoConference = 4,
        VexaConference = 5,
        VideoShareSending = 6,
        VideoShareReceiving = 7
    };
    Q_ENUM(CallType)

    enum RecordingState { CRS_UNKNOWN = -1, CRS_NONE = 0, CRS_RECORDING = 1, CRS_PAUSED = 2 };
    Q_ENUM(RecordingState)

    CallBasePtr(int callId, bool incoming, QObject* parent = nullptr);
    ~CallBasePtr() override;

    int getCallId() const { return m_callId; }
    CallState getCallState() const { return m_state; }
    CallState getVideoState() const { return m_videoState; }
    CallType getCallType() const { return m_type; }
    bool isIncoming() const { return m_incoming; }
    bool isExecutiveCall() const { return m_executive; }
    bool isConferenceCall() const;
    bool isMicrophoneMuted() const { return m_muted; }
    bool isSessionLost() const { return m_sessionLost; }
    int getCallRecordingState() const { return m_recordingState; }

    // The other side's address (display name and user part); null when unknown.
    Lattix::Sip::UriPtr getRemoteUri() const { return m_remoteUri; }
    // The executive's address of a call placed for an executive; null for other calls.
    Lattix::Sip::UriPtr getExecutiveUri() const { return m_executiveUri; }

    // An incoming call: whether the caller hides the identity; whether it rings for the user now (waiting for us,
    // with or without early media); whether it is answered without ringing.
    bool isAnonymous() const { return m_anonymous; }
    bool isAlerting() const;
    bool needsNoAlert() const { return m_noAlert; }
    // A video call, or a call whose video runs or is being set up.
    bool hasVideo() const;
    // The address of whoever transferred the call to the user, and of the conference of a conference call; null
    // when there is none.
    Lattix::Sip::UriPtr getTransferringUri() const { return m_transferringUri; }
    Lattix::Sip::UriPtr getConferenceUri() const { return m_conferenceUri; }
    // Further identities of the caller (URL-encoded addresses), in the order the network gave them.
    QStringList getIdentities() const { return m_identities; }
    QString getCallerName() const { return m_callerName; }
    void setCallerName(const QString& name);
    // The user part of the remote address (a number for most calls); empty when unknown.
    QString getPhoneNumber() const;
    QString getExecutiveName() const;
    int answerAfterRemainingTime() const { return -1; }
    // Answers an incoming call that was held back by confirmIncomingCall: the ongoing call goes on hold.
    void confirm();

    // The renderers the media engine paints the local and the remote picture into: a QVariant holding the
    // renderer's QObject*, or an invalid QVariant to detach.
    void setLocalVideoRenderer(const QVariant& renderer);
    void setRemoteVideoRenderer(const QVariant& renderer);
    QObject* localVideoRenderer() const { return m_localRenderer; }
    QObject* remoteVideoRenderer() const { return m_remoteRenderer; }

    // The media engine that carries the call (the engine's WebRTC handler unless another was given).
    Orbic::MediaEngine::MediaHandlerBase* getMediaHandler() const;

public slots:
    // Answers with video (a video call) or audio; while another call is in progress the session's call controller
    // first asks confirmIncomingCall(this call, the ongoing one).
    void accept();
    void acceptAudioOnly();
    void decline();
    void close();
    void cbCallConfirmed();
    // Touch tones: 0-9, 10 star, 11 hash; a sequence of "0"-"9", "*" and "#".
    void sendDTMF(int tone);
    void appendDTMFSequence(const QString& sequence);
    void toggleHold();
    void muteMicrophone();
    void unmuteMicrophone();
    // Hands a call placed from the phone back to the executive it was placed for (recorded).
    void pushToExecutive();

signals:
    void closed();
    // The call was answered (here or elsewhere): emitted once, when it is first in a call.
    void opened();
    void callerNameChanged();
    void stateChanged();
    void typeChanged();
    void microphoneMutedChanged();
    void sessionLostChanged();
    void recordingStateChanged();
    void callStateChanged(Orbic::MediaEngine::CallBasePtr* call, Orbic::MediaEngine::CallBasePtr::CallState state);
    void videoStateChanged(Orbic::MediaEngine::CallBasePtr* call, Orbic::MediaEngine::CallBasePtr::CallState state);

protected:
    void lastReferenceReleased() override;

private:
    friend class Orbic::Testing::Driver;
    friend class Orbic::Detail::CallEngine;
    friend class Orbic::Testing::DevtoolsDriver;
    friend class Orbic::Testing::CommsDriver;
    friend class Orbic::Testing::CallToolsDriver;
    friend class Orbic::Testing::CallMenuDriver;
    friend class Orbic::MediaEngine::CallControllerBase;
    friend class Orbic::Controllers::CommunicationSession;

    int state() const { return m_state; }
    int videoState() const { return m_videoState; }
    int type() const { return m_type; }
    void setCallState(CallState state);
    void setVideoState(CallState state);
    void setCallType(CallType type);
    // The recording state (RecordingState); recordingStateChanged() on change.
    void setRecordingState(int state);
    void setRemoteUri(const Lattix::Sip::UriPtr& uri) { m_remoteUri = uri; }
    void setExecutiveUri(const Lattix::Sip::UriPtr& uri) { m_executiveUri = uri; }
    void setExecutive(bool executive) { m_executive = executive; }
    // Ends the call: the state becomes Disconnected and closed() is emitted (once).
    void end();
    // Answers (the state becomes InACall, after the confirmation when another call is in progress).
    void answer(bool video, bool askConfirmation);

    int m_callId;
    bool m_anonymous = false;
    bool m_noAlert = false;
    bool m_opened = false;
    QString m_callerName;
    QStringList m_identities;
    Lattix::Sip::UriPtr m_transferringUri;
    Lattix::Sip::UriPtr m_conferenceUri;
    QPointer<Orbic::MediaEngine::CallControllerBase> m_controller;
    bool m_incoming;
    bool m_executive = false;
    bool m_muted = false;
    bool m_sessionLost = false;
    bool m_ended = false;
    int m_recordingState = CRS_NONE;
    CallState m_state = NotInACall;
    CallState m_videoState = NotInACall;
    CallType m_type = Audio;
    Lattix::Sip::UriPtr m_remoteUri;
    Lattix::Sip::UriPtr m_executiveUri;
    QPointer<QObject> m_localRenderer;
    QPointer<QObject> m_remoteRenderer;
    QPointer<Orbic::MediaEngine::MediaHandlerBase> m_mediaHandler;
    bool m_mediaHandlerGiven = false;
};

// The handle the core hands out for a call.
using Call = Lattix::Core::Refcounting::SmartPtr<CallBasePtr>;

} // namespace MediaEngine
} // namespace Orbic

Q_DECLARE_METATYPE(Orbic::MediaEngine::Call)
Q_DECLARE_METATYPE(Orbic::MediaEngine::CallBasePtr::CallState)
