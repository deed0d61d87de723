/*
 * Builds the Outgoing Calls section and answers its items' text queries. getSectionContent first
 * takes the session's call settings handler and a reconnection enabler. It then builds up to three
 * items in a fixed order: the automatic callback switch, Highlight to Call, and the hide-number
 * switch. The two service switches exist only when the handler has that service object, and
 * Highlight to Call only when the session's configuration turns it on. Service switches are bound
 * to their server objects; Highlight to Call and its hotkey drop-down are bound to stored user
 * settings and pass each change on to the shortcut dial controller.
 */
#include "outgoingcalls.h"

#include "Utils/Settings/PageContentProviders/incomingcalls.h"
#include "Utils/Settings/settings_binding.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_keys.h"
#include "Utils/logging.h"
#include "Utils/session_state_watcher_enabler.h"

#include <Orbic/Services/CallSettingsHandler.h>
#include <Orbic/Services/ShortcutDialController.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Settings.h>
#include <Orbic/Utils/SettingsValueBool.h>
#include <Orbic/Utils/SettingsValueInt.h>

#include <QKeySequence>

namespace Utils {
namespace Settings {

using Orbic::Services::CallSettingsObject;

OutgoingCallsHandler::OutgoingCallsHandler(QObject* parent)
    : PageContentProvider(parent)
{
}

OutgoingCallsHandler::~OutgoingCallsHandler() = default;

// The list keeps the array's fixed order, so the first entry (Ctrl+Alt+1) serves as the default
// when no hotkey is stored. PortableText gives untranslated modifier names, e.g. "Ctrl+Shift+C",
// so a stored text compares equal whatever the UI language.
QStringList OutgoingCallsHandler::hotkeyChoices()
{
    const QKeySequence sequences[] = {
        QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_1),   QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_6),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D),
    };
    QStringList texts;
    for (const QKeySequence& sequence : sequences)
        texts << sequence.toString(QKeySequence::PortableText);
    return texts;
}

// Asks the server for the services' current contents each time the page is shown; leaving the
// page, or having no handler, does nothing.
void OutgoingCallsHandler::pageActiveChanged(bool active)
{
    if (active && m_CallSettingsHandler)
        m_CallSettingsHandler->fetchAllServicesContents();
}

QList<SettingsItem*> OutgoingCallsHandler::getSectionContent(SettingsSectionType::Value section,
                                                             Orbic::Sessions::SessionManagerBase* session,
                                                             QObject* parent)
{
    // Any other section is unexpected here: it is logged and yields an empty list, which drops the
    // section.
    if (section != SettingsSectionType::OutgoingCalls) {
        APP_LOG(4) << "type == SettingsSectionType::OutgoingCalls failed. Returning from failed assertion with static "
                      "return value";
        return {};
    }
    // Created before the switches because createServiceSwitch reads it for their enabled state.
    m_Enabler = new Utils::SessionStateWatcherEnabler(session, Utils::SessionStateWatcherEnabler::ReconnectionOnly, this);
    // With a null session the handler is null, so neither service switch is made and Highlight to
    // Call is skipped too; the list comes back empty and the section is dropped.
    m_CallSettingsHandler = session ? session->callSettingsHandler() : nullptr;

    QList<SettingsItem*> items;
    if (SettingsItem* callback = createServiceSwitch(CallSettingsObject::AutomaticCallback,
                                                     SettingsItemTextId::AutomaticCallback,
                                                     SettingsItemTextId::AutomaticCallbackError, parent))
        items << callback;
    // Highlight to Call is offered only when the session has a configuration and either of two
    // session values reads true.
    const bool highlight = session && session->configuration() && (session->value(108).toBool() || session->value(431).toBool());
    if (highlight)
        items << createHighlightToCall(session, parent);
    if (SettingsItem* hide = createServiceSwitch(CallSettingsObject::HideNumber, SettingsItemTextId::HideNumber,
                                                 SettingsItemTextId::HideNumberError, parent))
        items << hide;
    return items;
}

