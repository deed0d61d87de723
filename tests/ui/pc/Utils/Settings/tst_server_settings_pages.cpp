/*
 * Qt Test case for three server-backed settings pages: Outgoing Calls, Voicemail and Services. It
 * signs in a simulated session, opens a page with page(), finds items by text id and drives them
 * with setOn and setValue as a user would. Recorded service calls are checked through calls() and
 * count() after a forget(), and the simulated server's stored values through serverValue() after
 * settle(). Failures are injected with failNextRequest, and server-side edits with changeOnServer.
 * The page, the lazily made dial controller and the base fixture are torn down in cleanup, in that
 * order, so each test starts without them.
 */
#include "call_settings_test_support.h"

#include "Utils/Settings/PageContentProviders/outgoingcalls.h"
#include "Utils/Settings/phone_number_input.h"
#include "Utils/Settings/settings_keys.h"

#include <Orbic/MediaEngine/CallControllerBase.h>
#include <Orbic/Models/PresenceRules.h>
#include <Orbic/Services/PresenceRulesHandler.h>
#include <Orbic/Services/ShortcutDialController.h>

#include <QAbstractItemModelTester>

using namespace Utils::Settings;
using namespace CallSettingsTest;
using Driver = Orbic::Testing::Driver;
using Orbic::Services::CallCenterAgentQueue;
using Orbic::Services::CallSettingsObject;
using Orbic::Services::PresenceRulesHandler;
using Orbic::Testing::CallServicesDriver;
using Id = SettingsItemTextId;

// The Outgoing Calls, Voicemail and Services pages over the simulated server: their items, each change sent once
// and waited for, the server's refusals and its own changes, the local Highlight to Call keys, the team-line
// switches, the call-centre queues and the availability rules.
class TestServerSettingsPages : public PageTestCase
{
    Q_OBJECT

    static QString voicemailServerValue(const TestServerSettingsPages* test, const char* field)
    {
        // Reads one field of the server's "voicemail" group as text, so a stored bool comes back
        // as "true" or "false". Tests compare against those words. It is static and takes the
        // test, so callers pass this.
        return test->serverValue(QStringLiteral("voicemail"), QString::fromLatin1(field)).toString();
    }

    // Owned here and created on first use by dialController(); the session only gets the raw
    // pointer. cleanup resets it after the page and before the base cleanup.
    std::unique_ptr<Orbic::Services::ShortcutDialController> m_dial;

    // The dial-shortcut controller, which the application gives the session at sign-in.
    Orbic::Services::ShortcutDialController* dialController()
    {
        // Created at most once per test, so later calls return the same controller the page was
        // given.
        if (!m_dial) {
            m_dial = std::make_unique<Orbic::Services::ShortcutDialController>();
            // Registered with the session before page() in the tests that use it, so the page
            // built afterwards can find and notify this controller.
            m_session->setShortcutDialController(m_dial.get());
        }
        return m_dial.get();
    }

    // Looks the handler up among the provider's children; the result is null if the provider has
    // none.
    PresenceRulesHandler* rulesHandler() const { return provider()->findChild<PresenceRulesHandler*>(); }

    // Returns the first server rule whose "state" equals the argument, or an empty map. On a miss,
    // value("action").toInt() therefore reads 0.
    QVariantMap serverRule(int state) const
    {
        for (const QVariant& rule : serverValue(QStringLiteral("presenceRules"), QStringLiteral("rules")).toList()) {
            if (rule.toMap().value(QStringLiteral("state")).toInt() == state)
                return rule.toMap();
        }
        return QVariantMap();
    }

    // The radios of the availability rules that are on, by text id.
    QList<int> rulesOn() const
    {
        // Walks every text id from PresenceRuleAvailable to PresenceRuleOfflineSilentAlertMode
        // inclusive. Ids with no item, or whose item is not a radio type, are skipped, so help
        // texts and number fields never appear.
        QList<int> on;
        for (int id = Id::PresenceRuleAvailable; id <= Id::PresenceRuleOfflineSilentAlertMode; ++id) {
            const SettingsItem* radio = item(id);
            if (radio && (radio->getType() == SettingsItemType::RadioButton
                          || radio->getType() == SettingsItemType::RadioButtonWithEdit)
                && radio->isOn())
                on << id;
        }
        // Ids come out in ascending order, which is the order the expected lists in the rule tests
        // are written in.
        return on;
    }

    // What the user does in a radio-button group: the chosen radio on, the others off.
    void choose(int radioId)
    {
        // Precondition: radioId names an existing item whose parent is a SettingsItem group;
        // choose() does not check either.
        SettingsItem* radio = item(radioId);
        SettingsItem* group = qobject_cast<SettingsItem*>(radio->parent());
        // The siblings are switched off before the chosen radio is switched on, so the last change
        // the page sees is the choice itself.
        for (SettingsItem* other : group->getChildItems()) {
            if (other != radio)
                other->setOn(false);
        }
        radio->setOn(true);
    }

    // Edits the simulated server's call-centre agent data. agentKinds calls it before signIn, so
    // the session starts with the edited values.
    static void changeCallCenter(const QString& field, const QJsonValue& value)
    {
        changeServices([field, value](QJsonObject& services) {
            // toObject returns a copy, so the edited object must be inserted back under
            // "callCenter" for the change to reach services.
            QJsonObject agent = services.value(QStringLiteral("callCenter")).toObject();
            agent.insert(field, value);
            services.insert(QStringLiteral("callCenter"), agent);
        });
    }

    // The server's switch of a call-settings service, seen through its item.
    void checkServiceSwitch(SettingsItem* toggle, int type)
    {
        // Checks a service switch in three rounds: an accepted change, a refused one and a change
        // made on the server.
        CallSettingsObject* service = object(type);
        // The server key for the service, built from its type; a type of 3 gives "callSettings/3".
        const QString key = QStringLiteral("callSettings/%1").arg(type);
        const bool before = service->getActive();
        // Before anything is done, the item mirrors the service's active flag.
        QCOMPARE(toggle->isOn(), before);
        // Clears the recorded calls, so the next comparison sees only what the toggle sent.
        forget();
        toggle->setOn(!before);
        // Exactly one setActive is sent, with the type and the new value, and nothing else.
        QCOMPARE(calls("Services::CallSettingsObject::setActive"), (QList<QVariantList>{{type, !before}}));
        // The item stays waiting from the send until settle() lets the answer arrive.
        QVERIFY(toggle->isWaiting());
        QVERIFY(settle());
        QCOMPARE(toggle->isOn(), !before);
        QCOMPARE(serverValue(key, QStringLiteral("active")), QVariant(!before));

        // The next request fails in the manner this argument selects; the check below expects the
        // text "Network error". The item keeps the value the server last accepted.
        CallServicesDriver::failNextRequest(service, 3);
        toggle->setOn(before);
        QVERIFY(settle());
        QCOMPARE(toggle->isOn(), !before);
        QCOMPARE(toggle->getErrorText(), QStringLiteral("Network error"));

        // A change made on the server moves the item at once, with no settle needed, and is not
        // sent back.
        forget();
        QVERIFY(CallServicesDriver::changeOnServer(m_session, key, QStringLiteral("active"), before));
        QCOMPARE(toggle->isOn(), before);
        QVERIFY(settle());
        // Zero setActive calls after settling shows the server's own change did not echo.
        QCOMPARE(count("Services::CallSettingsObject::setActive"), 0);
    }

private slots:
    // The page is destroyed first, then the dial controller, then the base fixture's state.
    void cleanup()
    {
        m_page.reset();
        m_dial.reset();
        PageTestCase::cleanup();
    }

