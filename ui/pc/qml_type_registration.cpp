/*
 * Registers the program's C++ types with the QML engine under one module URI and version, so that
 * scenes importing that module can use them. Only a handful of item types can be instantiated by
 * scenes; the rest are registered uncreatable, so scenes can use their properties, signals and
 * enumerations on objects handed in from C++ but get an error text if they try to make one. Value
 * types that items carry are also registered with the meta-type system, and the menu types are
 * registered by the menu code under the same URI and version. registerQmlTypes() must run before
 * the engine loads any scene importing the module, and does its work only once.
 */
#include "qml_type_registration.h"

#include "Utils/communications_window_menu_actions.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/Settings/settings_types.h"

#include "libqml/components/communication_notification.h"
#include "libqml/components/communications_window.h"
#include "libqml/components/contact_card.h"
#include "libqml/components/login_window.h"
#include "libqml/config_xml.h"
#include "libqml/items/centered_flow.h"
#include "libqml/items/declarative_drag_area.h"
#include "libqml/items/full_screen_video.h"
#include "libqml/items/future_image.h"
#include "libqml/items/qml_tool_tip.h"
#include "libqml/items/text_selection_focus_item.h"
#include "libqml/items/video_item.h"
#include "libqml/qml_helper.h"
#include "libqml/qml_logger.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_identifiers.h"
#include "Models/contact_card_fields_model.h"
#include "Models/left_pane_buttons_model.h"
#include "Utils/qml_clipboard_adapter.h"

#include <GlintClient/Future.h>
#include "libqml/items/viewshare.h"
#include "libqml/items/viewshareglint.h"

#include <GlintClient/ScrapingObject.h>
#include <GlintClient/WindowInformationObject.h>
#include <Orbic/ApiProvider/ConnectorData.h>
#include <Orbic/Actions/Action.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Controllers/CorvaneAnywhereController.h>
#include <Orbic/Data/CommsSessionParticipant.h>
#include <Orbic/MediaEngine/Call.h>
#include <Orbic/Models/ChatModel.h>
#include "Models/Chat/message_model.h"
#include <Orbic/Models/Groups.h>
#include <Orbic/Models/TimelineEntry.h>
#include <Orbic/Models/TimelineEntryVoiceMail.h>
#include <Orbic/Presence/PresenceData.h>
#include <Orbic/Services/PresenceRulesHandler.h>
#include <Orbic/Sessions/SubSession.h>
#include <Orbic/Webcollab/WebcollabBase.h>

#include <QAbstractItemModel>
#include <QMenu>
#include <QXmppLogger.h>
#include <QtQml>

namespace {

// Every scene's import line must name this URI with version KMajor.KMinor; changing any of the
// three breaks every scene that imports the old one.
const char* const KUri = "Velloro";
const int KMajor = 2;
const int KMinor = 0;

// Set on the first call of registerQmlTypes, so that any later call returns at once.
bool s_registered = false;

// Reason texts follow one rule, "<name> cannot be created from QML", unless a subject of its own is given.
QString reason(const QString& subject)
{
    // The default wording: reason("Call") gives "Call cannot be created from QML".
    return subject + QStringLiteral(" cannot be created from QML");
}

// Registers T under qmlName; reasonText becomes the error a scene gets when it tries to
// instantiate the type.
template <typename T>
void uncreatable(const char* qmlName, const QString& reasonText)
{
    qmlRegisterUncreatableType<T>(KUri, KMajor, KMinor, qmlName, reasonText);
}

// The default form names the QML name in the reason, e.g. uncreatable<QMenu>("QMenu") gives "QMenu
// cannot be created from QML".
template <typename T>
void uncreatable(const char* qmlName)
{
    uncreatable<T>(qmlName, reason(QString::fromLatin1(qmlName)));
}

} // namespace

