/*
 * Keeps a list model of error banners in step with the session. Three paths add and remove rows.
 * Session-state changes rebuild the full wanted list through getCreateMissingServices and merge it
 * into m_rows in updateSessionStatuses. Reconnection, contacts, call-history, credential,
 * desktop-share, Outlook and session-limit events each add or remove a single row. All additions
 * go through addData, which keeps at most one row per id, and each row gets its texts from
 * fillTexts. The rows are heap-allocated and owned by m_rows; a row's information window is
 * created only when "More" is first used, and it is closed when the row is removed.
 */
#include "Models/error_info_model.h"

#include "application.h"
#include "Dialogs/message_window.h"
#include "Providers/factory.h"
#include "Utils/clock.h"
#include "Utils/logging.h"
#include "Utils/qobject_language_change.h"

#include <Orbic/Actions/Enabler.h>
#include <Orbic/Actions/WebcollabEnabler.h>
#include <Orbic/Client.h>
#include <Orbic/Configuration/Config.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Controllers/IPresenceController.h>
#include <Orbic/Controllers/VexaCallHistory.h>
#include <Orbic/Settings.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Sessions/SubSession.h>
#include <Orbic/Vexa/VexaCredentialsControl.h>

#include <QEvent>
#include <QMetaEnum>

namespace Models {

namespace {

using PageType = Utils::Settings::SettingsPageType;
using SectionType = Utils::Settings::SettingsSectionType;
using ItemTextId = Utils::Settings::SettingsItemTextId;

// The session state in which the model follows the sub-sessions (signed in).
const int KSignedInState = 14;

} // namespace

// Every connection needs the session, so with a null session only the desktop-share enabler (if
// any) is connected, and no session-driven rows appear.
ErrorInfoModel::ErrorInfoModel(Orbic::Sessions::SessionManagerBase* session,
                               Orbic::Actions::WebcollabEnabler* webcollabEnabler, bool combineXmppAndSip,
                               QObject* parent)
    : QAbstractListModel(parent)
    , m_session(session)
    , m_webcollabEnabler(webcollabEnabler)
    , m_combineXmppAndSip(combineXmppAndSip)
{
    APP_LOG(0) << "Error info model made; combined: " << combineXmppAndSip;
    // Registers the two Vexa types by name so that string-based signal and slot connections
    // carrying them can be queued across threads.
    qRegisterMetaType<Orbic::Vexa::VexaComponent::Error>("Orbic::Vexa::VexaComponent::Error");
    qRegisterMetaType<Orbic::Vexa::VexaErrorInfo>("Orbic::Vexa::VexaErrorInfo");
    // Each connect helper returns early when its source object is missing, so the order of these
    // four calls does not matter.
    connectSessionStateSignals();
    connectVexaCallHistorySignals();
    connectContactSignals();
    connectCredentialControlSignals();
    if (m_webcollabEnabler) {
        CONNECT4(m_webcollabEnabler.data(), SIGNAL(enable(const Orbic::Actions::Enabler*)), this,
                 SLOT(webCollabAuthorizationChanged()));
    }
    // Registering here is what lets the model receive the LanguageChange events handled in
    // event().
    Utils::QObjectLanguageChange::registerObject(this);
    // A desktop-share problem known at start shows at once.
    webCollabAuthorizationChanged();
}

// The model owns every row pointer in m_rows, so deleting them here is the only place rows not
// removed earlier are freed.
ErrorInfoModel::~ErrorInfoModel()
{
    APP_LOG(0) << "Error info model goes";
    qDeleteAll(m_rows);
}

// The model is parented to `window`, so the window's lifetime bounds it, and combineXmppAndSip is
// false, so chat and calls failures always appear as separate rows.
ErrorInfoModel* ErrorInfoModel::createForMainWindow(Orbic::Sessions::SessionManagerBase* session,
                                                    Providers::Factory* factory, QObject* window)
{
    // A null factory still gives a working model, just one without desktop-share rows.
    auto* model = new ErrorInfoModel(session, factory ? factory->getWebcollabEnabler() : nullptr, false, window);
    CONNECT4(model,
             SIGNAL(settingsActivated(Utils::Settings::SettingsPageType::Value, Utils::Settings::SettingsSectionType::Value, Utils::Settings::SettingsItemTextId::Value)),
             window,
             SIGNAL(openSettingsPage(Utils::Settings::SettingsPageType::Value, Utils::Settings::SettingsSectionType::Value, Utils::Settings::SettingsItemTextId::Value)));
    // Without the comms-session watcher enabler, CommsSessionLimit rows never appear, because
    // allowedToStartNewCommsSessionChanged is only reached through this connection.
    if (factory && factory->getCommsSessionWatcherEnabler()) {
        CONNECT4(factory->getCommsSessionWatcherEnabler(), SIGNAL(enable(const Orbic::Actions::Enabler*)), model,
                 SLOT(allowedToStartNewCommsSessionChanged()));
    }
    // Setting the handler is what lets the session reach slots such as
    // ldapQueryAuthenticationFailed and outlookFeatureChanged.
    if (session)
        session->setErrorInfoHandler(model);
    return model;
}

// ---- connections ----------------------------------------------------------------------------------------------

void ErrorInfoModel::connectSessionStateSignals()
{
    // Any sub-session state change triggers a full rebuild, whatever the state or the sub-session
    // involved.
    if (!m_session)
        return;
    CONNECT4(m_session.data(),
             SIGNAL(subSessionStateChanged(Orbic::Sessions::SessionManagerBase*, const Orbic::Sessions::SubSession*, Orbic::Sessions::SubSession::State)),
             this, SLOT(updateSessionStatuses()));
    CONNECT4(m_session.data(), SIGNAL(reconnectionStateChanged(Orbic::Sessions::SessionManagerBase*, bool)), this,
             SLOT(reconnectionStateChanged(Orbic::Sessions::SessionManagerBase*, bool)));
}

void ErrorInfoModel::connectVexaCallHistorySignals()
{
    // The history controller is looked up only once here, so a controller that the session creates
    // later is not followed.
    Orbic::Controllers::VexaCallHistory* history = m_session ? m_session->vexaCallHistoryController() : nullptr;
    if (!history)
        return;
    CONNECT4(history, SIGNAL(vexaCallLogsReceived(const Orbic::Controllers::TimeLineInfoList&)), this,
             SLOT(vexaCallLogsReceived()));
    CONNECT4(history,
             SIGNAL(vexaCallLogsRetrievalFailed(Orbic::Vexa::VexaComponent::Error, const Orbic::Vexa::VexaErrorInfo&)),
             this, SLOT(vexaCallLogsRetrievalFailed(Orbic::Vexa::VexaComponent::Error, Orbic::Vexa::VexaErrorInfo)));
}

void ErrorInfoModel::connectContactSignals()
{
    Orbic::Contacts::Contacts* contacts = m_session ? m_session->contactsManager().Ptr() : nullptr;
    if (!contacts)
        return;
    CONNECT4(contacts, SIGNAL(readOnlyChanged(bool)), this, SLOT(contactsReadOnlyChanged(bool)));
}

void ErrorInfoModel::connectCredentialControlSignals()
{
    Orbic::Vexa::VexaCredentialsControl* control = m_session ? m_session->vexaCredentialsControl() : nullptr;
    if (!control)
        return;
    // The model's "More" and dismiss signals are forwarded straight to the credentials control.
    // The days value in credentialUpdateSelected becomes the control's credentialsUpdateNeeded
    // argument.
    CONNECT4(this, SIGNAL(credentialUpdateSelected(int)), control, SIGNAL(credentialsUpdateNeeded(int)));
    CONNECT4(this, SIGNAL(pwdExpiryNotifyIgnored()), control, SLOT(storeNotificationCancelledTimeStamp()));
    // The control pushes expiry notices in, and the model re-checks whether a notice is due before
    // it shows one.
    CONNECT4(control, SIGNAL(notifyCredentialsExpiry()), this, SLOT(notifyCredentialsExpiry()));
    CONNECT4(control, SIGNAL(removeExpiryNotification()), this, SLOT(removeCredentialsExpiryNotify()));
    // The password-change result is wired to the bool overload, so a successful change removes the
    // password row and a failed one leaves it.
    CONNECT4(control, SIGNAL(passwordChangeResult(bool, const Orbic::Vexa::VexaErrorInfo&)), this,
             SLOT(removeCredentialsExpiryNotify(bool)));
}

Orbic::Sessions::SessionManagerBase* ErrorInfoModel::session() const
{
    return m_session.data();
}

// ---- the list ---------------------------------------------------------------------------------------------------

int ErrorInfoModel::rowCount(const QModelIndex& parent) const
{
    // This is a flat list: only the invisible root has children.
    return parent.isValid() ? 0 : m_rows.size();
}

QVariant ErrorInfoModel::data(const QModelIndex& index, int role) const
{
    // The parent check and the bounds check guard against indexes left over from before a row was
    // removed.
    if (!index.isValid() || index.parent().isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return QVariant();
    const ErrorInfoData* row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole: return row->title;
    case Qt::StatusTipRole: return row->description;
    case AllowIgnoreRole: return row->allowIgnore;
    default: return QVariant();
    }
}

QHash<int, QByteArray> ErrorInfoModel::roleNames() const
{
    // Keeps Qt's default role names and adds "allowIgnore", so QML delegates can bind display,
    // statusTip and allowIgnore.
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(AllowIgnoreRole, "allowIgnore");
    return names;
}

QList<ErrorInfoModel::Id> ErrorInfoModel::ids() const
{
    QList<Id> result;
    for (const ErrorInfoData* row : m_rows)
        result.append(row->id);
    return result;
}

const ErrorInfoModel::ErrorInfoData* ErrorInfoModel::row(int index) const
{
    return index >= 0 && index < m_rows.size() ? m_rows.at(index) : nullptr;
}

bool ErrorInfoModel::hasData(Id id) const
{
    for (const ErrorInfoData* row : m_rows) {
        if (row->id == id)
            return true;
    }
    return false;
}

QString ErrorInfoModel::idText(Id id)
{
    // For a value the enum does not name, valueToKey returns null and the number is printed
    // instead. For example, 99 gives "…::Id(99)" while 8 gives "…::Id(Webcollab)".
    const QMetaEnum meta = QMetaEnum::fromType<Id>();
    const char* key = meta.valueToKey(id);
    return QStringLiteral("%1::%2(%3)")
        .arg(QString::fromLatin1(meta.scope()), QString::fromLatin1(meta.enumName()),
             key ? QString::fromLatin1(key) : QString::number(int(id)));
}

void ErrorInfoModel::addData(const ErrorInfoData& data)
{
    // Duplicates are dropped silently, so an existing row keeps its position, texts and open
    // window even when newer data arrives with the same id.
    if (hasData(data.id))
        return;
    APP_LOG(2) << "Error raised in main window: " << idText(data.id) << " text: " << data.title;
    // New rows always go at the end, so the display order is the order in which rows were first
    // added.
    beginInsertRows(QModelIndex(), m_rows.size(), m_rows.size());
    m_rows.append(new ErrorInfoData(data));
    endInsertRows();
}

void ErrorInfoModel::removeData(Id id)
{
    APP_LOG(1) << "Removing data: " << int(id);
    // Only the first match is removed; because addData prevents duplicates, there is at most one.
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row)->id == id) {
            APP_LOG(1) << "Found data at " << row;
            removeDataAt(row);
            return;
        }
    }
}

