/*
 * Decides which optional parts a session manager builds and which action ids it offers, and
 * supplies minimal versions of those parts. For each question, a driver override held in one
 * process-wide PartOverrides wins, then the simulator data ("sessionParts", "offeredActions"),
 * then built-in defaults. SessionManagerBase::createParts reads these answers while a session is
 * being constructed, so a change only reaches sessions made afterwards. Most part methods here
 * just record their call with the simulator and keep at most one value, so a test can check what
 * the application asked of them.
 */
#include <Orbic/Blf/BlfHolder.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/ChatInterface.h>
#include <Orbic/Controllers/FtController.h>
#include <Orbic/Controllers/IPresenceController.h>
#include <Orbic/Controllers/LyncController.h>
#include <Orbic/Controllers/Search/SearchController.h>
#include <Orbic/Models/Timeline.h>
#include <Orbic/Services/CallSettingsHandler.h>
#include <Orbic/Services/MessageWaitingHolder.h>
#include <Orbic/Services/WebButtonHandler.h>
#include <Orbic/Settings.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Utils/Location.h>
#include <Orbic/Vexa/TokenRetriever.h>
#include <Orbic/Vexa/VexaCredentialsControl.h>

#include "callservices.h"
#include "sessionparts.h"
#include "simulator.h"

#include <Lattix/Core/Logging.h>

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QStandardItemModel>

