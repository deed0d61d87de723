/*
 * Supplies the items of the Advanced settings page. These are the troubleshooting switches and log
 * buttons, the proxy selection, the credential rows and the call bridge fields. ProxySelectionItem
 * reads and writes the proxy store directly. AdvancedPageHandler builds the items for a section in
 * getSectionContent and answers the page's getText, setText and description requests by each
 * item's text id. The session passed to getSectionContent is kept in m_Session and used later when
 * the credential items save.
 */
#include "advanced.h"

#include "Dialogs/message_window.h"
#include "Utils/Settings/settings_binding.h"
#include "Utils/Settings/settings_keys.h"
#include "Utils/logging.h"
#include "Utils/string_helper.h"
#include "application.h"

#include <Orbic/Configuration/Config.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Utils/Credentials.h>
#include <Orbic/Utils/SettingsValueBool.h>
#include <Orbic/VuDevo/Controller.h>

#include <QGuiApplication>
#include <QPushButton>
#include <QWindow>

namespace Utils {
namespace Settings {

using Orbic::Utils::Credentials::CredentialsData;
using Orbic::Utils::Credentials::UserCredentials;

// ---- ProxySelectionItem ----------------------------------------------------------------------------------------

ProxySelectionItem::ProxySelectionItem(AdvancedPageHandler* provider, SettingsItemTextId::Value textId,
                                       QObject* parent)
    : SettingsItem(SettingsItemType::ProxySelection, provider, textId, parent)
    , m_store(new Orbic::Settings(Orbic::Settings::ProxySettings, this))
    , m_portValidator(QStringLiteral("\\d*"), Qt::CaseSensitive, QRegExp::RegExp)
{
    // The starting mode is read through Keys with NoProxy as the fallback and NoProxy to
    // ClientProxy as the bounds passed, not through m_store.
    m_mode = Keys::readInt(Keys::KProxyType, NoProxy, NoProxy, ClientProxy);
}

ProxySelectionItem::~ProxySelectionItem() = default;

void ProxySelectionItem::setMode(int mode)
{
    // The key is written before the comparison, so even an unchanged mode is stored again.
    m_store->setValue(Keys::KProxyType.key(), mode);
    if (m_mode == mode)
        return;
    const int old = m_mode;
    m_mode = mode;
    // Any mode other than NoProxy and SystemProxy is announced through clientProxyChanged.
    const auto announce = [this](int which, bool on) {
        if (which == NoProxy)
            emit noProxyChanged(on);
        else if (which == SystemProxy)
            emit systemProxyChanged(on);
        else
            emit clientProxyChanged(on);
    };
    // The old mode is switched off before the new one is switched on. Example: SystemProxy to
    // ClientProxy emits systemProxyChanged(false), then clientProxyChanged(true).
    announce(old, false);
    announce(mode, true);
}

void ProxySelectionItem::setNoProxy(bool on)
{
    // Switching one option off does nothing; the mode only changes when another option is switched
    // on.
    if (on)
        setMode(NoProxy);
}

void ProxySelectionItem::setSystemProxy(bool on)
{
    if (on)
        setMode(SystemProxy);
}

void ProxySelectionItem::setClientProxy(bool on)
{
    if (on)
        setMode(ClientProxy);
}

QString ProxySelectionItem::readPort(const QString& key) const
{
    const QString stored = m_store->value(key, QString()).toString();
    // The pattern \d* must match the whole text, so "" and "8080" pass while "80a" is logged and
    // shown as empty.
    if (!m_portValidator.exactMatch(stored)) {
        APP_LOG(3) << "Settings key " << key << " holds " << stored << ", not a port number; showing none";
        return QString();
    }
    return stored;
}

QString ProxySelectionItem::server() const
{
    return m_store->value(Keys::KProxyHttpServer.key(), QString()).toString();
}

QString ProxySelectionItem::port() const
{
    return readPort(Keys::KProxyHttpPort.key());
}

QString ProxySelectionItem::secureServer() const
{
    return m_store->value(Keys::KProxyHttpsServer.key(), QString()).toString();
}

QString ProxySelectionItem::securePort() const
{
    return readPort(Keys::KProxyHttpsPort.key());
}

void ProxySelectionItem::setServer(const QString& server)
{
    m_store->setValue(Keys::KProxyHttpServer.key(), server);
    // The value announced is read back from the store, not taken from the argument.
    emit serverChanged(this->server());
}

void ProxySelectionItem::setPort(const QString& port)
{
    // The field's validator lets digits only through; anything else is not stored.
    if (!m_portValidator.exactMatch(port))
        return;
    // An empty port also passes the digits-only check, so clearing the field stores an empty
    // value.
    m_store->setValue(Keys::KProxyHttpPort.key(), port);
    emit portChanged(this->port());
}

void ProxySelectionItem::setSecureServer(const QString& server)
{
    m_store->setValue(Keys::KProxyHttpsServer.key(), server);
    emit secureServerChanged(secureServer());
}

void ProxySelectionItem::setSecurePort(const QString& port)
{
    // A port with a non-digit is dropped silently: nothing is stored and no signal is sent.
    if (!m_portValidator.exactMatch(port))
        return;
    m_store->setValue(Keys::KProxyHttpsPort.key(), port);
    emit securePortChanged(securePort());
}

// ---- SettingsCredentialItem ------------------------------------------------------------------------------------

SettingsCredentialItem::SettingsCredentialItem(AdvancedPageHandler* provider, SettingsItemTextId::Value textId,
                                               QObject* parent)
    : SettingsItem(SettingsItemType::Credentials, provider, textId, parent)
{
}

SettingsCredentialItem::~SettingsCredentialItem() = default;

void SettingsCredentialItem::setUsername(const QString& username)
{
    // An equal value emits nothing, so setting the first values before connecting (as
    // credentialsSection does) saves nothing.
    if (m_username == username)
        return;
    m_username = username;
    emit usernameChanged(username);
}

void SettingsCredentialItem::setPassword(const QString& password)
{
    if (m_password == password)
        return;
    m_password = password;
    emit passwordChanged(password);
}

// ---- AdvancedPageHandler ---------------------------------------------------------------------------------------

AdvancedPageHandler::AdvancedPageHandler(QObject* parent)
    : PageContentProvider(parent)
{
    // Without an Application instance, the logging signals are left unconnected and the switches
    // and buttons reach nothing.
    if (Application* app = Application::instance()) {
        CONNECT4(this, SIGNAL(enableBasicLogging(bool)), app, SLOT(enableBasicLogging(bool)));
        CONNECT4(this, SIGNAL(enableAdvancedLogging(bool)), app, SLOT(enableAdvancedLogging(bool)));
        CONNECT4(this, SIGNAL(clearAllLogs()), app, SLOT(deleteLogFiles()));
        CONNECT4(this, SIGNAL(openLogsFolder()), app, SLOT(openLogFolder()));
    }
}

AdvancedPageHandler::~AdvancedPageHandler() = default;

QList<SettingsItem*> AdvancedPageHandler::getSectionContent(SettingsSectionType::Value section,
                                                            Orbic::Sessions::SessionManagerBase* session,
                                                            QObject* parent)
{
    // The latest session replaces the stored one; credentialsSection and updateCredentials use it
    // later.
    if (session != m_Session.Ptr())
        m_Session = session;
    switch (section) {
    case SettingsSectionType::Troubleshoot:
        return troubleshootSection(parent);
    case SettingsSectionType::Proxy:
        return {new ProxySelectionItem(this, SettingsItemTextId::ProxyRestartText, parent)};
    case SettingsSectionType::Credentials:
        return credentialsSection(parent);
    case SettingsSectionType::Cookies:
        return {};
    default:
        break;
    }
    // An unhandled section is logged and gives an empty list.
    APP_LOG(4) << "false" << " " << "failed. Returning from failed assertion with static return value";
    return {};
}

QList<SettingsItem*> AdvancedPageHandler::troubleshootSection(QObject* parent)
{
    auto* basic = new SettingsItem(SettingsItemType::SwitchWithColumn, this, SettingsItemTextId::EnableBasicLogging,
                                   parent);
    // The key is written before the application reacts to the switch, the XMPP key after it.
    bindLocalSwitch(basic, Keys::KLoggingEnabled, this);
    connect(basic, &SettingsItem::onChanged, this, &AdvancedPageHandler::enableBasicLogging);
    // The XMPP logging value starts from the basic switch's state and then follows each change of
    // it.
    auto* xmpp = new Orbic::Utils::SettingsValueBool(Keys::KXmppLoggingEnabled.store, Keys::KXmppLoggingEnabled.key(),
                                                     basic->isOn(), this);
    connect(basic, &SettingsItem::onChanged, xmpp, &Orbic::Utils::SettingsValueBool::setValue);

    auto* detailed = new SettingsItem(SettingsItemType::SwitchWithColumn, this,
                                      SettingsItemTextId::EnableAdvancedLogging, parent);
    bindLocalSwitch(detailed, Keys::KAdvancedLoggingEnabled, this);
    connect(detailed, &SettingsItem::onChanged, this, &AdvancedPageHandler::enableAdvancedLogging);
    // Detailed logging goes with basic logging: usable only while it is on, and off when it goes off.
    detailed->setEnabled(basic->isOn());
    // Turning basic logging off also switches detailed logging off and greys it out; turning it
    // back on only makes detailed logging usable again.
    connect(basic, &SettingsItem::onChanged, detailed, [detailed](bool on) {
        detailed->setEnabled(on);
        if (!on)
            detailed->setOn(false);
    });

    auto* open = new SettingsItem(SettingsItemType::Button, this, SettingsItemTextId::OpenFolder, parent);
    connect(open, &SettingsItem::clicked, this, &AdvancedPageHandler::openLogsFolder);
    auto* clear = new SettingsItem(SettingsItemType::ButtonSecondary, this, SettingsItemTextId::ClearAllLogs, parent);
    connect(clear, &SettingsItem::clicked, this, &AdvancedPageHandler::clearAllLogsConfirmation);
    // The items come back in this order: basic switch, detailed switch, open-folder button, delete
    // button.
    return {basic, detailed, open, clear};
}

QList<SettingsItem*> AdvancedPageHandler::credentialsSection(QObject* parent)
{
    QList<SettingsItem*> items;
    Orbic::Sessions::SessionManagerBase* session = m_Session.Ptr();
    // Without a session the credentials section is empty.
    if (!session)
        return items;
    // A config value counts as on only while the session has a configuration and that value is
    // true.
    auto on = [session](int id) { return session->configuration() && session->value(id).toBool(); };
    // A preset configuration address hides both the address rows and the SIP, XMPP and
    // services-interface rows.
    const bool dmUrlPreset = !Orbic::Settings::KDefaultDmUrl.isEmpty();

    if (!dmUrlPreset) {
        items << new SettingsItem(SettingsItemType::Label, this, SettingsItemTextId::DMUrl, parent);
        auto* field = new SettingsItem(SettingsItemType::InputField, this, SettingsItemTextId::DMUrl, parent);
        field->setReadOnly(true);
        items << field;
    }

    if (Orbic::Utils::Credentials::CredentialsManager* manager = session->credentialsManager()) {
        const QList<int> types = manager->availableCredentialTypes();
        // One row per credential type the manager offers, filled with the current credentials of
        // that type.
        for (int type : types) {
            CredentialsData data;
            manager->getCurrentCredentials(type, data);
            SettingsCredentialItem* item = nullptr;
            switch (type) {
            case Orbic::Utils::Credentials::WebCollaboration:
                // The web collaboration row is left out when config value 342 or 338 is on.
                if (on(342) || on(338))
                    break;
                item = new SettingsCredentialItem(this, SettingsItemTextId::WebCollabCredentials, parent);
                item->setUsername(data.getUsername());
                item->setPassword(data.getPassword());
                // The values are in before the item is followed: building the section saves nothing.
                connect(item, &SettingsCredentialItem::usernameChanged, this,
                        &AdvancedPageHandler::saveWebCollabCredentials);
                connect(item, &SettingsCredentialItem::passwordChanged, this,
                        &AdvancedPageHandler::saveWebCollabCredentials);
                break;
            case Orbic::Utils::Credentials::Directory:
                // The directory row is always shown, and both its user name and its password are
                // saved on each change.
                item = new SettingsCredentialItem(this, SettingsItemTextId::LDAPCredentials, parent);
                item->setUsername(data.getUsername());
                item->setPassword(data.getPassword());
                connect(item, &SettingsCredentialItem::usernameChanged, this,
                        &AdvancedPageHandler::saveLdapCredentials);
                connect(item, &SettingsCredentialItem::passwordChanged, this,
                        &AdvancedPageHandler::saveLdapCredentials);
                break;
            case Orbic::Utils::Credentials::Sip:
            case Orbic::Utils::Credentials::Xmpp:
            case Orbic::Utils::Credentials::ServicesInterface:
                if (dmUrlPreset)
                    break;
                // Sip maps to SIPCredentials and Xmpp to XMPPCredentials; ServicesInterface maps
                // to VexaCredentials.
                item = new SettingsCredentialItem(this,
                                                  type == Orbic::Utils::Credentials::Sip
                                                      ? SettingsItemTextId::SIPCredentials
                                                      : type == Orbic::Utils::Credentials::Xmpp
                                                      ? SettingsItemTextId::XMPPCredentials
                                                      : SettingsItemTextId::VexaCredentials,
                                                  parent);
                item->setUsername(data.getUsername());
                // These rows show only the user name, read-only, and have no save connection, so
                // they never write credentials.
                item->setReadOnly(true);
                break;
            default:
                break;
            }
            if (item)
                items << item;
        }
    }

    Orbic::VuDevo::Controller* vuDevo = session->vudevoController();
    // The call bridge fields appear only when there is a VuDevo controller and config value 83 is
    // off.
    if (vuDevo && !on(83)) {
        // The fields start from the stored keys; later conference data can replace what they show.
        m_VuDevoDialInNumber = Keys::readText(Keys::KVuDevoDialInNumber);
        m_VuDevoHostPin = Keys::readText(Keys::KVuDevoHostPin);
        m_VuDevoPin1 = Keys::readText(Keys::KVuDevoPin1);
        m_VuDevoPin2 = Keys::readText(Keys::KVuDevoPin2);
        // Qt::UniqueConnection keeps a rebuilt section from connecting the same slot again.
        connect(vuDevo, &Orbic::VuDevo::Controller::conferenceDataChanged, this,
                &AdvancedPageHandler::onVuDevoDataChanged, Qt::UniqueConnection);
        items << new SettingsItem(SettingsItemType::Label, this, SettingsItemTextId::CallBridge, parent);
        // Config value 90 makes all four fields read-only.
        const bool readOnly = on(90);
        const struct
        {
            SettingsItemTextId::Value id;
            void (AdvancedPageHandler::*signal)(QString);
        } fields[] = {
            {SettingsItemTextId::VuDevoDialInNumber, &AdvancedPageHandler::vuDevoDialInNumberChanged},
            {SettingsItemTextId::VuDevoHostPin, &AdvancedPageHandler::vuDevoHostPinChanged},
            {SettingsItemTextId::VuDevoPin1, &AdvancedPageHandler::vuDevoPin1Changed},
            {SettingsItemTextId::VuDevoPin2, &AdvancedPageHandler::vuDevoPin2Changed},
        };
        for (const auto& field : fields) {
            auto* item = new SettingsItem(SettingsItemType::InputField, this, field.id, parent);
            item->setReadOnly(readOnly);
            // Each field shows the value of its own signal, so onVuDevoDataChanged refreshes all
            // four fields.
            connect(this, field.signal, item, &SettingsItem::valueChanged);
            items << item;
        }
    }
    return items;
}

QString AdvancedPageHandler::getDescriptionText(const SettingsItem& item, bool quiet) const
{
    switch (item.getTextId()) {
    case SettingsItemTextId::None:
        return QString();
    case SettingsItemTextId::EnableBasicLogging:
        return tr("Basic logging");
    case SettingsItemTextId::EnableAdvancedLogging:
        return tr("Detailed logging");
    case SettingsItemTextId::ClearAllLogs:
        return tr("Delete Logs");
    case SettingsItemTextId::OpenFolder:
        return tr("Show Logs");
    case SettingsItemTextId::ProxyRestartText:
        return tr("Restart this application for changes to take effect.");
    case SettingsItemTextId::DMUrl:
        // The label goes with the field, which hides itself while there is no address.
        if (item.getType() == SettingsItemType::Label && Keys::readText(Keys::KDmConfigFile).isEmpty())
            return QString();
        return tr("Configuration URL");
    case SettingsItemTextId::SIPCredentials:
        return Utils::StringHelper::credentialTypeName(Orbic::Utils::Credentials::Sip);
    case SettingsItemTextId::XMPPCredentials:
        return Utils::StringHelper::credentialTypeName(Orbic::Utils::Credentials::Xmpp);
    case SettingsItemTextId::VexaCredentials:
        return Utils::StringHelper::credentialTypeName(Orbic::Utils::Credentials::ServicesInterface);
    case SettingsItemTextId::WebCollabCredentials:
        return Utils::StringHelper::credentialTypeName(Orbic::Utils::Credentials::WebCollaboration);
    case SettingsItemTextId::LDAPCredentials:
        return Utils::StringHelper::credentialTypeName(Orbic::Utils::Credentials::Directory);
    case SettingsItemTextId::CallBridge:
        return tr("Call bridge");
    case SettingsItemTextId::VuDevoDialInNumber:
        return tr("Phonenumber");
    case SettingsItemTextId::VuDevoHostPin:
        return tr("Moderator PIN");
    case SettingsItemTextId::VuDevoPin1:
        return tr("PIN 1");
    case SettingsItemTextId::VuDevoPin2:
        return tr("PIN 2");
    case SettingsItemTextId::ClearAllCookies:
        return tr("Clear All Cookies");
    default:
        break;
    }
    // An unknown text id goes to the assertion macro, which quiet can silence, and the text stays
    // empty.
    SETTINGS_TEXT_ID_ASSERTION(quiet, item.getTextId());
    return QString();
}

QString AdvancedPageHandler::getErrorText(const SettingsItem& item, bool quiet) const
{
    SETTINGS_TEXT_ID_ASSERTION(quiet, item.getErrorTextId());
    return QString();
}

QString AdvancedPageHandler::getText(const SettingsItem& item, bool quiet) const
{
    switch (item.getTextId()) {
    case SettingsItemTextId::DMUrl:
        // The configuration address is read from its key each time, never from a member.
        return Keys::readText(Keys::KDmConfigFile);
    case SettingsItemTextId::VuDevoDialInNumber:
        return m_VuDevoDialInNumber;
    case SettingsItemTextId::VuDevoHostPin:
        return m_VuDevoHostPin;
    case SettingsItemTextId::VuDevoPin1:
        return m_VuDevoPin1;
    case SettingsItemTextId::VuDevoPin2:
        return m_VuDevoPin2;
    default:
        break;
    }
    SETTINGS_TEXT_ID_ASSERTION(quiet, item.getTextId());
    return QString();
}

bool AdvancedPageHandler::setText(const SettingsItem& item, const QString& text)
{
    switch (item.getTextId()) {
    case SettingsItemTextId::VuDevoDialInNumber:
        // Each field keeps its value in a member, for getText, and writes it to its key.
        m_VuDevoDialInNumber = text;
        Keys::write(Keys::KVuDevoDialInNumber, text);
        return true;
    case SettingsItemTextId::VuDevoHostPin:
        m_VuDevoHostPin = text;
        Keys::write(Keys::KVuDevoHostPin, text);
        return true;
    case SettingsItemTextId::VuDevoPin1:
        m_VuDevoPin1 = text;
        Keys::write(Keys::KVuDevoPin1, text);
        return true;
    case SettingsItemTextId::VuDevoPin2:
        m_VuDevoPin2 = text;
        Keys::write(Keys::KVuDevoPin2, text);
        return true;
    case SettingsItemTextId::DMUrl:
        // The configuration address is read-only: false means the text is not taken.
        return false;
    default:
        break;
    }
    // An unknown id is always reported here, because false is passed in place of quiet.
    SETTINGS_TEXT_ID_ASSERTION(false, item.getTextId());
    return false;
}

QStringList AdvancedPageHandler::getValues(const SettingsItem& item, bool quiet) const
{
    SETTINGS_TEXT_ID_ASSERTION(quiet, item.getTextId());
    return QStringList();
}

void AdvancedPageHandler::onVuDevoDataChanged(QString bridgeId, QString dialinNumber, QString conferenceId,
                                              QString moderatorCode, QString securityPin)
{
    Q_UNUSED(bridgeId)
    // Shown only: the keys keep what the user entered.
    m_VuDevoDialInNumber = dialinNumber;
    emit vuDevoDialInNumberChanged(m_VuDevoDialInNumber);
    m_VuDevoHostPin = moderatorCode;
    emit vuDevoHostPinChanged(m_VuDevoHostPin);
    // The names differ between sides: conferenceId goes to PIN 1, moderatorCode to the host PIN
    // and securityPin to PIN 2.
    m_VuDevoPin1 = conferenceId;
    emit vuDevoPin1Changed(m_VuDevoPin1);
    m_VuDevoPin2 = securityPin;
    emit vuDevoPin2Changed(m_VuDevoPin2);
}

void AdvancedPageHandler::clearAllLogsConfirmation()
{
    const QWindow* focused = QGuiApplication::focusWindow();
    // The question stays above an always-on-top focused window by taking over its alwaysOnTop
    // property.
    const bool onTop = focused && focused->property("alwaysOnTop").toBool();
    Dialogs::MessageWindow* box = Dialogs::MessageWindow::showQuestion(
        tr("Confirm Deletion"), tr("Delete all log files for this application?"), onTop, QDialogButtonBox::NoButton,
        false, true);
    if (!box)
        return;
    box->addButton(tr("Cancel"), QDialogButtonBox::NoRole, true);
    box->addButton(tr("Delete Logs"), QDialogButtonBox::YesRole, false);
    // The constructor routes clearAllLogs to the application's deleteLogFiles; the bool of
    // messageAccepted is not passed on.
    CONNECT4(box, SIGNAL(messageAccepted(bool)), this, SIGNAL(clearAllLogs()));
}

void AdvancedPageHandler::saveWebCollabCredentials()
{
    // sender() is null when this slot is called directly, and updateCredentials then returns
    // without saving.
    updateCredentials(Orbic::Utils::Credentials::WebCollaboration, qobject_cast<SettingsCredentialItem*>(sender()));
}

void AdvancedPageHandler::saveLdapCredentials()
{
    updateCredentials(Orbic::Utils::Credentials::Directory, qobject_cast<SettingsCredentialItem*>(sender()));
}

void AdvancedPageHandler::updateCredentials(int type, const SettingsCredentialItem* item)
{
    if (!item)
        return;
    // The session and its credentials manager must exist; otherwise the assertion macro returns.
    APP_ASSERT_RETURN(m_Session.Ptr() && m_Session->credentialsManager());
    Orbic::Utils::Credentials::CredentialsManager* manager = m_Session->credentialsManager();
    UserCredentials credentials;
    // Without current user credentials to extend, nothing is saved.
    if (!manager->getCurrentCredentials(credentials))
        return;
    // The old values are kept so that the session can compare them with the new ones for web
    // collaboration.
    const CredentialsData previous = credentials.getCredentials(type);
    const CredentialsData data(item->username(), item->password());
    // A password without a user name is never stored.
    if (data.getUsername().isEmpty() && !data.getPassword().isEmpty())
        return;
    // Only this type's entry is replaced inside the full user credentials, which are then handed
    // back whole. Example: user "u" with password "" is stored; empty user and empty password are
    // stored too.
    credentials.setCredentials(type, data);
    manager->addCredentials(credentials);
    // Only a web collaboration change is reported to the session; directory changes are just
    // stored.
    if (type == Orbic::Utils::Credentials::WebCollaboration)
        m_Session->webCollabCredentialsChanged(credentials, previous, type);
}

} // namespace Settings
} // namespace Utils
