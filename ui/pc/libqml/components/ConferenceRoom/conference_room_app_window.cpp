/*
 * A full-screen window that hosts the conference-room QML scene and hands it session-derived
 * objects as properties with change signals. setSessionManager is the hub: it replaces the dial
 * pad contact, directory search, calendar translations, room contact connections and error model,
 * emitting change signals so the scene reads them again. setProviderFactory supplies the UI helper
 * and actions provider that joinRoom and onDialpadViewEntered depend on, while
 * startCalendarEventPollTimer and collectTranslations do nothing until a session with a calendar
 * is set. Input reaches event(), which re-emits key and mouse events as signals that restart a
 * single-shot timer hiding the cursor; movement or a click restores it.
 */
#include "libqml/components/ConferenceRoom/conference_room_app_window.h"

#include "i18n.h"
#include "libqml/components/call_debug_window.h"
#include "Models/conf_room_error_info_model.h"
#include "Providers/factory.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/Search/search.h"
#include "Utils/communication_session_ui_helper.h"
#include "Utils/conference_room_size_helper.h"
#include "Utils/functor.h"
#include "Utils/logging.h"

#include <Orbic/Actions/Action.h>
#include <Orbic/Actions/Provider.h>
#include <Orbic/Contacts/ContactPtr.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/ContactsImpl.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Controllers/ConferenceRoomCommsSessionController.h>
#include <Orbic/MediaEngine/Call.h>
#include <Orbic/Services/CalendarManager.h>
#include <Orbic/Settings.h>
#include <Orbic/Utils/Path.h>

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QTranslator>