// The guard is set before any registration, so a second call, even one made from inside a
// registration, does nothing.
void registerQmlTypes()
{
    if (s_registered)
        return;
    s_registered = true;

    // The types that the items' properties, signals and slots carry.
    qRegisterMetaType<ImageSource>("ImageSource");
    // Registered under this exact spelling, because signals and properties that name the type are
    // resolved by that name.
    qRegisterMetaType<QSharedPointer<GlintClient::Future<QImage>>>("QSharedPointer<GlintClient::Future<QImage>>");

    // One table in a fixed order: the creatable types first, then the uncreatable ones. Types whose classes are
    // not part of the program yet have no row here: ViewShare, FileTransfer, Message,
    // SecurityClassificationController, ChatRoomsModel, TimelineFilter,
    // WebGroupsModel and SizeHelper.
    qmlRegisterType<QML::QmlToolTip>(KUri, KMajor, KMinor, "ToolTip");
    // Creatable types: a scene may instantiate each one by the QML name given here.
    qmlRegisterType<QML::Logger>(KUri, KMajor, KMinor, "Logger");
    qmlRegisterType<DeclarativeDragArea>(KUri, KMajor, KMinor, "DragArea");
    qmlRegisterType<CenteredFlow>(KUri, KMajor, KMinor, "CenteredFlow");
    qmlRegisterType<QmlClipboardAdapter>(KUri, KMajor, KMinor, "QmlClipboardAdapter");
    // The QML name need not match the class: scenes write Video for QML::VideoItem.
    qmlRegisterType<QML::VideoItem>(KUri, KMajor, KMinor, "Video");
    qmlRegisterType<QML::ViewShare>(KUri, KMajor, KMinor, "ViewShare");
    qmlRegisterType<QML::ViewShareGlint>(KUri, KMajor, KMinor, "ViewShareGlint");
    qmlRegisterType<Orbic::Controllers::CVALocation>(KUri, KMajor, KMinor, "Location");
    qmlRegisterType<QML::FullScreenVideo>(KUri, KMajor, KMinor, "FullScreenVideo");
    qmlRegisterType<FutureImage>(KUri, KMajor, KMinor, "FutureImage");
    qmlRegisterType<TextSelectionFocusItem>(KUri, KMajor, KMinor, "TextSelectionFocusItem");

    // From here on, types that scenes only receive from C++; each gets the default reason unless a
    // text of its own is passed.
    uncreatable<QXmppLogger>("QXmppLogger");
    uncreatable<QML::CommunicationsWindow>("CommunicationsWindow");
    // The QML name differs from the class name, so the reason names the class instead of the
    // default "CommsNotification cannot be created from QML".
    uncreatable<QML::CommunicationNotification>("CommsNotification",
                                                QStringLiteral("CommunicationNotification cannot be created from QML"));
    uncreatable<Utils::Actions::CommunicationsWindowMenuActions>("CommunicationsWindowMenuActions");
    uncreatable<QML::ContactCard>("ContactCard");
    uncreatable<Orbic::MediaEngine::CallBasePtr>("Call");
    uncreatable<Orbic::Models::ChatModel>("ChatModel");
    uncreatable<QML::ConfigXML>("ConfigXML");
    // Base classes such as QAbstractItemModel and QMenu are registered so that scenes can work
    // with models and menus handed to them as these types.
    uncreatable<QAbstractItemModel>("QAbstractItemModel");
    uncreatable<QMenu>("QMenu");
    uncreatable<QML::QmlHelper>("QmlHelper");
    uncreatable<Orbic::Actions::Action>("Action");
    uncreatable<Orbic::Presence::PresenceData>("Presence");
    uncreatable<Orbic::Models::Groups>("GroupsModel");
    uncreatable<Orbic::Webcollab::WebcollabBase>("WebcollabBase");
    uncreatable<Orbic::Controllers::CommunicationSession>("CommunicationSession");
    uncreatable<QML::LoginWindow>("LoginWindow");
    uncreatable<Orbic::Data::CommsSessionParticipant>("CommsSessionParticipant");
    uncreatable<Models::Chat::MessageModel>("MessageModel");
    uncreatable<Models::LeftPaneButtonsModel>("LeftPaneButtonsModel");
    uncreatable<Orbic::Models::TimelineEntry>("TimelineEntry");
    uncreatable<Orbic::Models::TimelineEntryVoiceMail>("TimelineEntryVoiceMail");
    uncreatable<Models::FieldData>("FieldData");
    uncreatable<Orbic::ApiProvider::ConnectorData>("ConnectorData");
    uncreatable<Orbic::Contacts::IContact>("Contact");
    uncreatable<Orbic::Sessions::SubSession>("SubSession");
    uncreatable<Orbic::Services::PresenceRulesHandler>("PresenceRulesHandler");
    uncreatable<GlintClient::ScrapingObject>("ScrapingObject");
    // Qt 5.15 refuses a type name in lower case (with a warning): only the class's pointer types become known.
    uncreatable<GlintClient::WindowInformationObject>("windowInformation",
                                                      reason(QStringLiteral("WindowInformationObject")));
    // An explicit text, since its wording adds "object" to the default form.
    uncreatable<Utils::MenuBarHandler>("MenuBarHandler",
                                       QStringLiteral("MenuBarHandler object cannot be created from QML"));
    // The menu identifiers, items and models: WindowContext, MenuBarActionId, MenuBarTextId, MenuItem, MenuModel,
    // ItemType.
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
    // Settings items and sections are only ever built in C++ and handed to the preferences scenes.
    uncreatable<Utils::Settings::SettingsItem>("SettingsItem");
    uncreatable<Utils::Settings::SettingsSection>("SettingsSection");
}
