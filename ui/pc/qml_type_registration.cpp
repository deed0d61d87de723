#include "qml_type_registration.h"

#include "Utils/Settings/settings_types.h"

#include "libqml/components/login_window.h"
#include "libqml/config_xml.h"
#include "libqml/items/declarative_drag_area.h"
#include "libqml/items/item_types_registration.h"
#include "libqml/qml_helper.h"
#include "libqml/qml_logger.h"
#include "Utils/Menu/menu_identifiers.h"
#include "Utils/qml_clipboard_adapter.h"

#include <GlintClient/ScrapingObject.h>
#include <GlintClient/WindowInformationObject.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Data/CommsSessionParticipant.h>
#include <Orbic/MediaEngine/Call.h>
#include <Orbic/Models/ChatModel.h>
#include <Orbic/Models/Groups.h>
#include <Orbic/Models/TimelineEntry.h>
#include <Orbic/Models/TimelineEntryVoiceMail.h>
#include <Orbic/Presence/PresenceData.h>
#include <Orbic/Sessions/SubSession.h>
#include <Orbic/Webcollab/WebcollabBase.h>

#include <QAbstractItemModel>
#include <QMenu>
#include <QXmppLogger.h>
#include <QtQml>

namespace {

const char* const KUri = "Velloro";
const int KMajor = 2;
const int KMinor = 0;

bool s_registered = false;

// Reason texts follow one rule, "<name> cannot be created from QML", unless a subject of its own is given.
QString reason(const QString& subject)
{
    return subject + QStringLiteral(" cannot be created from QML");
}

template <typename T>
void uncreatable(const char* qmlName, const QString& reasonText)
{
    qmlRegisterUncreatableType<T>(KUri, KMajor, KMinor, qmlName, reasonText);
}

template <typename T>
void uncreatable(const char* qmlName)
{
    uncreatable<T>(qmlName, reason(QString::fromLatin1(qmlName)));
}

} // namespace

void registerQmlTypes()
{
    if (s_registered)
        return;
    s_registered = true;

    // Creatable types first, then the uncreatable ones, in a fixed order.
    qmlRegisterType<QML::Logger>(KUri, KMajor, KMinor, "Logger");
    qmlRegisterType<DeclarativeDragArea>(KUri, KMajor, KMinor, "DragArea");
    qmlRegisterType<QmlClipboardAdapter>(KUri, KMajor, KMinor, "QmlClipboardAdapter");
    // ToolTip, CenteredFlow, Video, FullScreenVideo, FutureImage, TextSelectionFocusItem.
    QML::registerItemTypes(KUri, KMajor, KMinor);

    uncreatable<QXmppLogger>("QXmppLogger");
    uncreatable<Orbic::MediaEngine::CallBasePtr>("Call");
    uncreatable<Orbic::Models::ChatModel>("ChatModel");
    uncreatable<QML::ConfigXML>("ConfigXML");
    uncreatable<QAbstractItemModel>("QAbstractItemModel");
    uncreatable<QMenu>("QMenu");
    uncreatable<QML::QmlHelper>("QmlHelper");
    uncreatable<Orbic::Presence::PresenceData>("Presence");
    uncreatable<Orbic::Models::Groups>("GroupsModel");
    uncreatable<Orbic::Webcollab::WebcollabBase>("WebcollabBase");
    uncreatable<Orbic::Controllers::CommunicationSession>("CommunicationSession");
    uncreatable<QML::LoginWindow>("LoginWindow");
    uncreatable<Orbic::Data::CommsSessionParticipant>("CommsSessionParticipant");
    uncreatable<Orbic::Models::TimelineEntry>("TimelineEntry");
    uncreatable<Orbic::Models::TimelineEntryVoiceMail>("TimelineEntryVoiceMail");
    uncreatable<Orbic::Contacts::IContact>("Contact");
    uncreatable<Orbic::Sessions::SubSession>("SubSession");
    uncreatable<GlintClient::ScrapingObject>("ScrapingObject");
    uncreatable<GlintClient::WindowInformationObject>("windowInformation",
                                                      reason(QStringLiteral("WindowInformationObject")));
    // The menu identifiers, items and models (WindowContext, MenuBarActionId, MenuBarTextId, MenuItem,
    // MenuModel, ItemType).
    Utils::Menu::registerQmlTypes(KUri, KMajor, KMinor);
    // The preferences enumerations, so that scenes can write e.g. SettingsPageType.General.
    qmlRegisterUncreatableMetaObject(Utils::Settings::SettingsPageType::staticMetaObject, KUri, KMajor, KMinor,
                                     "SettingsPageType", reason(QStringLiteral("SettingsPageType")));
    qmlRegisterUncreatableMetaObject(Utils::Settings::SettingsSectionType::staticMetaObject, KUri, KMajor, KMinor,
                                     "SettingsSectionType", reason(QStringLiteral("SettingsSectionType")));
    qmlRegisterUncreatableMetaObject(Utils::Settings::SettingsItemType::staticMetaObject, KUri, KMajor, KMinor,
                                     "SettingsItemType", reason(QStringLiteral("SettingsItemType")));
    qmlRegisterUncreatableMetaObject(Utils::Settings::SettingsItemTextId::staticMetaObject, KUri, KMajor, KMinor,
                                     "SettingsItemTextId", reason(QStringLiteral("SettingsItemTextId")));
}