namespace QML {

namespace {

// Loaded by activate once the size helper is in the scene's context.
const char* const KScene = "qrc:/windows/ConferenceRoom/ConferenceRoomApp.qml";
const int KMinuteMs = 60000;
// joinRoom reads the conference number through this property id and passes the same id as the
// property key of the call, so both uses must stay the same.
const int KContactPropertyConferenceNumber = 49;

// The words the calendar recognises the room's meetings and their dial-in details by, in English; their
// translations join them from every language's catalogue.
const char* const KRoomNames[] = {QT_TRANSLATE_NOOP("QML::ConferenceRoomAppWindow", "Vu Devo")};
// QT_TRANSLATE_NOOP only marks texts for extraction under the context
// QML::ConferenceRoomAppWindow; appendTranslations looks them up under that same context string,
// so the two must stay equal.
const char* const KShortNames[] = {QT_TRANSLATE_NOOP("QML::ConferenceRoomAppWindow", "Room")};
const char* const KDetailLabels[] = {
    QT_TRANSLATE_NOOP("QML::ConferenceRoomAppWindow", "Conference PIN"),
    QT_TRANSLATE_NOOP("QML::ConferenceRoomAppWindow", "Conference ID"),
    QT_TRANSLATE_NOOP("QML::ConferenceRoomAppWindow", "Participant PIN"),
    QT_TRANSLATE_NOOP("QML::ConferenceRoomAppWindow", "Access code"),
    QT_TRANSLATE_NOOP("QML::ConferenceRoomAppWindow", "Pass code"),
    QT_TRANSLATE_NOOP("QML::ConferenceRoomAppWindow", "pc")};

// Turns a marked array into a list of its Latin-1 texts in array order, forming the English base
// of each list.
template <size_t N>
QStringList englishList(const char* const (&texts)[N])
{
    QStringList list;
    for (const char* text : texts)
        list.append(QString::fromLatin1(text));
    return list;
}

template <size_t N>
void appendTranslations(QStringList& list, const QTranslator& translator, const char* const (&texts)[N])
{
    for (const char* text : texts) {
        const QString translated = translator.translate("QML::ConferenceRoomAppWindow", text);
        // QTranslator::translate returns an empty string for an untranslated text, so those add
        // nothing, and a word two catalogues share is added once.
        if (!translated.isEmpty() && !list.contains(translated))
            list.append(translated);
    }
}

} // namespace

ConferenceRoomAppWindow::ConferenceRoomAppWindow(bool validConfiguration, bool calendarIntegrationEnabled,
                                                 QWindow* parent)
    : Window(false, false, parent)
    , m_calendarIntegrationEnabled(calendarIntegrationEnabled)
    , m_validConfiguration(validConfiguration)
{
    // Single-shot, so it fires once after a quiet period; every key press, mouse move or click
    // restarts it.
    m_cursorTimer = new QTimer(this);
    m_cursorTimer->setInterval(KCursorTimeout);
    m_cursorTimer->setSingleShot(true);
    CONNECT4(m_cursorTimer, SIGNAL(timeout()), this, SLOT(hideCursor()));
    CONNECT4(this, SIGNAL(keyPressed()), m_cursorTimer, SLOT(start()));
    CONNECT4(this, SIGNAL(mouseMoved()), m_cursorTimer, SLOT(start()));
    CONNECT4(this, SIGNAL(mousePressed()), m_cursorTimer, SLOT(start()));
    // Started right away, so the cursor hides after the timeout even if no input ever arrives.
    m_cursorTimer->start();

    addShortcut(Utils::KeyboardShortcuts::getShortcut(Utils::KeyboardShortcuts::sShowCallDebugInfoWindow),
                new Utils::Functor([this]() { showCallDebugInfoWindow(); }, this));
}

ConferenceRoomAppWindow::~ConferenceRoomAppWindow()
{
    // The temporary dial pad contact created in setSessionManager is deleted here with the window.
    delete m_contactForDialpad.data();
    // A cursor hidden by the window does not outlive it.
    if (m_cursorHidden)
        QGuiApplication::restoreOverrideCursor();
}

void ConferenceRoomAppWindow::activate()
{
    // Set before loadQML, so bindings to sizeHelper resolve when the scene is first built.
    setContextProperty(QStringLiteral("sizeHelper"), new Utils::ConferenceRoomSizeHelper(screen(), this));
    APP_CHECK(loadQML(QString::fromLatin1(KScene), false));
    // The whole screen also where no window manager applies the full-screen state.
    if (QScreen* current = screen())
        setGeometry(current->geometry());
    showFullScreen();
}

// ---- the session --------------------------------------------------------------------------------------------------

void ConferenceRoomAppWindow::setSessionManager(Orbic::Sessions::SessionManagerBase* session)
{
    // Passing the current session again returns at once, so nothing is rebuilt and no connection
    // is made twice.
    if (session == m_sessionManager.data())
        return;
    m_sessionManager = session;
    emit commsSessionControllerChanged(commsSessionController());

    // The dial pad's contact of the previous session goes with it.
    delete m_contactForDialpad.data();
    // With no session or no contact store, no new dial pad contact is made.
    if (Orbic::Contacts::Contacts* store = session ? session->contactsManager().Ptr() : nullptr) {
        m_contactForDialpad = store->createContact(-1);
        m_contactForDialpad->setTemporary(true);
    }
    emit contactForDialpadChanged(m_contactForDialpad.data());

    // The server directory, without groups: the scene lists the matches itself.
    m_contactSearch = nullptr;
    m_contactSearchModel = nullptr;
    if (session) {
        // May return null; the model is only fetched from a search that exists, so both properties
        // can be null.
        auto* search = Utils::Search::Search::create(session->searchController(), 1, session->configuration(),
                                                     nullptr, this);
        m_contactSearch = search;
        if (search)
            m_contactSearchModel = search->getContacts()->getModel(192);
    }
    emit contactSearchChanged(contactSearch());
    emit contactSearchModelChanged(contactSearchModel());

    // Runs after m_sessionManager is updated, since it reads the calendar of the new session.
    collectTranslations();

    // The room is contact 0 of the session's store; its name and call address changes are
    // forwarded as the window's own signals, and the emits below make the scene read both at once.
    if (Orbic::Contacts::IContact* room = roomContact()) {
        CONNECT4(room, SIGNAL(nameChanged()), this, SIGNAL(roomNameChanged()));
        CONNECT4(room, SIGNAL(callUriChanged()), this, SIGNAL(roomPhoneNumberChanged()));
    }
    emit roomNameChanged();
    emit roomPhoneNumberChanged();

    // Only with a calendar: authentication changes are forwarded, and the event model is announced
    // because calendarEventModel now reads from the new calendar.
    if (Orbic::Services::CalendarManager* calendar = session ? session->calendarManager() : nullptr) {
        CONNECT4(calendar->getOAuth2Handler(), SIGNAL(authenticationChanged()), this,
                 SIGNAL(calendarAuthenticationFailedChanged()));
        emit calendarEventModelChanged();
    }

    // A new error model for the given session, which may be null, parented to the window.
    m_errorInfoModel = new Models::ConfRoomErrorInfoModel(session, nullptr, true, this);
    emit errorInfoModelChanged();
}

void ConferenceRoomAppWindow::setProviderFactory(Providers::Factory* factory)
{
    m_providerFactory = factory;
    Utils::CommunicationSessionUiHelper* helper = factory ? factory->getCommunicationSessionUiHelper() : nullptr;
    emit commsSessionUiHelperChanged(helper);
    // When the helper is destroyed the scene is sent null, so it stops using the object.
    if (helper)
        connect(helper, &QObject::destroyed, this, [this]() { emit commsSessionUiHelperChanged(nullptr); });
    m_actionsProvider = factory ? factory->createActionsProvider(this, true) : nullptr;
    emit actionsProviderChanged(m_actionsProvider);
}

void ConferenceRoomAppWindow::startCalendarEventPollTimer()
{
    if (!m_sessionManager) {
        APP_LOG(4) << "m_SessionManager" << " failed";
        return;
    }
    Orbic::Services::CalendarManager* calendar = m_sessionManager->calendarManager();
    if (!calendar)
        return;
    bool ok = false;
    // A missing setting reads as 1; e.g. 5 gives 5 × 60000 = 300000 ms, while text such as abc
    // fails toInt and, like 0 or a negative number, falls back to one minute.
    int minutes = Orbic::Settings(Orbic::Settings::ConfRoomSettings)
                      .value(QStringLiteral("calendarPollInterval"), 1)
                      .toInt(&ok);
    // A value that is no positive number would poll without pause.
    if (!ok || minutes < 1) {
        APP_LOG(3) << "calendarPollInterval is no positive number of minutes; polling every minute";
        minutes = 1;
    }
    // One timer per session: the previous session's timer goes with its calendar.
    delete m_calendarPollTimer.data();
    // Parented to the window and not single-shot, so it repeats until replaced or the window goes.
    m_calendarPollTimer = new QTimer(this);
    m_calendarPollTimer->setInterval(minutes * KMinuteMs);
    // Each timeout asks the calendar for events again; collectTranslations also fetches once when
    // a session is set.
    CONNECT4(m_calendarPollTimer.data(), SIGNAL(timeout()), calendar, SLOT(fetchCalendarEvents()));
    m_calendarPollTimer->start();
}

QTimer* ConferenceRoomAppWindow::calendarPollTimer() const
{
    return m_calendarPollTimer.data();
}

// Gives the calendar the room words in English plus every supported language's translations, then
// fetches events with the full lists in place.
void ConferenceRoomAppWindow::collectTranslations()
{
    if (!m_sessionManager) {
        APP_LOG(4) << "m_SessionManager" << " failed";
        return;
    }
    Orbic::Services::CalendarManager* calendar = m_sessionManager->calendarManager();
    if (!calendar)
        return;
    QStringList roomNames = englishList(KRoomNames);
    QStringList shortNames = englishList(KShortNames);
    QStringList labels = englishList(KDetailLabels);
    // The codes come from I18N, so with loadLanguages not yet run only the English words are
    // passed.
    const QStringList codes = I18N::getLanguages().keys();
    for (const QString& code : codes) {
        QTranslator translator;
        // A language without a catalogue ui_<code> under :/translations is skipped rather than
        // ending the loop.
        if (!translator.load(QStringLiteral("ui_") + code, QStringLiteral(":/translations")))
            continue;
        appendTranslations(roomNames, translator, KRoomNames);
        appendTranslations(shortNames, translator, KShortNames);
        appendTranslations(labels, translator, KDetailLabels);
    }
    calendar->setTranslations(roomNames, shortNames, labels);
    calendar->fetchCalendarEvents();
}

// ---- properties ---------------------------------------------------------------------------------------------------

Orbic::Contacts::IContact* ConferenceRoomAppWindow::roomContact() const
{
    Orbic::Contacts::Contacts* store = m_sessionManager ? m_sessionManager->contactsManager().Ptr() : nullptr;
    // Null when there is no session or no contact store.
    return store ? store->getContact(0) : nullptr;
}

QString ConferenceRoomAppWindow::appVersion() const
{
    return QCoreApplication::applicationVersion();
}

QString ConferenceRoomAppWindow::roomName() const
{
    Orbic::Contacts::IContact* room = roomContact();
    if (!room)
        return QString();
    const QString name = room->getDisplayName();
    // A name that only repeats the account's address names nothing.
    if (name == room->getJid() || (m_sessionManager && name == m_sessionManager->userName()))
        return QString();
    return name;
}

QString ConferenceRoomAppWindow::roomPhoneNumber() const
{
    Orbic::Contacts::IContact* room = roomContact();
    // A call address of kind 2 is not shown as a number; an empty string is returned instead.
    if (!room || room->getCallAddressKind() == 2)
        return QString();
    return room->getCallAddress();
}

QObject* ConferenceRoomAppWindow::commsSessionController() const
{
    return m_sessionManager ? m_sessionManager->commsSessionController() : nullptr;
}

QObject* ConferenceRoomAppWindow::commsSessionUiHelper() const
{
    return m_providerFactory ? m_providerFactory->getCommunicationSessionUiHelper() : nullptr;
}

QObject* ConferenceRoomAppWindow::contactForDialpad() const
{
    return m_contactForDialpad.data();
}

QObject* ConferenceRoomAppWindow::actionsProvider() const
{
    return m_actionsProvider;
}

QAbstractItemModel* ConferenceRoomAppWindow::calendarEventModel() const
{
    Orbic::Services::CalendarManager* calendar = m_sessionManager ? m_sessionManager->calendarManager() : nullptr;
    return calendar ? calendar->getCalendarEventModel() : nullptr;
}

QAbstractItemModel* ConferenceRoomAppWindow::contactSearchModel() const
{
    return m_contactSearchModel.data();
}

QObject* ConferenceRoomAppWindow::contactSearch() const
{
    return m_contactSearch.data();
}

QUrl ConferenceRoomAppWindow::logoPath() const
{
    const QString branded = Orbic::Utils::Path::confRoomBrandingPath() + QStringLiteral("/theme/logo.svg");
    // A branded logo file takes precedence over the built-in one; fromUserInput turns the local
    // path into a file URL and keeps the qrc URL as given.
    return QUrl::fromUserInput(QFileInfo::exists(branded) ? branded : QStringLiteral("qrc:/windows/ConferenceRoom/logo.svg"));
}

QUrl ConferenceRoomAppWindow::bgImagePath() const
{
    const QString theme = Orbic::Utils::Path::confRoomBrandingPath() + QStringLiteral("/theme/");
    // The SVG is checked first, so it wins when both files exist; with neither, the built-in JPEG
    // is used.
    for (const QString& name : {QStringLiteral("background.svg"), QStringLiteral("background.jpg")}) {
        if (QFileInfo::exists(theme + name))
            return QUrl::fromUserInput(theme + name);
    }
    return QUrl::fromUserInput(QStringLiteral("qrc:/windows/ConferenceRoom/background.jpg"));
}

QObject* ConferenceRoomAppWindow::applicationFocusObject() const
{
    return QGuiApplication::focusObject();
}

bool ConferenceRoomAppWindow::calendarAuthenticationFailed() const
{
    Orbic::Services::CalendarManager* calendar = m_sessionManager ? m_sessionManager->calendarManager() : nullptr;
    // True only when a calendar exists and its OAuth2 handler reports no authentication; without a
    // session or calendar it is false.
    return calendar && !calendar->getOAuth2Handler()->getAuthenticated();
}

QAbstractItemModel* ConferenceRoomAppWindow::errorInfoModel() const
{
    return m_errorInfoModel.data();
}

// ---- the scene's requests -------------------------------------------------------------------------------------

void ConferenceRoomAppWindow::onDialpadViewEntered()
{
    // Points the actions at the dial pad contact, so actions the scene triggers next act on it;
    // with no provider or contact nothing changes.
    if (m_actionsProvider && m_contactForDialpad)
        m_actionsProvider->setActionSource(m_contactForDialpad.data());
}

void ConferenceRoomAppWindow::searchContacts(QString text)
{
    auto* search = qobject_cast<Utils::Search::Search*>(m_contactSearch.data());
    if (!search)
        return;
    // Earlier results are cleared first so matches of the previous text do not mix with the new
    // ones.
    search->clearResults();
    search->startSearch(text);
}

void ConferenceRoomAppWindow::joinRoom(QObject* object, bool callIfNoJoinRoomAction)
{
    // An object that is not a contact is ignored without a failure signal.
    auto* contact = qobject_cast<Orbic::Contacts::IContact*>(object);
    if (!contact)
        return;
    if (!m_actionsProvider) {
        APP_LOG(4) << "m_ActionsProvider" << " failed";
        return;
    }
    // The source is set before the lookups below, so the action triggered acts on this contact.
    m_actionsProvider->setActionSource(contact);
    // A JoinRoom action is triggered whenever one is found; the call actions below must also be
    // enabled.
    if (Orbic::Actions::Action* join = m_actionsProvider->getActionById(Orbic::Actions::Action::JoinRoom)) {
        join->trigger();
        return;
    }
    if (!callIfNoJoinRoomAction) {
        APP_LOG(2) << "Failed to join to room of " << contact->getName();
        emit failedToJoinRoom(contact);
        return;
    }
    APP_LOG(2) << "No JoinRoom action available, trying to call";
    auto* controller = qobject_cast<Orbic::Controllers::ConferenceRoomCommsSessionController*>(commsSessionController());
    QList<Orbic::Actions::Action::Id> ids;
    // Order of attempts: with video wanted the list is VideoCall then Call, otherwise Call alone.
    if (controller && controller->callWithVideo())
        ids << Orbic::Actions::Action::VideoCall;
    ids << Orbic::Actions::Action::Call;
    for (Orbic::Actions::Action::Id id : qAsConst(ids)) {
        // This test does not depend on id, so with a conference number the first pass decides: the
        // call is created with the first id, e.g. VideoCall when video is wanted.
        if (!contact->getProperty(KContactPropertyConferenceNumber).toString().isEmpty()) {
            APP_LOG(2) << "Calling to conference number";
            if (Orbic::Controllers::CommsSessionController* comms = m_sessionManager ? m_sessionManager->commsSessionController() : nullptr) {
                comms->createCall({Orbic::Contacts::ContactPtr(contact)},
                                  Orbic::Contacts::Properties::Key(KContactPropertyConferenceNumber), id, false, false);
            }
            return;
        }
        // Otherwise the first enabled action in the list is triggered.
        Orbic::Actions::Action* action = m_actionsProvider->getActionById(id);
        if (action && action->isEnabled()) {
            APP_LOG(2) << "Creating 1-to-1 call";
            action->trigger();
            return;
        }
    }
    // Reached when no conference number exists and no listed action is enabled.
    APP_LOG(2) << "Failed to call to contact";
    emit failedToJoinRoom(contact);
}

void ConferenceRoomAppWindow::showCallDebugInfoWindow()
{
    auto* controller = qobject_cast<Orbic::Controllers::ConferenceRoomCommsSessionController*>(commsSessionController());
    Orbic::Controllers::CommunicationSession* current = controller ? controller->getCurrentCommsSession() : nullptr;
    if (!current)
        return;
    const Orbic::MediaEngine::Call call = current->getCall();
    if (call.isNull())
        return;
    // An existing debug window is shown again instead of making a second one.
    if (m_callDebugWindow) {
        m_callDebugWindow->showAndActivate();
        return;
    }
    m_callDebugWindow = CallDebugWindow::create(call);
    if (!m_callDebugWindow)
        return;
    // The debug window closes when its call closes or when this window is destroyed.
    CONNECT4(call.Ptr(), SIGNAL(closed()), m_callDebugWindow.data(), SLOT(close()));
    CONNECT4(this, SIGNAL(destroyed()), m_callDebugWindow.data(), SLOT(close()));
    m_callDebugWindow->showDebugInfo();
    m_callDebugWindow->setAlwaysOnTop(true);
}

// ---- errors -----------------------------------------------------------------------------------------------------

void ConferenceRoomAppWindow::onSessionError(Orbic::Sessions::SessionManagerBase* s,
                                             Orbic::Sessions::SessionManagerBase::State st,
                                             Orbic::Sessions::SessionManagerBase::Error err)
{
    Q_UNUSED(s)
    Q_UNUSED(st)
    switch (int(err)) {
    case 0:
        m_sessionError.clear();
        break;
    case 1:
        m_sessionError = tr("Application is unable to connect to the server. Check your internet connection. If the problem persists please contact your administrator.", "ERROR");
        break;
    case 2:
        m_sessionError = tr("Unable to sign in because of an authentication issue. Please contact your administrator.", "ERROR");
        break;
    case 3:
        m_sessionError = tr("Connection to server failed. Try again later. If the problem persists please contact your administrator.", "ERROR");
        break;
    case 6:
        m_sessionError = tr("Configuration error, please contact your administrator.", "ERROR");
        break;
    default:
        break;
    }
    emit sessionErrorChanged();
}

void ConferenceRoomAppWindow::setAudioDeviceErrorMessage(QString message)
{
    // Emits only when the text actually changes.
    if (message == m_audioDeviceErrorMessage)
        return;
    m_audioDeviceErrorMessage = message;
    emit audioDeviceErrorMessageChanged(message);
}

// ---- input and the cursor -----------------------------------------------------------------------------------------

void ConferenceRoomAppWindow::hideCursor()
{
    // With any override cursor already set, nothing is pushed, so restoreCursor pops only the
    // cursor pushed here.
    if (QGuiApplication::overrideCursor())
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    m_cursorHidden = true;
    // Connected only while hidden; restoreCursor disconnects them again, so one restore follows
    // each hide, and the same events restart the timer to hide it again.
    CONNECT4(this, SIGNAL(mouseMoved()), this, SLOT(restoreCursor()));
    CONNECT4(this, SIGNAL(mousePressed()), this, SLOT(restoreCursor()));
}

void ConferenceRoomAppWindow::restoreCursor()
{
    // Pops the blank cursor that hideCursor pushed onto Qt's override cursor stack.
    QGuiApplication::restoreOverrideCursor();
    m_cursorHidden = false;
    disconnect(this, SIGNAL(mouseMoved()), this, SLOT(restoreCursor()));
    disconnect(this, SIGNAL(mousePressed()), this, SLOT(restoreCursor()));
}

bool ConferenceRoomAppWindow::event(QEvent* event)
{
    // The signals are emitted before the base handles the event; nothing is consumed here, as
    // Window::event decides the result.
    switch (event->type()) {
    case QEvent::KeyPress:
        emit keyPressed();
        break;
    case QEvent::MouseMove:
        emit mouseMoved();
        break;
    case QEvent::MouseButtonPress:
        emit mousePressed();
        break;
    default:
        break;
    }
    return Window::event(event);
}

} // namespace QML
