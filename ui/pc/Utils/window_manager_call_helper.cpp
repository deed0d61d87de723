/*
 * Connects the session's call controllers and communication sessions to the desktop: pop-ups, call
 * windows, the main window, sound players and error boxes. Initialize stores the session, factory,
 * window manager and notification manager, and wires the controllers' signals. connectSignals and
 * connectCallWindow then wire each session and window, and later slots find a call's session and
 * window through the stored pointers. m_RingingCalls decides when the one incoming ringer starts
 * and stops. A call that would put another on hold may first pass a yes/no question,
 * m_HoldConfirmation, which is tied to m_PendingCall.
 */
#include "Utils/window_manager_call_helper.h"

#include "application.h"
#include "Dialogs/message_window.h"
#include "Providers/factory.h"
#include "Utils/communication_session_ui_helper.h"
#include "Utils/communications_window_manager.h"
#include "Utils/logging.h"
#include "Utils/notification_manager.h"
#include "Utils/sounds_player.h"
#include "Utils/string_helper.h"
#include "libqml/components/communication_notification.h"
#include "libqml/components/communications_window.h"
#include "libqml/components/main_window.h"

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/MediaEngine/CallControllerBase.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Settings.h>
#include <Orbic/Utils/PhoneNumberParser.h>
#include <Orbic/Utils/SipUriParser.h>

#include <QAction>

