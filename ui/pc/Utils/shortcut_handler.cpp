/*
 * Watches key presses through an application-wide event filter and runs developer actions when a
 * chord matches. The constructor builds the chord table from a setting and the configuration,
 * mapping each QKeySequence to the name of a method of this class, and eventFilter() calls that
 * method by name. Only one handler is live at a time; it is recorded in a guarded static pointer
 * that each new handler takes over.
 */
#include "Utils/shortcut_handler.h"

#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/logging.h"
#include "libqml/components/style_view.h"

#include <Orbic/Configuration/Config.h>
#include <Orbic/Settings.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>

#include <cstdlib>

namespace {

// Configuration id whose true value adds the XMPP console chord.
const int KXmppChatEnabledConfigId = 404;

// The QPointer turns null when the handler is destroyed, so current() never returns a deleted
// handler.
QPointer<Utils::ShortcutHandler>& liveHandler()
{
    static QPointer<Utils::ShortcutHandler> handler;
    return handler;
}

// Aborts by default; setCrashAction() replaces the action, and a null action brings the abort
// back.
std::function<void()>& crashAction()
{
    static std::function<void()> action = []() { std::abort(); };
    return action;
}

// Only letters and digits are remembered as held keys; the modifiers are read from the application
// at each press.
bool isLetterOrDigit(int key)
{
    return (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
}

} // namespace

namespace Utils {

ShortcutHandler::ShortcutHandler(Orbic::Configuration::Config* config, QObject* parent)
    : QObject(parent)
{
    // The previous handler stays alive, but its filter is removed.
    if (ShortcutHandler* previous = liveHandler().data()) {
        // One handler at a time: the previous session's handler stops listening.
        QCoreApplication::instance()->removeEventFilter(previous);
        APP_LOG(1) << "Developer shortcut handler replaced";
    }
    liveHandler() = this;
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
    else
        APP_LOG(4) << "No application object: developer shortcuts are off";

    const bool crashingEnabled = Orbic::Settings(Orbic::Settings::ApplicationSettings)
                                     .value(QStringLiteral("settings/crashing_enabled"), false)
                                     .toBool();
    // The crash chord exists only when the application setting is on, and the setting defaults to
    // off.
    if (crashingEnabled)
        m_chords.insert(KeyboardShortcuts::getShortcut(KeyboardShortcuts::sCrashClient), QStringLiteral("crash"));
    if (config && config->value(KXmppChatEnabledConfigId).toBool())
        m_chords.insert(KeyboardShortcuts::getShortcut(KeyboardShortcuts::sShowXmppDebugConsole),
                        QStringLiteral("showXmppDebugConsole"));
    m_chords.insert(KeyboardShortcuts::getShortcut(KeyboardShortcuts::sShowSessionDebugWindow),
                    QStringLiteral("showSessionDebugWindow"));
    m_chords.insert(KeyboardShortcuts::getShortcut(KeyboardShortcuts::sShowStyleView), QStringLiteral("showStyleView"));
}

ShortcutHandler::~ShortcutHandler()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    // A newer handler may already hold the slot, so the slot is cleared only while it still points
    // here.
    if (liveHandler().data() == this)
        liveHandler() = nullptr;
}

ShortcutHandler* ShortcutHandler::current()
{
    return liveHandler().data();
}

void ShortcutHandler::setCrashAction(const std::function<void()>& action)
{
    crashAction() = action ? action : []() { std::abort(); };
}

bool ShortcutHandler::eventFilter(QObject* watched, QEvent* event)
{
    // A key event passes the application filter once per receiver (the window, then the focused item or widget);
    // only the window system's delivery to the window counts, so each press is seen once.
    if (isLive() && watched && watched->isWindowType() && event->spontaneous()) {
        if (event->type() == QEvent::KeyPress) {
            auto* keyEvent = static_cast<QKeyEvent*>(event);
            if (isLetterOrDigit(keyEvent->key()))
                m_heldKeys.insert(keyEvent->key());
            // The sequence is the modifier bits plus the held key codes. Example: holding Ctrl and
            // pressing D gives ControlModifier + Key_D, which matches the sequence Ctrl+D.
            int value = int(QGuiApplication::keyboardModifiers());
            for (int key : qAsConst(m_heldKeys))
                value += key;
            const auto chord = m_chords.constFind(QKeySequence(value));
            // The stored text must name an invokable method of this class, because it is called by
            // name.
            if (chord != m_chords.constEnd())
                QMetaObject::invokeMethod(this, chord.value().toLatin1().constData(), Qt::DirectConnection);
        } else if (event->type() == QEvent::KeyRelease) {
            // Releasing any key forgets all held keys, even those still down.
            m_heldKeys.clear();
        }
    }
    // The event is never consumed; the base filter lets it go on to its receiver.
    return QObject::eventFilter(watched, event);
}

void ShortcutHandler::crash()
{
    APP_LOG(5) << "Crash requested with the developer chord";
    crashAction()();
}

void ShortcutHandler::showStyleView()
{
    QML::StyleView::open();
}

} // namespace Utils