namespace Orbic {

namespace Detail {

namespace {

// The driver's choices. A name missing from parts means "no override", and offeredSet tells an
// override to an empty list apart from no override at all.
struct PartOverrides
{
    QHash<QString, bool> parts;
    bool offeredSet = false;
    QList<int> offered;
};

// A function-local static built on first use and shared by every session in the process, so an
// override outlives the session that was current when it was set.
PartOverrides& overrides()
{
    static PartOverrides instance;
    return instance;
}

// Parts a session lacks unless the data asks for them.
bool presentByDefault(const QString& name)
{
    // Every other name, including one sessionPartNames does not list, defaults to present.
    return name != QLatin1String("lyncController") && name != QLatin1String("outlookComponent")
        && name != QLatin1String("chatController");
}

QList<int> defaultOfferedActions()
{
    // Used only when there is neither an override nor an "offeredActions" array in the data. These
    // numbers still pass through the validity and duplicate filtering in offeredActions.
    return {1, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 17, 20, 26, 27, 28, 29};
}

} // namespace

QStringList sessionPartNames()
{
    // The only names setSessionPartOverride accepts. sessionPartPresent does not check against
    // this list.
    return {QStringLiteral("ftController"),         QStringLiteral("presenceController"),
            QStringLiteral("locationSource"),       QStringLiteral("preferencesListener"),
            QStringLiteral("outlookComponent"),     QStringLiteral("blfHolder"),
            QStringLiteral("messageWaitingHolder"), QStringLiteral("lyncController"),
            QStringLiteral("vexaCredentialsControl"), QStringLiteral("historyTimeline"),
            QStringLiteral("callSettingsHandler"),  QStringLiteral("webButtonHandler"),
            QStringLiteral("tokenRetriever"),       QStringLiteral("simultaneousRingController"),
            QStringLiteral("anywhereController"),   QStringLiteral("voicemailSettingsHandler"),
            QStringLiteral("callCenterAgentHandler"), QStringLiteral("chatController")};
}

bool sessionPartPresent(const QString& name)
{
    // An override beats the data file. For example, data saying "blfHolder": true loses to an
    // override of false.
    const auto overridden = overrides().parts.constFind(name);
    if (overridden != overrides().parts.constEnd())
        return overridden.value();
    const QJsonObject parts = Simulator::instance().data().value(QStringLiteral("sessionParts")).toObject();
    // toBool(default) yields the default when the key is missing or holds a non-boolean. For
    // example, {"chatController": true} makes the chat controller present, {} leaves it absent,
    // and "yes" also leaves it absent.
    return parts.value(name).toBool(presentByDefault(name));
}

bool setSessionPartOverride(const QString& name, bool present)
{
    // An unknown name is logged and nothing is stored, so a mistyped part cannot silently linger
    // in the map.
    if (!sessionPartNames().contains(name)) {
        LATTIX_LOG(3, "AppLogger") << "Driver: no session part " << name;
        return false;
    }
    // Replaces any earlier choice for the same name.
    overrides().parts.insert(name, present);
    return true;
}

QList<Actions::Action::Id> offeredActions()
{
    QList<int> numbers;
    // An override set to an empty list gives a session no offered actions, without falling back to
    // the data or the defaults.
    if (overrides().offeredSet) {
        numbers = overrides().offered;
    } else {
        const QJsonValue listed = Simulator::instance().data().value(QStringLiteral("offeredActions"));
        // A present but non-array "offeredActions" falls back to the defaults. A non-numeric entry
        // in the array becomes 0 through toInt() and is then judged by isValid like any other
        // number.
        if (listed.isArray()) {
            const QJsonArray array = listed.toArray();
            for (const QJsonValue& value : array)
                numbers.append(value.toInt());
        } else {
            numbers = defaultOfferedActions();
        }
    }
    QList<Actions::Action::Id> ids;
    // Keeps the first occurrence of each id in input order. For example, [5, 5, n] gives [5] when
    // 5 passes isValid and n does not, and n is logged.
    for (int number : qAsConst(numbers)) {
        const auto id = Actions::Action::Id(number);
        if (!Actions::Action::isValid(number))
            LATTIX_LOG(1, "AppLogger") << "Offered action " << number << " is not an action; left out";
        else if (!ids.contains(id))
            ids.append(id);
    }
    return ids;
}

void setOfferedActionsOverride(const QList<int>& ids)
{
    // The flag is set separately so that an empty list still counts as an override.
    overrides().offeredSet = true;
    overrides().offered = ids;
}

void resetSessionPartOverrides()
{
    // Assigning a fresh struct clears the part choices and the offered-action override together.
    overrides() = PartOverrides();
}

} // namespace Detail

namespace Sessions {

PreferencesListener::PreferencesListener(QObject* parent)
    : QObject(parent)
{
}

PreferencesListener::~PreferencesListener() = default;

void PreferencesListener::preferencesChanged()
{
    // Only records the call; no preferences are re-read.
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Sessions::PreferencesListener::preferencesChanged"));
}

// The model is a child of this object, so it is deleted with it. History is loaded only when the
// parent is a SessionManagerBase; any other parent leaves the timeline empty.
HistoryTimelineSource::HistoryTimelineSource(QObject* parent)
    : QObject(parent)
    , m_model(new Models::Timeline(this))
{
    // The account's history as the server keeps it.
    if (auto* session = qobject_cast<SessionManagerBase*>(parent))
        static_cast<Models::Timeline*>(m_model)->loadHistory(session->contactsManager().Ptr());
}

HistoryTimelineSource::~HistoryTimelineSource() = default;

// Each optional part is built only when sessionPartPresent says so; a skipped part stays null and
// its accessor returns null. The session constructor calls this last, because the presence
// controller reads the own contact from m_contacts and the history source reads contactsManager().
void SessionManagerBase::createParts()
{
    using Detail::sessionPartPresent;
    if (sessionPartPresent(QStringLiteral("ftController")))
        m_ftController = new Controllers::FtController(this);
    if (sessionPartPresent(QStringLiteral("presenceController")))
        m_presenceController =
            new Controllers::IPresenceController(Contacts::ContactPtr(m_contacts->getOwnContact()), this);
    if (sessionPartPresent(QStringLiteral("locationSource")))
        m_locationSource = new Utils::Location::Source(this);
    if (sessionPartPresent(QStringLiteral("preferencesListener")))
        m_preferencesListener = new PreferencesListener(this);
    // The Outlook component is kept as a flag, not an object.
    m_outlookComponent = sessionPartPresent(QStringLiteral("outlookComponent"));
    if (sessionPartPresent(QStringLiteral("blfHolder")))
        m_blfHolder = new Blf::BlfHolder(Detail::Simulator::instance().dataFlag(QStringLiteral("blfServiceEnabled"), true),
                                         this);
    if (sessionPartPresent(QStringLiteral("messageWaitingHolder")))
        m_messageWaitingHolder = new Services::MessageWaitingHolder(this);
    if (sessionPartPresent(QStringLiteral("lyncController")))
        m_lyncController = new Controllers::LyncController(this);
    if (sessionPartPresent(QStringLiteral("vexaCredentialsControl")))
        m_vexaCredentialsControl = new Vexa::VexaCredentialsControl(this);
    if (sessionPartPresent(QStringLiteral("chatController")))
        m_chatController = new Controllers::XmppChatController(this);
    if (sessionPartPresent(QStringLiteral("historyTimeline")))
        m_historyTimelineSource = new HistoryTimelineSource(this);
    // The simulated server of the call services first: the handler and the controllers read it.
    Detail::createCallServiceParts(this);
    if (sessionPartPresent(QStringLiteral("callSettingsHandler")))
        m_callSettingsHandler = new Services::CallSettingsHandler(this);
    if (sessionPartPresent(QStringLiteral("webButtonHandler")))
        m_webButtonHandler = new Services::WebButtonHandler(this);
    if (sessionPartPresent(QStringLiteral("tokenRetriever")))
        m_tokenRetriever = new Vexa::TokenRetriever(this);
    // The search controller and contact sync service are always built, whatever the part choices.
    // The search controller must come first because the sync service is given it.
    m_searchController = new Controllers::Search::SearchController(this);
    m_contactSyncService = new Controllers::Search::ContactSyncService(m_searchController, this);
    // A snapshot taken at creation, so later override changes do not affect this session.
    m_offeredActions = Detail::offeredActions();
    // Runs after every part exists, so the service state it creates can find them.
    Detail::createServiceStatus(this);
}

Controllers::Search::SearchController* SessionManagerBase::searchController() const
{
    // This and the accessors below return null for a part createParts did not build.
    return m_searchController.data();
}

Controllers::Search::ContactSyncService* SessionManagerBase::contactSyncService() const
{
    return m_contactSyncService.data();
}

Controllers::FtController* SessionManagerBase::ftController() const
{
    return m_ftController.data();
}

Controllers::IPresenceController* SessionManagerBase::presenceController() const
{
    return m_presenceController.data();
}

Utils::Location::Source* SessionManagerBase::locationSource() const
{
    return m_locationSource.data();
}

QObject* SessionManagerBase::preferencesListener() const
{
    return m_preferencesListener.data();
}

Blf::BlfHolder* SessionManagerBase::blfHolder() const
{
    return m_blfHolder.data();
}

Services::MessageWaitingHolder* SessionManagerBase::messageWaitingHolder() const
{
    return m_messageWaitingHolder.data();
}

Controllers::LyncController* SessionManagerBase::lyncController() const
{
    return m_lyncController.data();
}

Vexa::VexaCredentialsControl* SessionManagerBase::vexaCredentialsControl() const
{
    return m_vexaCredentialsControl.data();
}

QObject* SessionManagerBase::historyTimelineSource() const
{
    return m_historyTimelineSource.data();
}

Services::CallSettingsHandler* SessionManagerBase::callSettingsHandler() const
{
    return m_callSettingsHandler.data();
}

Services::WebButtonHandler* SessionManagerBase::webButtonHandler() const
{
    return m_webButtonHandler.data();
}

Vexa::TokenRetriever* SessionManagerBase::tokenRetriever() const
{
    return m_tokenRetriever.data();
}

} // namespace Sessions

namespace Controllers {

FtController::FtController(QObject* parent)
    : QObject(parent)
{
}

FtController::~FtController() = default;

void FtController::startFileTransfer(ChatInterface* chat, const QString& path)
{
    // Records the chat object and path only; no transfer takes place.
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::FtController::startFileTransfer"),
                                         {QVariant::fromValue<QObject*>(chat), path});
}

IPresenceController::IPresenceController(const Contacts::ContactPtr& ownContact, QObject* parent)
    : QObject(parent)
    , m_ownContact(ownContact)
{
}

IPresenceController::~IPresenceController() = default;

Presence::PresenceData* IPresenceController::getOwnPresence() const
{
    // Null when the session was built without an own contact.
    return m_ownContact ? m_ownContact->getPresence() : nullptr;
}

void IPresenceController::uninitialize()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::IPresenceController::uninitialize"));
}