    // --- Outgoing Calls ---------------------------------------------------------------------------------------

    // The section holds the server switches that exist and Highlight to Call where the configuration offers it;
    // with neither, the page has no section.
    void outgoingItems_data()
    {
        // Each row sets two configuration values, the services to remove from the server before
        // sign-in, and the text ids expected at the page's top level, in order.
        QTest::addColumn<bool>("config108");
        QTest::addColumn<bool>("config431");
        QTest::addColumn<QList<int>>("removed");
        QTest::addColumn<QList<int>>("top");
        QTest::newRow("everything") << true << false << QList<int>{} << QList<int>{45, 46, 50};
        QTest::newRow("highlight by 431") << false << true << QList<int>{} << QList<int>{45, 46, 50};
        QTest::newRow("no highlight") << false << false << QList<int>{} << QList<int>{45, 50};
        // Traced against "everything": removing service 12 drops top id 45 and leaves 46 and 50.
        QTest::newRow("no callback") << true << false << QList<int>{12} << QList<int>{46, 50};
        QTest::newRow("highlight only") << true << false << QList<int>{9, 12} << QList<int>{46};
        // With nothing to show, the expected top list is empty, which the test below also requires
        // to mean no sections at all.
        QTest::newRow("nothing") << false << false << QList<int>{9, 12} << QList<int>{};
    }
    void outgoingItems()
    {
        QFETCH(bool, config108);
        QFETCH(bool, config431);
        QFETCH(QList<int>, removed);
        QFETCH(QList<int>, top);
        // Configuration and removed services are all set before signIn, so the session and the
        // page are created with them in place.
        Driver::setSessionConfigValue(108, config108);
        Driver::setSessionConfigValue(431, config431);
        removeServices(removed);
        QVERIFY(signIn());
        page(SettingsPageType::OutgoingCalls);
        QCOMPARE(topIds(), top);
        // An empty top list must come with an empty section list, not with an empty section.
        QCOMPARE(m_page->getSections().isEmpty(), top.isEmpty());
        // The children of Highlight to Call are checked only in rows where that item exists.
        if (SettingsItem* highlight = item(Id::HighlightCall))
            QCOMPARE(childIds(highlight), (QList<int>{Id::HighlightCallHelpText, Id::HighlightCallKeySequence}));
    }

