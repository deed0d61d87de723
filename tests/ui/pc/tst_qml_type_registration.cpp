// The program's QML types: every registration of the table, in its order, under "Velloro" 2.0, with the reason
// texts of the uncreatable ones and the enumerators the scenes read of the core's types.

#include "qml_type_registration.h"

#include <harness/test_case.h>

#include <QMetaType>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml>

#include <memory>

namespace {

// Refused: registered, but Qt refuses the name (lower case), so only the class's pointer types become known.
enum class Kind { Creatable, Uncreatable, Refused, Later };

// One registration as the tests expect it; a null reason means eachRegistration_data builds the
// default text from the name.
struct Row
{
    // The QML type name: it is looked up with qmlTypeId under KUri 2.0, written as the object of
    // the compiled scene and used as the data row tag.
    const char* name;
    // The class whose pointer type the registration makes known (empty for holders of enumerations only).
    const char* className;
    // Later and Refused rows must have no type id; Later rows get no data row in eachRegistration,
    // and Refused rows get only the pointer type checks there.
    Kind kind;
    // The reason text of an uncreatable type when it is not "<name> cannot be created from QML".
    const char* reason;
};

// The registration table in its order. Rows whose classes the program does not have yet are marked Later: they
// must not be registered anywhere else in the meantime.
const Row KTable[] = {
    {"ToolTip", "QML::QmlToolTip", Kind::Creatable, nullptr},
    {"Logger", "QML::Logger", Kind::Creatable, nullptr},
    {"DragArea", "DeclarativeDragArea", Kind::Creatable, nullptr},
    {"CenteredFlow", "CenteredFlow", Kind::Creatable, nullptr},
    {"QmlClipboardAdapter", "QmlClipboardAdapter", Kind::Creatable, nullptr},
    {"Video", "QML::VideoItem", Kind::Creatable, nullptr},
    {"ViewShare", "QML::ViewShare", Kind::Creatable, nullptr},
    {"ViewShareGlint", "QML::ViewShareGlint", Kind::Creatable, nullptr},
    {"Location", "Orbic::Controllers::CVALocation", Kind::Creatable, nullptr},
    {"FullScreenVideo", "QML::FullScreenVideo", Kind::Creatable, nullptr},
    {"FutureImage", "FutureImage", Kind::Creatable, nullptr},
    {"TextSelectionFocusItem", "TextSelectionFocusItem", Kind::Creatable, nullptr},
    {"QXmppLogger", "QXmppLogger", Kind::Uncreatable, nullptr},
    {"CommunicationsWindow", "QML::CommunicationsWindow", Kind::Uncreatable, nullptr},
    {"CommsNotification", "QML::CommunicationNotification", Kind::Uncreatable,
     "CommunicationNotification cannot be created from QML"},
    {"CommunicationsWindowMenuActions", "Utils::Actions::CommunicationsWindowMenuActions", Kind::Uncreatable, nullptr},
    {"ContactCard", "QML::ContactCard", Kind::Uncreatable, nullptr},
    {"Call", "Orbic::MediaEngine::CallBasePtr", Kind::Uncreatable, nullptr},
    {"ChatModel", "Orbic::Models::ChatModel", Kind::Uncreatable, nullptr},
    {"ConfigXML", "QML::ConfigXML", Kind::Uncreatable, nullptr},
    {"QAbstractItemModel", "QAbstractItemModel", Kind::Uncreatable, nullptr},
    {"QMenu", "QMenu", Kind::Uncreatable, nullptr},
    {"FileTransfer", "", Kind::Later, nullptr},
    {"Message", "", Kind::Later, nullptr},
    {"QmlHelper", "QML::QmlHelper", Kind::Uncreatable, nullptr},
    {"Action", "Orbic::Actions::Action", Kind::Uncreatable, nullptr},
    {"Presence", "Orbic::Presence::PresenceData", Kind::Uncreatable, nullptr},
    {"GroupsModel", "Orbic::Models::Groups", Kind::Uncreatable, nullptr},
    {"WebcollabBase", "Orbic::Webcollab::WebcollabBase", Kind::Uncreatable, nullptr},
    {"SecurityClassificationController", "", Kind::Later, nullptr},
    {"CommunicationSession", "Orbic::Controllers::CommunicationSession", Kind::Uncreatable, nullptr},
    {"LoginWindow", "QML::LoginWindow", Kind::Uncreatable, nullptr},
    {"ChatRoomsModel", "", Kind::Later, nullptr},
    {"CommsSessionParticipant", "Orbic::Data::CommsSessionParticipant", Kind::Uncreatable, nullptr},
    {"MessageModel", "Models::Chat::MessageModel", Kind::Uncreatable, nullptr},
    {"LeftPaneButtonsModel", "Models::LeftPaneButtonsModel", Kind::Uncreatable, nullptr},
    {"TimelineEntry", "Orbic::Models::TimelineEntry", Kind::Uncreatable, nullptr},
    {"TimelineEntryVoiceMail", "Orbic::Models::TimelineEntryVoiceMail", Kind::Uncreatable, nullptr},
    {"TimelineFilter", "", Kind::Later, nullptr},
    {"FieldData", "Models::FieldData", Kind::Uncreatable, nullptr},
    {"ConnectorData", "Orbic::ApiProvider::ConnectorData", Kind::Uncreatable, nullptr},
    {"Contact", "Orbic::Contacts::IContact", Kind::Uncreatable, nullptr},
    {"SubSession", "Orbic::Sessions::SubSession", Kind::Uncreatable, nullptr},
    {"WebGroupsModel", "", Kind::Later, nullptr},
    {"PresenceRulesHandler", "Orbic::Services::PresenceRulesHandler", Kind::Uncreatable, nullptr},
    {"ScrapingObject", "GlintClient::ScrapingObject", Kind::Uncreatable, nullptr},
    {"windowInformation", "GlintClient::WindowInformationObject", Kind::Refused,
     "WindowInformationObject cannot be created from QML"},
    {"SizeHelper", "", Kind::Later, "ConferenceRoomSizeHelper cannot be created from QML"},
    {"MenuBarHandler", "Utils::MenuBarHandler", Kind::Uncreatable, "MenuBarHandler object cannot be created from QML"},
    {"WindowContext", "", Kind::Uncreatable, nullptr},
    {"MenuBarActionId", "", Kind::Uncreatable, "ActionId helper object cannot be created from QML"},
    {"MenuBarTextId", "", Kind::Uncreatable, "TextId helper object cannot be created from QML"},
    {"MenuItem", "Utils::Menu::MenuItem", Kind::Uncreatable, nullptr},
    {"MenuModel", "Utils::Menu::MenuModel", Kind::Uncreatable, nullptr},
    {"ItemType", "", Kind::Uncreatable, nullptr},
    {"SettingsPageType", "", Kind::Uncreatable, nullptr},
    {"SettingsSectionType", "", Kind::Uncreatable, nullptr},
    {"SettingsItemType", "", Kind::Uncreatable, nullptr},
    {"SettingsItemTextId", "", Kind::Uncreatable, nullptr},
    {"SettingsItem", "Utils::Settings::SettingsItem", Kind::Uncreatable, nullptr},
    {"SettingsSection", "Utils::Settings::SettingsSection", Kind::Uncreatable, nullptr},
};

// Only qmlTypeId reads this; the scenes write "import Velloro 2.0" themselves, so a change here
// must be made in those texts too.
const char* const KUri = "Velloro";

} // namespace