void IPresenceController::ownLocationChanged()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::IPresenceController::ownLocationChanged"));
}

LyncController::LyncController(QObject* parent)
    : QObject(parent)
{
}

LyncController::~LyncController() = default;

void LyncController::SetCallActionType(Actions::Action::Id type)
{
    // Records the type as an int so the simulator can store it, then keeps the value.
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::LyncController::SetCallActionType"),
                                         {int(type)});
    m_callActionType = type;
}

} // namespace Controllers

namespace Utils {
namespace Location {

Source::Source(QObject* parent)
    : QObject(parent)
{
}

Source::~Source() = default;

} // namespace Location
} // namespace Utils

namespace Blf {

BlfHolder::BlfHolder(bool serviceEnabled, QObject* parent)
    : QObject(parent)
    , m_serviceEnabled(serviceEnabled)
{
}

BlfHolder::~BlfHolder() = default;

} // namespace Blf

namespace Services {

MessageWaitingHolder::MessageWaitingHolder(QObject* parent)
    : QObject(parent)
{
}

MessageWaitingHolder::~MessageWaitingHolder() = default;

} // namespace Services

namespace Vexa {

VexaCredentialsControl::VexaCredentialsControl(QObject* parent)
    : QObject(parent)
{
}

VexaCredentialsControl::~VexaCredentialsControl() = default;

void VexaCredentialsControl::storeNotificationCancelledTimeStamp()
{
    Detail::Simulator::instance().record(
        QStringLiteral("Orbic::Vexa::VexaCredentialsControl::storeNotificationCancelledTimeStamp"));
    // Stores the current time in milliseconds since the epoch under the user settings key, so a
    // later reader can tell when the expiry notification was dismissed.
    Orbic::Settings(Orbic::Settings::UserSettings)
        .setValue(QStringLiteral("settings/password/expiryNotification"), QDateTime::currentMSecsSinceEpoch());
}

} // namespace Vexa
} // namespace Orbic