    // With nothing stored the first hotkey is chosen, stored and told to the controller once; a stored hotkey
    // that is not offered stays.
    void hotkey_data()
    {
        // stored is written to the key before the page opens, with an empty value meaning nothing
        // is written; shown is the value the hotkey item must display.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("nothing stored") << QString() << QStringLiteral("Ctrl+Alt+1");
        QTest::newRow("an offered one") << QStringLiteral("Ctrl+Shift+M") << QStringLiteral("Ctrl+Shift+M");
        // A stored hotkey outside the offered list is kept and shown as it is, not replaced by the
        // first offered one.
        QTest::newRow("one not offered") << QStringLiteral("Ctrl+Shift+X") << QStringLiteral("Ctrl+Shift+X");
    }
    void hotkey()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QVERIFY(signIn());
        // Only non-empty rows write the key, so the "nothing stored" row starts with the key
        // unset.
        if (!stored.isEmpty())
            Keys::write(Keys::KHighlightToCallShortcut, stored);
        // The controller is created and spied on before page(), so the spy counts the notification
        // the page sends while it is built.
        Orbic::Services::ShortcutDialController* controller = dialController();
        QSignalSpy told(controller, &Orbic::Services::ShortcutDialController::shortcutKeySequenceChanged);
        page(SettingsPageType::OutgoingCalls);
        SettingsItem* hotkey = item(Id::HighlightCallKeySequence);
        QCOMPARE(hotkey->getValue(), shown);
        // The offered hotkeys, in order; "Ctrl+Alt+1" is first and is the one chosen when nothing
        // is stored.
        QCOMPARE(hotkey->getValues(), (QStringList{"Ctrl+Alt+1", "Ctrl+Alt+6", "Ctrl+Shift+C", "Ctrl+Shift+P",
                                                   "Ctrl+Shift+R", "Ctrl+Shift+M", "Ctrl+Shift+D"}));
        // The shown value is in the key afterwards in every row, including the one that stored
        // nothing.
        QCOMPARE(Keys::readText(Keys::KHighlightToCallShortcut), shown);
        // One notification per page opening, whatever was stored.
        QCOMPARE(told.size(), 1);
        // Highlight to Call starts off.
        QVERIFY(!item(Id::HighlightCall)->isOn());
        QCOMPARE(hotkey->getDescription(), QStringLiteral("Set Hotkey"));
    }

    // Each change of Highlight to Call is stored before the controller hears of it.
    void highlightToCall()
    {
        QVERIFY(signIn());
        Orbic::Services::ShortcutDialController* controller = dialController();
        page(SettingsPageType::OutgoingCalls);
        // Each notification records the enabled flag and the hotkey as they are in the keys at
        // that moment. So the list proves the keys were written before the controller was told.
        QStringList heard;
        connect(controller, &Orbic::Services::ShortcutDialController::shortcutKeySequenceChanged, this, [&heard]() {
            // QString::arg has no bool overload, so the bool is printed as an integer: true
            // becomes "1".
            heard << QStringLiteral("%1 %2").arg(Keys::readBool(Keys::KHighlightToCallEnabled))
                         .arg(Keys::readText(Keys::KHighlightToCallShortcut));
        });
        item(Id::HighlightCall)->setOn(true);
        item(Id::HighlightCallKeySequence)->setValue(QStringLiteral("Ctrl+Shift+P"));
        // Switching on records "1 Ctrl+Alt+1", the default hotkey; picking a hotkey records "1
        // Ctrl+Shift+P". That makes two notifications for two changes.
        QCOMPARE(heard, (QStringList{"1 Ctrl+Alt+1", "1 Ctrl+Shift+P"}));
        // Stored elsewhere (another window): the page follows without telling again.
        heard.clear();
        // Written directly to the keys rather than through the item, as another window would.
        Keys::write(Keys::KHighlightToCallEnabled, false);
        // QTRY_VERIFY retries while events are processed, since the item need not follow the key
        // synchronously.
        QTRY_VERIFY(!item(Id::HighlightCall)->isOn());
    }

    // The server switches wait while the session reconnects; Highlight to Call, a local setting, does not.
    void outgoingWhileReconnecting()
    {
        QVERIFY(signIn());
        page(SettingsPageType::OutgoingCalls);
        // Marks sub-session 0 as reconnecting; the call must report success for the test to go on.
        QVERIFY(Driver::setSubSessionReconnecting(0, true));
        QVERIFY(!item(Id::AutomaticCallback)->isEnabled());
        QVERIFY(!item(Id::HideNumber)->isEnabled());
        // Highlight to Call stays enabled because it touches only local keys.
        QVERIFY(item(Id::HighlightCall)->isEnabled());
        QVERIFY(Driver::setSubSessionReconnecting(0, false));
        // Ending the reconnect enables the server switches again.
        QVERIFY(item(Id::AutomaticCallback)->isEnabled());
    }

    void outgoingServiceSwitches_data()
    {
        // Each row pairs an item's text id with the call-settings service type it switches.
        QTest::addColumn<int>("textId");
        QTest::addColumn<int>("type");
        QTest::newRow("automatic callback") << int(Id::AutomaticCallback) << int(CallSettingsObject::AutomaticCallback);
        QTest::newRow("block caller id") << int(Id::HideNumber) << int(CallSettingsObject::HideNumber);
    }
    void outgoingServiceSwitches()
    {
        QFETCH(int, textId);
        QFETCH(int, type);
        QVERIFY(signIn());
        page(SettingsPageType::OutgoingCalls);
        // The shared three-round check runs first; the rest of this test adds a failure that
        // carries a server code and message.
        checkServiceSwitch(item(textId), type);
        // A code from the server.
        CallServicesDriver::failNextRequest(object(type), 5, 403, QStringLiteral("Forbidden"));
        item(textId)->setOn(!item(textId)->isOn());
        QVERIFY(settle());
        QCOMPARE(item(textId)->getErrorText(), QStringLiteral("Forbidden\nError Code: 403"));
        forget();
        // Showing the page again asks for all services' contents exactly once; settle() then lets
        // that answer arrive.
        activate();
        QCOMPARE(count("Services::CallSettingsHandler::fetchAllServicesContents"), 1);
        QVERIFY(settle());
    }

    // --- Voicemail ------------------------------------------------------------------------------------------

    // The items show the service's values, the second radio of each pair the negation of its value.
    void voicemailItems()
    {
        QVERIFY(signIn());
        page(SettingsPageType::Voicemail);
        // The page has a single top item, the voicemail service switch, holding the rest as
        // children.
        QCOMPARE(topIds(), QList<int>{Id::VoicemailService});
        SettingsItem* service = item(Id::VoicemailService);
        // Children in order; several radios of a pair sit under other items and so are missing
        // from this list.
        QCOMPARE(childIds(service), (QList<int>{52, 53, 54, 55, 60, 62, 64, 66, 67}));
        QCOMPARE(childIds(item(Id::WhenAMessageArrives)), (QList<int>{56, 58}));
        // A child with text id 0 has no text of its own; item(0) finds it, and it holds the two
        // ids checked next.
        QCOMPARE(childIds(item(Id::DoNotAllowCallerToLeaveMessage)), QList<int>{0});
        QCOMPARE(childIds(item(0)), (QList<int>{68, 69}));
        QList<int> on;
        // Walks every id in the voicemail range and collects the items that exist and are on. The
        // result is compared with the server's initial values in ascending id order.
        for (int id = Id::VoicemailService; id <= Id::ForwardCallAfterGreetingToNumber; ++id) {
            if (item(id) && item(id)->isOn())
                on << id;
        }
        QCOMPARE(on, (QList<int>{51, 53, 54, 56, 57, 64, 68}));
        QCOMPARE(item(Id::ForwardItToThisEmailAddressInput)->getValue(), QStringLiteral("demo@halvor.example"));
        QCOMPARE(item(Id::PressZeroToTransferToNumber)->getValue(), QStringLiteral("2000"));
        QCOMPARE(item(Id::NumberOfRingsBeforeGreeting)->getValue(), QStringLiteral("4"));
        // Both sides are cast to int so QCOMPARE can compare and print them.
        QCOMPARE(int(item(Id::NumberOfRingsBeforeGreeting)->getType()), int(SettingsItemType::NumberOfRingsDropDown));
        QCOMPARE(item(Id::NotifyOfAnyNewMessagesEmailAddress)->getDescription(), QStringLiteral("set e-mail address"));
        QCOMPARE(item(Id::PressZeroToTransferToNumber)->getDescription(), QStringLiteral("set number"));
        QCOMPARE(item(Id::PressZeroToTransferTo)->getDescription(), QStringLiteral("Press '0' to transfer to"));
        forget();
        // Activation asks for the voicemail settings once and marks the service switch waiting
        // until the answer has settled.
        activate();
        QCOMPARE(count("Services::VoicemailSettingsHandler::fetchSettings"), 1);
        QVERIFY(item(Id::VoicemailService)->isWaiting());
        QVERIFY(settle());
    }

    // Switches, boxes and radios send their value once; the server's own changes move them and go nowhere.
    void voicemailSwitches()
    {
        QVERIFY(signIn());
        page(SettingsPageType::Voicemail);
        forget();
        // Turning on the second radio of the pair sends the first radio's field negated, so the
        // unified-messaging setter receives false.
        item(Id::ForwardItToThisEmailAddress)->setOn(true);
        QCOMPARE(calls("Services::VoicemailSettingsHandler::setUseUnifiedVoiceAndEmailMessaging"), QList<QVariantList>{{false}});
        // The paired radio goes off at once, before the server answers.
        QVERIFY(!item(Id::UseUnifiedMessaging)->isOn());
        QVERIFY(item(Id::VoicemailService)->isWaiting());
        QVERIFY(settle());
        // After settling, the server holds the value, read back as the text "false".
        QCOMPARE(voicemailServerValue(this, "useUnifiedVoiceAndEmailMessaging"), QStringLiteral("false"));
        // Turning the first radio of the pair back on sends true and switches the forwarding radio
        // off.
        item(Id::UseUnifiedMessaging)->setOn(true);
        QVERIFY(settle());
        QVERIFY(!item(Id::ForwardItToThisEmailAddress)->isOn());
        QCOMPARE(voicemailServerValue(this, "useUnifiedVoiceAndEmailMessaging"), QStringLiteral("true"));

        forget();
        item(Id::ForwardCallAfterGreetingTo)->setOn(true);
        // Forward-after-greeting is the negation of disconnect-after-greeting, so choosing it
        // sends false.
        QCOMPARE(calls("Services::VoicemailSettingsHandler::setDisconnectAfterGreeting"), QList<QVariantList>{{false}});
        // A second change is made before the first has settled; both reach the server, as the next
        // two checks show.
        item(Id::SendAllCallsToVoicemail)->setOn(true);
        QVERIFY(settle());
        QCOMPARE(voicemailServerValue(this, "disconnectAfterGreeting"), QStringLiteral("false"));
        QCOMPARE(voicemailServerValue(this, "alwaysRedirectToVoiceMail"), QStringLiteral("true"));

        forget();
        // Two fields changed on the server: each moves its item without settle, and the other
        // radio of the disconnect pair goes off.
        QVERIFY(CallServicesDriver::changeOnServer(m_session, QStringLiteral("voicemail"), QStringLiteral("sendNotifyEmail"),
                                                   true));
        QVERIFY(CallServicesDriver::changeOnServer(m_session, QStringLiteral("voicemail"),
                                                   QStringLiteral("disconnectAfterGreeting"), true));
        QVERIFY(item(Id::NotifyOfAnyNewMessages)->isOn());
        QVERIFY(item(Id::DisconnectCallAfterGreeting)->isOn());
        QVERIFY(!item(Id::ForwardCallAfterGreetingTo)->isOn());
        QVERIFY(settle());
        // No call at all is recorded after forget(), so the server's changes were not sent back.
        QVERIFY(Driver::callNames().isEmpty());
    }

    // A refused change brings the old value back and shows the server's error under the service switch; the next
    // answered request clears it.
    void voicemailRefused()
    {
        QVERIFY(signIn());
        page(SettingsPageType::Voicemail);
        // The next voicemail request fails with a server code and message, which end up under the
        // service switch and not under the radio.
        CallServicesDriver::failNextRequest(m_session->voicemailSettingsHandler(), 5, 42, QStringLiteral("Mailbox locked"));
        item(Id::SendAllCallsToVoicemail)->setOn(true);
        QVERIFY(item(Id::VoicemailService)->isWaiting());
        QVERIFY(settle());
        // The refused radio goes back to the server's value.
        QVERIFY(!item(Id::SendAllCallsToVoicemail)->isOn());
        QCOMPARE(item(Id::VoicemailService)->getErrorText(), QStringLiteral("Mailbox locked\nError Code: 42"));
        // The same change made again is accepted, and its answer clears the error.
        item(Id::SendAllCallsToVoicemail)->setOn(true);
        QVERIFY(settle());
        QVERIFY(item(Id::VoicemailService)->getErrorText().isEmpty());
        QVERIFY(item(Id::SendAllCallsToVoicemail)->isOn());
    }

    // Text fields send the user's text once; a text the server reports refreshes the field and is not sent back.
    void voicemailTexts_data()
    {
        // Each row names the item, the server field it edits, the text typed by the user and the
        // text the server later pushes.
        QTest::addColumn<int>("textId");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pushed");
        QTest::newRow("delivery address") << int(Id::ForwardItToThisEmailAddressInput) << "deliveryEmailAddress"
                                          << "box@halvor.example" << "other@halvor.example";
        QTest::newRow("notify address") << int(Id::NotifyOfAnyNewMessagesEmailAddress) << "notifyEmailAddress"
                                        << "me@halvor.example" << "you@halvor.example";
        // The carbon-copy row pushes an empty text, so a server value that clears the field must
        // reach the item too.
        QTest::newRow("carbon copy") << int(Id::EmailACarbonCopyOfMessageToEmailAddress) << "carbonCopyEmailAddress"
                                     << "cc@halvor.example" << "";
        QTest::newRow("transfer number") << int(Id::PressZeroToTransferToNumber) << "transferPhoneNumber" << "+15550300"
                                         << "2001";
        QTest::newRow("forward after greeting") << int(Id::ForwardCallAfterGreetingToNumber)
                                                << "greetingOnlyForwardNumber" << "*72" << "+15550301";
        // The rings field is numeric on the server; the pushed text is converted before it is
        // stored.
        QTest::newRow("rings") << int(Id::NumberOfRingsBeforeGreeting) << "noAnswerNumberOfRings" << "6" << "8";
    }
    void voicemailTexts()
    {
        QFETCH(int, textId);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, pushed);
        QVERIFY(signIn());
        page(SettingsPageType::Voicemail);
        SettingsItem* input = item(textId);
        // The setter name comes from the field with its first letter raised:
        // "deliveryEmailAddress" gives
        // "Services::VoicemailSettingsHandler::setDeliveryEmailAddress".
        const QString setter = QStringLiteral("Services::VoicemailSettingsHandler::set") + field.left(1).toUpper()
            + field.mid(1);
        forget();
        input->setValue(typed);
        // Typing sends exactly one call to that setter.
        QCOMPARE(count(setter), 1);
        QVERIFY(settle());
        QCOMPARE(serverValue(QStringLiteral("voicemail"), field).toString(), typed);
        QCOMPARE(input->getValue(), typed);

        forget();
        QSignalSpy values(input, &SettingsItem::valueChanged);
        // Only the rings field is stored as an integer, so "8" is pushed as 8; the others are
        // pushed as text.
        const QVariant value = field == QLatin1String("noAnswerNumberOfRings") ? QVariant(pushed.toInt()) : QVariant(pushed);
        QVERIFY(CallServicesDriver::changeOnServer(m_session, QStringLiteral("voicemail"), field, value));
        // Exactly one valueChanged, carrying the pushed text; for rings the int 8 is shown as "8".
        QCOMPARE(values.size(), 1);
        QCOMPARE(values.first().first().toString(), pushed);
        QCOMPARE(input->getValue(), pushed);
        QVERIFY(settle());
        // With no setter call after the push, the server's value was not echoed back.
        QCOMPARE(count(setter), 0);
    }

    // What the page refuses: nothing is sent, the field shows the service's value again and the page says why.
    void voicemailBadInput_data()
    {
        QTest::addColumn<int>("textId");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("why");
        // Shared message for both e-mail rows; phone numbers and rings take their texts from
        // PhoneNumberInput.
        const QString mail = QStringLiteral("Enter an e-mail address such as name@example.com.");
        QTest::newRow("address without @") << int(Id::ForwardItToThisEmailAddressInput) << "demo.halvor.example" << mail;
        QTest::newRow("address with a space") << int(Id::NotifyOfAnyNewMessagesEmailAddress) << "me @halvor.example"
                                              << mail;
        // The third character is the letter O, not zero, so the number contains a letter.
        QTest::newRow("number with letters") << int(Id::PressZeroToTransferToNumber) << "20O0"
                                             << PhoneNumberInput::invalidNumberText();
        QTest::newRow("number with spaces") << int(Id::ForwardCallAfterGreetingToNumber) << "555 0100"
                                            << PhoneNumberInput::invalidNumberText();
        // One and 21 lie outside the range the page accepts; both get the out-of-range text.
        QTest::newRow("one ring") << int(Id::NumberOfRingsBeforeGreeting) << "1" << PhoneNumberInput::ringsOutOfRangeText();
        QTest::newRow("21 rings") << int(Id::NumberOfRingsBeforeGreeting) << "21" << PhoneNumberInput::ringsOutOfRangeText();
        // Not a number at all: refused and logged, no text.
        QTest::newRow("rings not a number") << int(Id::NumberOfRingsBeforeGreeting) << "abc" << QString();
    }
    void voicemailBadInput()
    {
        QFETCH(int, textId);
        QFETCH(QString, typed);
        QFETCH(QString, why);
        QVERIFY(signIn());
        page(SettingsPageType::Voicemail);
        SettingsItem* input = item(textId);
        // The value before typing, which a refused entry must restore.
        const QString before = input->getValue();
        forget();
        input->setValue(typed);
        // No call of any kind is recorded, not only none to the field's setter.
        QVERIFY(Driver::callNames().isEmpty());
        QCOMPARE(input->getValue(), before);
        // The reason is shown under the service switch, not under the field; for the not-a-number
        // row it must be empty.
        QCOMPARE(item(Id::VoicemailService)->getErrorText(), why);
        // Only the row with no reason checks the log, expecting the conversion message to be found
        // once.
        if (why.isEmpty())
            QCOMPARE(log().count(QStringLiteral("not able to convert abc to integer"), 4), 1);
    }

    // Without the service's handler the page has no section.
    void voicemailWithoutHandler()
    {
        // The session is built without its voicemail handler; this must be set before signIn.
        QVERIFY(Driver::setSessionPart(QStringLiteral("voicemailSettingsHandler"), false));
        QVERIFY(signIn());
        page(SettingsPageType::Voicemail);
        QVERIFY(m_page->getSections().isEmpty());
    }

    // --- Services: Redi Vavezoded -----------------------------------------------------------------------------

    // The team-line switches appear once the monitored lines are known; a moment without them hides the
    // section only until they are back.
    void rediVavezoded()
    {
        QVERIFY(signIn());
        page(SettingsPageType::Services);
        // The first item of the first section is the team-line column; it has no children until
        // the monitored lines are known.
        SettingsItem* column = m_page->getSections().first()->getItems().first();
        QVERIFY(column->getChildItems().isEmpty());
        // With both flags true the controller is present with its lines, and the column fills with
        // six switches.
        QVERIFY(Driver::setBlfController(m_session, true, true));
        QCOMPARE(childIds(column), (QList<int>{71, 72, 73, 74, 75, 76}));
        // Every switch from the window switch to the ask-before-closing switch starts on.
        for (int id = Id::ShowRediVavezodedWindow; id <= Id::AlwaysAskBeforeClosingWindow; ++id)
            QVERIFY(item(id)->isOn());
        QCOMPARE(childIds(item(Id::ChooseSoundLabel)), (QList<int>{77, 78}));
        item(Id::AlwaysOnTop)->setOn(false);
        // Switching an item off writes the local key at once; nothing goes to the server.
        QVERIFY(!Keys::readBool(Keys::KRediVavezodedAlwaysOnTop));

        // With the second flag false the column empties; setting it back to true rebuilds the
        // switches.
        QVERIFY(Driver::setBlfController(m_session, true, false));
        QVERIFY(column->getChildItems().isEmpty());
        QVERIFY(Driver::setBlfController(m_session, true, true));
        QCOMPARE(childIds(column), (QList<int>{71, 72, 73, 74, 75, 76}));
        // The rebuilt switch reads the false stored above, not the default.
        QVERIFY(!item(Id::AlwaysOnTop)->isOn());
        // Lets pending events run before the key is written, so the rebuilt switch is the one that
        // reacts.
        QTest::qWait(1);
        // The switches of the first build no longer write the keys.
        Keys::write(Keys::KRediVavezodedAlwaysOnTop, true);
        QVERIFY(item(Id::AlwaysOnTop)->isOn());
    }

    // The alert sound of a team member's line: a choice stores its file, "None" only switches the alert off,
    // "Select other..." asks for a file and keeps the choice; the preview waits while a call is active.
    void teamRingSignal()
    {
        QVERIFY(signIn());
        page(SettingsPageType::Services);
        QVERIFY(Driver::setBlfController(m_session, true, true));
        SettingsItem* sound = item(Id::ChooseSound);
        // The shown sound is one of the offered choices.
        QVERIFY(sound->getValues().contains(sound->getValue()));
        QCOMPARE(sound->getWidthRatio(), 0.75);
        // Choosing a sound stores its resource file and turns the alert on.
        sound->setValue(QStringLiteral("Moog"));
        QCOMPARE(Keys::readText(Keys::KDefaultRediVavezoded), QStringLiteral(":/sounds/moog.wav"));
        QVERIFY(Keys::readBool(Keys::KPlayRediVavezodedAlert));
        // "None" clears only the alert flag; the file from the last choice stays stored.
        sound->setValue(QStringLiteral("None"));
        QVERIFY(!Keys::readBool(Keys::KPlayRediVavezodedAlert));
        QCOMPARE(Keys::readText(Keys::KDefaultRediVavezoded), QStringLiteral(":/sounds/moog.wav"));
        QSignalSpy dialog(sound, &SettingsItem::openFileDialog);
        QSignalSpy shown(sound, &SettingsItem::valueChanged);
        // "Select other..." opens a file dialog rather than storing anything.
        sound->setValue(QStringLiteral("Select other..."));
        QCOMPARE(dialog.size(), 1);
        // The dialog is asked with a title, an empty second argument and a filter list for .wav
        // files.
        QCOMPARE(dialog.first().at(0).toString(), QStringLiteral("Open Sound File"));
        QVERIFY(dialog.first().at(1).toString().isEmpty());
        QCOMPARE(dialog.first().at(2).toStringList(), QStringList{QStringLiteral("Sound files (*.wav)")});
        // The item shows "None" again after asking, matching the alert flag that is still off.
        QCOMPARE(shown.last().first().toString(), QStringLiteral("None"));
        QVERIFY(!Keys::readBool(Keys::KPlayRediVavezodedAlert));

        SettingsItem* play = item(Id::ChooseSoundPlayButton);
        QVERIFY(play->isEnabled());
        // The play button is disabled while the call controller reports active calls, and enabled
        // again when it reports none.
        QVERIFY(Driver::emitSignal(m_session->callController(), "activeCalls(bool)", {true}));
        QVERIFY(!play->isEnabled());
        QVERIFY(Driver::emitSignal(m_session->callController(), "activeCalls(bool)", {false}));
        QVERIFY(play->isEnabled());
    }

    // --- Services: queues -------------------------------------------------------------------------------------

    // A full agent sees the agent state, its sentence and the queues; a queue without a name shows its id.
    void queues()
    {
        QVERIFY(signIn());
        page(SettingsPageType::Services);
        // The queues column is found by the window switch's text id; a missing column would make
        // it null.
        SettingsItem* column = item(Id::ShowQueuesWindow);
        QVERIFY(column);
        // The trailing child with text id 0 holds the queue rows.
        QCOMPARE(childIds(column), (QList<int>{Id::QueuesStates, Id::QueuesStatusText, 0}));
        QCOMPARE(item(Id::QueuesStates)->getValues(),
                 (QStringList{"Sign-In", "Available", "Unavailable", "Wrap-Up", "Sign-Out", "Unavailable: Lunch",
                              "Unavailable: Meeting", "Unavailable: Training"}));
        QCOMPARE(item(Id::QueuesStates)->getValue(), QStringLiteral("Available"));
        QCOMPARE(item(Id::QueuesStatusText)->getDescription(), QStringLiteral("You are ready to receive calls."));
        // The second argument picks among rows that share a text id, in row order. A named queue
        // shows its name over its number, and an unnamed one shows its id in place of the name.
        QCOMPARE(item(Id::QueuesLineName, 0)->getDescription(), QStringLiteral("Sales\n2300"));
        QCOMPARE(item(Id::QueuesLineName, 1)->getDescription(), QStringLiteral("support@halvor.example\n2400"));
        QCOMPARE(item(Id::QueuesLineAvailability, 0)->getValue(), QStringLiteral("In"));
        QCOMPARE(item(Id::QueuesLineAvailability, 1)->getValue(), QStringLiteral("Out"));
        QVERIFY(item(Id::QueuesLineAvailability, 0)->isEnabled());
        // The second queue's In/Out is disabled, so only the first row can be changed by the user.
        QVERIFY(!item(Id::QueuesLineAvailability, 1)->isEnabled());
        QCOMPARE(item(Id::QueuesLineAvailability, 0)->getValues(), (QStringList{"In", "Out"}));

        // A language change makes the choices again and keeps what is chosen.
        item(Id::QueuesStates)->setValue(QStringLiteral("Unavailable: Meeting"));
        QVERIFY(settle());
        QEvent change(QEvent::LanguageChange);
        // The event goes straight to the provider, which makes the choices again in the current
        // language.
        QCoreApplication::sendEvent(provider(), &change);
        QCOMPARE(item(Id::QueuesStates)->getValue(), QStringLiteral("Unavailable: Meeting"));
        QCOMPARE(item(Id::QueuesStates)->getValues().size(), 8);
        // The status sentence is rebuilt too and keeps the reason, appended after the sentence's
        // own full stop.
        QCOMPARE(item(Id::QueuesStatusText)->getDescription(),
                 QStringLiteral("You are not available to receive calls.: Meeting"));
    }

    // The state chosen is sent with its reason code; choosing the current state sends nothing; a queue's In or
    // Out sends the whole list.
    void agentState_data()
    {
        // chosen is the label picked; state and code are what must reach the server. Wrap-Up has
        // no reason and sends an empty code.
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("code");
        QTest::newRow("a reason") << "Unavailable: Lunch" << "Unavailable" << "L";
        // Plain "Unavailable" still sends a code of its own.
        QTest::newRow("plain unavailable") << "Unavailable" << "Unavailable" << "M";
        QTest::newRow("wrap-up") << "Wrap-Up" << "Wrap-Up" << "";
    }
    void agentState()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, state);
        QFETCH(QString, code);
        QVERIFY(signIn());
        page(SettingsPageType::Services);
        SettingsItem* states = item(Id::QueuesStates);
        QSignalSpy sentence(item(Id::QueuesStatusText), &SettingsItem::descriptionChanged);
        forget();
        states->setValue(chosen);
        // The queue list the server starts with, as pairs of queue id and whether the agent is in.
        const QVariantList queues{QVariantList{QStringLiteral("sales@halvor.example"), true},
                                  QVariantList{QStringLiteral("support@halvor.example"), false}};
        const QList<QVariantList> put = calls("Services::CallCenterAgentHandler::putCallCenterAgentDetails");
        QCOMPARE(put.size(), 1);
        // One put carries the state, the reason code and the whole queue list, even though only
        // the state changed.
        QCOMPARE(put.first(), (QVariantList{state, code, queues}));
        // The status sentence changes once, at the choice, before the answer.
        QCOMPARE(sentence.size(), 1);
        QVERIFY(item(Id::ShowQueuesWindow)->isWaiting());
        QVERIFY(settle());
        QCOMPARE(serverValue(QStringLiteral("callCenter"), QStringLiteral("state")).toString(), state);
        // The server keeps the reason code only for Unavailable; for Wrap-Up it must read empty.
        QCOMPARE(serverValue(QStringLiteral("callCenter"), QStringLiteral("unavailableCode")).toString(),
                 state == QLatin1String("Unavailable") ? code : QString());

        forget();
        // Picking the state that is already current records no call at all.
        item(Id::QueuesStates)->setValue(chosen);
        QVERIFY(Driver::callNames().isEmpty());

        // Setting the first queue to Out sends the whole list again, with only that queue's flag
        // turned false.
        item(Id::QueuesLineAvailability, 0)->setValue(QStringLiteral("Out"));
        const QList<QVariantList> sent = calls("Services::CallCenterAgentHandler::putCallCenterAgentDetails");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().at(2).toList().first(), QVariant(QVariantList{QStringLiteral("sales@halvor.example"), false}));
        QVERIFY(settle());
        QCOMPARE(item(Id::QueuesLineAvailability, 0)->getValue(), QStringLiteral("Out"));
    }

    // The agent's kind and the server's rules on reasons decide the items.
    void agentKinds_data()
    {
        // field and value are written to the server's agent data before sign-in. items are the
        // column's expected children, with an empty list meaning no column. plainUnavailable says
        // whether "Unavailable" without a reason is offered.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QList<int>>("items");
        QTest::addColumn<bool>("plainUnavailable");
        // A basic agent gets only the row holder, with no state picker, so the plainUnavailable
        // check is skipped.
        QTest::newRow("basic agent") << "basicAgent" << QJsonValue(true) << QList<int>{0} << false;
        QTest::newRow("reasons required") << "codesRequired" << QJsonValue(true)
                                          << QList<int>{Id::QueuesStates, Id::QueuesStatusText, 0} << false;
        // An empty queue array replaces the rows with the no-queues text.
        QTest::newRow("no queues") << "queues" << QJsonValue(QJsonArray())
                                   << QList<int>{Id::QueuesStates, Id::QueuesStatusText, Id::NoQueuesAssigned} << true;
        QTest::newRow("not assigned") << "serviceAssigned" << QJsonValue(false) << QList<int>{} << false;
    }
    void agentKinds()
    {
        QFETCH(QString, field);
        QFETCH(QJsonValue, value);
        QFETCH(QList<int>, items);
        QFETCH(bool, plainUnavailable);
        changeCallCenter(field, value);
        QVERIFY(signIn());
        page(SettingsPageType::Services);
        SettingsItem* column = item(Id::ShowQueuesWindow);
        // When no column is expected, the test checks only that none is shown and ends there.
        if (items.isEmpty()) {
            QVERIFY(!column);
            return;
        }
        QVERIFY(column);
        QCOMPARE(childIds(column), items);
        // The offered-states check runs only where a state picker exists.
        if (SettingsItem* states = item(Id::QueuesStates))
            QCOMPARE(states->getValues().contains(QStringLiteral("Unavailable")), plainUnavailable);
        if (SettingsItem* none = item(Id::NoQueuesAssigned))
            QCOMPARE(none->getDescription(), QStringLiteral("No queues assigned"));
    }

    // A refused publication shows the error, and the server's values again; the next publication clears it.
    void queuesPublishRefused()
    {
        QVERIFY(signIn());
        page(SettingsPageType::Services);
        // The next agent request fails with a server code and message. The page shows a fixed text
        // instead of that message.
        CallServicesDriver::failNextRequest(m_session->callCenterAgentHandler(), 5, 500, QStringLiteral("Busy"));
        item(Id::QueuesLineAvailability, 0)->setValue(QStringLiteral("Out"));
        QVERIFY(settle());
        const QString error = QStringLiteral("Error: There was an error saving your changes. Please try again later or "
                                             "contact your system administrator");
        QCOMPARE(item(Id::ShowQueuesWindow)->getErrorText(), error);
        // The refused row goes back to the server's In.
        QCOMPARE(item(Id::QueuesLineAvailability, 0)->getValue(), QStringLiteral("In"));
        // A different change, a new state, is accepted and clears the error.
        item(Id::QueuesStates)->setValue(QStringLiteral("Wrap-Up"));
        QVERIFY(settle());
        QVERIFY(item(Id::ShowQueuesWindow)->getErrorText().isEmpty());
    }

    // A newer list of queues does not take the rows' queues away before its names are in and the rows are rebuilt.
    void queuesReplaced()
    {
        QVERIFY(signIn());
        page(SettingsPageType::Services);
        SettingsItem* name = item(Id::QueuesLineName, 0);
        SettingsItem* availability = item(Id::QueuesLineAvailability, 0);
        // A newer list holding only the first queue, delivered straight to the provider's slot.
        QList<CallCenterAgentQueue*> newer{
            new CallCenterAgentQueue(QStringLiteral("sales@halvor.example"), QStringLiteral("2300"), false, true)};
        QVERIFY(QMetaObject::invokeMethod(provider(), "callCenterQueuesReceived",
                                          Q_ARG(QList<Orbic::Services::CallCenterAgentQueue*>, newer)));
        // The rows already built keep their queue's name, number and In until the page rebuilds
        // them.
        QCOMPARE(name->getDescription(), QStringLiteral("Sales\n2300"));
        QCOMPARE(availability->getValue(), QStringLiteral("In"));
        // Shown again: the rows are rebuilt from the server.
        activate();
        QVERIFY(settle());
        QCOMPARE(item(Id::QueuesLineName, 1)->getDescription(), QStringLiteral("support@halvor.example\n2400"));
    }

    // --- Services: availability rules ------------------------------------------------------------------------

    // Showing the page asks for the rules once and waits until they are applied.
    void rulesRequested()
    {
        QVERIFY(signIn());
        page(SettingsPageType::Services);
        // The tester checks the rules model's consistency for as long as it lives, which is the
        // rest of this test.
        QAbstractItemModelTester tester(rulesHandler()->getModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        SettingsItem* column = item(Id::PresenceRulesHelpText);
        // The help-text item holds the rules column: a text, then one radio group per state.
        QCOMPARE(childIds(column), (QList<int>{79, 80, 85, 90, 95}));
        QCOMPARE(childIds(item(Id::PresenceRuleAway)), (QList<int>{86, 87, 89}));
        QCOMPARE(childIds(item(Id::PresenceRuleAwayForwardTo)), QList<int>{88});
        // Before the rules arrive every state shows no rule.
        QCOMPARE(rulesOn(), (QList<int>{81, 86, 91, 96}));
        // Nothing is asked before activation; showing the page asks for the rules once and waits.
        forget();
        activate();
        QCOMPARE(count("Services::PresenceRulesHandler::requestPresenceRules"), 1);
        QVERIFY(column->isWaiting());
        QVERIFY(settle());
        // The server's rules select other radios in two of the four groups.
        QCOMPARE(rulesOn(), (QList<int>{81, 87, 94, 96}));
        QCOMPARE(item(Id::PresenceRuleAwayForwardToSetNumber)->getValue(), QStringLiteral("+15550123"));
        // A number field is enabled only where its group's forward radio is on.
        QVERIFY(item(Id::PresenceRuleAwayForwardToSetNumber)->isEnabled());
        QVERIFY(!item(Id::PresenceRuleAvailableForwardToSetNumber)->isEnabled());
        // Still one request after the answer, and applying the answer writes nothing back.
        QCOMPARE(count("Services::PresenceRulesHandler::requestPresenceRules"), 1);
        QCOMPARE(count("Services::PresenceRulesHandler::setPresenceRules"), 0);
    }

    // The user's choices: forward needs a number, no rule over an unset rule is sent, the current choice is not.
    void rulesChanged()
    {
        QVERIFY(signIn());
        page(SettingsPageType::Services);
        // The rules are loaded before any choice, so choices are compared with the server's rules.
        activate();
        QVERIFY(settle());
        forget();
        // Forward chosen without a number: nothing is sent and the log says why, while the number
        // field is enabled so one can be typed.
        choose(Id::PresenceRuleAvailableForwardTo);
        QVERIFY(item(Id::PresenceRuleAvailableForwardToSetNumber)->isEnabled());
        QCOMPARE(count("Services::PresenceRulesHandler::setPresenceRules"), 0);
        QVERIFY(log().contains(QStringLiteral("no action was set, possibly enabled forward to number but there is no "
                                              "number yet")));
        // The number completes the rule, so one set call goes out and the column waits for it.
        item(Id::PresenceRuleAvailableForwardToSetNumber)->setValue(QStringLiteral("+15550111"));
        QCOMPARE(count("Services::PresenceRulesHandler::setPresenceRules"), 1);
        QVERIFY(item(Id::PresenceRulesHelpText)->isWaiting());
        QVERIFY(settle());
        // The server's rule for that state now holds the forward action and the typed number.
        QCOMPARE(serverRule(12).value(QStringLiteral("action")).toInt(), 1);
        QCOMPARE(serverRule(12).value(QStringLiteral("param")).toString(), QStringLiteral("+15550111"));

        // The offline rule was never set: choosing "No rules" sends it.
        forget();
        // Switching the radio off and on again makes a change even though it was already on.
        item(Id::PresenceRuleOfflineNoRules)->setOn(false);
        item(Id::PresenceRuleOfflineNoRules)->setOn(true);
        QCOMPARE(count("Services::PresenceRulesHandler::setPresenceRules"), 1);
        QVERIFY(settle());
        // A rule the server never had is sent when "No rules" is chosen for it.
        QCOMPARE(serverRule(2).value(QStringLiteral("action")).toInt(), 3);

        // The busy rule is already silent alert: nothing to send.
        forget();
        // The log is cleared so the count below covers only this change.
        log().clear();
        item(Id::PresenceRuleBusySilentAlertMode)->setOn(false);
        item(Id::PresenceRuleBusySilentAlertMode)->setOn(true);
        QCOMPARE(count("Services::PresenceRulesHandler::setPresenceRules"), 0);
        // The message is logged once for this change, and nothing is sent because it matches the
        // server's rule.
        QCOMPARE(log().count(QStringLiteral("no action was set"), 2), 1);
    }

    // A refused or failed transaction ends the waiting with an error; the page shows the server's rules again.
    void rulesRefused()
    {
        QVERIFY(signIn());
        page(SettingsPageType::Services);
        SettingsItem* column = item(Id::PresenceRulesHelpText);
        // The next rules request fails before activation, so the fetch itself fails.
        CallServicesDriver::failNextRequest(rulesHandler(), 3);
        activate();
        QVERIFY(settle());
        // The failure ends the waiting and puts a fixed message in its place.
        QVERIFY(!column->isWaiting());
        QCOMPARE(column->getErrorText(),
                 QStringLiteral("Error: The availability rules could not be read or saved. Please try again later or "
                                "contact your system administrator"));
        // Hiding and showing the page again asks again, and this time the rules arrive.
        activate(false);
        activate();
        QVERIFY(settle());
        QCOMPARE(rulesOn(), (QList<int>{81, 87, 94, 96}));

        // The next request fails with a server code and message, this time on saving a choice.
        CallServicesDriver::failNextRequest(rulesHandler(), 5, 400, QStringLiteral("Invalid"));
        choose(Id::PresenceRuleBusyNoRules);
        QVERIFY(settle());
        QVERIFY(!column->getErrorText().isEmpty());
        // The server's rule keeps its old action, and the radios return to the server's rules.
        QCOMPARE(serverRule(19).value(QStringLiteral("action")).toInt(), 2);
        QCOMPARE(rulesOn(), (QList<int>{81, 87, 94, 96}));
        // The next change that is taken clears the error.
        choose(Id::PresenceRuleBusyNoRules);
        QVERIFY(settle());
        QVERIFY(column->getErrorText().isEmpty());
        QCOMPARE(serverRule(19).value(QStringLiteral("action")).toInt(), 3);
    }

    // --- the session ------------------------------------------------------------------------------------------

    // The session closing while requests wait leaves nothing of the pages waiting.
    void sessionClosingMidRequest_data()
    {
        // One row per page, each starting its own kind of outstanding request below.
        QTest::addColumn<int>("pageType");
        QTest::newRow("outgoing") << int(SettingsPageType::OutgoingCalls);
        QTest::newRow("voicemail") << int(SettingsPageType::Voicemail);
        QTest::newRow("services") << int(SettingsPageType::Services);
    }
    void sessionClosingMidRequest()
    {
        QFETCH(int, pageType);
        QVERIFY(signIn());
        page(SettingsPageType::Value(pageType));
        // Answers are held, so the requests made below stay outstanding until released.
        CallServicesDriver::setHoldAnswers(true);
        // Outgoing sends two switch changes, Voicemail one, and Services asks for its data by
        // being shown.
        switch (pageType) {
        case SettingsPageType::OutgoingCalls:
            item(Id::HideNumber)->setOn(true);
            item(Id::AutomaticCallback)->setOn(true);
            break;
        case SettingsPageType::Voicemail:
            item(Id::SendAllCallsToVoicemail)->setOn(true);
            break;
        default:
            activate();
            break;
        }
        // At least one item must be waiting, or the rest of the test would prove nothing.
        QVERIFY(anyWaiting());
        m_session->handleAboutToShutdown();
        // Lets queued events from the shutdown run before checking.
        QTest::qWait(1);
        QCOMPARE(waitingIds(), QList<int>{});
        // The chat link coming back while the session closes asks nothing that could keep the page waiting.
        QVERIFY(Driver::setSubSessionState(Orbic::Sessions::SubSession::XMPP, Orbic::Sessions::SubSession::Connecting));
        QVERIFY(Driver::setSubSessionState(Orbic::Sessions::SubSession::XMPP, Orbic::Sessions::SubSession::Connected));
        QTest::qWait(1);
        QCOMPARE(waitingIds(), QList<int>{});
        // Releasing the held answers after the shutdown must not put any item back into waiting.
        CallServicesDriver::setHoldAnswers(false);
        QTest::qWait(1);
        QCOMPARE(waitingIds(), QList<int>{});
    }
};

HARNESS_TEST_MAIN(TestServerSettingsPages)

#include "tst_server_settings_pages.moc"