void ErrorInfoModel::removeDataAt(int row)
{
    // An out-of-range row is ignored, which is why infoIgnored and updateSessionStatuses can pass
    // indexes without checking the model first.
    if (row < 0 || row >= m_rows.size())
        return;
    // beginRemoveRows must come before the list changes so that attached views still see the old
    // row while they are notified.
    beginRemoveRows(QModelIndex(), row, row);
    ErrorInfoData* data = m_rows.takeAt(row);
    // The window is a QPointer, so a window already destroyed reads as null here and is not closed
    // twice.
    if (data->window)
        data->window->close();
    delete data;
    endRemoveRows();
}

void ErrorInfoModel::clearAllNetworkRelatedData()
{
    // Network is cleared along with the per-service rows; reconnectionStateChanged adds it back
    // when it is still needed.
    for (Id id : {Vexa, XMPP, SIP, Network, Webcollab, LDAP}) {
        APP_LOG(1) << "Clearing: " << int(id);
        removeData(id);
    }
}

// ---- texts ------------------------------------------------------------------------------------------------------

QVariant ErrorInfoModel::configValue(int id) const
{
    // The client configuration takes priority. The session is asked only when the client has no
    // application, no config, or no valid value for the id.
    QVariant value;
    if (Application* application = Application::instance()) {
        if (Orbic::Configuration::Config* config = application->getConfig())
            value = config->value(id);
    }
    if (!value.isValid() && m_session)
        value = m_session->value(id);
    return value;
}

