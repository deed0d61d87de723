/*
 * Supplies a dial-shortcut controller, a crash reporter and a VuDevo controller for a platform
 * with no system-wide hotkey and no crash service. Most methods record their name and arguments
 * with the simulator, keep the values in members and log what was asked. The shortcut controller
 * listens to its own change signal and then reads the stored enablement and key sequence from the
 * user settings. The VuDevo controller reaches its session through its QObject parent to start its
 * own room or to ask the guest handler for an invitation. It checks chat addresses against a list
 * in the simulator's data.
 */
#include <Orbic/Controllers/GuestHandler.h>
#include <Orbic/Services/ShortcutDialController.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Settings.h>
#include <Orbic/Utils/CrashHandling/CrashReporter.h>
#include <Orbic/VuDevo/Controller.h>

#include "callengine.h"
#include "simulator.h"

#include <Lattix/Core/Logging.h>

namespace Orbic {

namespace Services {

ShortcutDialController::ShortcutDialController(QObject* parent)
    : QObject(parent)
{
    // There is no system-wide hotkey here: the controller reads the stored choice when it is told and keeps a
    // record of it.
    connect(this, &ShortcutDialController::shortcutKeySequenceChanged, this, [this]() {
        // The settings are read again each time the signal fires, so the record holds the values
        // stored at that moment. The defaults are off and an empty sequence.
        Settings settings(Settings::UserSettings);
        const bool enabled = settings.value(QStringLiteral("settings/highlightToCall/enabled"), false).toBool();
        const QString sequence = settings.value(QStringLiteral("settings/highlightToCall/shortcut"), QString()).toString();
        // The record is filed under the signal's full qualified name, with the enablement followed
        // by the sequence.
        Detail::Simulator::instance().record(
            QStringLiteral("Orbic::Services::ShortcutDialController::shortcutKeySequenceChanged"), {enabled, sequence});
        LATTIX_LOG(1, "AppLogger") << "Highlight to Call " << (enabled ? "on" : "off") << " with " << sequence
                                   << " (no system-wide hotkey on this platform)";
    });
}

ShortcutDialController::~ShortcutDialController() = default;

void ShortcutDialController::init(bool enabled)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Services::ShortcutDialController::init"), {enabled});
    // m_initialized becomes true even when the shortcut is disabled, and m_enabled simply follows
    // the argument.
    m_initialized = true;
    m_enabled = enabled;
    LATTIX_LOG(1, "AppLogger") << "Dial shortcut " << (enabled ? "enabled" : "disabled")
                               << " (no system-wide hotkey on this platform)";
}

} // namespace Services

namespace Utils {
namespace CrashHandling {

CrashReporter::CrashReporter(QObject* parent)
    : QObject(parent)
{
}

CrashReporter::~CrashReporter() = default;

void CrashReporter::setCrashReporterExe(const QString& path)
{
    Detail::Simulator::instance().record(
        QStringLiteral("Orbic::Utils::CrashHandling::CrashReporter::setCrashReporterExe"), {path});
    // The path is only stored; no program is started from it.
    m_exe = path;
}

void CrashReporter::setRestartOptions(const QString& program, const QStringList& arguments)
{
    Detail::Simulator::instance().record(
        QStringLiteral("Orbic::Utils::CrashHandling::CrashReporter::setRestartOptions"), {program, arguments});
    // The restart program and its arguments are kept together and are not checked.
    m_restartProgram = program;
    m_restartArguments = arguments;
}

void CrashReporter::setBuildVersion(const QString& version)
{
    Detail::Simulator::instance().record(
        QStringLiteral("Orbic::Utils::CrashHandling::CrashReporter::setBuildVersion"), {version});
    m_buildVersion = version;
}

bool CrashReporter::installExceptionHandler(const QString& servicePath, const QString& extra)
{
    Detail::Simulator::instance().record(
        QStringLiteral("Orbic::Utils::CrashHandling::CrashReporter::installExceptionHandler"), {servicePath, extra});
    // The handler is never installed: m_enabled is cleared and false is returned for any path, so
    // callers see crash reporting as off.
    LATTIX_LOG(2, "AppLogger") << "No crash service on this platform; " << servicePath << " is not started";
    m_enabled = false;
    return false;
}

} // namespace CrashHandling
} // namespace Utils

namespace VuDevo {

Controller::Controller(QObject* parent)
    : QObject(parent)
{
}

Controller::~Controller() = default;

void Controller::preferencesChanged()
{
    // Only the call is recorded; no preference is read.
    Detail::Simulator::instance().record(QStringLiteral("Orbic::VuDevo::Controller::preferencesChanged"));
}

void Controller::startVuDevo(QString address)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::VuDevo::Controller::startVuDevo"), {address});
    // No room is started for the address. m_ready changes only the wording of the log line.
    LATTIX_LOG(2, "AppLogger") << "Vu Devo requested for " << address << (m_ready ? "" : " (not ready yet)");
}

void Controller::startVuDevo()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::VuDevo::Controller::startVuDevo"));
    LATTIX_LOG(2, "AppLogger") << "Own Vu Devo room requested" << (m_ready ? "" : " (not ready yet)");
    // The parent must be a SessionManagerBase; otherwise null is passed to startOwnVuDevo.
    Detail::startOwnVuDevo(qobject_cast<Sessions::SessionManagerBase*>(parent()));
}

bool Controller::isVuDevoChat(QString address) const
{
    // An empty address is false without reading the simulator's data.
    if (address.isEmpty())
        return false;
    const QStringList chats = Detail::Simulator::instance().dataTexts(QStringLiteral("vuDevoChats"));
    for (const QString& chat : chats) {
        // Addresses match without regard to case, so any capitalisation of a listed chat counts.
        if (chat.compare(address, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void Controller::copyInvitation()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::VuDevo::Controller::copyInvitation"));
    auto* session = qobject_cast<Sessions::SessionManagerBase*>(parent());
    // If the parent is not a session, or the session has no guest handler, the request is dropped
    // without a trace beyond the record.
    if (Controllers::GuestHandler* guests = session ? session->guestHandler() : nullptr)
        guests->requestInvitation();
}

void Controller::setReady(bool ready)
{
    // vuDevoReady is emitted only on a change from not ready to ready. Repeated calls and a change
    // back to not ready emit nothing.
    if (m_ready == ready)
        return;
    m_ready = ready;
    if (ready)
        emit vuDevoReady();
}

} // namespace VuDevo
} // namespace Orbic
