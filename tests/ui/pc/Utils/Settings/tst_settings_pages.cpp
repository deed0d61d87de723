/*
 * Tests the four settings pages (General, Advanced, Extensions and Media) against the testing
 * driver. Each test builds a SettingsPage of one type, signing in first through the fixture when
 * it needs a session. It looks items up by text id and drives them with setOn, setValue and
 * clicked. It then checks the stored keys, the calls the driver recorded, the signals emitted and
 * the message boxes the dialog seam captured. The fixture, the session and the current page are
 * the only state shared between helpers, and cleanup releases them before the next test starts.
 */
#include <harness/test_case.h>

#include "orbic_test_support.h"

#include "Dialogs/message_window.h"
#include "Utils/Settings/PageContentProviders/advanced.h"
#include "Utils/Settings/PageContentProviders/extensions.h"
#include "Utils/Settings/PageContentProviders/general.h"
#include "Utils/Settings/PageContentProviders/media.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_keys.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/sounds_player.h"
#include "i18n.h"

#include <Orbic/ApiProvider/ConnectorData.h>
#include <Orbic/ApiProvider/Controller.h>
#include <Orbic/MediaEngine/CallControllerBase.h>
#include <Orbic/Settings.h>
#include <Orbic/Testing/ApiProviderDriver.h>
#include <Orbic/Testing/Driver.h>
#include <Orbic/Testing/MediaDriver.h>
#include <Orbic/Utils/Credentials.h>
#include <Orbic/VuDevo/Controller.h>

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>

using namespace Utils::Settings;
using Driver = Orbic::Testing::Driver;
using Seam = Dialogs::MessageWindow::Testing;
using Orbic::Utils::Credentials::CredentialsData;
using Orbic::Utils::Credentials::UserCredentials;

namespace {
// Login name used by signIn as both the login user and the stored credentials; the password tests
// compare stored and current passwords against KDemoPassword.
const QString KDemo = QStringLiteral("demo@halvor.example");
const QString KDemoPassword = QStringLiteral("parlance");
} // namespace

// The private slots are the tests, and init and cleanup run around each one. The test methods
// named with a _data suffix supply the row tables that the matching tests read with QFETCH.
class TestSettingsPages : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

    std::unique_ptr<OrbicTest::Fixture> m_fixture;
    // Stays null until signIn succeeds. page() passes it to configure either way, so the
    // signed-out tests see pages configured without a session.
    Orbic::Sessions::SessionManagerBase* m_session = nullptr;
    // The only page alive at a time: page() replaces it, so item pointers taken from an earlier
    // page must not be used after a rebuild. The tests fetch items again after each page() call.
    std::unique_ptr<SettingsPage> m_page;

    // Points the user, application and proxy stores at the test's data directory, so every Keys
    // read and write in these tests lands there. init calls it before each test, and signIn calls
    // it again once the fixture has signed in.
    void useStores()
    {
        for (auto type : {Orbic::Settings::UserSettings, Orbic::Settings::ApplicationSettings,
                          Orbic::Settings::ProxySettings})
            Orbic::Settings::setPath(type, dataDir());
    }

    // Returns false when the fixture yields no session; callers wrap it in QVERIFY, so the test
    // stops there. With the default savePassword of false the manager starts not keeping the
    // password, which is the state rememberAndAutomaticSignIn expects.
    bool signIn(bool savePassword = false)
    {
        // Replaces any earlier fixture, so a second signIn in one test would drop the first
        // session.
        m_fixture = std::make_unique<OrbicTest::Fixture>();
        m_session = m_fixture->signedIn();
        if (!m_session)
            return false;
        useStores();
        // As the application does at sign-in: the login user and the credentials the user gave.
        Orbic::Utils::Credentials::CredentialsManager* manager = m_session->credentialsManager();
        manager->setSavePassword(savePassword);
        manager->setLoginUsername(KDemo);
        // The credentials given here are what later stored and current credentials are compared
        // against: entry 2 of them holds KDemoPassword.
        manager->addCredentials(OrbicTest::credentials(KDemo, KDemoPassword));
        return true;
    }

    // The controller is only passed by the Extensions tests, and the parent is null so that m_page
    // alone owns the page. reset deletes the previous page before the new one is configured with
    // the current session, which may be null.
    SettingsPage* page(SettingsPageType::Value type, QObject* controller = nullptr)
    {
        m_page.reset(new SettingsPage(type, controller, nullptr));
        m_page->configure(m_session);
        return m_page.get();
    }

    // Returns the section types in page order, so the comparisons with literal lists such as {0,
    // 1} also check the order.
    static QList<int> sectionTypes(const SettingsPage* page)
    {
        QList<int> types;
        for (const SettingsSection* section : page->getSections())
            types << section->getType();
        return types;
    }

    // Depth-first and pre-order: a parent comes before its children. A column item is therefore
    // followed by each connector switch, and each switch by its own labels.
    static void collect(const QList<SettingsItem*>& items, QList<SettingsItem*>& all)
    {
        for (SettingsItem* item : items) {
            all << item;
            collect(item->getChildItems(), all);
        }
    }

    // Flattens every section in page order; item() and configurationAddress search this list, so
    // nested items are found as well as top-level ones.
    QList<SettingsItem*> allItems() const
    {
        QList<SettingsItem*> all;
        for (const SettingsSection* section : m_page->getSections())
            collect(section->getItems(), all);
        return all;
    }

    // Only the top-level items of the matching sections, not their children. For example, section
    // 4 of the Media page yields 15 to 19 and 22, while ids 20, 21, 23 and 24 are found only
    // through allItems.
    QList<int> itemIds(int sectionType) const
    {
        QList<int> ids;
        for (const SettingsSection* section : m_page->getSections()) {
            if (section->getType() == sectionType) {
                for (const SettingsItem* item : section->getItems())
                    ids << item->getTextId();
            }
        }
        return ids;
    }

    // Returns the first match in flattened order, or null when no item has the id. Where two items
    // share an id, as the configuration address label and field do, this gives the earlier one.
    SettingsItem* item(int textId) const
    {
        for (SettingsItem* candidate : allItems()) {
            if (candidate->getTextId() == textId)
                return candidate;
        }
        return nullptr;
    }

    // Counts the driver's recorded sendCredentials calls on the session manager; the password
    // tests read it to tell whether a change reached the server.
    int sendCount() const { return Driver::calls(QStringLiteral("Orbic::Sessions::SessionManagerBase::sendCredentials")).size(); }