int ErrorInfoModel::daysToPasswordExpiry() const
{
    // Returns 0 without a credentials control. Callers that need the expired-or-soon distinction
    // check for the control first.
    Orbic::Vexa::VexaCredentialsControl* control = m_session ? m_session->vexaCredentialsControl() : nullptr;
    return control ? control->getDaysToPasswordExpiry() : 0;
}

void ErrorInfoModel::fillTexts(ErrorInfoData& data)
{
    // Only title, description and sometimes action are touched. The id, window and allowIgnore are
    // left alone, which is what lets event() refill an existing row in place.
    switch (data.id) {
    case Network:
        data.title = tr("Network connection lost", "ERROR TITLE for All network based features are unavailable. Please check your network connection. If the problem persists contact your service provider.");
        data.description = tr("All network based features are unavailable. Please check your network connection. If the problem persists contact your service provider.", "ERROR DESCRIPTION All network based features are unavailable. Please check your network connection. If the problem persists contact your service provider.");
        break;
    case SIP:
        data.title = tr("Calls unavailable", "ERROR TITLE for Calling is unavailable. Please check your network connection to ensure that your system allows calls (SIP). If the problem persists contact your service provider.");
        data.description = tr("Calling is unavailable. Please check your network connection to ensure that your system allows calls (SIP). If the problem persists contact your service provider.", "ERROR DESCRIPTION Calling is unavailable. Please check your network connection to ensure that your system allows calls (SIP). If the problem persists contact your service provider.");
        break;
    case XMPP:
        data.title = tr("Chat unavailable", "ERROR TITLE for Chat is unavailable. Please check your network connection to ensure that your system allows messaging (XMPP). If the problem persists contact your service provider.");
        data.description = tr("Chat is unavailable. Please check your network connection to ensure that your system allows messaging (XMPP). If the problem persists contact your service provider.", "ERROR DESCRIPTION Chat is unavailable. Please check your network connection to ensure that your system allows messaging (XMPP). If the problem persists contact your service provider.");
        break;
    case Vexa:
        // Configuration 223 is checked before 431, so when both are true the broader "Some events"
        // text is used.
        if (configValue(223).toBool()) {
            data.title = tr("Some events are unavailable", "ERROR TITLE for Call settings and calling from phone are unavailable. Please check your network connection. If the problem persists contact your service provider.");
            data.description = tr("Call settings and calling from phone are unavailable. Please check your network connection. If the problem persists contact your service provider.", "ERROR DESCRIPTION Call settings and calling from phone are unavailable. Please check your network connection. If the problem persists contact your service provider.");
        } else if (configValue(431).toBool()) {
            data.title = tr("Call from phone unavailable", "ERROR TITLE for Calling from phone is unavailable. Please check your network connection and ensure that your account is properly provisioned. If the problem persists contact your service provider.");
            data.description = tr("Calling from phone is unavailable. Please check your network connection and ensure that your account is properly provisioned. If the problem persists contact your service provider.", "ERROR DESCRIPTION Calling from phone is unavailable. Please check your network connection and ensure that your account is properly provisioned. If the problem persists contact your service provider.");
        } else {
            // With neither configuration set, the texts are emptied. getCreateMissingServices
            // drops a Vexa row whose title is empty.
            data.title.clear();
            data.description.clear();
        }
        break;
    case VexaCallLogs:
        data.title = tr("Error retrieving history", "ERROR TITLE for Unable to retrieve updated call logs. Please check your network connection. If the problem persists contact your service provider.");
        data.description = tr("Unable to retrieve updated call logs. Please check your network connection. If the problem persists contact your service provider.", "ERROR DESCRIPTION Unable to retrieve updated call logs. Please check your network connection. If the problem persists contact your service provider.");
        break;
    case Webcollab:
        // A connection failure takes priority over the credential texts even when authorisation
        // has also failed.
        if (m_webcollabEnabler && m_webcollabEnabler->hasConnectionFailed()) {
            data.title = tr("Desktop share unavailable", "ERROR TITLE for Unable to start desktop share. Please try again later. If the problem persists, please contact your service provider.");
            data.description = tr("Unable to start desktop share. Please try again later. If the problem persists, please contact your service provider.", "ERROR DESCRIPTION Unable to start desktop share. Please try again later. If the problem persists, please contact your service provider.");
        } else if (!configValue(342).toBool()) {
            data.title = tr("Desktop share credential error", "ERROR TITLE for Your Desktop Share credentials seem to be unavailable or invalid. You can update your credentials from the Preferences.");
            data.description = tr("Your Desktop Share credentials seem to be unavailable or invalid. You can update your credentials from the Preferences.", "ERROR DESCRIPTION Your Desktop Share credentials seem to be unavailable or invalid. You can update your credentials from the Preferences.");
            // action is set only in some branches, so a row refilled after a language change keeps
            // the action it already had.
            data.action = OpenWebCollabCredentials;
        } else {
            data.title = tr("Desktop share credential error", "ERROR TITLE for Your Desktop Share credentials seem to be unavailable or invalid.");
            data.description = tr("Your Desktop Share credentials seem to be unavailable or invalid.", "ERROR DESCRIPTION Your Desktop Share credentials seem to be unavailable or invalid.");
        }
        break;
    case LDAP:
        data.title = tr("Corporate directory credential error", "ERROR TITLE for Your LDAP credentials seem to be unavailable or invalid. You can update your credentials from the Preferences.");
        data.description = tr("Your LDAP credentials seem to be unavailable or invalid. You can update your credentials from the Preferences.", "ERROR DESCRIPTION Your LDAP credentials seem to be unavailable or invalid. You can update your credentials from the Preferences.");
        data.action = OpenLdapCredentials;
        break;
    case Outlook:
        data.title = tr("Outlook not detected", "ERROR TITLE for There was an error locating Microsoft Outlook on your system. If you have Outlook installed, please exit and restart your client. If you do not have Outlook installed, you can disable Outlook features via Preferences.");
        data.description = tr("There was an error locating Microsoft Outlook on your system. If you have Outlook installed, please exit and restart your client. If you do not have Outlook installed, you can disable Outlook features via Preferences.", "ERROR DESCRIPTION There was an error locating Microsoft Outlook on your system. If you have Outlook installed, please exit and restart your client. If you do not have Outlook installed, you can disable Outlook features via Preferences.");
        break;
    case EmergencyCalls:
        data.title = tr("Emergency calls unavailable", "ERROR TITLE for Emergency calls are not supported. Please use another phone.");
        data.description = tr("Emergency calls are not supported. Please use another phone.", "ERROR DESCRIPTION Emergency calls are not supported. Please use another phone.");
        break;
    case ReadOnlyContacts:
        data.title = tr("Contact list version mismatch", "ERROR TITLE for Contact list version mismatch - contact list is read only.");
        data.description = tr("Contact list version mismatch - contact list is read only.", "ERROR DESCRIPTION Contact list version mismatch - contact list is read only.");
        break;
    case CommsSessionLimit:
        data.title = tr("No new communications allowed", "ERROR TITLE for The maximum amount of communication windows has been reached. Please close some to open new ones.");
        data.description = tr("The maximum amount of communication windows has been reached. Please close some to open new ones.", "ERROR DESCRIPTION The maximum amount of communication windows has been reached. Please close some to open new ones.");
        break;
    case VexaCredentials:
        // Without the control, a password row keeps whatever texts it already had, or stays empty
        // if it is new.
        if (m_session && m_session->vexaCredentialsControl()) {
            // The one-space description offers "More", which leads to the password update.
            if (daysToPasswordExpiry() < 0)
                data.title = tr("Password has expired", "WARNING");
            else
                data.title = tr("Password expires soon", "WARNING");
            data.description = QStringLiteral(" ");
        }
        break;
    // These three ids get no texts here.
    case XMPPAndSIP:
    case DNDActive:
    case CallForwardActive:
        break;
    }
}