// Needed so that Kind can be a QTest column and be read back with QFETCH in eachRegistration.
Q_DECLARE_METATYPE(Kind)

class TstQmlTypeRegistration : public Harness::TestCase
{
    Q_OBJECT

    std::unique_ptr<QQmlEngine> m_engine;

    // Compiles a one-line scene with a `name {}` object; returns the errors (empty when it compiles).
    QString compileErrors(const QByteArray& name)
    {
        // The component is built on the shared engine, so it sees the registrations made in
        // initTestCase; it is destroyed when the function returns.
        QQmlComponent component(m_engine.get());
        // For the name "ToolTip" the scene is "import Velloro 2.0\nToolTip {}\n"; the data is
        // given directly, and the URL serves as the scene's base URL and names it in errors.
        component.setData("import Velloro 2.0\n" + name + " {}\n", QUrl(QStringLiteral("qrc:/test/Scene.qml")));
        // Only compilation is checked: no object is created, so a creatable type passes as soon as
        // its name resolves; an uncreatable one fails with an error that ends in its reason text.
        return component.isError() ? component.errorString() : QString();
    }

private slots:
    // Registration comes first and the engine after it, as the comment requires; the test methods
    // share this one engine through m_engine.
    void initTestCase()
    {
        // Before any engine exists, so that type ids follow the order of registration.
        registerQmlTypes();
        // Every scene of the later tests compiles on this engine, so it must exist before any test
        // method runs.
        m_engine.reset(new QQmlEngine);
    }

    // The engine is destroyed here rather than at static teardown, after the last scene has been
    // compiled.
    void cleanupTestCase() { m_engine.reset(); }

    // Counts the table itself, so a row added or dropped without updating the other counts fails
    // here first.
    void tableIsComplete()
    {
        // The table has 61 rows: 53 registered ones, 7 Later rows and 1 Refused row.
        QCOMPARE(int(sizeof(KTable) / sizeof(KTable[0])), 61);
    }

