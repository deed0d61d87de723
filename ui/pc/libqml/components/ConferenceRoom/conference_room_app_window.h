#pragma once

#include "libqml/window/qml_window.h"

#include <Orbic/Sessions/SessionManagerBase.h>

#include <QPointer>
#include <QString>
#include <QUrl>

class QAbstractItemModel;
class QTimer;

namespace Models {
class ConfRoomErrorInfoModel;
}
namespace Orbic {
namespace Actions {
class Provider;
}
namespace Contacts {
class IContact;
}
} // namespace Orbic
namespace Providers {
class Factory;
}

namespace QML {
class CallDebugWindow;

// The single full-screen window of the conference-room mode, in which the program runs on a meeting room's computer
// signed in with the room's account. Its scene shows the room's name and number, the room calendar's meetings with
// a join button, a dial pad, the running call, the session's errors and the connectivity banners; the window
// publishes the session's objects to the scene, joins the meetings for it, polls the room calendar, teaches the
// calendar the words that mark meeting details in every language, hides the mouse cursor after 3000 ms without
// input and opens the call debug window on its shortcut.
class ConferenceRoomAppWindow : public Window
{
    Q_OBJECT
    Q_PROPERTY(QString appVersion READ appVersion CONSTANT)
    Q_PROPERTY(QString roomName READ roomName NOTIFY roomNameChanged)
    Q_PROPERTY(QString roomPhoneNumber READ roomPhoneNumber NOTIFY roomPhoneNumberChanged)
    Q_PROPERTY(QObject* commsSessionController READ commsSessionController NOTIFY commsSessionControllerChanged)
    Q_PROPERTY(QObject* commsSessionUiHelper READ commsSessionUiHelper NOTIFY commsSessionUiHelperChanged)
    Q_PROPERTY(QObject* contactForDialpad READ contactForDialpad NOTIFY contactForDialpadChanged)
    Q_PROPERTY(QObject* actionsProvider READ actionsProvider NOTIFY actionsProviderChanged)
    Q_PROPERTY(bool calendarIntegrationEnabled READ calendarIntegrationEnabled CONSTANT)
    Q_PROPERTY(QAbstractItemModel* calendarEventModel READ calendarEventModel NOTIFY calendarEventModelChanged)
    Q_PROPERTY(QAbstractItemModel* contactSearchModel READ contactSearchModel NOTIFY contactSearchModelChanged)
    Q_PROPERTY(QObject* contactSearch READ contactSearch NOTIFY contactSearchChanged)
    Q_PROPERTY(QUrl logoPath READ logoPath CONSTANT)
    Q_PROPERTY(QUrl bgImagePath READ bgImagePath CONSTANT)
    Q_PROPERTY(QObject* focusObject READ applicationFocusObject CONSTANT)
    Q_PROPERTY(QString sessionError READ sessionError NOTIFY sessionErrorChanged)
    Q_PROPERTY(bool calendarAuthenticationFailed READ calendarAuthenticationFailed NOTIFY calendarAuthenticationFailedChanged)
    Q_PROPERTY(QAbstractItemModel* errorInfoModel READ errorInfoModel NOTIFY errorInfoModelChanged)
    Q_PROPERTY(bool validConfiguration READ validConfiguration CONSTANT)
    Q_PROPERTY(QString audioDeviceErrorMessage READ audioDeviceErrorMessage WRITE setAudioDeviceErrorMessage NOTIFY
                   audioDeviceErrorMessageChanged)

public:
    // How long the mouse may rest before the cursor hides.
    static constexpr int KCursorTimeout = 3000;

    ConferenceRoomAppWindow(bool validConfiguration, bool calendarIntegrationEnabled, QWindow* parent);
    ~ConferenceRoomAppWindow() override;

    // Publishes the size helper, loads the scene and shows the window full screen.
    void activate();
    // The signed-in room session: its objects are published (an earlier session's objects stay children).
    void setSessionManager(Orbic::Sessions::SessionManagerBase* session);
    void setProviderFactory(Providers::Factory* factory);
    // Fetches the calendar every "calendarPollInterval" minutes (conference-room settings, default 1).
    void startCalendarEventPollTimer();
    // Hands the calendar the words that mark the room's meetings and their dial-in details, in every language.
    void collectTranslations();