// Returns null when there is no handler or the handler has no object for the type, so callers
// append only real items.
SettingsItem* OutgoingCallsHandler::createServiceSwitch(CallSettingsObject::Type type, SettingsItemTextId::Value textId,
                                                       SettingsItemTextId::Value errorTextId, QObject* parent)
{
    CallSettingsObject* object = m_CallSettingsHandler ? m_CallSettingsHandler->getCallSettingsObject(type) : nullptr;
    if (!object)
        return nullptr;
    auto* item = new SettingsItem(SettingsItemType::SwitchWithColumn, this, textId, parent);
    // The switch shows the service's state from the start; it follows the service from then on.
    item->setOn(object->getActive());
    bindServiceSwitch(item, object, errorTextId);
    // The switch starts with the enabler's current state, and connectEnabled keeps it in step with
    // later changes.
    item->setEnabled(m_Enabler->isEnabled());
    m_Enabler->connectEnabled(item);
    return item;
}

// The session must be non-null because it is dereferenced at once; getSectionContent checks it
// before calling this.
SettingsItem* OutgoingCallsHandler::createHighlightToCall(Orbic::Sessions::SessionManagerBase* session, QObject* parent)
{
    Orbic::Services::ShortcutDialController* controller = session->shortcutDialController();

    auto* highlight = new SettingsItem(SettingsItemType::SwitchWithColumn, this, SettingsItemTextId::HighlightCall, parent);
    const bool enabled = Keys::readBool(Keys::KHighlightToCallEnabled);
    highlight->setOn(enabled);
    // The stored flag and the switch are tied both ways: a change of the setting sets the switch,
    // and a user toggle writes the setting.
    auto* enabledValue = new Orbic::Utils::SettingsValueBool(Orbic::Settings::UserSettings,
                                                             Keys::KHighlightToCallEnabled.key(), enabled, this);
    connect(enabledValue, &Orbic::Utils::SettingsValueBool::valueChanged, highlight, &SettingsItem::setOn);
    connect(highlight, &SettingsItem::onChanged, enabledValue, &Orbic::Utils::SettingsValueBool::setValue);
    // Connected after the stored value: the controller is told once the new state is stored.
    if (controller)
        connect(highlight, &SettingsItem::onChanged, controller,
                &Orbic::Services::ShortcutDialController::shortcutKeySequenceChanged);

    auto* help = new SettingsItem(SettingsItemType::Label, this, SettingsItemTextId::HighlightCallHelpText, highlight);
    highlight->addChildItem(help);

    // Also kept in the member so getValues can answer the drop-down with the same list.
    m_HighlightCallKeySequences = hotkeyChoices();
    m_HighlightCallKeySequenceItem =
        new SettingsItem(SettingsItemType::DropDown, this, SettingsItemTextId::HighlightCallKeySequence, highlight);
    SettingsItem* hotkey = m_HighlightCallKeySequenceItem.data();
    // Bound both ways like the switch: the stored value drives the drop-down, and a pick in the
    // drop-down writes the setting.
    auto* hotkeyValue = new Orbic::Utils::SettingsValueInt(Orbic::Settings::UserSettings,
                                                           Keys::KHighlightToCallShortcut.key(), false, this);
    connect(hotkeyValue, &Orbic::Utils::SettingsValueInt::valueChanged, hotkey, &SettingsItem::setValue);
    connect(hotkey, &SettingsItem::valueChanged, hotkeyValue, &Orbic::Utils::SettingsValueInt::setValue);
    if (controller)
        connect(hotkey, &SettingsItem::valueChanged, controller,
                &Orbic::Services::ShortcutDialController::shortcutKeySequenceChanged);

    // hotkeyChoices always returns seven entries, so first() below never runs on an empty list.
    QString stored = Keys::readText(Keys::KHighlightToCallShortcut);
    if (stored.isEmpty())
        stored = m_HighlightCallKeySequences.first();
    // Stores the hotkey (the first choice when none was stored) and tells the controller once.
    hotkey->setValue(stored);

    highlight->addChildItem(hotkey);
    // A local setting: usable while the session reconnects.
    return highlight;
}

