#pragma once

#include <Orbic/MediaEngine/Call.h>
#include <Orbic/MediaEngine/IMediaHandlerAudio.h>
#include <Orbic/Utils/SharedPointer.h>
#include <Orbic/Vexa/VexaCallback.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class NotificationManager;
class QAction;

namespace Dialogs {
class MessageWindow;
}
namespace Orbic {
namespace Contacts {
class Contacts;
class IContact;
}
namespace Controllers {
class CommunicationSession;
}
namespace Sessions {
class SessionManagerBase;
}
namespace Utils {
class SipUriParser;
}
} // namespace Orbic
namespace Providers {
class Factory;
}
namespace QML {
class CommunicationsWindow;
}

namespace Utils {
class CommunicationsWindowManager;

namespace Sounds {
class IncomingCallPlayer;
class TemporaryFilePlayer;
} // namespace Sounds

// The call side of the communications window manager: the incoming-call pop-up with the caller's name, the ringer
// of incoming calls and the ring-back of outgoing ones, the question before a call is answered while another one
// is in progress, bringing a call's window forward, and the message boxes of call errors.
class WindowManagerCallHelper : public QObject
{
    Q_OBJECT

public:
    explicit WindowManagerCallHelper(QObject* parent);
    ~WindowManagerCallHelper() override;

    bool Initialize(Orbic::Sessions::SessionManagerBase* session, Providers::Factory* factory,
                    Utils::CommunicationsWindowManager* manager, NotificationManager* notificationManager);

    // Follows the call of the manager's new window: caller name, the answers in the window, the ring-back.
    void connectCallWindow(Orbic::Controllers::CommunicationSession* session, QML::CommunicationsWindow* window);
    // The incoming-call pop-up for the session's call, with its ringer; nothing for a call that does not ring for
    // the user, or when the session has its pop-up already.
    void showCallNotification(Orbic::Controllers::CommunicationSession* session);

    // The name the call shows (the call's caller name is set to it); `anonymous` tells whether it came out unknown.
    QString getDisplayName(Orbic::MediaEngine::CallBasePtr* call, bool* anonymous) const;
    // The contact of the call's other side; null when the store has none.
    Orbic::Contacts::IContact* getContact(Orbic::MediaEngine::CallBasePtr* call) const;
    void setCallerName(Orbic::Controllers::CommunicationSession* session);

    Utils::Sounds::IncomingCallPlayer* incomingRinger() const { return m_IncomingRinger; }
    Utils::Sounds::TemporaryFilePlayer* ringBackPlayer() const { return m_RingBackPlayer; }
    Dialogs::MessageWindow* holdConfirmation() const;
    // The calls whose ringing holds the ringer on.
    int ringingCallCount() const;

signals:
    void preferencesChanged(bool inACall);
    void playingIncomingCallAlert();
    void stoppingIncomingCallAlert();
    void audioDeviceError(QString errorMessage);

public slots:
    void connectSignals(Orbic::Controllers::CommunicationSession* session);
    void startIncomingRinger(Orbic::MediaEngine::CallBasePtr* call);

protected slots:
    void onPreferencesChanged();
    void failedToStartVideo();
    void confirmIncomingCall(Orbic::MediaEngine::Call incomingCall, Orbic::MediaEngine::Call activeCall);
    void onTransferFailed(Orbic::MediaEngine::Call call, int code);
    void cbCallOpened();
    void addVideoRequest(Orbic::MediaEngine::Call call);
    void ringing(Orbic::MediaEngine::Call call);
    void callStateChanged(Orbic::MediaEngine::CallBasePtr* call);
    void videoStateChanged(Orbic::MediaEngine::CallBasePtr* call);
    void notificationAccepted();
    void notificationIgnored();
    void emergencyCallNotification();
    void errorJoiningRoom(Orbic::Contacts::IContact* contact);
    void handleCallAccepted();
    void handleVexaCallError(Orbic::Vexa::VexaCallback::Error err);
    void stopIncomingRinger();
    void callTransferredTo(Orbic::Controllers::CommunicationSession* session);
    void onAudioDeviceError(Orbic::MediaEngine::IMediaHandlerAudio::AvailableAudioDevices availableDevices);
    void onAudioDeviceError();
    void onAudioOutputSampleRateNotSupported();
    void handleSipCallError(int errorCode, QString userdata);
    void incomingCall(Orbic::MediaEngine::Call call);

private:
    bool alwaysOnTop() const;
    bool configFlag(int id) const;
    Orbic::Controllers::CommunicationSession* sessionOfCall(const Orbic::MediaEngine::CallBasePtr* call) const;
    QML::CommunicationsWindow* windowOfSession(Orbic::Controllers::CommunicationSession* session) const;
    void raiseCallWindow(Orbic::Controllers::CommunicationSession* session);
    // The call stops holding the ringer on; the ringer stops when no call holds it any more.
    void releaseRinger(const Orbic::MediaEngine::CallBasePtr* call, bool announce);
    // The user answered or silenced the session's call: its ringer stops, unless another call still rings.
    void stopRingerFor(Orbic::Controllers::CommunicationSession* session);
    Dialogs::MessageWindow* showError(const QString& title, const QString& text, bool information = false);

    Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> m_Contacts;
    QPointer<Orbic::Sessions::SessionManagerBase> m_Session;
    std::unique_ptr<Orbic::Utils::SipUriParser> m_AddressParser;
    Utils::Sounds::IncomingCallPlayer* m_IncomingRinger = nullptr;
    QAction* m_StartRingerAction = nullptr;
    QAction* m_StopRingerAction = nullptr;
    Utils::Sounds::TemporaryFilePlayer* m_RingBackPlayer = nullptr;
    QAction* m_StartRingBackAction = nullptr;
    QAction* m_StopRingBackAction = nullptr;
    QPointer<Providers::Factory> m_Factory;
    QPointer<Utils::CommunicationsWindowManager> m_Manager;
    QPointer<NotificationManager> m_NotificationManager;
    QPointer<Dialogs::MessageWindow> m_HoldConfirmation;
    QPointer<Orbic::MediaEngine::CallBasePtr> m_PendingCall;
    // Every incoming call that rings now; the one ringer sounds while the list is not empty.
    QList<QPointer<Orbic::MediaEngine::CallBasePtr>> m_RingingCalls;
};

} // namespace Utils