// Same id, action and description as the LDAP case of fillTexts, but with a different title. Since
// addData keeps the first row for an id, whichever form arrives first stays shown.
ErrorInfoModel::ErrorInfoData ErrorInfoModel::ldapAppendedData() const
{
    ErrorInfoData data(LDAP);
    data.title = tr("Corporate Directory (LDAP) Error", "ERROR TITLE for Your LDAP credentials seem to be unavailable or invalid. You can update your credentials from the Preferences.");
    data.description = tr("Your LDAP credentials seem to be unavailable or invalid. You can update your credentials from the Preferences.", "ERROR DESCRIPTION Your LDAP credentials seem to be unavailable or invalid. You can update your credentials from the Preferences.");
    data.action = OpenLdapCredentials;
    return data;
}

// ---- the state of the services ------------------------------------------------------------------------------------

bool ErrorInfoModel::isSessionAvailable(const Orbic::Sessions::SubSession* sess)
{
    // A missing or unstarted sub-session counts as available, so it never produces a banner.
    if (!sess || !sess->isStarted())
        return true;
    // The listed states always mean unavailable. Any other state is available only while the
    // sub-session reports no active reconnection.
    switch (sess->getState()) {
    case Orbic::Sessions::SubSession::None:
    case Orbic::Sessions::SubSession::Initialized:
    case Orbic::Sessions::SubSession::Disconnecting:
    case Orbic::Sessions::SubSession::Reconnecting:
        return false;
    default:
        return !sess->reconnectionActive();
    }
}