    // Walks the table in order and checks that each registered name has an id no lower than the
    // one before it, exists only under version 2.0, and keeps its id across a second
    // registerQmlTypes call.
    void registrationsFollowTheTable()
    {
        // Starting at -1 lets the first registered row pass the order check whatever its id.
        int previous = -1;
        // Holds the names already checked; its last entry names the earlier row in the failure
        // message.
        QStringList order;
        for (const Row& row : KTable) {
            // A negative id means the name is not registered under this URI and version.
            const int id = qmlTypeId(KUri, 2, 0, row.name);
            // Later rows must not be registered yet, and a Refused row's lower case name must not
            // be known as a type.
            if (row.kind == Kind::Later || row.kind == Kind::Refused) {
                QVERIFY2(id < 0, row.name);
                continue;
            }
            QVERIFY2(id >= 0, row.name);
            // Ids are taken to grow with registration order, so a lower id than the previous row
            // means the table and the registration code disagree on order.
            if (id < previous)
                QFAIL(qPrintable(QStringLiteral("%1 is registered before %2").arg(QString::fromLatin1(row.name),
                                                                                   order.last())));
            // The same name under 1.0 must be unknown, so the types exist only in version 2.0.
            QVERIFY2(qmlTypeId(KUri, 1, 0, row.name) < 0, row.name); // only 2.0
            previous = id;
            order.append(QString::fromLatin1(row.name));
        }
        // 53 is 61 rows minus the 7 Later rows and the 1 Refused row.
        QCOMPARE(order.size(), 53);
        // A second call registers nothing again (a name registered anew would answer with a new id).
        const int first = qmlTypeId(KUri, 2, 0, "ToolTip");
        // The second call must not register anything again, so both the first and the last
        // registered ids stay the same.
        registerQmlTypes();
        QCOMPARE(qmlTypeId(KUri, 2, 0, "ToolTip"), first);
        // previous holds the id of SettingsSection, the last row that was checked.
        QCOMPARE(qmlTypeId(KUri, 2, 0, "SettingsSection"), previous);
    }

