// The conference-room mode: the program runs full screen on a meeting room's computer, signed in with the room's
// account, and shows the conference-room window instead of the sign-in and main windows.

#include "application.h"

#include "libqml/components/ConferenceRoom/conference_room_app_window.h"
#include "Providers/factory.h"
#include "Utils/communications_window_manager.h"
#include "Utils/logging.h"

#include <Orbic/Client.h>
#include <Orbic/Utils/ConferenceRoomHelper.h>

#include <QCoreApplication>

namespace {
const char* const KConferenceRoomSwitch = "--conference-room";
} // namespace

bool Application::conferenceRoomModeRequested()
{
    // The switch is looked for in the whole argument list, so it counts anywhere on the command
    // line. It is static and needs no instance.
    return QCoreApplication::arguments().contains(QString::fromLatin1(KConferenceRoomSwitch));
}

QML::ConferenceRoomAppWindow* Application::conferenceRoomWindow() const
{
    return m_conferenceRoomWindow;
}

void Application::startConferenceRoom()
{
    APP_LOG(2) << "Starting as a conference-room device";
    // The helper is made once and parented to the application, but a new window is made on every
    // call.
    if (!m_conferenceRoomHelper)
        m_conferenceRoomHelper = new Orbic::Utils::ConferenceRoomHelper(this);
    // The window is told whether the room account and the calendar are configured, and is shown
    // before any sign-in so it is up even when nothing is configured.
    m_conferenceRoomWindow = new QML::ConferenceRoomAppWindow(m_conferenceRoomHelper->isValidConfiguration(),
                                                              m_conferenceRoomHelper->isValidCalendarConfiguration(),
                                                              nullptr);
    m_conferenceRoomWindow->activate();
    m_conferenceRoomWindow->showAndActivate();
    // Session errors go from the client straight to the room window.
    CONNECT4(m_client,
             SIGNAL(sessionError(Orbic::Sessions::SessionManagerBase*, Orbic::Sessions::SessionManagerBase::State, Orbic::Sessions::SessionManagerBase::Error)),
             m_conferenceRoomWindow.data(),
             SLOT(onSessionError(Orbic::Sessions::SessionManagerBase*, Orbic::Sessions::SessionManagerBase::State, Orbic::Sessions::SessionManagerBase::Error)));
    // Without a valid account no sign-in starts, and the window stays up with no session.
    if (!m_conferenceRoomHelper->isValidConfiguration()) {
        APP_LOG(4) << "No room account is configured: the room does not sign in";
        return;
    }
    // Signs in with the helper's account and password and an empty address.
    signin(m_conferenceRoomHelper->account(), m_conferenceRoomHelper->password(), QString());
}

void Application::conferenceRoomSessionOpened(Orbic::Sessions::SessionManagerBase& session)
{
    // The call helper of the communications windows reports audio-device errors to the room instead of a box.
    if (m_commsWindowManager) {
        // The helper is found by its signal, not its type. The first child declaring
        // audioDeviceError(QString) is connected and the search stops; with none, the room gets no
        // such messages.
        const QObjectList children = m_commsWindowManager->children();
        for (QObject* child : children) {
            if (child->metaObject()->indexOfSignal("audioDeviceError(QString)") >= 0) {
                CONNECT4(child, SIGNAL(audioDeviceError(QString)), m_conferenceRoomWindow.data(),
                         SLOT(setAudioDeviceErrorMessage(QString)));
                break;
            }
        }
    }
    // The session and the factory are handed to the window before its calendar polling starts.
    m_conferenceRoomWindow->setSessionManager(&session);
    m_conferenceRoomWindow->setProviderFactory(m_factory);
    m_conferenceRoomWindow->startCalendarEventPollTimer();
}