bool ErrorInfoModel::isChatFine()
{
    if (!m_session)
        return false;
    // Offline presence mode counts as chat being fine, so choosing to go offline raises no chat
    // banner.
    if (Orbic::Controllers::IPresenceController* presence = m_session->presenceController()) {
        if (presence->getOfflineMode())
            return true;
    }
    const Orbic::Sessions::SubSession* xmpp = m_session->xmppSession();
    if (!xmpp)
        return false;
    // A disabled XMPP sub-session is fine; only an enabled one that is unavailable fails. A
    // missing sub-session (the check above) fails.
    return !xmpp->isEnabled() || isSessionAvailable(xmpp);
}

bool ErrorInfoModel::isCallsFine()
{
    const Orbic::Sessions::SubSession* sip = m_session ? m_session->sipSession() : nullptr;
    if (!sip)
        return false;
    // The same rule as chat, without the offline-mode exception.
    return !sip->isEnabled() || isSessionAvailable(sip);
}

bool ErrorInfoModel::isVexaAvailable() const
{
    const Orbic::Sessions::SubSession* vexa = m_session ? m_session->vexaSession() : nullptr;
    // The checks go from cheapest to most specific. With no enabled Vexa sub-session, or with
    // neither configuration 431 nor 223 set, there is nothing to report. Reconnection alone makes
    // it unavailable.
    if (!vexa || !vexa->isEnabled())
        return true;
    if (!configValue(431).toBool() && !configValue(223).toBool())
        return true;
    if (m_reconnecting)
        return false;
    return const_cast<ErrorInfoModel*>(this)->isSessionAvailable(vexa);
}