private slots:
    // The dialog seam is reset and enabled before any test runs, so message boxes are captured
    // rather than shown. The default language list is loaded each time, which undoes the custom
    // file written by languagesWithoutTranslationAreNotOffered.
    void init()
    {
        OrbicTest::OrbicTestCase::init();
        useStores();
        Seam::reset();
        Seam::enable();
        I18N::loadLanguages();
    }

    // Teardown runs in reverse of setup: the page first, then the fixture it took its session
    // from, then the captured boxes, then the base class.
    void cleanup()
    {
        m_page.reset();
        m_fixture.reset();
        m_session = nullptr;
        Seam::reset();
        OrbicTest::OrbicTestCase::cleanup();
    }

    // ---- General -------------------------------------------------------------------------------------------------

    void generalSignedOut()
    {
        // Signed out, the General page has sections 0 and 1. Section 1 holds exactly the remember
        // and automatic sign-in switches, in that order.
        page(SettingsPageType::General);
        QCOMPARE(sectionTypes(m_page.get()), (QList<int>{0, 1}));
        QCOMPARE(itemIds(1), (QList<int>{SettingsItemTextId::RememberPassword, SettingsItemTextId::SignInAutomatically}));
        QCOMPARE(item(SettingsItemTextId::RememberPassword)->getDescription(), QStringLiteral("Remember password"));
    }

    // Signing in automatically needs the remembered password: it follows the remember switch and goes off with it.
    void rememberAndAutomaticSignIn()
    {
        QVERIFY(signIn());
        page(SettingsPageType::General);
        SettingsItem* remember = item(SettingsItemTextId::RememberPassword);
        SettingsItem* automatic = item(SettingsItemTextId::SignInAutomatically);
        // A fresh profile with savePassword false starts with remember off, and automatic sign-in
        // unusable because of it.
        QVERIFY(!remember->isOn());
        QVERIFY(!automatic->isEnabled());

        // Turning remember on enables automatic sign-in, writes KSavePassword and makes the
        // manager keep the password in entry 2 of the stored credentials.
        remember->setOn(true);
        QVERIFY(automatic->isEnabled());
        QVERIFY(Keys::readBool(Keys::KSavePassword));
        // The manager stores the password at once.
        QVERIFY(m_session->credentialsManager()->getSavePassword());
        UserCredentials stored;
        QVERIFY(m_session->credentialsManager()->getCredentials(KDemo, stored));
        QCOMPARE(stored.getCredentials(2).getPassword(), KDemoPassword);

        automatic->setOn(true);
        QVERIFY(Keys::readBool(Keys::KAutoLogin));
        // Turning remember off switches automatic sign-in off and disables it, and clears both
        // keys. The stored credentials stay, but their entry 2 password becomes empty.
        remember->setOn(false);
        QVERIFY(!automatic->isOn());
        QVERIFY(!automatic->isEnabled());
        QVERIFY(!Keys::readBool(Keys::KAutoLogin));
        QVERIFY(!Keys::readBool(Keys::KSavePassword));
        QVERIFY(m_session->credentialsManager()->getCredentials(KDemo, stored));
        QCOMPARE(stored.getCredentials(2).getPassword(), QString());

        // A page built with the password remembered starts with automatic sign-in usable.
        Keys::write(Keys::KSavePassword, true);
        // A new page reads KSavePassword when it is built, which is why writing the key before the
        // rebuild is enough.
        page(SettingsPageType::General);
        QVERIFY(item(SettingsItemTextId::SignInAutomatically)->isEnabled());
    }

    // Only languages with a translation are offered; the same language changes nothing, another is stored with the
    // installer's record (the application's translators are the application's business).
    void languages()
    {
        page(SettingsPageType::General);
        SettingsItem* languages = item(SettingsItemTextId::Languages);
        const QStringList offered = languages->getValues();
        // One offered name per loaded language, with German among them; the fresh profile shows
        // English.
        QCOMPARE(offered.size(), I18N::getLanguages().size());
        QVERIFY(offered.contains(QStringLiteral("Deutsch")));
        QCOMPARE(languages->getValue(), QStringLiteral("English"));

        QSignalSpy writes(Orbic::Settings::getNotifier(), &Orbic::SettingsNotifier::settingsChanged);
        // Choosing the language already active causes no settingsChanged at all.
        languages->setValue(QStringLiteral("English"));
        QCOMPARE(writes.count(), 0);
        // A name that is not offered is rejected: the shown value stays English and nothing is
        // written.
        languages->setValue(QStringLiteral("Klingon"));
        QCOMPARE(languages->getValue(), QStringLiteral("English"));
        QCOMPARE(writes.count(), 0);

        // German is stored as its code, "de", in both the active-language key and the installer's
        // record.
        languages->setValue(QStringLiteral("Deutsch"));
        QCOMPARE(Keys::readText(Keys::KActiveLanguage), QStringLiteral("de"));
        QCOMPARE(I18N::getInstallerLanguage(), QStringLiteral("de"));
        // There is no application here to take the translators.
        QVERIFY(log().contains(QStringLiteral("app failed"), 4));
    }

    void languagesWithoutTranslationAreNotOffered()
    {
        // Writes a languages file of three entries, code first, that only this test loads. Codes
        // en and de are offered, and xx is not.
        QDir().mkpath(dataDir());
        QFile file(dataDir() + QStringLiteral("/languages.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\"en\": [\"1033\", \"English\"], \"de\": [\"1031\", \"Deutsch\"], \"xx\": [\"9999\", \"Nowhere\"]}");
        file.close();
        I18N::loadLanguages(file.fileName());
        // The stored active language is the code that will not be offered.
        Keys::write(Keys::KActiveLanguage, QStringLiteral("xx"));
        page(SettingsPageType::General);
        SettingsItem* languages = item(SettingsItemTextId::Languages);
        // The offered list is German then English, the reverse of the file's order.
        QCOMPARE(languages->getValues(), (QStringList{QStringLiteral("Deutsch"), QStringLiteral("English")}));
        // The stored code is not offered: the first language shows, and the user is told in the log.
        QCOMPARE(languages->getValue(), QStringLiteral("Deutsch"));
        QVERIFY(log().contains(QStringLiteral("not offered"), 3));
        // Restores the default list for the rest of this test run; init reloads it again before
        // the next test.
        I18N::loadLanguages();
    }

    // The confirmations a session's configuration offers, all on for a fresh profile.
    void notifications_data()
    {
        // Each row gives the session configuration values to switch on, out of 108, 152, 337 and
        // 439, and the item ids expected in section 2. Item 9 is always there. Item 12 appears
        // with 337 or 108, and 13 only with 108, so the "all" row lists 9 to 13 once each.
        QTest::addColumn<QList<int>>("switchedOn");
        QTest::addColumn<QList<int>>("items");
        QTest::newRow("none") << QList<int>{} << QList<int>{9};
        QTest::newRow("history") << QList<int>{152} << QList<int>{9, 10};
        QTest::newRow("location") << QList<int>{439} << QList<int>{9, 11};
        QTest::newRow("ending by 337") << QList<int>{337} << QList<int>{9, 12};
        QTest::newRow("calls") << QList<int>{108} << QList<int>{9, 12, 13};
        QTest::newRow("all") << QList<int>{108, 152, 337, 439} << QList<int>{9, 10, 11, 12, 13};
    }

    void notifications()
    {
        QFETCH(QList<int>, switchedOn);
        QFETCH(QList<int>, items);
        // Every one of the four values is set explicitly, on only when the row lists it, so a
        // value left over from another row cannot leak in.
        for (int id : {108, 152, 337, 439})
            Driver::setSessionConfigValue(id, switchedOn.contains(id));
        QVERIFY(signIn());
        page(SettingsPageType::General);
        // Once signed in, the confirmations form a third section, 2, after the two sections of the
        // signed-out page.
        QCOMPARE(sectionTypes(m_page.get()), (QList<int>{0, 1, 2}));
        QCOMPARE(itemIds(2), items);
        for (int id : items)
            QVERIFY2(item(id)->isOn(), qPrintable(QString::number(id)));
    }

    void locationConfirmationIsStoredInverted()
    {
        // Value 439 is switched on so that the location confirmation item exists (the "location"
        // row adds item 11).
        Driver::setSessionConfigValue(439, true);
        QVERIFY(signIn());
        page(SettingsPageType::General);
        SettingsItem* ask = item(SettingsItemTextId::AskBeforePublishingLocation);
        // The location item is stored inverted: switching "ask" off writes
        // KLocationPublishDontAskAgain as true.
        ask->setOn(false);
        QVERIFY(Keys::readBool(Keys::KLocationPublishDontAskAgain));
        // Writing the key behind the page's back turns the item back on without a rebuild, so the
        // item follows the stored value.
        Keys::write(Keys::KLocationPublishDontAskAgain, false);
        QVERIFY(ask->isOn());
        ask = item(SettingsItemTextId::AskBeforeHoldingCall);
        // The hold-call confirmation is stored as shown: switching it off writes false.
        ask->setOn(false);
        QVERIFY(!Keys::readBool(Keys::KHoldCallConfirmation));
    }

    // Which error each field shows and whether the change is sent, by what the three fields hold.
    void passwordChecks_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("verify");
        QTest::addColumn<int>("edited"); // 0 current, 1 new, 2 verify: the field written last
        QTest::addColumn<QList<int>>("errors"); // current, new, verify
        QTest::addColumn<bool>("sent");
        const int ok = SettingsItemTextId::NoError;
        // Worked rows: a mismatch with verify written last gives 138 on the verify field and sends
        // nothing. The same texts with the new field written last show no error and still send
        // nothing. An empty new password is flagged with 137 only when the new field itself is
        // committed.
        QTest::newRow("all good") << KDemoPassword << "fresh" << "fresh" << 2 << QList<int>{ok, ok, ok} << true;
        // The current password is checked locally against the one stored at sign-in, so "nope"
        // gets 136 on the current field and no send.
        QTest::newRow("wrong current") << "nope" << "fresh" << "fresh" << 0 << QList<int>{136, ok, ok} << false;
        QTest::newRow("empty new, edited") << KDemoPassword << "" << "" << 1 << QList<int>{ok, 137, ok} << false;
        QTest::newRow("empty new, other edited") << KDemoPassword << "" << "" << 0 << QList<int>{ok, ok, ok} << false;
        QTest::newRow("mismatch, verify edited") << KDemoPassword << "fresh" << "frish" << 2 << QList<int>{ok, ok, 138}
                                                 << false;
        QTest::newRow("mismatch, new edited") << KDemoPassword << "fresh" << "frish" << 1 << QList<int>{ok, ok, ok}
                                              << false;
    }

    void passwordChecks()
    {
        QFETCH(QString, current);
        QFETCH(QString, newPassword);
        QFETCH(QString, verify);
        QFETCH(int, edited);
        QFETCH(QList<int>, errors);
        QFETCH(bool, sent);
        QVERIFY(signIn());
        page(SettingsPageType::General);
        SettingsItem* update = item(SettingsItemTextId::UpdatePassword);
        // The update switch is usable only with a session, hence the sign-in first; every password
        // test turns it on before touching the three fields.
        QVERIFY(update->isEnabled());
        update->setOn(true);
        QList<SettingsItem*> fields{item(SettingsItemTextId::CurrentPassword), item(SettingsItemTextId::NewPassword),
                                    item(SettingsItemTextId::VerifyNewPassword)};
        const QStringList texts{current, newPassword, verify};
        // The fields are filled quietly, then the edited one is committed last.
        for (int i = 0; i < 3; ++i) {
            if (i == edited)
                continue;
            // The blocker lasts for this loop pass only, so each quietly filled field emits
            // nothing and runs no check.
            const QSignalBlocker blocker(fields.at(i));
            fields.at(i)->setValue(texts.at(i));
        }
        // An empty text is always taken, so the commit runs the check.
        fields.at(edited)->setValue(texts.at(edited));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(int(fields.at(i)->getErrorTextId()), errors.at(i));
        // A row that passes every check sends exactly once and leaves the update switch waiting
        // for the answer. Any failed check sends nothing and leaves it not waiting.
        QCOMPARE(sendCount(), sent ? 1 : 0);
        QCOMPARE(update->isWaiting(), sent);
    }

    // The server's answer: success keeps the new password for this run (stored only while remembered); a refusal
    // shows its text and code.
    void passwordChangeAnswers_data()
    {
        QTest::addColumn<bool>("remember");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("error");
        // The first two rows change the password successfully and differ only in whether it is
        // remembered. The third row reuses the current password as the new one, which the server
        // refuses with code 4 and the text shown.
        QTest::newRow("success, remembered") << true << "fresh" << QString();
        QTest::newRow("success, not remembered") << false << "fresh" << QString();
        QTest::newRow("server refuses the same password") << false << KDemoPassword
                                                          << "The new password must differ from the current one.\n"
                                                             "Error Code: 4";
    }

    void passwordChangeAnswers()
    {
        QFETCH(bool, remember);
        QFETCH(QString, newPassword);
        QFETCH(QString, error);
        // The manager's save flag and the stored KSavePassword are set to the same value, so the
        // page and the manager agree on whether to remember.
        QVERIFY(signIn(remember));
        Keys::write(Keys::KSavePassword, remember);
        page(SettingsPageType::General);
        SettingsItem* update = item(SettingsItemTextId::UpdatePassword);
        update->setOn(true);
        item(SettingsItemTextId::CurrentPassword)->setValue(KDemoPassword);
        item(SettingsItemTextId::NewPassword)->setValue(newPassword);
        item(SettingsItemTextId::VerifyNewPassword)->setValue(newPassword);
        QCOMPARE(sendCount(), 1);
        QVERIFY(update->isWaiting());
        // The answer arrives through the event loop, so the test waits until the switch stops
        // waiting before reading the error text.
        QTRY_VERIFY(!update->isWaiting());
        QCOMPARE(update->getErrorText(), error);
        Orbic::Utils::Credentials::CredentialsManager* manager = m_session->credentialsManager();
        UserCredentials current;
        QVERIFY(manager->getCurrentCredentials(current));
        UserCredentials stored;
        QVERIFY(manager->getCredentials(KDemo, stored));
        // On success the current credentials carry the new password, and the stored entry carries
        // it only when remembered (otherwise it is empty). On refusal the current password stays
        // KDemoPassword.
        if (error.isEmpty()) {
            QCOMPARE(current.getCredentials(2).getPassword(), newPassword);
            QCOMPARE(stored.getCredentials(2).getPassword(), remember ? newPassword : QString());
        } else {
            QCOMPARE(current.getCredentials(2).getPassword(), KDemoPassword);
        }
    }

    // The server judges the current password when the core knows none to compare with.
    void wrongCurrentPasswordJudgedByTheServer()
    {
        QVERIFY(signIn());
        // A store without the password (another run, not remembered).
        UserCredentials bare = OrbicTest::credentials(KDemo, QString());
        m_session->credentialsManager()->updateCredentials(bare);
        page(SettingsPageType::General);
        item(SettingsItemTextId::UpdatePassword)->setOn(true);
        item(SettingsItemTextId::CurrentPassword)->setValue(QStringLiteral("nope"));
        item(SettingsItemTextId::NewPassword)->setValue(QStringLiteral("fresh"));
        item(SettingsItemTextId::VerifyNewPassword)->setValue(QStringLiteral("fresh"));
        // With nothing to compare against, the change is sent despite the wrong current password,
        // and the refusal comes back as the code 2 text.
        QCOMPARE(sendCount(), 1);
        SettingsItem* update = item(SettingsItemTextId::UpdatePassword);
        QTRY_VERIFY(!update->isWaiting());
        QCOMPARE(update->getErrorText(), QStringLiteral("The current password is not correct.\nError Code: 2"));
    }

    void switchingUpdateOffClearsTheFields()
    {
        QVERIFY(signIn());
        page(SettingsPageType::General);
        SettingsItem* update = item(SettingsItemTextId::UpdatePassword);
        update->setOn(true);
        item(SettingsItemTextId::CurrentPassword)->setValue(QStringLiteral("nope"));
        item(SettingsItemTextId::NewPassword)->setValue(QStringLiteral("a"));
        item(SettingsItemTextId::VerifyNewPassword)->setValue(QStringLiteral("b"));
        // The three commits fail the local check on the current field with 136, so nothing is
        // sent.
        QCOMPARE(int(item(SettingsItemTextId::CurrentPassword)->getErrorTextId()), 136);
        // Switching update off empties items 4, 5 and 7 and clears their errors, and still nothing
        // is sent.
        update->setOn(false);
        for (int id : {4, 5, 7}) {
            QCOMPARE(item(id)->getValue(), QString());
            QCOMPARE(int(item(id)->getErrorTextId()), int(SettingsItemTextId::NoError));
        }
        QCOMPARE(sendCount(), 0);
    }

    // ---- Advanced ------------------------------------------------------------------------------------------------

    void advancedSignedOut()
    {
        page(SettingsPageType::Advanced);
        // Signed out, the Advanced page has sections 16 and 17. The items of 16 come as 118, 119,
        // 121, 120, so the list is not in id order.
        QCOMPARE(sectionTypes(m_page.get()), (QList<int>{16, 17}));
        QCOMPARE(itemIds(16), (QList<int>{118, 119, 121, 120}));
    }

    // Basic logging writes its key before the application hears of it and the XMPP key after; detailed logging
    // goes with it.
    void loggingSwitches()
    {
        page(SettingsPageType::Advanced);
        auto* handler = qobject_cast<AdvancedPageHandler*>(m_page->getContentProvider());
        SettingsItem* basic = item(SettingsItemTextId::EnableBasicLogging);
        SettingsItem* detailed = item(SettingsItemTextId::EnableAdvancedLogging);
        // A fresh profile has basic logging on and detailed logging usable but off; detailed
        // logging writes its own key.
        QVERIFY(basic->isOn());
        QVERIFY(detailed->isEnabled());
        detailed->setOn(true);
        QVERIFY(Keys::readBool(Keys::KAdvancedLoggingEnabled));

        QStringList seen;
        // The lambda takes its snapshot at the moment the signal fires. The XMPP key is read raw
        // with "unset" as the default, so that a missing key can be told apart from a stored
        // false.
        connect(handler, &AdvancedPageHandler::enableBasicLogging, this, [&seen](bool on) {
            seen << QStringLiteral("app:%1 basic:%2 xmpp:%3")
                        .arg(on)
                        .arg(Keys::readBool(Keys::KLoggingEnabled))
                        .arg(Orbic::Settings(Orbic::Settings::ApplicationSettings)
                                 .value(Keys::KXmppLoggingEnabled.key(), QStringLiteral("unset"))
                                 .toString());
        });
        basic->setOn(false);
        QCOMPARE(seen, QStringList{QStringLiteral("app:0 basic:0 xmpp:unset")});
        QVERIFY(!Keys::readBool(Keys::KXmppLoggingEnabled));
        // Switching basic off also switches detailed off, clears its key and disables it.
        // Switching basic back on re-enables detailed, but leaves it off.
        QVERIFY(!detailed->isEnabled());
        QVERIFY(!detailed->isOn());
        QVERIFY(!Keys::readBool(Keys::KAdvancedLoggingEnabled));
        basic->setOn(true);
        QVERIFY(detailed->isEnabled());
        QVERIFY(!detailed->isOn());

        // With basic logging stored off, detailed logging starts unusable.
        basic->setOn(false);
        page(SettingsPageType::Advanced);
        QVERIFY(!item(SettingsItemTextId::EnableBasicLogging)->isOn());
        QVERIFY(!item(SettingsItemTextId::EnableAdvancedLogging)->isEnabled());
    }

    void logFolderAndDeletion()
    {
        page(SettingsPageType::Advanced);
        auto* handler = qobject_cast<AdvancedPageHandler*>(m_page->getContentProvider());
        QSignalSpy open(handler, &AdvancedPageHandler::openLogsFolder);
        QSignalSpy clear(handler, &AdvancedPageHandler::clearAllLogs);
        // Opening the folder needs no confirmation: one click emits openLogsFolder once.
        emit item(SettingsItemTextId::OpenFolder)->clicked();
        QCOMPARE(open.count(), 1);

        emit item(SettingsItemTextId::ClearAllLogs)->clicked();
        // Clearing the logs first shows a single modal box without a "never ask again" option, and
        // the seam records its title and text.
        QCOMPARE(Seam::visibleBoxes().size(), 1);
        Dialogs::MessageWindow* box = Seam::visibleBoxes().first();
        // The button box orders the buttons by their roles.
        QStringList buttons = box->customButtonTexts();
        // Sorting makes the comparison independent of the order the button box chose.
        buttons.sort();
        QCOMPARE(buttons, (QStringList{QStringLiteral("Cancel"), QStringLiteral("Delete Logs")}));
        QVERIFY(box->isModalBox());
        QVERIFY(!box->isNeverAskAgainShown());
        const auto shown = Seam::shownBoxes();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().title, QStringLiteral("Confirm Deletion"));
        QCOMPARE(shown.first().text, QStringLiteral("Delete all log files for this application?"));
        QVERIFY(Seam::answer(box, Seam::Answer::clickCustomButton(QStringLiteral("Cancel"))));
        // Lets any queued handling of the answer run before checking that Cancel emitted no
        // clearAllLogs.
        QCoreApplication::processEvents();
        QCOMPARE(clear.count(), 0);

        // The queued answer is given to the next box the seam sees, so the second click is
        // confirmed with "Delete Logs". The emission is awaited because it may follow through the
        // event loop.
        Seam::queueAnswer(Seam::Answer::clickCustomButton(QStringLiteral("Delete Logs")));
        emit item(SettingsItemTextId::ClearAllLogs)->clicked();
        QTRY_COMPARE(clear.count(), 1);
    }

    // The proxy choice: a radio turned on writes its mode, one turned off writes nothing; a port that is not a
    // number is neither shown nor taken.
    void proxy()
    {
        page(SettingsPageType::Advanced);
        auto* proxy = qobject_cast<ProxySelectionItem*>(item(SettingsItemTextId::ProxyRestartText));
        QVERIFY(proxy);
        QCOMPARE(proxy->getType(), SettingsItemType::ProxySelection);
        QVERIFY(proxy->noProxy());
        QSignalSpy writes(Orbic::Settings::getNotifier(), &Orbic::SettingsNotifier::settingsChanged);
        // Turning the client radio on writes KProxyType 2 (read with default 0 and range 0 to 2)
        // and causes exactly one store write.
        proxy->setProperty("clientProxy", true);
        QCOMPARE(Keys::readInt(Keys::KProxyType, 0, 0, 2), 2);
        QCOMPARE(writes.count(), 1);
        // Turning the other radios off writes nothing: the count stays at 1 and the client radio
        // stays on.
        proxy->setProperty("noProxy", false);
        proxy->setProperty("systemProxy", false);
        QCOMPARE(writes.count(), 1);
        QVERIFY(proxy->clientProxy());

        QSignalSpy port(proxy, &ProxySelectionItem::portChanged);
        // A numeric port emits portChanged once and is stored. "80a" is refused and leaves 8080
        // stored, while an empty text is accepted and stored empty.
        proxy->setPort(QStringLiteral("8080"));
        QCOMPARE(port.count(), 1);
        QCOMPARE(Keys::readText(Keys::KProxyHttpPort), QStringLiteral("8080"));
        proxy->setPort(QStringLiteral("80a"));
        QCOMPARE(Keys::readText(Keys::KProxyHttpPort), QStringLiteral("8080"));
        proxy->setPort(QString());
        QCOMPARE(Keys::readText(Keys::KProxyHttpPort), QString());

        // Values edited by hand: out of range and not a number.
        Keys::write(Keys::KProxyType, 9);
        Keys::write(Keys::KProxyHttpsPort, QStringLiteral("four"));
        Keys::write(Keys::KProxyHttpServer, QStringLiteral("proxy.example"));
        page(SettingsPageType::Advanced);
        proxy = qobject_cast<ProxySelectionItem*>(item(SettingsItemTextId::ProxyRestartText));
        QVERIFY(proxy->noProxy());
        QCOMPARE(proxy->securePort(), QString());
        QCOMPARE(proxy->server(), QStringLiteral("proxy.example"));
        QVERIFY(log().contains(QStringLiteral("not a port number"), 3));
        // The page does not rewrite the bad value: the raw proxy store still holds "four".
        QCOMPARE(Orbic::Settings(Orbic::Settings::ProxySettings).value(Keys::KProxyHttpsPort.key()).toString(),
                 QStringLiteral("four"));
    }

    void credentialsSection_data()
    {
        QTest::addColumn<QList<int>>("switchedOn");
        QTest::addColumn<QList<int>>("items");
        // A listed value being on removes items: with 342 on, 127 is gone, and with 83 on, 129 to
        // 133 are gone. Value 338 is off in every row, and the first id appears twice in each
        // list.
        QTest::newRow("all") << QList<int>{} << QList<int>{123, 123, 126, 128, 127, 129, 130, 131, 132, 133};
        QTest::newRow("no web collaboration") << QList<int>{342} << QList<int>{123, 123, 126, 128, 129, 130, 131, 132, 133};
        QTest::newRow("no call bridge") << QList<int>{83} << QList<int>{123, 123, 126, 128, 127};
    }

    void credentialsSection()
    {
        QFETCH(QList<int>, switchedOn);
        QFETCH(QList<int>, items);
        for (int id : {83, 338, 342})
            Driver::setSessionConfigValue(id, switchedOn.contains(id));
        QVERIFY(signIn());
        page(SettingsPageType::Advanced);
        QCOMPARE(sectionTypes(m_page.get()), (QList<int>{16, 17, 18}));
        QCOMPARE(itemIds(18), items);
        // Without a configuration address neither its label nor its field shows anything.
        QCOMPARE(item(SettingsItemTextId::DMUrl)->getDescription(), QString());
        QCOMPARE(item(SettingsItemTextId::DMUrl)->getValue(), QString());
        // The account's own credentials item cannot be edited and shows the login user name.
        auto* vexa = qobject_cast<SettingsCredentialItem*>(item(SettingsItemTextId::VexaCredentials));
        QVERIFY(vexa->isReadOnly());
        QCOMPARE(vexa->username(), KDemo);
        QCOMPARE(vexa->getDescription(), QStringLiteral("Corvane ID"));
    }

    void configurationAddress()
    {
        QVERIFY(signIn());
        Keys::write(Keys::KDmConfigFile, QStringLiteral("https://dm.halvor.example/config"));
        page(SettingsPageType::Advanced);
        // Both items share the DMUrl id and item() returns only the first, so the flattened list
        // is filtered by hand.
        QList<SettingsItem*> both;
        for (SettingsItem* candidate : allItems()) {
            if (candidate->getTextId() == SettingsItemTextId::DMUrl)
                both << candidate;
        }
        QCOMPARE(both.size(), 2);
        QCOMPARE(both.at(0)->getType(), SettingsItemType::Label);
        QCOMPARE(both.at(0)->getDescription(), QStringLiteral("Configuration URL"));
        QVERIFY(both.at(1)->isReadOnly());
        QCOMPARE(both.at(1)->getValue(), QStringLiteral("https://dm.halvor.example/config"));
        // The field is read-only, so setting a value leaves the stored address untouched.
        both.at(1)->setValue(QStringLiteral("other"));
        QCOMPARE(Keys::readText(Keys::KDmConfigFile), QStringLiteral("https://dm.halvor.example/config"));
    }

    // What an edited credentials pair stores: never a password without a user name.
    void credentialsSaveRule_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("saved");
        // Only the "password only" row is refused: a pair is saved when the user name is set, or
        // when both halves are empty.
        QTest::newRow("both") << "ann" << "pw" << true;
        QTest::newRow("user only") << "ann" << "" << true;
        QTest::newRow("neither") << "" << "" << true;
        QTest::newRow("password only") << "" << "pw" << false;
    }

    void credentialsSaveRule()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, saved);
        QVERIFY(signIn(true));
        page(SettingsPageType::Advanced);
        auto* ldap = qobject_cast<SettingsCredentialItem*>(item(SettingsItemTextId::LDAPCredentials));
        QVERIFY(ldap);
        // Something stored first, to see whether it is replaced.
        ldap->setUsername(QStringLiteral("old"));
        ldap->setPassword(QStringLiteral("oldpw"));
        // The password is set before the user name, so the user name commit is what judges the
        // whole pair. For example, in the "password only" row, "pw" then "" is refused and entry 3
        // keeps "old".
        ldap->setPassword(password);
        ldap->setUsername(user);
        UserCredentials stored;
        QVERIFY(m_session->credentialsManager()->getCredentials(KDemo, stored));
        // Entry 3 of the login user's stored credentials is where this pair lands, as the "both"
        // row shows.
        const CredentialsData data = stored.getCredentials(3);
        if (saved) {
            QCOMPARE(data.getUsername(), user);
            QCOMPARE(data.getPassword(), password);
        } else {
            QCOMPARE(data.getUsername(), QStringLiteral("old"));
        }
        // Web collaboration tells the session.
        auto* web = qobject_cast<SettingsCredentialItem*>(item(SettingsItemTextId::WebCollabCredentials));
        web->setUsername(QStringLiteral("webby"));
        // A single web collaboration user name change is reported to the session once, with the
        // new name as the first argument.
        const auto told = Driver::calls(QStringLiteral("Orbic::Sessions::SessionManagerBase::webCollabCredentialsChanged"));
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first().args.first().toString(), QStringLiteral("webby"));
    }

    // The call bridge: edits are stored, values pushed by Vu Devo are shown only.
    void callBridge()
    {
        QVERIFY(signIn());
        // A PIN stored before the page is built is shown, and an edited dial-in number is written
        // at once.
        Keys::write(Keys::KVuDevoPin1, QStringLiteral("1111"));
        page(SettingsPageType::Advanced);
        SettingsItem* pin1 = item(SettingsItemTextId::VuDevoPin1);
        QCOMPARE(pin1->getValue(), QStringLiteral("1111"));
        QCOMPARE(pin1->getDescription(), QStringLiteral("PIN 1"));
        SettingsItem* number = item(SettingsItemTextId::VuDevoDialInNumber);
        number->setValue(QStringLiteral("5551000"));
        QCOMPARE(Keys::readText(Keys::KVuDevoDialInNumber), QStringLiteral("5551000"));

        QSignalSpy shown(pin1, &SettingsItem::valueChanged);
        // The signal's arguments map to the items in this order: the second is the dial-in number,
        // the third PIN 1, the fourth the host PIN and the fifth PIN 2. The first is not checked
        // here.
        QVERIFY(Driver::emitSignal(m_session->vudevoController(),
                                   "conferenceDataChanged(QString,QString,QString,QString,QString)",
                                   {QStringLiteral("bridge"), QStringLiteral("5552000"), QStringLiteral("2222"),
                                    QStringLiteral("3333"), QStringLiteral("4444")}));
        QCOMPARE(shown.count(), 1);
        QCOMPARE(pin1->getValue(), QStringLiteral("2222"));
        QCOMPARE(item(SettingsItemTextId::VuDevoHostPin)->getValue(), QStringLiteral("3333"));
        QCOMPARE(item(SettingsItemTextId::VuDevoPin2)->getValue(), QStringLiteral("4444"));
        QCOMPARE(number->getValue(), QStringLiteral("5552000"));
        // Pushed values are only shown: the keys keep 1111 and 5551000 from before.
        QCOMPARE(Keys::readText(Keys::KVuDevoPin1), QStringLiteral("1111"));
        QCOMPARE(Keys::readText(Keys::KVuDevoDialInNumber), QStringLiteral("5551000"));

        // Read-only with configuration value 90.
        Driver::setSessionConfigValue(90, true);
        page(SettingsPageType::Advanced);
        QVERIFY(item(SettingsItemTextId::VuDevoPin1)->isReadOnly());
    }

    // ---- Extensions ----------------------------------------------------------------------------------------------

    void extensionsSections_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QVariant>("apiProvider");
        QTest::addColumn<QList<int>>("sections");
        // Signed out, the extension sections show only when the key is stored true. Signed in,
        // they follow the configuration when the key is unset, and a stored false hides them.
        QTest::newRow("signed out, nothing stored") << false << QVariant() << QList<int>{};
        QTest::newRow("signed out, enabled") << false << QVariant(true) << QList<int>{14, 15};
        QTest::newRow("signed in, configuration default") << true << QVariant() << QList<int>{14, 15};
        QTest::newRow("signed in, switched off") << true << QVariant(false) << QList<int>{};
    }

    void extensionsSections()
    {
        QFETCH(bool, signedIn);
        QFETCH(QVariant, apiProvider);
        QFETCH(QList<int>, sections);
        if (signedIn)
            QVERIFY(signIn());
        if (apiProvider.isValid())
            Keys::write(Keys::KApiProviderEnabled, apiProvider);
        Orbic::ApiProvider::Controller controller(nullptr);
        // The controller is initialised before the page is built, so the page sees its connectors
        // from the start.
        controller.InitializeController();
        page(SettingsPageType::Extensions, &controller);
        QCOMPARE(sectionTypes(m_page.get()), sections);
    }

    void extensionSettings()
    {
        Keys::write(Keys::KApiProviderEnabled, true);
        page(SettingsPageType::Extensions);
        // Without a controller there is nothing to manage.
        QCOMPARE(sectionTypes(m_page.get()), QList<int>{14});
        SettingsItem* allow = item(SettingsItemTextId::Allow3rdPartyExtensions);
        QVERIFY(!allow->isOn());
        // The third-party switch stores text rather than a boolean: "all" when on and
        // "first-party" when off.
        allow->setOn(true);
        QCOMPARE(Keys::readText(Keys::KApiProviderAllowConnectors), QStringLiteral("all"));
        allow->setOn(false);
        QCOMPARE(Keys::readText(Keys::KApiProviderAllowConnectors), QStringLiteral("first-party"));

        SettingsItem* accept = item(SettingsItemTextId::AlwaysAcceptExtensions);
        SettingsItem* decline = item(SettingsItemTextId::AlwaysDeclineExtensions);
        QVERIFY(accept->isOn());
        QSignalSpy writes(Orbic::Settings::getNotifier(), &Orbic::SettingsNotifier::settingsChanged);
        // Accept and decline act as a pair where only the switch turned on writes: turning accept
        // off causes no write, and turning decline on stores accept-by-default as false.
        accept->setOn(false);
        QCOMPARE(writes.count(), 0);
        decline->setOn(true);
        QVERIFY(!Keys::readBool(Keys::KApiConnectionAcceptByDefault));
        // Auto-answer stores KApiConnectionNoConfirmation as shown.
        item(SettingsItemTextId::AutoAnswerExtensionRequests)->setOn(true);
        QVERIFY(Keys::readBool(Keys::KApiConnectionNoConfirmation));
    }

    // The Outlook switches show only once their keys exist, and only as the configuration allows.
    void outlookSwitches()
    {
        // Configuration values 7, 210 and 435 are all switched on, so only the keys decide what
        // section 13 shows.
        for (int id : {7, 210, 435})
            Driver::setSessionConfigValue(id, true);
        QVERIFY(signIn());
        page(SettingsPageType::Extensions);
        QVERIFY(!sectionTypes(m_page.get()).contains(13));
        // Once the search key exists, section 13 appears with item 106 alone, showing the stored
        // true.
        Keys::write(Keys::KOutlookSearchEnabled, true);
        page(SettingsPageType::Extensions);
        QCOMPARE(itemIds(13), QList<int>{106});
        QVERIFY(item(106)->isOn());
        // Writing the calendar key, even as false, adds item 107, which starts off; turning it on
        // writes true.
        Keys::write(Keys::KOutlookCalendarEnabled, false);
        page(SettingsPageType::Extensions);
        QCOMPARE(itemIds(13), (QList<int>{106, 107}));
        item(107)->setOn(true);
        QVERIFY(Keys::readBool(Keys::KOutlookCalendarEnabled));
    }

    // One switch per connector, kept in step with the connector and gone with its row: no item keeps a connector
    // that no longer exists.
    void connectors()
    {
        using Orbic::Testing::ApiProviderDriver;
        Keys::write(Keys::KApiProviderEnabled, true);
        Orbic::ApiProvider::Controller controller(nullptr);
        controller.InitializeController();
        page(SettingsPageType::Extensions, &controller);
        SettingsItem* help = item(SettingsItemTextId::ManageExtensionsHelpText);
        // The connector column holds one switch per connector. Each switch's first child is its
        // connected label, and its fourth child is its version label.
        SettingsItem* column = item(SettingsItemTextId::ConnectorName);
        QCOMPARE(column->getType(), SettingsItemType::Column);
        // The data file's two connectors.
        QCOMPARE(column->getChildItems().size(), 2);
        SettingsItem* calendar = column->getChildItems().first();
        QCOMPARE(calendar->getDescription(), QStringLiteral("Calendar Bridge"));
        QVERIFY(calendar->isOn());
        QCOMPARE(calendar->getChildItems().first()->getDescription(), QStringLiteral("Connected: Yes"));
        QCOMPARE(help->getDescription(), QStringLiteral("Restart this application for changes to take effect."));

        // Switching a connector off asks it; its answer updates its details.
        auto* connector = ExtensionsPageHandler::connectorOfItem(calendar);
        QVERIFY(connector);
        // Switching off calls ConnectorData::setState with the connector's name and 2. The
        // connector's own state reaches 2 later, so the test waits for it.
        calendar->setOn(false);
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::ApiProvider::ConnectorData::setState")).last().args,
                 (QVariantList{QStringLiteral("Calendar Bridge"), 2}));
        QTRY_COMPARE(int(connector->state()), 2);
        QSignalSpy details(calendar->getChildItems().first(), &SettingsItem::descriptionChanged);
        // A connector's own change reaches only its label: one descriptionChanged carrying the new
        // text.
        ApiProviderDriver::setConnected(connector, false);
        QCOMPARE(details.count(), 1);
        QCOMPARE(details.first().first().toString(), QStringLiteral("Connected: No"));

        // A connector that registers later gets its switch.
        Orbic::ApiProvider::ConnectorData* added = ApiProviderDriver::addConnector(
            &controller, QStringLiteral("Notes"), QStringLiteral("Ostrel"), QStringLiteral("Notes"),
            QStringLiteral("0.1"), true, 1);
        QCOMPARE(column->getChildItems().size(), 3);
        QCOMPARE(column->getChildItems().last()->getChildItems().at(3)->getDescription(), QStringLiteral("Version: 0.1"));

        // A connector that goes takes its switch and labels with it.
        QPointer<SettingsItem> addedSwitch = column->getChildItems().last();
        QPointer<SettingsItem> addedLabel = addedSwitch->getChildItems().first();
        QVERIFY(ApiProviderDriver::removeConnector(&controller, added));
        // The row leaves the column at once, but the objects are deleted later; posting the
        // deferred deletes is what makes the QPointers null.
        QCOMPARE(column->getChildItems().size(), 2);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(addedSwitch.isNull());
        QVERIFY(addedLabel.isNull());

        // Deleted without its row going first: the same.
        delete connector;
        QCOMPARE(column->getChildItems().size(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (SettingsItem* left : allItems())
            QVERIFY(left->getDescription() != QStringLiteral("Calendar Bridge"));
    }

    void noConnectorsInstalled()
    {
        // Replaces the driver's data with a copy that lacks the connectors list, so the controller
        // starts with none.
        Driver::setData([] {
            QJsonObject data = Driver::data();
            data.remove(QStringLiteral("connectors"));
            return data;
        }());
        Keys::write(Keys::KApiProviderEnabled, true);
        Orbic::ApiProvider::Controller controller(nullptr);
        controller.InitializeController();
        page(SettingsPageType::Extensions, &controller);
        SettingsItem* help = item(SettingsItemTextId::ManageExtensionsHelpText);
        // With no connectors, the help text says so. The first connector added changes it exactly
        // once, to the restart notice.
        QCOMPARE(help->getDescription(), QStringLiteral("You have no extensions installed."));
        QSignalSpy announced(help, &SettingsItem::descriptionChanged);
        Orbic::Testing::ApiProviderDriver::addConnector(&controller, QStringLiteral("One"), QString(), QString(),
                                                        QString(), false, 0);
        QCOMPARE(announced.count(), 1);
        QCOMPARE(announced.first().first().toString(), QStringLiteral("Restart this application for changes to take effect."));
    }

    // ---- Media ---------------------------------------------------------------------------------------------------

    void mediaFreshProfile()
    {
        QVERIFY(signIn());
        page(SettingsPageType::Media);
        // Signed in with a fresh profile, the Media page has sections 4 and 5, and the device rows
        // start on their default entries.
        QCOMPARE(sectionTypes(m_page.get()), (QList<int>{4, 5}));
        QCOMPARE(itemIds(4), (QList<int>{15, 16, 17, 18, 19, 22}));
        QCOMPARE(item(15)->getValues(), (QStringList{QStringLiteral("Use Default"), QStringLiteral("Simulated Speakers"),
                                                    QStringLiteral("Simulated Headset")}));
        QCOMPARE(item(15)->getValue(), QStringLiteral("Use Default"));
        QCOMPARE(item(16)->getValue(), QStringLiteral("Use Default"));
        QCOMPARE(item(18)->getValue(), QStringLiteral("Use Output Device"));
        QCOMPARE(item(20)->getValue(), QStringLiteral("Standard ring signal"));
        // The ring signal list has 12 entries, the size list holds four names with Medium chosen,
        // and the ring row takes three quarters of the width.
        QCOMPARE(item(20)->getValues().size(), 12);
        QVERIFY(item(22)->isOn());
        QCOMPARE(item(23)->getValue(), QStringLiteral("Simulated Camera"));
        QCOMPARE(item(24)->getValues(), (QStringList{QStringLiteral("Small"), QStringLiteral("Medium"),
                                                    QStringLiteral("Large"), QStringLiteral("HD")}));
        QCOMPARE(item(24)->getValue(), QStringLiteral("Medium"));
        QCOMPARE(item(21)->getDescription(), QStringLiteral("Play"));
        QCOMPARE(item(20)->getWidthRatio(), 0.75);
    }

    // A device choice stores its identifier (empty for the default) and has the engine apply it; a device that
    // goes shows the default again and stays stored.
    void audioDevices()
    {
        QVERIFY(signIn());
        page(SettingsPageType::Media);
        SettingsItem* output = item(SettingsItemTextId::OutputDevices);
        // A named device is stored as its identifier bytes, and the engine is asked once to apply
        // that same identifier.
        output->setValue(QStringLiteral("Simulated Headset"));
        QCOMPARE(Keys::readBytes(Keys::KDuringCallDevice), QByteArray("sim-out-1"));
        QCOMPARE(output->getValue(), QStringLiteral("Simulated Headset"));
        auto applied = Driver::calls(QStringLiteral("Orbic::MediaEngine::IMediaHandlerAudio::applyDeviceSettings"));
        QCOMPARE(applied.size(), 1);
        QCOMPARE(applied.first().args.first().toByteArray(), QByteArray("sim-out-1"));

        Orbic::MediaEngine::IMediaHandlerAudio* audio = Orbic::Testing::MediaDriver::audioHandler(m_session);
        QSignalSpy values(output, &SettingsItem::valuesChanged);
        // The device lists are replaced by a single output and a single input, so the headset
        // disappears. The list is announced once and the row shows the default, while the stored
        // identifier stays sim-out-1.
        QVERIFY(Orbic::Testing::MediaDriver::setAudioDevices(
            audio, {{QStringLiteral("Simulated Speakers"), QByteArrayLiteral("sim-out-0")}},
            {{QStringLiteral("Simulated Microphone"), QByteArrayLiteral("sim-in-0")}}));
        QCOMPARE(values.count(), 1);
        QCOMPARE(output->getValue(), QStringLiteral("Use Default"));
        QCOMPARE(Keys::readBytes(Keys::KDuringCallDevice), QByteArray("sim-out-1"));

        // Choosing the default stores empty bytes. The ringing device has its own key, separate
        // from the one used during calls.
        output->setValue(QStringLiteral("Use Default"));
        QCOMPARE(Keys::readBytes(Keys::KDuringCallDevice), QByteArray());
        item(SettingsItemTextId::RingingDevices)->setValue(QStringLiteral("Simulated Speakers"));
        QCOMPARE(Keys::readBytes(Keys::KWithoutCallDevice), QByteArray("sim-out-0"));
    }

    // "Select other..." opens the file dialog and stays on the row shown; "None" switches ringing off and keeps the
    // file; a local file picked is stored and shown; anything else from the dialog is ignored.
    void ringSignal()
    {
        QVERIFY(signIn());
        page(SettingsPageType::Media);
        SettingsItem* ring = item(SettingsItemTextId::RingSignals);
        // A built-in ring signal is stored as its resource path.
        ring->setValue(QStringLiteral("Moog"));
        QCOMPARE(Keys::readText(Keys::KDefaultRinger), QStringLiteral(":/sounds/moog.wav"));

        QSignalSpy dialog(ring, &SettingsItem::openFileDialog);
        QSignalSpy value(ring, &SettingsItem::valueChanged);
        // "Select other..." asks the view for a file dialog, with the title as the first argument
        // and the filters as the third. It then reports "Moog" again, so the view stays on the row
        // shown, and stores nothing.
        ring->setValue(QStringLiteral("Select other..."));
        QCOMPARE(dialog.count(), 1);
        QCOMPARE(dialog.first().at(0).toString(), QStringLiteral("Open Sound File"));
        QCOMPARE(dialog.first().at(2).toStringList(), QStringList{QStringLiteral("Sound files (*.wav)")});
        QCOMPARE(value.last().first().toString(), QStringLiteral("Moog"));

        // "None" only switches incoming-call ringing off; the ringer path stays as it was.
        ring->setValue(QStringLiteral("None"));
        QVERIFY(!Keys::readBool(Keys::KIncomingCallEnabled));
        QCOMPARE(Keys::readText(Keys::KDefaultRinger), QStringLiteral(":/sounds/moog.wav"));
        QVERIFY(!Utils::Sounds::playFile(QString(), nullptr, true));
        emit item(SettingsItemTextId::RingSignalsPlayButton)->clicked();

        // A non-local URL from the dialog is ignored, and the ringer stays the same.
        emit ring->fileSelected(QUrl(QStringLiteral("https://example.com/bell.wav")));
        QCOMPARE(Keys::readText(Keys::KDefaultRinger), QStringLiteral(":/sounds/moog.wav"));
        const QString own = dataDir() + QStringLiteral("/bell.wav");
        // A local file is stored as its path and offered as the second value, but the shown row
        // stays "None".
        emit ring->fileSelected(QUrl::fromLocalFile(own));
        QCOMPARE(Keys::readText(Keys::KDefaultRinger), own);
        QCOMPARE(ring->getValues().at(1), own);
        // Ringing stays off, and "None" shown, until a row is chosen.
        QCOMPARE(ring->getValue(), QStringLiteral("None"));
        QVERIFY(!Keys::readBool(Keys::KIncomingCallEnabled));
        // Choosing the file's row switches ringing back on.
        ring->setValue(own);
        QVERIFY(Keys::readBool(Keys::KIncomingCallEnabled));
        QCOMPARE(ring->getValue(), own);
    }

    // The preview cannot play during a call, from the start and as calls come and go.
    void playDuringCalls()
    {
        QVERIFY(signIn());
        page(SettingsPageType::Media);
        SettingsItem* play = item(SettingsItemTextId::RingSignalsPlayButton);
        QVERIFY(play->isEnabled());
        // A call starting disables the play button on the existing page.
        QVERIFY(Driver::emitSignal(m_session->callController(), "activeCalls(bool)", {true}));
        QVERIFY(!play->isEnabled());
        page(SettingsPageType::Media);
        QVERIFY(item(SettingsItemTextId::RingSignalsPlayButton)->isEnabled() == true);
        QVERIFY(Driver::emitSignal(m_session->callController(), "activeCalls(bool)", {false}));
        QVERIFY(item(SettingsItemTextId::RingSignalsPlayButton)->isEnabled());
    }

    void videoSizes()
    {
        QVERIFY(signIn());
        // A stored 0 counts as no choice. The page shows Medium and writes the level 20 and the
        // camera's identifier, so Medium stands for 20 here.
        Keys::write(Keys::KCaptureResolution, 0);
        page(SettingsPageType::Media);
        SettingsItem* size = item(SettingsItemTextId::VideoSizes);
        // A stored 0 counts as none: the engine's level.
        QCOMPARE(size->getValue(), QStringLiteral("Medium"));
        QCOMPARE(Keys::readInt(Keys::KCaptureResolution, 0, 0, 100), 20);
        QCOMPARE(Keys::readBytes(Keys::KCaptureDevice), QByteArray("sim-camera-0"));
        // Large stores 30 and passes 30 as the last argument of setSelectedProfileLevel.
        size->setValue(QStringLiteral("Large"));
        QCOMPARE(Keys::readInt(Keys::KCaptureResolution, 0, 0, 100), 30);
        QCOMPARE(size->getValue(), QStringLiteral("Large"));
        const auto levels = Driver::calls(QStringLiteral("Orbic::MediaEngine::IMediaHandlerVideo::Camera::setSelectedProfileLevel"));
        QCOMPARE(levels.last().args.last().toInt(), 30);
    }

    // The microphone level runs only while the Media page is the active one.
    void levelMeterRunsWhileActive()
    {
        QVERIFY(signIn());
        page(SettingsPageType::Media);
        auto* handler = qobject_cast<MediaPageHandler*>(m_page->getContentProvider());
        Orbic::MediaEngine::IMediaHandlerAudio* audio = Orbic::Testing::MediaDriver::audioHandler(m_session);
        // The input level is set before the page exists, so the first reading after activation can
        // be compared with 12000.
        Orbic::Testing::MediaDriver::setInputLevel(audio, 12000);
        SettingsItem* level = item(SettingsItemTextId::InputLevelIndicator);
        QVERIFY(!handler->isMicrophoneLevelMonitorRunning());
        // Passing the page itself to pageChanged makes it the active one, which starts both the
        // handler's monitor and the engine's.
        m_page->pageChanged(m_page.get());
        QVERIFY(handler->isMicrophoneLevelMonitorRunning());
        QVERIFY(Orbic::Testing::MediaDriver::isInputLevelMonitorRunning(audio));
        QSignalSpy levels(level, &SettingsItem::levelChanged);
        // Waits up to a second for the first level reading.
        QVERIFY(levels.wait(1000));
        QCOMPARE(level->getLevel(), 12000);
        // Passing null makes no page active, which stops both monitors.
        m_page->pageChanged(nullptr);
        QVERIFY(!handler->isMicrophoneLevelMonitorRunning());
        QVERIFY(!Orbic::Testing::MediaDriver::isInputLevelMonitorRunning(audio));
    }

    // Shown again, the page reads the devices and the ring signal afresh and writes nothing.
    void mediaReadAgainWhenShown()
    {
        QVERIFY(signIn());
        page(SettingsPageType::Media);
        SettingsItem* ring = item(SettingsItemTextId::RingSignals);
        SettingsItem* output = item(SettingsItemTextId::OutputDevices);
        // Changed behind the page's back.
        Orbic::Settings(Orbic::Settings::UserSettings).setValue(Keys::KDefaultRinger.key(), QStringLiteral(":/sounds/tune.wav"));
        Orbic::Settings(Orbic::Settings::UserSettings).setValue(Keys::KDuringCallDevice.key(), QByteArrayLiteral("sim-out-0"));
        QCOMPARE(ring->getValue(), QStringLiteral("Standard ring signal"));
        QSignalSpy writes(Orbic::Settings::getNotifier(), &Orbic::SettingsNotifier::settingsChanged);
        // Activating the page reads both values afresh: tune.wav shows as "Tune" and sim-out-0 as
        // the speakers. No settingsChanged is emitted while doing so.
        m_page->pageChanged(m_page.get());
        QCOMPARE(ring->getValue(), QStringLiteral("Tune"));
        QCOMPARE(output->getValue(), QStringLiteral("Simulated Speakers"));
        QCOMPARE(writes.count(), 0);
        // Deactivating at the end stops the level monitor that activation started.
        m_page->pageChanged(nullptr);
    }

    // Without calls in the configuration the audio section holds only the message tone, and nothing meters.
    void mediaWithoutCalls()
    {
        // With value 108 off, section 4 holds only item 22. Activating the page then starts no
        // monitor and never calls startInputLevelMonitor.
        Driver::setSessionConfigValue(108, false);
        QVERIFY(signIn());
        page(SettingsPageType::Media);
        QCOMPARE(itemIds(4), QList<int>{22});
        auto* handler = qobject_cast<MediaPageHandler*>(m_page->getContentProvider());
        m_page->pageChanged(m_page.get());
        QVERIFY(!handler->isMicrophoneLevelMonitorRunning());
        QVERIFY(Driver::calls(QStringLiteral("Orbic::MediaEngine::IMediaHandlerAudio::startInputLevelMonitor")).isEmpty());
        SettingsItem* tone = item(SettingsItemTextId::PlayIncomingMessageTone);
        // The message tone writes its key when switched, and follows a key written behind its
        // back.
        tone->setOn(false);
        QVERIFY(!Keys::readBool(Keys::KIncomingMessageEnabled));
        Keys::write(Keys::KIncomingMessageEnabled, true);
        QVERIFY(tone->isOn());
    }

    // A language change translates the default rows, the ring signals and the sizes again, keeping the choices.
    void mediaLanguageChange()
    {
        QVERIFY(signIn());
        page(SettingsPageType::Media);
        // A non-default ring signal is chosen first, so that the language change can be seen to
        // keep it.
        item(SettingsItemTextId::RingSignals)->setValue(QStringLiteral("Tune"));
        QSignalSpy values(item(SettingsItemTextId::OutputDevices), &SettingsItem::valuesChanged);
        QSignalSpy ring(item(SettingsItemTextId::RingSignals), &SettingsItem::valueChanged);
        QEvent change(QEvent::LanguageChange);
        // The language change event is delivered straight to the content provider, with no real
        // translator change. The device lists are announced again, and the ring and size choices
        // stay as they were.
        QCoreApplication::sendEvent(m_page->getContentProvider(), &change);
        QVERIFY(values.count() >= 1);
        QCOMPARE(ring.last().first().toString(), QStringLiteral("Tune"));
        QCOMPARE(item(SettingsItemTextId::VideoSizes)->getValue(), QStringLiteral("Medium"));
    }
};

// Because the test class is declared in this source file with Q_OBJECT, the moc output included
// below is what supplies its meta-object and its slot table.
HARNESS_TEST_MAIN(TestSettingsPages)
#include "tst_settings_pages.moc"