    // One data row for each table row except the Later ones; for example "ContactCard" gets the
    // reason "ContactCard cannot be created from QML", while "CommsNotification" uses the text
    // given in its row.
    void eachRegistration_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("reason");
        for (const Row& row : KTable) {
            if (row.kind == Kind::Later)
                continue;
            // Creatable and Refused rows get a reason too, but eachRegistration compares it only
            // for Uncreatable rows.
            const QString reason = row.reason ? QString::fromLatin1(row.reason)
                                              : QString::fromLatin1(row.name) + QStringLiteral(" cannot be created from QML");
            // An empty className, as with "WindowContext", gives an empty QByteArray, so
            // eachRegistration skips the pointer type checks for that row.
            QTest::newRow(row.name) << QByteArray(row.name) << QByteArray(row.className) << row.kind << reason;
        }
    }
    // Checks how a scene with the type as its object compiles, then checks that the class's
    // pointer and list property types are known by name.
    void eachRegistration()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, className);
        QFETCH(Kind, kind);
        QFETCH(QString, reason);
        // The compile errors of a Refused row are fetched but not checked.
        const QString errors = compileErrors(name);
        if (kind == Kind::Creatable) {
            QVERIFY2(errors.isEmpty(), qPrintable(errors));
        } else if (kind == Kind::Uncreatable) {
            // The reason must be the last part of the error text, after a space and before the
            // closing newline.
            QVERIFY2(errors.endsWith(QLatin1Char(' ') + reason + QLatin1Char('\n')), qPrintable(errors));
        }
        // Objects of the class reach QML through properties, signals and invokables of its pointer type.
        if (!className.isEmpty()) {
            // For "QML::ContactCard" the names looked up are "QML::ContactCard*" and
            // "QQmlListProperty<QML::ContactCard>".
            QVERIFY2(QMetaType::type(className + '*') != QMetaType::UnknownType, className.constData());
            QVERIFY2(QMetaType::type("QQmlListProperty<" + className + '>') != QMetaType::UnknownType,
                     className.constData());
        }
    }

    // The enumerators scenes read of the core's types, under the registered names (those of Action below).
    void coreEnumerators_data()
    {
        // Each row gives a registered type name and the enumerators that scenes read from it.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("Call") << "Call"
                              << QStringList{"AudioConference", "CRS_RECORDING", "Calling", "InACall", "NotInACall",
                                             "OnHold", "OnHoldByPeer", "UpdatingVideo", "Video", "VideoConference",
                                             "VideoShareReceiving", "VideoShareSending", "WaitingForThem",
                                             "WaitingForUs", "Vexa", "VexaConference"};
        QTest::newRow("GroupsModel") << "GroupsModel" << QStringList{"TypeGroup"};
        QTest::newRow("WebcollabBase") << "WebcollabBase"
                                       << QStringList{"ConfirmingJoin", "Error", "Joined", "Joining", "Login", "None",
                                                      "Reconnecting", "SharePaused", "Sharing", "ViewingShare"};
        QTest::newRow("CommunicationSession") << "CommunicationSession"
                                              << QStringList{"Call", "Chat", "Group", "Webcollab"};
        QTest::newRow("CommsSessionParticipant")
            << "CommsSessionParticipant"
            << QStringList{"Admin", "Call", "Chat", "Guest", "GuestPending", "Member", "Owner", "Pending",
                           "RoleModerator", "RoleParticipant", "RolePending", "Webcollab"};
        QTest::newRow("TimelineEntry") << "TimelineEntry"
                                       << QStringList{"Chat", "Fax", "GroupAlertChat", "GroupAliasChat", "GroupChat",
                                                      "Incoming", "Missed", "OnetoOneChat", "Outgoing", "Video",
                                                      "Voice", "VoiceMail"};
        QTest::newRow("TimelineEntryVoiceMail")
            << "TimelineEntryVoiceMail"
            << QStringList{"MediaDownloadFailed", "MediaLoading", "MediaNone", "MediaNotReady", "MediaPaused",
                           "MediaPlayBackFailed", "MediaPlayerMissing", "MediaPlaying", "MediaReady",
                           "MediaReadyToPlay", "MediaSaveFailed"};
        QTest::newRow("Contact") << "Contact"
                                 << QStringList{"BlfAvailable", "BlfBusyInCall", "BlfIncomingCall", "BlfOutgoingCall"};
        QTest::newRow("SubSession") << "SubSession"
                                    << QStringList{"Connected", "Connecting", "Disconnecting", "Initialized", "None",
                                                   "Other", "Reconnecting", "SIP", "XMPP", "Vexa"};
        QTest::newRow("ConnectorData") << "ConnectorData" << QStringList{"Accepted", "Rejected"};
        QTest::newRow("MessageModel") << "MessageModel"
                                      << QStringList{"TypeChatMessage", "TypeFileTransfer", "TypeHistorySelection",
                                                     "TypeInfoMessage"};
        QTest::newRow("ScrapingObject") << "ScrapingObject" << QStringList{"Application"};
        QTest::newRow("QXmppLogger") << "QXmppLogger"
                                     << QStringList{"AnyMessage", "DebugMessage", "InformationMessage",
                                                    "ReceivedMessage", "SentMessage", "WarningMessage"};
    }
    void coreEnumerators()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, names);
        // For the Call row the reads are "Call.AudioConference", "Call.CRS_RECORDING" and so on,
        // one for each listed name.
        QStringList reads;
        for (const QString& name : qAsConst(names))
            reads << type + QLatin1Char('.') + name;
        QQmlComponent component(m_engine.get());
        // The reads become one list property, for example "values: [GroupsModel.TypeGroup]", so
        // any read that does not resolve fails this scene.
        component.setData(("import QtQml 2.15\nimport Velloro 2.0\nQtObject { property var values: ["
                           + reads.join(QStringLiteral(", ")) + "] }\n").toUtf8(),
                          QUrl(QStringLiteral("qrc:/test/Enumerators.qml")));
        // The component owns nothing it creates, so the unique_ptr deletes the object; create
        // returns null when the scene has errors.
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        const QVariantList values = object->property("values").toList();
        // One value for each listed enumerator, in the same order.
        QCOMPARE(values.size(), names.size());
        // Each value must be valid and convert to int; a failure names the read, such as
        // "SubSession.Vexa".
        for (int i = 0; i < values.size(); ++i)
            QVERIFY2(values.at(i).isValid() && values.at(i).canConvert<int>(), qPrintable(reads.at(i)));
    }

    // Scenes compare the ids of the core's actions with these names.
    void actionNamesAreTheIds()
    {
        // The action ids are listed in this order: Chat, Call, VexaCall, VideoCall, Webcollab,
        // Filetransfer, VCardContact, AddContact.
        QQmlComponent component(m_engine.get());
        component.setData("import QtQml 2.15\nimport Velloro 2.0\nQtObject { property var values: ["
                          "Action.Chat, Action.Call, Action.VexaCall, Action.VideoCall, Action.Webcollab, "
                          "Action.Filetransfer, Action.VCardContact, Action.AddContact] }\n",
                          QUrl(QStringLiteral("qrc:/test/Ids.qml")));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        // The comparison is exact and in order, so changing any of these ids or reordering the
        // reads fails here.
        QCOMPARE(object->property("values").toList(), (QVariantList{3, 4, 5, 6, 7, 10, 15, 17}));
    }
};

HARNESS_TEST_MAIN(TstQmlTypeRegistration)
#include "tst_qml_type_registration.moc"