bool ErrorInfoModel::isPasswordExpiryNotificationDue() const
{
    Orbic::Vexa::VexaCredentialsControl* control = m_session ? m_session->vexaCredentialsControl() : nullptr;
    if (!control)
        return false;
    // days < 0 means already expired. For example, with days 5 and warning threshold 7, the notice
    // is due, but with days 10 it is not. A negative threshold still lets an expired password
    // through.
    const int days = control->getDaysToPasswordExpiry();
    const int warn = configValue(476).toInt();
    if (!(days < 0 || days <= warn))
        return false;
    // The stored value is the time of the last dismissal in milliseconds since the epoch. A value
    // of 0 falls back to the epoch, so a notice never dismissed is always due.
    const qint64 dismissed = Orbic::Settings(Orbic::Settings::UserSettings)
                                 .value(QStringLiteral("settings/password/expiryNotification"), 0)
                                 .toLongLong();
    const QDateTime dismissedAt = QDateTime::fromMSecsSinceEpoch(dismissed);
    // qAbs makes a dismissal time in the future count as well. The notice returns once the
    // dismissal and now are at least one day apart.
    return qAbs(dismissedAt.daysTo(Utils::Clock::now())) >= 1;
}

void ErrorInfoModel::getCreateWebCollabService(QList<ErrorInfoData>& list) const
{
    // Either failure produces the row; fillTexts then chooses between the connection text and the
    // credential texts.
    if (m_webcollabEnabler
        && (m_webcollabEnabler->hasAuthorizationFailed() || m_webcollabEnabler->hasConnectionFailed())) {
        ErrorInfoData data(Webcollab);
        const_cast<ErrorInfoModel*>(this)->fillTexts(data);
        list.append(data);
    }
}

void ErrorInfoModel::getCreateOutlookService(QList<ErrorInfoData>& list) const
{
    // Without a session, no Outlook row is produced, which outlookFeatureChanged treats as "remove
    // the row".
    if (m_session && !m_session->isOutlookAvailable()) {
        ErrorInfoData data(Outlook);
        const_cast<ErrorInfoModel*>(this)->fillTexts(data);
        list.append(data);
    }
}

void ErrorInfoModel::getCreateMissingLDAPServices(QList<ErrorInfoData>& list)
{
    APP_LOG(0) << "getCreateMissingLDAPServices";
    if (!m_session)
        return;
    // isLdapAuthenticated fills earlierQuery. It selects the first form of the row (fillTexts) or
    // the second form (ldapAppendedData), which share the LDAP id.
    bool earlierQuery = false;
    if (m_session->isLdapAuthenticated(earlierQuery))
        return;
    if (!earlierQuery) {
        APP_LOG(1) << "Creating.";
        ErrorInfoData data(LDAP);
        fillTexts(data);
        list.append(data);
    } else {
        APP_LOG(1) << "Appending.";
        list.append(ldapAppendedData());
    }
}

QList<ErrorInfoModel::ErrorInfoData> ErrorInfoModel::getCreateMissingServices()
{
    QList<ErrorInfoData> list;
    // While reconnecting, only Network is reported for the services. The password, Outlook and
    // read-only checks below still run.
    if (m_reconnecting) {
        ErrorInfoData network(Network);
        fillTexts(network);
        list.append(network);
    } else {
        if (!isVexaAvailable()) {
            ErrorInfoData vexa(Vexa);
            fillTexts(vexa);
            // An empty title means fillTexts found neither Vexa configuration set, so no row is
            // added.
            if (!vexa.title.isEmpty())
                list.append(vexa);
        }
        const bool chatFine = isChatFine();
        const bool callsFine = isCallsFine();
        const auto append = [this, &list](Id id) {
            ErrorInfoData data(id);
            fillTexts(data);
            list.append(data);
        };
        // With combining off, a double failure gives XMPP then SIP. With combining on, it gives a
        // single XMPPAndSIP row.
        if (!m_combineXmppAndSip) {
            if (!chatFine)
                append(XMPP);
            if (!callsFine)
                append(SIP);
        } else if (!chatFine && !callsFine) {
            append(XMPPAndSIP);
        } else if (!chatFine) {
            append(XMPP);
        } else if (!callsFine) {
            append(SIP);
        }
        // The emergency row depends only on configuration 190 being true and 189 false, not on any
        // session state.
        if (configValue(190).toBool() && !configValue(189).toBool())
            append(EmergencyCalls);
        getCreateWebCollabService(list);
        getCreateMissingLDAPServices(list);
    }

    // This is true unless reconnecting with no password row present. While reconnecting, an
    // existing password row is kept, but a new one is not started.
    if (!(m_reconnecting && !hasData(VexaCredentials)) && isPasswordExpiryNotificationDue()) {
        // Removes any current password row first. The row built below then goes through addData as
        // a new row, at the end of the list, with refreshed texts.
        removeCredentialsExpiryNotify(true);
        ErrorInfoData password(VexaCredentials);
        password.allowIgnore = true;
        fillTexts(password);
        list.append(password);
    }
    // The Outlook and read-only rows are checked in both branches, so a reconnection does not hide
    // them.
    getCreateOutlookService(list);
    Orbic::Contacts::Contacts* contacts = m_session ? m_session->contactsManager().Ptr() : nullptr;
    if (contacts && contacts->isReadOnlyMode()) {
        ErrorInfoData readOnly(ReadOnlyContacts);
        fillTexts(readOnly);
        list.append(readOnly);
    }
    return list;
}