namespace Utils {

namespace {

using Orbic::Controllers::CommunicationSession;
using Orbic::MediaEngine::CallBasePtr;

QString textOf(const Lattix::Bytes& bytes)
{
    // Every URI part below reaches Qt strings through this BTQS conversion.
    return BTQS(bytes);
}

// A name that says nothing about the caller.
bool isUnknownName(const QString& name)
{
    // Empty, "unavailable" and "anonymous" in any letter case count as unknown; getDisplayName
    // then replaces them with the translated "Unknown".
    return name.isEmpty() || name.compare(QLatin1String("unavailable"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("anonymous"), Qt::CaseInsensitive) == 0;
}

} // namespace

WindowManagerCallHelper::WindowManagerCallHelper(QObject* parent)
    : QObject(parent)
{
    // Both sounds loop endlessly and are driven only through their start/stop actions, so session
    // and call signals can be wired to a trigger slot. A sound plays until its stop action fires.
    m_IncomingRinger = new Sounds::IncomingCallPlayer(this);
    m_IncomingRinger->setLoops(-1);
    m_StartRingerAction = new QAction(this);
    m_StopRingerAction = new QAction(this);
    connect(m_StartRingerAction, &QAction::triggered, m_IncomingRinger, &Sounds::IncomingCallPlayer::play);
    connect(m_StopRingerAction, &QAction::triggered, m_IncomingRinger, &Sounds::IncomingCallPlayer::stop);

    m_RingBackPlayer = new Sounds::TemporaryFilePlayer(QStringLiteral(":/sounds/calling.wav"), this);
    m_RingBackPlayer->setLoops(-1);
    m_StartRingBackAction = new QAction(this);
    m_StopRingBackAction = new QAction(this);
    connect(m_StartRingBackAction, &QAction::triggered, m_RingBackPlayer, &Sounds::TemporaryFilePlayer::play);
    connect(m_StopRingBackAction, &QAction::triggered, m_RingBackPlayer, &Sounds::TemporaryFilePlayer::stop);

    // The bool says whether the SIP controller has calls, which lets the ringer choose its sound;
    // see onPreferencesChanged.
    CONNECT4(this, SIGNAL(preferencesChanged(bool)), m_IncomingRinger, SLOT(onPreferencesChanged(bool)));
}

WindowManagerCallHelper::~WindowManagerCallHelper() = default;

bool WindowManagerCallHelper::Initialize(Orbic::Sessions::SessionManagerBase* session, Providers::Factory* factory,
                                         CommunicationsWindowManager* manager, NotificationManager* notificationManager)
{
    // Members are set before the null check, so a null session still leaves an address parser and
    // an empty contact store, and the method still returns true.
    m_Contacts = session ? session->contactsManager() : Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts>();
    m_Factory = factory;
    m_Manager = manager;
    m_Session = session;
    m_NotificationManager = notificationManager;
    Application* app = Application::instance();
    // The parser gets the application's config when an Application exists, otherwise nullptr.
    m_AddressParser = std::make_unique<Orbic::Utils::SipUriParser>(app ? app->getConfig() : nullptr);
    if (!session)
        return true;

    Orbic::MediaEngine::CallControllerBase* sip = session->sipCallController();
    Orbic::MediaEngine::CallControllerBase* vexa = session->vexaCallController();
    Orbic::Controllers::CommsSessionController* comms = session->commsSessionController();
    Orbic::MediaEngine::IMediaHandlerAudio* audio = sip ? sip->GetMediaHandlerAudio() : nullptr;
    // In conference room mode none of these incoming-call, video, transfer or error-dialog
    // connections are made; only the audio device errors below are wired in both modes.
    if (!session->isConferenceRoomMode()) {
        // The sip and vexa controllers feed the same two slots; a null controller is skipped.
        for (Orbic::MediaEngine::CallControllerBase* calls : {sip, vexa}) {
            if (!calls)
                continue;
            CONNECT4(calls, SIGNAL(confirmIncomingCall(Orbic::MediaEngine::Call, Orbic::MediaEngine::Call)), this,
                     SLOT(confirmIncomingCall(Orbic::MediaEngine::Call, Orbic::MediaEngine::Call)));
            CONNECT4(calls, SIGNAL(incomingCall(Orbic::MediaEngine::Call)), this,
                     SLOT(incomingCall(Orbic::MediaEngine::Call)));
        }
        if (sip) {
            // Queued, so the error box opens only after the controller's emitting code has
            // returned.
            CONNECT5(sip, SIGNAL(failedToStartVideo()), this, SLOT(failedToStartVideo()), Qt::QueuedConnection);
            // While a call is in progress the ringer uses the call-waiting sound.
            CONNECT5(sip, SIGNAL(activeCalls(bool)), m_IncomingRinger, SLOT(onPreferencesChanged(bool)),
                     Qt::QueuedConnection);
            CONNECT4(sip, SIGNAL(addingParticipantCallToConferenceFailed(int, const QString&)), this,
                     SLOT(handleSipCallError(int, QString)));
        }
        if (comms) {
            CONNECT4(comms, SIGNAL(emergencyCallNotification()), this, SLOT(emergencyCallNotification()));
            CONNECT4(comms, SIGNAL(callTransferred(Orbic::Controllers::CommunicationSession*)), this,
                     SLOT(callTransferredTo(Orbic::Controllers::CommunicationSession*)));
            CONNECT4(comms, SIGNAL(errorJoiningRoom(Orbic::Contacts::IContact*)), this,
                     SLOT(errorJoiningRoom(Orbic::Contacts::IContact*)));
        }
        if (vexa)
            CONNECT4(vexa, SIGNAL(requestVexaCallErrorDialog(Orbic::Vexa::VexaCallback::Error)), this,
                     SLOT(handleVexaCallError(Orbic::Vexa::VexaCallback::Error)));
        if (audio)
            CONNECT4(audio, SIGNAL(audioOutputSampleRateNotSupported()), this,
                     SLOT(onAudioOutputSampleRateNotSupported()));
    }
    if (sip)
        CONNECT4(sip, SIGNAL(audioDeviceError(Orbic::MediaEngine::IMediaHandlerAudio::AvailableAudioDevices)), this,
                 SLOT(onAudioDeviceError(Orbic::MediaEngine::IMediaHandlerAudio::AvailableAudioDevices)));
    if (audio)
        CONNECT4(audio, SIGNAL(audioDeviceError()), this, SLOT(onAudioDeviceError()));
    return true;
}

// --- lookups ------------------------------------------------------------------------------------------------------

bool WindowManagerCallHelper::alwaysOnTop() const
{
    // False while no factory is set; every box shown here uses this to stay above other windows.
    return m_Factory && m_Factory->isWindowAlwaysOnTop();
}

bool WindowManagerCallHelper::configFlag(int id) const
{
    return CommunicationsWindowManager::configValue(m_Session, id).toBool();
}

CommunicationSession* WindowManagerCallHelper::sessionOfCall(const CallBasePtr* call) const
{
    Orbic::Controllers::CommsSessionController* comms = m_Session ? m_Session->commsSessionController() : nullptr;
    // Null when there is no session, no comms controller, no call, or no session for the call's
    // id.
    return comms && call ? comms->getSessionForCall(call->getCallId()) : nullptr;
}

QML::CommunicationsWindow* WindowManagerCallHelper::windowOfSession(CommunicationSession* session) const
{
    return m_Manager && session ? m_Manager->findWindow(session) : nullptr;
}

Dialogs::MessageWindow* WindowManagerCallHelper::holdConfirmation() const
{
    return m_HoldConfirmation.data();
}

int WindowManagerCallHelper::ringingCallCount() const
{
    int count = 0;
    // Entries become null when their call object is destroyed; only live calls are counted.
    for (const QPointer<CallBasePtr>& call : m_RingingCalls)
        count += call ? 1 : 0;
    return count;
}

// --- wiring of sessions and windows --------------------------------------------------------------------------------

void WindowManagerCallHelper::connectSignals(CommunicationSession* session)
{
    if (!session)
        return;
    // UniqueConnection lets this run more than once for a session without duplicate slot calls.
    const Qt::ConnectionType unique = Qt::UniqueConnection;
    connect(session, &CommunicationSession::addVideoRequest, this, &WindowManagerCallHelper::addVideoRequest, unique);
    connect(session, &CommunicationSession::ringing, this, &WindowManagerCallHelper::ringing, unique);
    // Closing, opening and early media on the session each stop the ring-back sound.
    connect(session, &CommunicationSession::closed, m_StopRingBackAction, &QAction::trigger, unique);
    connect(session, &CommunicationSession::opened, m_StopRingBackAction, &QAction::trigger, unique);
    connect(session, &CommunicationSession::callStateChanged, this, &WindowManagerCallHelper::callStateChanged, unique);
    connect(session, &CommunicationSession::videoStateChanged, this, &WindowManagerCallHelper::videoStateChanged,
            unique);
    connect(session, &CommunicationSession::opened, this, &WindowManagerCallHelper::cbCallOpened, unique);
    connect(session, &CommunicationSession::earlymediaReceived, m_StopRingBackAction, &QAction::trigger);
}

void WindowManagerCallHelper::connectCallWindow(CommunicationSession* session, QML::CommunicationsWindow* window)
{
    if (!session || !window)
        return;
    // The call's caller name is set as soon as its window is wired.
    setCallerName(session);
    connect(window, &QML::CommunicationsWindow::callNotificationAccepted, this,
            &WindowManagerCallHelper::notificationAccepted, Qt::UniqueConnection);
    connect(window, &QML::CommunicationsWindow::callNotificationIgnored, this,
            &WindowManagerCallHelper::notificationIgnored, Qt::UniqueConnection);
    // The call's own close also stops ring-back; this is skipped while the session has no call.
    if (const Orbic::MediaEngine::Call call = session->getCall())
        connect(call.Ptr(), &CallBasePtr::closed, m_StopRingBackAction, &QAction::trigger, Qt::UniqueConnection);
    connect(session, &CommunicationSession::transferFailed, this, &WindowManagerCallHelper::onTransferFailed,
            Qt::UniqueConnection);
}

// --- the incoming call ---------------------------------------------------------------------------------------------

void WindowManagerCallHelper::showCallNotification(CommunicationSession* session)
{
    const Orbic::MediaEngine::Call call = session ? session->getCall() : Orbic::MediaEngine::Call();
    // Only an alerting call gets a pop-up; without a notification manager nothing happens.
    if (!call || !call->isAlerting() || !m_NotificationManager)
        return;
    QML::CommunicationNotification* notification = m_NotificationManager->createNotification(
        session, QML::CommunicationNotification::CallNotification);
    if (!notification)
        return;
    // A call that ends closes its pop-up; one that is answered anywhere counts as accepted.
    connect(call.Ptr(), &CallBasePtr::closed, notification, &QWindow::close);
    connect(call.Ptr(), &CallBasePtr::opened, notification, &QML::CommunicationNotification::callNotificationAccepted);
    setCallerName(session);
    connect(notification, &QML::CommunicationNotification::callNotificationIgnored, this,
            &WindowManagerCallHelper::notificationIgnored);
    connect(notification, &QML::CommunicationNotification::callNotificationAccepted, this,
            &WindowManagerCallHelper::notificationAccepted);
    // The ringer starts last, after the pop-up's answer signals are connected.
    startIncomingRinger(call.Ptr());
}

void WindowManagerCallHelper::startIncomingRinger(CallBasePtr* call)
{
    // Calls that need no alert, or no longer alert, never enter the list.
    if (!call || call->needsNoAlert() || !call->isAlerting())
        return;
    for (const QPointer<CallBasePtr>& ringing : qAsConst(m_RingingCalls)) {
        // The call rings already: a second request neither restarts nor doubles its ringer.
        if (ringing == call)
            return;
    }
    // Dead entries are purged before first is computed. Example: [null] plus call A becomes [A]
    // with first true, so the ringer starts. [B] plus A becomes [B, A] with first false, and the
    // sound already playing goes on.
    m_RingingCalls.removeAll(nullptr);
    const bool first = m_RingingCalls.isEmpty();
    m_RingingCalls.append(call);
    // The call's end or answer reaches stopIncomingRinger; UniqueConnection avoids double calls if
    // the same call is added again later.
    connect(call, &CallBasePtr::closed, this, &WindowManagerCallHelper::stopIncomingRinger, Qt::UniqueConnection);
    connect(call, &CallBasePtr::opened, this, &WindowManagerCallHelper::stopIncomingRinger, Qt::UniqueConnection);
    // One ringer for every call that rings: it starts with the first and goes on while any still rings.
    if (first) {
        m_StartRingerAction->trigger();
        emit playingIncomingCallAlert();
    }
}

void WindowManagerCallHelper::releaseRinger(const CallBasePtr* call, bool announce)
{
    // Walks backwards so removeAt skips no entry, and drops the given call and any dead entries
    // together. held records whether the call was in the list at all.
    bool held = false;
    for (int i = m_RingingCalls.size() - 1; i >= 0; --i) {
        if (!m_RingingCalls.at(i) || m_RingingCalls.at(i).data() == call) {
            held = held || m_RingingCalls.at(i).data() == call;
            m_RingingCalls.removeAt(i);
        }
    }
    // The ringer stops only when this call held it and no ringing call is left. Example: with [A,
    // B], A ends and the list becomes [B], so the ringer plays on. When B ends the list is empty,
    // the ringer stops and, with announce, stoppingIncomingCallAlert fires.
    if (!held || !m_RingingCalls.isEmpty())
        return;
    m_StopRingerAction->trigger();
    if (announce)
        emit stoppingIncomingCallAlert();
}

void WindowManagerCallHelper::stopIncomingRinger()
{
    // Only a call's own end or answer counts here; it is compared by address, never asked anything.
    QObject* source = sender();
    // The sender is matched only by address against the list, so the sending object is not called
    // into.
    CallBasePtr* call = nullptr;
    for (const QPointer<CallBasePtr>& ringing : qAsConst(m_RingingCalls)) {
        if (ringing && static_cast<QObject*>(ringing.data()) == source)
            call = ringing.data();
    }
    if (!call) {
        // A call that was ringing once and was already let go (ignored, answered) only loses the connections.
        auto* other = qobject_cast<CallBasePtr*>(source);
        // qobject_cast yields null for a sender that is not a call; then nothing is disconnected.
        if (other) {
            disconnect(other, &CallBasePtr::closed, this, &WindowManagerCallHelper::stopIncomingRinger);
            disconnect(other, &CallBasePtr::opened, this, &WindowManagerCallHelper::stopIncomingRinger);
        }
        return;
    }
    disconnect(call, &CallBasePtr::closed, this, &WindowManagerCallHelper::stopIncomingRinger);
    disconnect(call, &CallBasePtr::opened, this, &WindowManagerCallHelper::stopIncomingRinger);
    // announce is true because the call itself ended or was answered.
    releaseRinger(call, true);
}

void WindowManagerCallHelper::notificationIgnored()
{
    // The answer concerns the call of the pop-up's (or window's) session: that call stops holding the ringer.
    CommunicationSession* session = nullptr;
    // A pop-up holds its session as a QObject and a call window as a CommunicationSession. Any
    // other sender leaves session null, and stopRingerFor then stops the ringer outright.
    if (auto* notification = qobject_cast<QML::CommunicationNotification*>(sender()))
        session = qobject_cast<CommunicationSession*>(notification->session());
    else if (auto* window = qobject_cast<QML::CommunicationsWindow*>(sender()))
        session = window->session();
    stopRingerFor(session);
}

void WindowManagerCallHelper::notificationAccepted()
{
    CommunicationSession* session = nullptr;
    QML::CommunicationsWindow* window = nullptr;
    bool mayComeForward = false;
    // From a pop-up, the call window may come forward when the call is not audio-only or config
    // value 104 is set. From a call window, window stays null and mayComeForward false.
    if (auto* notification = qobject_cast<QML::CommunicationNotification*>(sender())) {
        if (m_Manager) {
            session = qobject_cast<CommunicationSession*>(notification->session());
            window = windowOfSession(session);
            mayComeForward = session && (!session->isOnlyAudioCall() || configFlag(104));
        }
    } else if (auto* own = qobject_cast<QML::CommunicationsWindow*>(sender())) {
        session = own->session();
    }

    bool shown = false;
    // While a hold question is open, the call window is not brought forward.
    if (window && !m_HoldConfirmation && mayComeForward) {
        if (!window->isVisible())
            window->show();
        window->raise();
        shown = true;
    }
    if (!shown) {
        // The main window is raised when the call window may not come forward or none exists. An
        // open hold question is raised after it, so the question ends on top.
        if (!mayComeForward || !window) {
            Application* app = Application::instance();
            if (QML::MainWindow* main = app ? app->getMainWindow().data() : nullptr)
                main->raise();
        }
        if (m_HoldConfirmation)
            m_HoldConfirmation->raise();
    }
    // If a chat pop-up also exists for the session, the chat is accepted too and its window
    // activated.
    if (session && m_NotificationManager
        && m_NotificationManager->findNotification(session, QML::CommunicationNotification::ChatNotification)) {
        session->acceptChat();
        if (window)
            window->showAndActivate();
    }
    stopRingerFor(session);
}

void WindowManagerCallHelper::stopRingerFor(CommunicationSession* session)
{
    // Another call that still rings keeps the ringer on: only this call lets go of it.
    const Orbic::MediaEngine::Call call = session ? session->getCall() : Orbic::MediaEngine::Call();
    // Example: A and B ring and A is accepted, so the count is 2, only A is released and B keeps
    // ringing. With one or no ringing call, or no call on the session, the list is emptied and the
    // ringer stops without stoppingIncomingCallAlert.
    if (call && ringingCallCount() > 1) {
        releaseRinger(call.Ptr(), false);
        return;
    }
    m_RingingCalls.clear();
    m_StopRingerAction->trigger();
}

void WindowManagerCallHelper::confirmIncomingCall(Orbic::MediaEngine::Call incomingCall,
                                                  Orbic::MediaEngine::Call activeCall)
{
    Q_UNUSED(activeCall)
    if (!incomingCall)
        return;
    // The pop-up of the incoming call is closed on every path below, whether the user is asked or
    // not.
    if (m_NotificationManager && m_Session && m_Session->commsSessionController())
        m_NotificationManager->closeCallNotification(sessionOfCall(incomingCall.Ptr()));

    if (m_HoldConfirmation) {
        // The same answer asked for again: it is the user's yes.
        if (m_PendingCall == incomingCall.Ptr()) {
            m_HoldConfirmation->acceptAndClose();
            return;
        }
        // Another call: the open question no longer stands (its call is not answered), the new one is asked.
        disconnect(m_HoldConfirmation.data(), nullptr, this, nullptr);
        // The question's connections to this helper, and the old call's connections to the
        // question, are cut before the question closes.
        if (m_PendingCall)
            disconnect(m_PendingCall.data(), nullptr, m_HoldConfirmation.data(), nullptr);
        m_HoldConfirmation->close();
        m_HoldConfirmation = nullptr;
    }

    m_PendingCall = incomingCall.Ptr();
    // The setting defaults to true, so the question is asked unless the user turned it off.
    const bool ask = Orbic::Settings(Orbic::Settings::UserSettings)
                         .value(QStringLiteral("settings/confirmations/holdCall"), true)
                         .toBool();
    if (!ask) {
        // Without a question the call is confirmed at once and its window handled as on a yes.
        incomingCall->confirm();
        handleCallAccepted();
        return;
    }
    m_HoldConfirmation = Dialogs::MessageWindow::showQuestion(
        tr("Confirm Call"), tr("Answering a call will put ongoing call on hold. Continue?"), alwaysOnTop(),
        QDialogButtonBox::Yes | QDialogButtonBox::No, false, false);
    // If no box could be shown, the call is neither confirmed nor closed here.
    if (!m_HoldConfirmation)
        return;
    // Yes confirms the call and brings its window forward, No closes the incoming call, and the
    // call's own end closes the question.
    CONNECT4(m_HoldConfirmation.data(), SIGNAL(messageAccepted(bool)), incomingCall.Ptr(), SLOT(cbCallConfirmed()));
    CONNECT4(m_HoldConfirmation.data(), SIGNAL(messageAccepted(bool)), this, SLOT(handleCallAccepted()));
    CONNECT4(m_HoldConfirmation.data(), SIGNAL(messageRejected(bool)), incomingCall.Ptr(), SLOT(close()));
    CONNECT4(incomingCall.Ptr(), SIGNAL(closed()), m_HoldConfirmation.data(), SLOT(close()));
}

void WindowManagerCallHelper::handleCallAccepted()
{
    // Acts on m_PendingCall, the call last asked about or confirmed.
    if (!m_Manager || !m_Session || !m_Session->commsSessionController() || !m_PendingCall)
        return;
    CommunicationSession* session = sessionOfCall(m_PendingCall);
    QML::CommunicationsWindow* window = windowOfSession(session);
    // The window comes forward only for a call that is not audio-only, or when config value 104 is
    // set.
    if (window && (!session->isOnlyAudioCall() || configFlag(104))) {
        if (!window->isVisible())
            window->show();
        window->raise();
    }
}

void WindowManagerCallHelper::raiseCallWindow(CommunicationSession* session)
{
    if (QML::CommunicationsWindow* window = windowOfSession(session)) {
        window->raise();
        // Alert kind 2 is also the one addVideoRequest uses.
        window->addAlert(2);
    }
}

void WindowManagerCallHelper::incomingCall(Orbic::MediaEngine::Call call)
{
    if (!call || !m_Session || !m_Session->commsSessionController())
        return;
    raiseCallWindow(sessionOfCall(call.Ptr()));
}

void WindowManagerCallHelper::addVideoRequest(Orbic::MediaEngine::Call call)
{
    // The window is found by call id; without one the request is not shown.
    QML::CommunicationsWindow* window = call && m_Manager ? m_Manager->findWindowByCallId(call->getCallId()) : nullptr;
    if (!window)
        return;
    window->show();
    // show() alone leaves a minimized window minimized, hence showNormal.
    if (window->windowState() == Qt::WindowMinimized)
        window->showNormal();
    window->raise();
    window->addAlert(2);
}

void WindowManagerCallHelper::videoStateChanged(CallBasePtr* call)
{
    if (!call || !m_Manager)
        return;
    const int state = call->getVideoState();
    // Only video states 1, 2 and 3 activate the call window; any other state is ignored.
    if (state != 1 && state != 2 && state != 3)
        return;
    if (QML::CommunicationsWindow* window = m_Manager->findWindowByCallId(call->getCallId()))
        window->showAndActivate();
}

void WindowManagerCallHelper::callStateChanged(CallBasePtr* call)
{
    // Ring-back stops once the call is answered; other state changes leave it playing.
    if (call && call->getCallState() == CallBasePtr::Answered)
        m_StopRingBackAction->trigger();
}

void WindowManagerCallHelper::ringing(Orbic::MediaEngine::Call call)
{
    if (!call)
        return;
    const int state = call->getCallState();
    // Ring-back plays only in the Calling and WaitingForThem states.
    if (state != CallBasePtr::Calling && state != CallBasePtr::WaitingForThem)
        return;
    // The sender is a session only when the signal came through connectSignals; otherwise the cast
    // gives null and setCallerName returns at once.
    setCallerName(qobject_cast<CommunicationSession*>(sender()));
    m_StartRingBackAction->trigger();
}

void WindowManagerCallHelper::callTransferredTo(CommunicationSession* session)
{
    QML::CommunicationsWindow* window = windowOfSession(session);
    const Orbic::MediaEngine::Call call = session ? session->getCall() : Orbic::MediaEngine::Call();
    // Only a transferred call with video activates its window.
    if (window && call && call->hasVideo())
        window->showAndActivate();
}

void WindowManagerCallHelper::cbCallOpened()
{
    auto* session = qobject_cast<CommunicationSession*>(sender());
    // Sessions for which isVuDevoSession is true are skipped, as are conference calls below; only
    // other calls get their caller name set on opening.
    if (!session || session->isVuDevoSession())
        return;
    const Orbic::MediaEngine::Call call = session->getCall();
    if (!call)
        return;
    APP_LOG(2) << "call is not NULL : Extra logging added";
    if (!call->isConferenceCall()) {
        APP_LOG(2) << "!call->isConferenceCall() : Extra logging added";
        setCallerName(session);
    }
}

void WindowManagerCallHelper::onPreferencesChanged()
{
    Orbic::MediaEngine::CallControllerBase* sip = m_Session ? m_Session->sipCallController() : nullptr;
    // True when the SIP controller has at least one call; false with no session or no SIP
    // controller.
    emit preferencesChanged(sip && !sip->getCalls().isEmpty());
}

// --- the caller's name ----------------------------------------------------------------------------------------------

Orbic::Contacts::IContact* WindowManagerCallHelper::getContact(CallBasePtr* call) const
{
    Orbic::Contacts::Contacts* store = m_Contacts.Ptr();
    if (!store || !call || !m_AddressParser)
        return nullptr;
    // Conference calls are looked up by their conference URI only.
    if (call->isConferenceCall()) {
        const Lattix::Sip::UriPtr conference = call->getConferenceUri();
        return conference ? store->getContactByUri(m_AddressParser->matchableUri(textOf(conference->toString())))
                          : nullptr;
    }
    Orbic::Contacts::IContact* found = nullptr;
    // Other calls are tried by transferring URI, then remote URI, then each identity after URL
    // decoding; the first contact found wins. Each text passes through matchableUri before the
    // lookup.
    if (const Lattix::Sip::UriPtr transferring = call->getTransferringUri())
        found = store->getContactByUri(m_AddressParser->matchableUri(textOf(transferring->toString())));
    if (!found) {
        APP_LOG(2) << "No transferred URI lookup with normal from URI.";
        if (const Lattix::Sip::UriPtr remote = call->getRemoteUri())
            found = store->getContactByUri(m_AddressParser->matchableUri(textOf(remote->toString())));
    }
    if (!found) {
        const QStringList identities = call->getIdentities();
        for (const QString& identity : identities) {
            const QString decoded = textOf(Lattix::Sip::UrlDecode(QSTB(identity)));
            found = store->getContactByUri(m_AddressParser->matchableUri(decoded));
            if (found)
                break;
        }
    }
    if (found)
        APP_LOG(2) << "Found contact!";
    return found;
}

QString WindowManagerCallHelper::getDisplayName(CallBasePtr* call, bool* anonymous) const
{
    if (anonymous)
        *anonymous = false;
    QString name;
    if (call && m_AddressParser) {
        const Lattix::Sip::UriPtr remote = call->getRemoteUri();
        // Executive calls take the remote display name, or the user name when the display name is
        // null. When a window exists for the call, the session UI helper may rewrite name in
        // place.
        if (call->isExecutiveCall() && remote) {
            name = remote->DisplayName().isNull() ? textOf(remote->Username()) : textOf(remote->DisplayName());
            if (m_Manager && m_Manager->findWindowByCallId(call->getCallId()) && m_Factory) {
                if (CommunicationSessionUiHelper* helper = m_Factory->getCommunicationSessionUiHelper())
                    helper->getExecutiveCallText(name, Orbic::MediaEngine::Call(call));
            }
        }
        // Each later source is tried only while name is still empty: contact, conference URI,
        // transferring URI, remote display name, then remote URI.
        if (name.isEmpty()) {
            if (const Orbic::Contacts::IContact* contact = getContact(call))
                name = contact->getDisplayName();
        }
        if (name.isEmpty() && call->isConferenceCall() && call->getConferenceUri()) {
            name = m_AddressParser->displayNameFromUri(
                m_AddressParser->matchableUri(textOf(call->getConferenceUri()->toString())));
        }
        if (name.isEmpty()) {
            if (const Lattix::Sip::UriPtr transferring = call->getTransferringUri()) {
                name = m_AddressParser->displayNameFromUri(textOf(transferring->toString(true)));
                // A transferring name that is just the URI's user name adds nothing, so the search
                // goes on.
                if (name == textOf(transferring->Username()))
                    name.clear();
            }
        }
        if (name.isEmpty() && remote && !remote->DisplayName().toByteArray().isEmpty()) {
            // "Transfer" is what a transferring switch calls itself, not the caller.
            const QString display = textOf(remote->DisplayName());
            // Compared case-insensitively in both the untranslated and the translated form. A
            // display name equal to the user name is skipped as well.
            if (display.compare(QLatin1String("Transfer"), Qt::CaseInsensitive) != 0
                && display.compare(tr("Transfer"), Qt::CaseInsensitive) != 0 && display != textOf(remote->Username()))
                name = display;
        }
        if (name.isEmpty() && remote && !remote->Username().toByteArray().isEmpty())
            name = m_AddressParser->displayNameFromUri(textOf(remote->toString()));
    }
    APP_LOG(2) << "Display name: " << name;
    // Example: with no contact found, a remote display name "Anonymous" becomes name and is
    // replaced here by "Unknown", with *anonymous set. An empty result is replaced the same way.
    if (isUnknownName(name)) {
        name = tr("Unknown");
        if (anonymous)
            *anonymous = true;
    }
    return name;
}

void WindowManagerCallHelper::setCallerName(CommunicationSession* session)
{
    const Orbic::MediaEngine::Call call = session ? session->getCall() : Orbic::MediaEngine::Call();
    if (!call)
        return;
    auto* contact = qobject_cast<Orbic::Contacts::IContact*>(session->getContact());
    // A call flagged anonymous skips the lookup and gets "Unknown"; a contact is renamed to match
    // only when it is temporary.
    if (call->isAnonymous()) {
        const QString name = tr("Unknown");
        APP_LOG(1) << "Call is real anonymous using name: " << name;
        call->setCallerName(name);
        if (contact && contact->isTemporary())
            contact->setDisplayName(name);
        return;
    }
    const QString pickup = session->getCallPickupCode();
    const Lattix::Sip::UriPtr remote = call->getRemoteUri();
    // A picked-up call keeps the name it came with.
    if (!pickup.isEmpty() && remote && textOf(remote->toString(true)).contains(pickup, Qt::CaseSensitive))
        return;
    // getDisplayName sets anonymous when the name fell back to "Unknown".
    bool anonymous = false;
    const QString name = getDisplayName(call.Ptr(), &anonymous);
    call->setCallerName(name);
    if (!contact || !contact->isTemporary())
        return;
    const QString secondName = contact->getName();
    // A temporary contact is renamed when the name is unknown, when it has no display name yet, or
    // when its name is a valid phone number and the new name is not. So a name replaces a number,
    // but never the other way round.
    if (anonymous || contact->getDisplayName().isEmpty()
        || (Orbic::Utils::PhoneNumberParser::isValidPhoneNumber(secondName)
            && !Orbic::Utils::PhoneNumberParser::isValidPhoneNumber(name)))
        contact->setDisplayName(name);
}

// --- error boxes ----------------------------------------------------------------------------------------------------

Dialogs::MessageWindow* WindowManagerCallHelper::showError(const QString& title, const QString& text, bool information)
{
    // Both kinds of box carry only an OK button. The box is returned so that a caller can tie its
    // life to a call.
    if (information)
        return Dialogs::MessageWindow::showInformation(title, text, alwaysOnTop(), 0, QDialogButtonBox::Ok, false);
    return Dialogs::MessageWindow::showWarning(title, text, alwaysOnTop(), QDialogButtonBox::Ok);
}

void WindowManagerCallHelper::handleSipCallError(int errorCode, QString userdata)
{
    // Only code 403 opens a box; every other code is only logged with its user data.
    if (errorCode != 403) {
        APP_LOG(1) << "Error: " << errorCode << " on user: " << userdata;
        return;
    }
    showError(tr("Action Failed", "ERROR TITLE for Action failed"),
              tr("Adding %1 to the conference failed. Try again later or contact your service provider for more "
                 "information.",
                 "ERROR DESCRIPTION Adding [NAME] to the conference failed. Try again later or contact your service "
                 "provider for more information.")
                  .arg(userdata));
}

void WindowManagerCallHelper::handleVexaCallError(Orbic::Vexa::VexaCallback::Error err)
{
    const QString text = StringHelper::getVexaCallErrorText(int(err));
    // An error for which StringHelper has no text opens no box.
    if (text.isEmpty())
        return;
    showError(tr("Call to Phone failed!", "ERROR TITLE for GENERIC ERROR for Vexa call"), text);
}

void WindowManagerCallHelper::onAudioDeviceError(Orbic::MediaEngine::IMediaHandlerAudio::AvailableAudioDevices availableDevices)
{
    QString title;
    QString text;
    // Device sets 0, 1 and 2 each have their own title and text; any other value shows nothing.
    switch (int(availableDevices)) {
    case 0:
        title = tr("Audio Device Error", "ERROR TITLE for Could not detect a working audio device. Please confirm that "
                                         "your audio device is connected and working.");
        text = tr("Could not detect a working audio device. Please confirm that your audio device is connected and "
                  "working.",
                  "ERROR DESCRIPTION Could not detect a working audio device. Please confirm that your audio device is "
                  "connected and working.");
        break;
    case 1:
        title = tr("Output Device Error", "ERROR TITLE for Could not detect a working output device. Please confirm "
                                          "that your audio device is connected and working.");
        text = tr("Could not detect a working output device. Please confirm that your audio device is connected and "
                  "working.",
                  "ERROR DESCRIPTION Could not detect a working output device. Please confirm that your audio device "
                  "is connected and working.");
        break;
    case 2:
        title = tr("Input Device Error", "ERROR TITLE for Could not detect a working input device. Please confirm "
                                         "that your audio device is connected and working.");
        text = tr("Could not detect a working input device. Please confirm that your audio device is connected and "
                  "working.",
                  "ERROR DESCRIPTION Could not detect a working input device. Please confirm that your audio device is "
                  "connected and working.");
        break;
    default:
        return;
    }
    // In conference room mode the text leaves through audioDeviceError instead of a box.
    if (m_Session && m_Session->isConferenceRoomMode()) {
        emit audioDeviceError(text);
        return;
    }
    showError(title, text);
}

void WindowManagerCallHelper::onAudioDeviceError()
{
    // The parameterless signal is handled as the NoDevice case of the switch.
    onAudioDeviceError(Orbic::MediaEngine::IMediaHandlerAudio::NoDevice);
}

void WindowManagerCallHelper::onAudioOutputSampleRateNotSupported()
{
    APP_LOG(1) << "Showing error popup for unsupported audio sample rate";
    showError(tr("Audio Device Error", "ERROR TITLE for The current output device is not supported. Check your device "
                                       "settings to ensure that the sample rate is no more than 96 kHz or change "
                                       "output device."),
              tr("The current output device is not supported. Check your device settings to ensure that the sample "
                 "rate is no more than 96 kHz or change output device.",
                 "ERROR DESCRIPTION The current output device is not supported. Check your device settings to ensure "
                 "that the sample rate is no more than 96 kHz or change output device."));
}

void WindowManagerCallHelper::failedToStartVideo()
{
    showError(tr("Video Call Failed", "ERROR TITLE for Unable to start video, please check that other applications "
                                      "are not using the camera. Please also ensure that your web-camera drivers are "
                                      "up to date."),
              tr("Unable to start video, please check that other applications are not using the camera. Please also "
                 "ensure that your web-camera drivers are up to date.",
                 "ERROR DESCRIPTION Unable to start video, please check that other applications are not using the "
                 "camera. Please also ensure that your web-camera drivers are up to date."));
}

void WindowManagerCallHelper::errorJoiningRoom(Orbic::Contacts::IContact* contact)
{
    const QString name = contact ? contact->getDisplayName() : QString();
    // A null contact leaves the name in the text empty.
    showError(tr("Error Joining Room", "ERROR TITLE for [NAME]'s room is not available."),
              tr("%1's room is not available.", "ERROR DESCRIPTION [NAME]'s room is not available.").arg(name));
}

void WindowManagerCallHelper::emergencyCallNotification()
{
    showError(tr("Call Failed", "ERROR TITLE for Emergency calls are not supported. Please use another phone."),
              tr("Emergency calls are not supported. Please use another phone.",
                 "ERROR DESCRIPTION Emergency calls are not supported. Please use another phone."),
              true);
}

void WindowManagerCallHelper::onTransferFailed(Orbic::MediaEngine::Call call, int code)
{
    Q_UNUSED(code)
    Dialogs::MessageWindow* box = showError(
        tr("Error Transferring Call", "ERROR TITLE for There was an error while transferring your call. Please check "
                                      "the number and try again."),
        tr("There was an error while transferring your call. Please check the number and try again.",
           "ERROR DESCRIPTION There was an error while transferring your call. Please check the number and try again."),
        true);
    // The box closes when the call ends; it stays open if showError returned null or there is no
    // call.
    if (box && call)
        CONNECT4(call.Ptr(), SIGNAL(closed()), box, SLOT(close()));
}

} // namespace Utils