// Maps both a switch's text id and its error text id to the same service object, so getErrorText
// can find the object from an item's error id. Without a handler it asserts and returns null.
CallSettingsObject* OutgoingCallsHandler::getCallSettingsObjectForTextId(int textId) const
{
    APP_ASSERT_RETURN_VALUE(m_CallSettingsHandler, nullptr);
    switch (textId) {
    case SettingsItemTextId::AutomaticCallback:
    case SettingsItemTextId::AutomaticCallbackError:
        return m_CallSettingsHandler->getCallSettingsObject(CallSettingsObject::AutomaticCallback);
    case SettingsItemTextId::HideNumber:
    case SettingsItemTextId::HideNumberError:
        return m_CallSettingsHandler->getCallSettingsObject(CallSettingsObject::HideNumber);
    default:
        return nullptr;
    }
}

QString OutgoingCallsHandler::getDescriptionText(const SettingsItem& item, bool quiet) const
{
    switch (item.getTextId()) {
    case SettingsItemTextId::AutomaticCallback:
        return tr("Automatic Callback");
    case SettingsItemTextId::HighlightCall:
        return tr("Highlight to Call");
    case SettingsItemTextId::HighlightCallHelpText:
        return tr("With a shortcut key, you can automatically call numbers you\u2019ve selected in text on screen. To "
                  "set the shortcut, select the preferred combination from the dropdown below \u201cset hotkey\u201d. "
                  "These will override app keyboard shortcuts, so choose key commands you are not using elsewhere.");
    case SettingsItemTextId::HighlightCallKeySequence:
        return tr("Set Hotkey");
    case SettingsItemTextId::HighlightCallServicesLinkText:
        return tr("Open system preferences");
    case SettingsItemTextId::HideNumber:
        return tr("Block My Caller ID");
    default:
        SETTINGS_TEXT_ID_ASSERTION(quiet, item.getTextId());
        return QString();
    }
}

QString OutgoingCallsHandler::getErrorText(const SettingsItem& item, bool quiet) const
{
    switch (item.getErrorTextId()) {
    case SettingsItemTextId::NoError:
        return QString();
    case SettingsItemTextId::AutomaticCallbackError:
    case SettingsItemTextId::HideNumberError: {
        CallSettingsObject* object = getCallSettingsObjectForTextId(item.getErrorTextId());
        if (!object)
            return QString();
        int code = 0;
        QString description;
        // getError fills in the code and description and returns the kind of error.
        const int kind = object->getError(code, description);
        // A server error shows the server's own description above a generic line with the code,
        // e.g. "Denied" then "Error Code: 42".
        if (kind == Orbic::Vexa::VexaCallback::ServerError)
            return QStringLiteral("%1\n%2").arg(
                description, tr("Error Code: %1", "ERROR DESCRIPTION GENERIC NETWORK ERROR with Error Code: %1").arg(code));
        // Every other kind gets the wording the Incoming Calls page uses.
        return IncomingCallsHandler::errorText(kind, code, description);
    }
    case SettingsItemTextId::ErrorSettingKeySequence:
        return tr("Failed to set shortcut, please try another key combination");
    default:
        SETTINGS_TEXT_ID_ASSERTION(quiet, item.getErrorTextId());
        return QString();
    }
}

QString OutgoingCallsHandler::getText(const SettingsItem& item, bool quiet) const
{
    // The drop-down's text is whatever setText last stored; it is empty before the first setText.
    if (item.getTextId() == SettingsItemTextId::HighlightCallKeySequence)
        return m_HighlightCallKeySequence;
    SETTINGS_TEXT_ID_ASSERTION(quiet, item.getTextId());
    return QString();
}

bool OutgoingCallsHandler::setText(const SettingsItem& item, const QString& text)
{
    // Any text is taken without checking it against the choices; only the text is kept here.
    if (item.getTextId() == SettingsItemTextId::HighlightCallKeySequence) {
        m_HighlightCallKeySequence = text;
        return true;
    }
    SETTINGS_TEXT_ID_ASSERTION(false, item.getTextId());
    return false;
}

QStringList OutgoingCallsHandler::getValues(const SettingsItem& item, bool quiet) const
{
    if (item.getTextId() == SettingsItemTextId::HighlightCallKeySequence)
        return m_HighlightCallKeySequences;
    SETTINGS_TEXT_ID_ASSERTION(quiet, item.getTextId());
    return QStringList();
}

} // namespace Settings
} // namespace Utils