// ---- status updates and events ------------------------------------------------------------------------------------

void ErrorInfoModel::updateSessionStatuses()
{
    // Rebuilds are skipped in every session state but KSignedInState, so the rows stay as they are
    // until sign-in completes.
    if (!m_session || m_session->getState() != KSignedInState) {
        APP_LOG(1) << "Not operating. Returning.";
        return;
    }
    const QList<ErrorInfoData> list = getCreateMissingServices();
    // Nothing wanted and nothing shown means there are no model signals to send.
    if (list.isEmpty() && m_rows.isEmpty())
        return;
    // The loop walks backwards so that removing a row does not shift the indexes still to be
    // visited. Rows whose id is not in the wanted list go; matched rows stay where they are.
    for (int row = m_rows.size() - 1; row >= 0; --row) {
        const ErrorInfoData* current = m_rows.at(row);
        bool found = false;
        for (const ErrorInfoData& entry : list) {
            APP_LOG(0) << "Looking for data: " << int(entry.id) << " text: " << entry.title;
            if (entry.id == current->id) {
                APP_LOG(0) << "Found.";
                found = true;
                break;
            }
        }
        if (!found) {
            APP_LOG(1) << "Did not find. Removing at " << row;
            removeDataAt(row);
        }
    }
    // addData skips ids already present. For example, with rows [SIP, LDAP] and wanted [XMPP,
    // SIP], LDAP is removed and XMPP is appended, giving [SIP, XMPP].
    for (const ErrorInfoData& entry : list) {
        APP_LOG(0) << "Adding data: " << int(entry.id) << " text: " << entry.title;
        addData(entry);
    }
}

void ErrorInfoModel::reconnectionStateChanged(Orbic::Sessions::SessionManagerBase* session, bool reconnecting)
{
    Q_UNUSED(session)
    m_reconnecting = reconnecting;
    // Every network-related row is cleared on both edges, so one Network banner replaces them
    // during reconnection. After reconnection, they return only through the next
    // updateSessionStatuses.
    clearAllNetworkRelatedData();
    // m_reconnecting is set first because getCreateMissingServices and isVexaAvailable read it.
    if (reconnecting) {
        ErrorInfoData network(Network);
        fillTexts(network);
        addData(network);
    } else {
        removeData(Network);
    }
}

void ErrorInfoModel::contactsReadOnlyChanged(bool readOnly)
{
    if (readOnly) {
        ErrorInfoData data(ReadOnlyContacts);
        fillTexts(data);
        addData(data);
    } else {
        removeData(ReadOnlyContacts);
    }
}

void ErrorInfoModel::vexaCallLogsReceived()
{
    removeData(VexaCallLogs);
}

void ErrorInfoModel::vexaCallLogsRetrievalFailed(Orbic::Vexa::VexaComponent::Error error,
                                                 Orbic::Vexa::VexaErrorInfo info)
{
    // The error details are not used; the row always shows the same text.
    Q_UNUSED(error)
    Q_UNUSED(info)
    ErrorInfoData data(VexaCallLogs);
    fillTexts(data);
    addData(data);
}

void ErrorInfoModel::notifyCredentialsExpiry()
{
    // Removing first means a repeated notice re-adds the row with current texts, for example after
    // moving from "expires soon" to "has expired". A notice that is not due only removes the row.
    removeData(VexaCredentials);
    if (!isPasswordExpiryNotificationDue())
        return;
    ErrorInfoData data(VexaCredentials);
    data.allowIgnore = true;
    fillTexts(data);
    addData(data);
}

void ErrorInfoModel::removeCredentialsExpiryNotify(bool remove)
{
    // With false, the password row stays; this is what a failed password change passes through its
    // connection.
    if (remove)
        removeData(VexaCredentials);
}

void ErrorInfoModel::ldapQueryAuthenticationFailed()
{
    // When the first-form LDAP row is already present, addData keeps it and this call has no
    // visible effect.
    addData(ldapAppendedData());
}