    QString appVersion() const;
    QString roomName() const;
    QString roomPhoneNumber() const;
    QObject* commsSessionController() const;
    QObject* commsSessionUiHelper() const;
    QObject* contactForDialpad() const;
    QObject* actionsProvider() const;
    bool calendarIntegrationEnabled() const { return m_calendarIntegrationEnabled; }
    QAbstractItemModel* calendarEventModel() const;
    QAbstractItemModel* contactSearchModel() const;
    QObject* contactSearch() const;
    QUrl logoPath() const;
    QUrl bgImagePath() const;
    // The application's focus object (not the window's own, which QWindow answers).
    QObject* applicationFocusObject() const;
    QString sessionError() const { return m_sessionError; }
    bool calendarAuthenticationFailed() const;
    QAbstractItemModel* errorInfoModel() const;
    bool validConfiguration() const { return m_validConfiguration; }
    QString audioDeviceErrorMessage() const { return m_audioDeviceErrorMessage; }

    // The running poll timer (null before startCalendarEventPollTimer) and the cursor timer.
    QTimer* calendarPollTimer() const;
    QTimer* cursorTimer() const { return m_cursorTimer; }

    // The scene's join and call buttons: the meeting's room when the contact offers it; else, when asked, a call
    // (to its conference number, or with video or audio as the room's calls go); else failedToJoinRoom.
    Q_INVOKABLE void joinRoom(QObject* contact, bool callIfNoJoinRoomAction);
    // The dial pad's calls go to the dial-pad contact.
    Q_INVOKABLE void onDialpadViewEntered();
    Q_INVOKABLE void searchContacts(QString text);
    Q_INVOKABLE void showCallDebugInfoWindow();

signals:
    void roomNameChanged();
    void roomPhoneNumberChanged();
    void commsSessionControllerChanged(QObject* controller);
    void commsSessionUiHelperChanged(QObject* helper);
    void contactForDialpadChanged(QObject* contact);
    void actionsProviderChanged(QObject* provider);
    void calendarEventModelChanged();
    void contactSearchModelChanged(QAbstractItemModel* model);
    void contactSearchChanged(QObject* search);
    void sessionErrorChanged();
    void calendarAuthenticationFailedChanged();
    void errorInfoModelChanged();
    void audioDeviceErrorMessageChanged(QString message);
    void failedToJoinRoom(QObject* contact);
    void keyPressed();
    void mouseMoved();
    void mousePressed();

public slots:
    void hideCursor();
    void restoreCursor();
    void onSessionError(Orbic::Sessions::SessionManagerBase* s, Orbic::Sessions::SessionManagerBase::State st,
                        Orbic::Sessions::SessionManagerBase::Error err);
    void setAudioDeviceErrorMessage(QString message);

protected:
    bool event(QEvent* event) override;

private:
    Orbic::Contacts::IContact* roomContact() const;

    QPointer<Orbic::Sessions::SessionManagerBase> m_sessionManager;
    QPointer<Providers::Factory> m_providerFactory;
    Orbic::Actions::Provider* m_actionsProvider = nullptr;
    QPointer<Orbic::Contacts::IContact> m_contactForDialpad;
    // The server directory searched from the scene; made for each session.
    QPointer<QObject> m_contactSearch;
    QPointer<QAbstractItemModel> m_contactSearchModel;
    QPointer<QTimer> m_calendarPollTimer;
    bool m_calendarIntegrationEnabled;
    QString m_sessionError;
    QPointer<Models::ConfRoomErrorInfoModel> m_errorInfoModel;
    bool m_validConfiguration;
    QString m_audioDeviceErrorMessage;
    QTimer* m_cursorTimer = nullptr;
    bool m_cursorHidden = false;
    QPointer<CallDebugWindow> m_callDebugWindow;
};

} // namespace QML