void ErrorInfoModel::ldapQueryAuthenticationFixed()
{
    removeData(LDAP);
}

void ErrorInfoModel::outlookFeatureChanged()
{
    QList<ErrorInfoData> list;
    getCreateOutlookService(list);
    // An empty list means Outlook is available or there is no session, so any stale row goes.
    if (list.isEmpty()) {
        removeData(Outlook);
        return;
    }
    for (const ErrorInfoData& data : qAsConst(list))
        addData(data);
}

void ErrorInfoModel::webCollabAuthorizationChanged()
{
    QList<ErrorInfoData> list;
    getCreateWebCollabService(list);
    if (list.isEmpty()) {
        removeData(Webcollab);
        return;
    }
    for (const ErrorInfoData& data : qAsConst(list))
        addData(data);
}

void ErrorInfoModel::allowedToStartNewCommsSessionChanged()
{
    // Works only through a signal from an Enabler. A direct call has no sender and changes
    // nothing.
    auto* enabler = qobject_cast<Orbic::Actions::Enabler*>(sender());
    if (!enabler)
        return;
    // While the watcher still enables calls, there is no limit and the row is removed.
    if (enabler->enablesAction(Orbic::Actions::Action::Call)) {
        removeData(CommsSessionLimit);
        return;
    }
    ErrorInfoData data(CommsSessionLimit);
    fillTexts(data);
    addData(data);
}

// ---- the user's answers -----------------------------------------------------------------------------------------

void ErrorInfoModel::showExtendedInfo(int idx)
{
    if (idx < 0 || idx >= m_rows.size())
        return;
    ErrorInfoData* row = m_rows.at(idx);
    // The password row opens no window. Instead, an expired password goes to the login
    // preferences, and a password not yet expired asks the credentials control for an update,
    // passing the days left.
    if (row->id == VexaCredentials) {
        if (!m_session || !m_session->vexaCredentialsControl())
            return;
        const int days = daysToPasswordExpiry();
        if (days < 0)
            emit settingsActivated(PageType::General, SectionType::Login, ItemTextId::UpdatePassword);
        else
            emit credentialUpdateSelected(days);
        return;
    }
    // The window is created once per row and then reused, so repeated "More" clicks bring the same
    // window forward. It has no parent; removeDataAt is what closes it.
    if (!row->window) {
        // Rows with an action get Cancel as well as Ok, so the user can close the window without
        // opening the preferences.
        const QDialogButtonBox::StandardButtons buttons =
            row->action != NoAction ? QDialogButtonBox::Ok | QDialogButtonBox::Cancel : QDialogButtonBox::Ok;
        row->window = new Dialogs::MessageWindow(nullptr, row->title, row->description, false, buttons, false, false,
                                                 false);
        // Only the two credential actions are connected; any other action value gives a window
        // whose Ok just closes it.
        if (row->action == OpenWebCollabCredentials)
            CONNECT4(row->window.data(), SIGNAL(messageAccepted(bool)), this, SLOT(openPreferencesWebCollab()));
        else if (row->action == OpenLdapCredentials)
            CONNECT4(row->window.data(), SIGNAL(messageAccepted(bool)), this, SLOT(openPreferencesLDAP()));
    }
    row->window->show();
    row->window->raise();
    row->window->activateWindow();
}

void ErrorInfoModel::infoIgnored(int idx)
{
    // Any row but the password row ignores the dismiss control, even if a view offers it.
    if (idx < 0 || idx >= m_rows.size() || m_rows.at(idx)->id != VexaCredentials)
        return;
    removeDataAt(idx);
    // The signal is emitted after the row is gone. Through its connection, the credentials control
    // stores the dismissal time that isPasswordExpiryNotificationDue compares against.
    emit pwdExpiryNotifyIgnored();
}

void ErrorInfoModel::openPreferencesWebCollab()
{
    emit settingsActivated(PageType::Advanced, SectionType::Credentials, ItemTextId::WebCollabCredentials);
}

void ErrorInfoModel::openPreferencesLDAP()
{
    emit settingsActivated(PageType::Advanced, SectionType::Credentials, ItemTextId::LDAPCredentials);
}

bool ErrorInfoModel::event(QEvent* event)
{
    // The event is consumed here and not passed on to the base class. Each row is refilled and
    // reported changed on its own.
    if (event->type() == QEvent::LanguageChange) {
        for (int row = 0; row < m_rows.size(); ++row) {
            // Refilling a copy keeps the row's id, window and allowIgnore. Only the texts, and for
            // some rows the action, can change.
            ErrorInfoData copy = *m_rows.at(row);
            fillTexts(copy);
            *m_rows[row] = copy;
            emit dataChanged(index(row), index(row));
        }
        return true;
    }
    return QAbstractListModel::event(event);
}

} // namespace Models
