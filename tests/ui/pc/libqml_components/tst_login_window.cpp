// The sign-in window over the simulated core: what each session state shows and lets the user do, the users stored
// per login URL, the two sign-in choices and their keys, automatic sign-in, sign-out and exit, and what it refuses.

#include "qt_message_capture.h"
#include "window_test_support.h"

#include "Dialogs/message_window.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Settings/settings_model.h"
#include "libqml/components/login_window.h"

#include <harness/test_case.h>

#include "orbic_test_support.h"

#include <Orbic/Settings.h>
#include <Orbic/Testing/Driver.h>
#include <Orbic/Utils/Credentials.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>

#include <memory>

using Orbic::Testing::Driver;
using Orbic::Utils::Credentials::CredentialsData;
using Orbic::Utils::Credentials::CredentialsManager;
using Orbic::Utils::Credentials::UserCredentials;
using Seam = Dialogs::MessageWindow::Testing;
using State = Orbic::Sessions::SessionManagerBase::State;
using QML::LoginWindow;

namespace {

// The login URL most tests store users and settings under.
const QString KDm = QStringLiteral("https://dm.halvor.example");

// A credentials record with user, password, display name and login URL under the ServicesInterface
// entry, the entry anOpenedSessionDropsAPasswordNotToBeRemembered reads back.
UserCredentials stored(const QString& user, const QString& displayName, const QString& password, const QString& dm)
{
    CredentialsData data(user, password);
    data.setDisplayName(displayName);
    data.setDmUrl(dm);
    UserCredentials credentials;
    credentials.setCredentials(Orbic::Utils::Credentials::ServicesInterface, data);
    return credentials;
}

QVariant appSetting(const char* key)
{
    // Reads the application settings directly, to check the keys the window writes.
    return Orbic::Settings(Orbic::Settings::ApplicationSettings).value(QLatin1String(key));
}

void setAppSetting(const char* key, const QVariant& value)
{
    // Writes the application settings directly, to prepare the keys the window reads, as the
    // preferences would.
    Orbic::Settings(Orbic::Settings::ApplicationSettings).setValue(QLatin1String(key), value);
}

} // namespace

// Each test opens a new credentials store in the test's data directory with the cipher made once
// in initTestCase, and most tests build the window through makeWindow. Message boxes go through
// Seam, which is reset and enabled before each test, so shownBoxes counts only that test's
// messages.
class TestLoginWindow : public Harness::TestCase
{
    Q_OBJECT

private:
    std::unique_ptr<Lattix::Crypto::Blowfish> m_cipher;
    std::unique_ptr<CredentialsManager> m_manager;
    QPointer<LoginWindow> m_window;

    CredentialsManager* openManager()
    {
        m_manager = std::make_unique<CredentialsManager>();
        // Opened with the cipher from initTestCase; saving passwords is turned on, so added
        // records keep theirs.
        m_manager->open(dataDir() + QStringLiteral("/credentials_encrypted.db"), m_cipher.get());
        m_manager->setSavePassword(true);
        return m_manager.get();
    }

    LoginWindow* makeWindow()
    {
        // No settings model is passed here; thePreferencesLinkOpensThePanelOverTheForm builds its
        // window with one instead.
        m_window = new LoginWindow(m_manager.get(), nullptr, nullptr);
        // Returns null when the scene cannot be built, so callers wrap this in QVERIFY.
        if (!m_window->activate())
            return nullptr;
        return m_window;
    }

    QQuickItem* item(const QString& name) const { return WindowTest::item(m_window, name); }
    // True only when item() finds it, so an item under a hidden parent counts as not shown.
    bool shown(const QString& name) const { return item(name) != nullptr; }
    // An item's visibility regardless of its parents (items of hidden parents are not found by item()).
    QQuickItem* anyItem(const QString& name) const
    {
        // Searches all descendants of the content item by object name, hidden or not, and takes
        // the first.
        const QList<QQuickItem*> all = m_window->contentItem()->findChildren<QQuickItem*>(name);
        return all.isEmpty() ? nullptr : all.first();
    }
    // Sets the text property directly; no key events are sent.
    void type(const QString& name, const QString& text) { item(name)->setProperty("text", text); }

    QObject* menuEntry(Utils::MenuBar::ActionId::Value id) const
    {
        return m_window->menuBarHandler()->getMenuItem(id);
    }

private slots:
    void initTestCase()
    {
        WindowTest::setUpEngine(this);
        // Made once and shared by every store opened in this case.
        m_cipher = OrbicTest::makeCipher(OrbicTest::programKey());
    }

    void init()
    {
        Harness::TestCase::init();
        Driver::reset();
        // Zero delays let the simulated core's steps happen without waiting.
        Driver::setZeroDelays(true);
        Seam::reset();
        // Reset before enable, so no box from an earlier test is counted.
        Seam::enable();
        openManager();
    }

    void cleanup()
    {
        // The window is deleted before the manager it was given a pointer to.
        delete m_window.data();
        m_manager.reset();
        // Closes any box still on screen, so none outlives the test.
        for (Dialogs::MessageWindow* box : Seam::visibleBoxes())
            box->close();
        Seam::reset();
        Driver::reset();
        Harness::TestCase::cleanup();
    }

    // ---- session states ---------------------------------------------------------------------------------------

    void sessionStatesMap_data()
    {
        QTest::addColumn<int>("core");
        QTest::addColumn<int>("state");
        // 1 and 2 both map to DetectingProxy, 3 and 13 to SigningIn, 14 to SignedIn, 15 to
        // SigningOut; 0, 16 and 255 all fall back to SignedOut.
        QTest::newRow("0 idle") << 0 << int(LoginWindow::SignedOut);
        QTest::newRow("1 detecting the proxy") << 1 << int(LoginWindow::DetectingProxy);
        QTest::newRow("2 proxy detected") << 2 << int(LoginWindow::DetectingProxy);
        QTest::newRow("3 connecting") << 3 << int(LoginWindow::SigningIn);
        QTest::newRow("13 finalizing") << 13 << int(LoginWindow::SigningIn);
        QTest::newRow("14 signed in") << 14 << int(LoginWindow::SignedIn);
        QTest::newRow("15 signing out") << 15 << int(LoginWindow::SigningOut);
        QTest::newRow("16 beyond") << 16 << int(LoginWindow::SignedOut);
        QTest::newRow("255 beyond") << 255 << int(LoginWindow::SignedOut);
    }

    void sessionStatesMap()
    {
        QFETCH(int, core);
        QFETCH(int, state);
        // Never activated: the state mapping is checked without a scene.
        LoginWindow window(nullptr, nullptr, nullptr);
        // Start away from the expected state, so that every row is a change.
        window.sessionStateChange(nullptr, State(state == LoginWindow::SigningIn ? 14 : 3));
        QSignalSpy changed(&window, &LoginWindow::loginStateChanged);
        window.sessionStateChange(nullptr, State(core));
        QCOMPARE(window.loginState(), state);
        // The same core value again must not emit loginStateChanged a second time.
        window.sessionStateChange(nullptr, State(core));
        QCOMPARE(changed.count(), 1);
        const QString key = QString::fromLatin1(QMetaEnum::fromType<LoginWindow::LoginState>().valueToKey(state));
        // The change is logged with the state's enum key, for example " to
        // QML::LoginWindow::LoginState(SigningIn)", exactly once.
        QCOMPARE(log().count(QStringLiteral(" to QML::LoginWindow::LoginState(%1)").arg(key)), 1);
    }

    // What each state shows: the form, the busy text, the button, and the menu's Sign In and Cancel.
    void statesShowTheirTextsAndControls_data()
    {
        QTest::addColumn<int>("core");
        QTest::addColumn<bool>("form");
        QTest::addColumn<QString>("busyText");
        QTest::addColumn<QString>("button"); // empty: hidden
        QTest::addColumn<bool>("signInEntry");
        QTest::addColumn<bool>("cancelEntry");
        // One button reads Sign In or Cancel; it is hidden while signed in or signing out.
        QTest::newRow("signed out") << 0 << true << QString() << "Sign In" << true << false;
        QTest::newRow("detecting the proxy") << 1 << false << "Fetching Proxy Settings..." << "Cancel" << false << true;
        QTest::newRow("signing in") << 4 << false << "Signing In..." << "Cancel" << false << true;
        QTest::newRow("signed in") << 14 << false << QString() << QString() << false << false;
        QTest::newRow("signing out") << 15 << false << "Signing Out..." << QString() << false << false;
    }

    void statesShowTheirTextsAndControls()
    {
        QFETCH(int, core);
        QFETCH(bool, form);
        QFETCH(QString, busyText);
        QFETCH(QString, button);
        QFETCH(bool, signInEntry);
        QFETCH(bool, cancelEntry);
        TestSupport::QtWarningCapture warnings;
        QVERIFY(makeWindow());
        // A false first argument shows the window without automatic sign-in (see
        // theLastUserIsFilledIn).
        m_window->showLogin(false, false);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QCOMPARE(m_window->size(), QSize(285, 425));
        // The fields are filled, so the signed-out row has an enabled Sign In button to check.
        type(QStringLiteral("serverAddress"), KDm);
        type(QStringLiteral("userName"), QStringLiteral("demo@halvor.example"));
        type(QStringLiteral("password"), QStringLiteral("parlance"));
        m_window->sessionStateChange(nullptr, State(core));

        QCOMPARE(shown(QStringLiteral("signInForm")), form);
        QCOMPARE(shown(QStringLiteral("busyText")), !busyText.isEmpty());
        if (!busyText.isEmpty())
            QCOMPARE(item(QStringLiteral("busyText"))->property("text").toString(), busyText);
        QCOMPARE(shown(QStringLiteral("signInButton")), !button.isEmpty());
        if (!button.isEmpty()) {
            QCOMPARE(item(QStringLiteral("signInButton"))->property("text").toString(), button);
            QVERIFY(item(QStringLiteral("signInButton"))->isEnabled());
        }
        QCOMPARE(menuEntry(Utils::MenuBar::ActionId::ESignIn)->property("visible").toBool(), signInEntry);
        QCOMPARE(menuEntry(Utils::MenuBar::ActionId::ECancelSignIn)->property("visible").toBool(), cancelEntry);

        // In the busy states the same button cancels: one click emits signoutClicked once.
        if (button == QLatin1String("Cancel")) {
            QSignalSpy cancel(m_window.data(), &LoginWindow::signoutClicked);
            WindowTest::click(m_window, item(QStringLiteral("signInButton")));
            QCOMPARE(cancel.count(), 1);
        }
        const QString name = QTest::currentDataTag();
        // Named after the data tag with spaces turned into underscores, for example
        // signin_signed_out.
        QVERIFY(WindowTest::saveScreenshot(m_window, QStringLiteral("signin_") + QString(name).replace(' ', '_')));
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }

    // Signed out, the sign-in button and the checks follow the fields.
    void signInNeedsAUserAndAPassword()
    {
        QVERIFY(makeWindow());
        m_window->showLogin(false, false);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QQuickItem* button = item(QStringLiteral("signInButton"));
        QQuickItem* remember = item(QStringLiteral("rememberPassword"));
        QQuickItem* automatic = item(QStringLiteral("autologin"));
        QObject* signInEntry = menuEntry(Utils::MenuBar::ActionId::ESignIn);
        QVERIFY(!button->isEnabled());
        QVERIFY(!signInEntry->property("enabled").toBool());
        // The fields open in order: the user name needs a login URL, the password a user name,
        // Remember a password, and automatic sign-in a checked Remember.
        QVERIFY(!item(QStringLiteral("userName"))->isEnabled()); // no login URL yet

        type(QStringLiteral("serverAddress"), KDm);
        QVERIFY(item(QStringLiteral("userName"))->isEnabled());
        QVERIFY(!item(QStringLiteral("password"))->isEnabled());
        type(QStringLiteral("userName"), QStringLiteral("demo@halvor.example"));
        QVERIFY(item(QStringLiteral("password"))->isEnabled());
        QVERIFY(!remember->isEnabled());
        type(QStringLiteral("password"), QStringLiteral("parlance"));
        QVERIFY(button->isEnabled());
        QVERIFY(signInEntry->property("enabled").toBool());
        QVERIFY(remember->isEnabled());
        QVERIFY(!automatic->isEnabled());
        WindowTest::click(m_window, remember);
        QVERIFY(m_window->getRememberPasswordChecked());
        QVERIFY(automatic->isEnabled());
        WindowTest::click(m_window, automatic);
        QVERIFY(m_window->getAutologinChecked());

        // Sign In stores both choices and the login URL, then asks the application to sign in.
        QSignalSpy signin(m_window.data(), SIGNAL(signin(QString, QString, QString)));
        WindowTest::click(m_window, button);
        QCOMPARE(signin.count(), 1);
        // The arguments are the user, the password and the login URL, in that order.
        QCOMPARE(signin.first(), (QList<QVariant>{QStringLiteral("demo@halvor.example"), QStringLiteral("parlance"), KDm}));
        QCOMPARE(appSetting("login/savepassword").toBool(), true);
        QCOMPARE(appSetting("login/autologin").toBool(), true);
        QCOMPARE(appSetting("defaults/dm_config_file").toString(), KDm);

        // Return in the password field does the same, but not while the preferences cover the form.
        m_window->setSettingsVisible(true);
        QVERIFY(QMetaObject::invokeMethod(m_window->rootObject(), "signInFromKeyboard"));
        QCOMPARE(signin.count(), 1);
        m_window->setSettingsVisible(false);
        QVERIFY(QMetaObject::invokeMethod(m_window->rootObject(), "signInFromKeyboard"));
        QCOMPARE(signin.count(), 2);
    }

    // ---- stored users ----------------------------------------------------------------------------------------

    void storedUsersAreOfferedPerLoginUrl_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QStringList>("offered");
        // Sorted by character codes: capitals first.
        QTest::newRow("the company's server") << KDm << QStringList{"Ann", "Zed", "ann"};
        QTest::newRow("another server") << "https://other.example" << QStringList{"Bob"};
        QTest::newRow("a server with nobody") << "https://none.example" << QStringList{};
        QTest::newRow("no login URL") << "" << QStringList{};
    }

    void storedUsersAreOfferedPerLoginUrl()
    {
        QFETCH(QString, url);
        QFETCH(QStringList, offered);
        m_manager->addCredentials(stored("zed@halvor.example", "Zed", "z", KDm));
        m_manager->addCredentials(stored("bob@other.example", "Bob", "b", "https://other.example"));
        m_manager->addCredentials(stored("ann2@halvor.example", "ann", "a", KDm));
        m_manager->addCredentials(stored("ann@halvor.example", "Ann", "a", KDm));
        // The same name and URL twice is offered once.
        m_manager->addCredentials(stored("ann3@halvor.example", "Ann", "a", KDm));
        // The URL is compared exactly.
        m_manager->addCredentials(stored("case@halvor.example", "Case", "c", KDm.toUpper()));
        TestSupport::QtWarningCapture warnings;
        QVERIFY(makeWindow());
        QSignalSpy changed(m_window.data(), &LoginWindow::usernamesChanged);
        // Trailing spaces are dropped before the address is kept and users are looked up.
        m_window->setVexaAddress(url + QStringLiteral("  "));
        QCOMPARE(m_window->vexaAddress(), url);
        QCOMPARE(m_window->usernames(), offered);

        m_window->showLogin(false, false);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QCOMPARE(shown(QStringLiteral("usernamesButton")), !offered.isEmpty());
        // Only the first row, with three users, opens the list; entry 1 in the sorted order is
        // Zed.
        if (offered.size() == 3) {
            WindowTest::click(m_window, item(QStringLiteral("usernamesButton")));
            QTRY_COMPARE(WindowTest::items(m_window, QStringLiteral("usernameEntry")).size(), 3);
            QVERIFY(WindowTest::saveScreenshot(m_window, QStringLiteral("signin_stored_users")));
            // Picking a user puts the name in the field.
            WindowTest::click(m_window, WindowTest::items(m_window, QStringLiteral("usernameEntry")).at(1));
            // Picking an entry puts its display name in the field, and the list closes.
            QCOMPARE(m_window->username(), QStringLiteral("Zed"));
            QVERIFY(!shown(QStringLiteral("usernamesPopup")));
        }
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }

    // A store that cannot be read offers nobody, and the window works as with an empty one.
    void aDamagedStoreOffersNobody()
    {
        m_manager.reset();
        // The store file is replaced by bytes that are not a store before the manager opens it.
        QDir().mkpath(dataDir());
        QFile garbage(dataDir() + QStringLiteral("/credentials_encrypted.db"));
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write("\x01\x02not a store at all\xff\xfe<script>alert(1)</script>");
        garbage.close();
        openManager();
        // The manager logs that it cannot decipher the file; the window built over it must still
        // work.
        QVERIFY(log().contains(QStringLiteral("cannot be deciphered")));
        QVERIFY(makeWindow());
        m_window->setVexaAddress(KDm);
        QVERIFY(m_window->usernames().isEmpty());
        QVERIFY(m_window->username().isEmpty());
        QVERIFY(m_window->password().isEmpty());
    }

    // The last user comes back with the stored password only when "Remember password" was on.
    void theLastUserIsFilledIn_data()
    {
        QTest::addColumn<bool>("savePassword");
        QTest::addColumn<bool>("autologin");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("signsIn");
        QTest::newRow("remembered, automatic") << true << true << "parlance" << true;
        QTest::newRow("remembered only") << true << false << "parlance" << false;
        // Without Remember the password stays empty, and no automatic sign-in happens even with
        // autologin on.
        QTest::newRow("not remembered") << false << true << "" << false;
    }

    void theLastUserIsFilledIn()
    {
        QFETCH(bool, savePassword);
        QFETCH(bool, autologin);
        QFETCH(QString, password);
        QFETCH(bool, signsIn);
        m_manager->addCredentials(stored("demo@halvor.example", "demo@halvor.example", "parlance", KDm));
        // The last user is stored through Settings; the login/username key set below must be
        // removed when the window is built.
        Orbic::Settings::setLoginUsername(QStringLiteral("demo@halvor.example"), m_manager.get());
        setAppSetting("login/savepassword", savePassword);
        setAppSetting("login/autologin", autologin);
        setAppSetting("defaults/dm_config_file", KDm);
        setAppSetting("login/username", QStringLiteral("old"));

        QVERIFY(makeWindow());
        QCOMPARE(m_window->vexaAddress(), KDm);
        // With a stored login URL, the window shows the URL field.
        QVERIFY(m_window->showVexaField());
        QCOMPARE(m_window->username(), QStringLiteral("demo@halvor.example"));
        QCOMPARE(m_window->password(), password);
        QCOMPARE(m_window->getRememberPasswordChecked(), savePassword);
        QCOMPARE(m_window->getAutologinChecked(), autologin);
        // Keys of older versions go.
        QVERIFY(!appSetting("login/username").isValid());

        QSignalSpy signin(m_window.data(), SIGNAL(signin(QString, QString, QString)));
        // showLogin signs in by itself only when its first argument is true and both choices are
        // on.
        m_window->showLogin(false, false);
        QCOMPARE(signin.count(), 0);
        m_window->showLogin(true, false);
        QCOMPARE(signin.count(), signsIn ? 1 : 0);
    }

    // Another user name takes neither the password nor the choices of the one before, and the keys follow.
    void anotherUserClearsPasswordAndChoices()
    {
        m_manager->addCredentials(stored("demo@halvor.example", "demo@halvor.example", "parlance", KDm));
        Orbic::Settings::setLoginUsername(QStringLiteral("demo@halvor.example"), m_manager.get());
        setAppSetting("login/savepassword", true);
        setAppSetting("login/autologin", true);
        setAppSetting("defaults/dm_config_file", KDm);
        QVERIFY(makeWindow());
        QVERIFY(m_window->getAutologinChecked());

        // A different user, even padded with spaces, is trimmed, clears the password and both
        // checks, and writes false to both keys.
        m_window->setUsername(QStringLiteral("  ann@halvor.example "));
        QCOMPARE(m_window->username(), QStringLiteral("ann@halvor.example"));
        QVERIFY(m_window->password().isEmpty());
        QVERIFY(!m_window->getRememberPasswordChecked());
        QVERIFY(!m_window->getAutologinChecked());
        QCOMPARE(appSetting("login/savepassword").toBool(), false);
        QCOMPARE(appSetting("login/autologin").toBool(), false);

        // The padded name again differs from the stored trimmed one: the password goes again.
        m_window->setPassword(QStringLiteral("x"));
        m_window->setUsername(QStringLiteral("  ann@halvor.example "));
        QVERIFY(m_window->password().isEmpty());
        // The same name as stored keeps it.
        m_window->setPassword(QStringLiteral("x"));
        m_window->setUsername(QStringLiteral("ann@halvor.example"));
        QCOMPARE(m_window->password(), QStringLiteral("x"));
    }

    // A check box changed elsewhere (the preferences) is followed through its key.
    void choicesFollowTheirKeys()
    {
        QVERIFY(makeWindow());
        m_window->setPassword(QStringLiteral("secret"));
        // Checking Remember writes login/savepassword at once.
        m_window->setRememberPasswordChecked(true);
        QCOMPARE(appSetting("login/savepassword").toBool(), true);
        setAppSetting("login/autologin", true);
        // A key written from outside is picked up without any call, so the check polls.
        QTRY_VERIFY(m_window->getAutologinChecked());
        setAppSetting("login/autologin", false);
        // After false is written, preferencesChanged updates the check at once.
        m_window->preferencesChanged();
        QVERIFY(!m_window->getAutologinChecked());
    }

    // ---- refusals --------------------------------------------------------------------------------------------

    void aUserNameOfAThousandCharactersIsRefused()
    {
        QVERIFY(makeWindow());
        m_window->setVexaAddress(KDm);
        // 1000 characters, far over the 256 that the message names.
        m_window->setUsername(QString(1000, QLatin1Char('a')));
        m_window->setPassword(QStringLiteral("parlance"));
        QSignalSpy signin(m_window.data(), SIGNAL(signin(QString, QString, QString)));
        m_window->signin();
        QCOMPARE(signin.count(), 0);
        // Polled, since the box is not shown synchronously with signin().
        QTRY_COMPARE(Seam::shownBoxes().size(), 1);
        QCOMPARE(Seam::shownBoxes().first().text, QStringLiteral("The user name is too long. Enter at most 256 characters."));
        // Nothing of the refused sign-in is stored.
        QVERIFY(!appSetting("defaults/dm_config_file").isValid());
        QList<UserCredentials> all;
        QVERIFY(m_manager->getAllCredentials(all));
        QVERIFY(all.isEmpty());

        // Typed into the field, the name is refused the same way, not cut.
        m_window->showLogin(false, false);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        type(QStringLiteral("userName"), QString(1000, QLatin1Char('b')));
        // The typed name is kept whole at 1000 characters, so the refusal comes from the same
        // check.
        QCOMPARE(m_window->username().size(), 1000);
        type(QStringLiteral("password"), QStringLiteral("parlance"));
        WindowTest::click(m_window, item(QStringLiteral("signInButton")));
        QCOMPARE(signin.count(), 0);
        // A second box for the second refusal.
        QTRY_COMPARE(Seam::shownBoxes().size(), 2);
    }

    void signingInNeedsAPasswordAndTheSignedOutState()
    {
        QVERIFY(makeWindow());
        QSignalSpy signin(m_window.data(), SIGNAL(signin(QString, QString, QString)));
        m_window->setUsername(QStringLiteral("demo@halvor.example"));
        m_window->signin();
        // No password: refused.
        QCOMPARE(signin.count(), 0);
        m_window->setPassword(QStringLiteral("pärlänce€"));
        m_window->sessionStateChange(nullptr, State(4));
        m_window->signin();
        // A password, but state 4 is not signed out: refused.
        QCOMPARE(signin.count(), 0);
        m_window->sessionStateChange(nullptr, State(0));
        m_window->signin();
        // Signed out again (state 0) with both fields: emitted once.
        QCOMPARE(signin.count(), 1);
        // A password is handed on exactly as typed.
        QCOMPARE(signin.first().at(1).toString(), QStringLiteral("pärlänce€"));
    }

    // ---- signing out and exiting -----------------------------------------------------------------------------

    void exitWithAnEmptyPasswordForgetsTheStoredOne()
    {
        setAppSetting("login/savepassword", true);
        QVERIFY(makeWindow());
        // Quitting with an empty password turns login/savepassword off and moves to SigningOut.
        m_window->cbActionQuit(true);
        QCOMPARE(m_window->loginState(), int(LoginWindow::SigningOut));
        QVERIFY(m_window->isQuitting());
        QCOMPARE(appSetting("login/savepassword").toBool(), false);
        // The window stays on screen while quitting.
        QVERIFY(m_window->isVisible());
        // Quitting, the window ignores the session's end.
        m_window->sessionStateChange(nullptr, State(0));
        m_window->setPassword(QStringLiteral("kept"));
        // While quitting, cbSessionClosed leaves the fields as they are.
        m_window->cbSessionClosed();
        QCOMPARE(m_window->password(), QStringLiteral("kept"));
    }

    void signOutRefillsTheFieldsWhenTheSessionCloses()
    {
        m_manager->addCredentials(stored("demo@halvor.example", "demo@halvor.example", "parlance", KDm));
        Orbic::Settings::setLoginUsername(QStringLiteral("demo@halvor.example"), m_manager.get());
        setAppSetting("login/savepassword", true);
        setAppSetting("defaults/dm_config_file", KDm);
        QVERIFY(makeWindow());
        // The password is cleared and the URL changed, so that refilling shows up.
        m_window->setPassword(QString());
        m_window->setVexaAddress(QStringLiteral("https://elsewhere.example"));
        // Sign out, then the core's state 0, then the closed callback, in that order.
        m_window->cbActionSignout();
        QCOMPARE(m_window->loginState(), int(LoginWindow::SigningOut));
        m_window->sessionStateChange(nullptr, State(0));
        m_window->cbSessionClosed();
        // The stored URL, user and password are put back.
        QCOMPARE(m_window->vexaAddress(), KDm);
        QCOMPARE(m_window->username(), QStringLiteral("demo@halvor.example"));
        QCOMPARE(m_window->password(), QStringLiteral("parlance"));
        QVERIFY(m_window->isVisible());
    }

    // Without "Remember password" the session's opening leaves no password in the store.
    void anOpenedSessionDropsAPasswordNotToBeRemembered()
    {
        QVERIFY(makeWindow());
        m_window->setVexaAddress(KDm);
        m_window->setUsername(QStringLiteral("demo@halvor.example"));
        // The record is added after the fields are set, with no login URL; opening the session
        // writes KDm into it, keeps its display name and turns saving the password off.
        m_manager->addCredentials(stored("demo@halvor.example", "Demo", "parlance", QString()));
        m_window->cbSessionOpened();
        UserCredentials user;
        QVERIFY(m_manager->getCredentials(QStringLiteral("demo@halvor.example"), user));
        const CredentialsData data = user.getCredentials(Orbic::Utils::Credentials::ServicesInterface);
        QVERIFY(!data.getSavePassword());
        QCOMPARE(data.getDmUrl(), KDm);
        QCOMPARE(data.getDisplayName(), QStringLiteral("Demo"));
    }

    // ---- the preferences panel -------------------------------------------------------------------------------

    void thePreferencesPanelOnlyOpensSignedOut()
    {
        QVERIFY(makeWindow());
        // In state 4, showSettings is refused and logged.
        m_window->sessionStateChange(nullptr, State(4));
        m_window->showSettings();
        QVERIFY(!m_window->settingsVisible());
        QVERIFY(log().contains(QStringLiteral("trying to open settings when not logged out"), 4));
        m_window->sessionStateChange(nullptr, State(0));
        // Made after the refusal, so only the opening is counted.
        QSignalSpy visible(m_window.data(), &LoginWindow::settingsVisibleChanged);
        m_window->showSettings();
        QVERIFY(m_window->settingsVisible());
        QCOMPARE(visible.count(), 1);
        QCOMPARE(visible.first().first().toBool(), true);
        // While the panel is open, the help context names the login window.
        QCOMPARE(m_window->helpContext(), QStringLiteral("loginWindow"));
        m_window->hideSettings();
        QVERIFY(!m_window->settingsVisible());
    }

    // The bottom line offers the preferences once the application handed its Preferences action over; they cover
    // the form, which takes no Return meanwhile, and "Login" goes back to it.
    void thePreferencesLinkOpensThePanelOverTheForm()
    {
        TestSupport::QtWarningCapture warnings;
        Utils::Settings::SettingsModel settings(nullptr, nullptr);
        // A settings model with its pages created; the link stays hidden until a Preferences
        // action is handed over.
        settings.createPages(nullptr);
        m_window = new LoginWindow(m_manager.get(), &settings, nullptr);
        QVERIFY(m_window->activate());
        m_window->showLogin(false, false);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QVERIFY(!shown(QStringLiteral("preferencesLink")));

        QAction preferences(QStringLiteral("Preferences"), nullptr);
        // Wired to showSettings, so a click on the link reaches the panel through the action.
        connect(&preferences, &QAction::triggered, m_window.data(), &LoginWindow::showSettings);
        m_window->setPreferencesAction(&preferences);
        QVERIFY(shown(QStringLiteral("preferencesLink")));
        QVERIFY(shown(QStringLiteral("settingsBackButton")));
        type(QStringLiteral("serverAddress"), KDm);
        type(QStringLiteral("userName"), QStringLiteral("demo@halvor.example"));
        type(QStringLiteral("password"), QStringLiteral("parlance"));

        QSignalSpy triggered(&preferences, &QAction::triggered);
        WindowTest::click(m_window, item(QStringLiteral("preferencesLink")));
        QCOMPARE(triggered.count(), 1);
        QVERIFY(m_window->settingsVisible());
        QTRY_VERIFY(shown(QStringLiteral("settingsContainer")));
        // The form is disabled while the panel covers it.
        QVERIFY(!item(QStringLiteral("signInForm"))->isEnabled());
        QVERIFY(WindowTest::saveScreenshot(m_window, QStringLiteral("signin_preferences")));

        QSignalSpy signin(m_window.data(), SIGNAL(signin(QString, QString, QString)));
        // Found with anyItem, since item() skips items under hidden parents.
        QQuickItem* password = anyItem(QStringLiteral("password"));
        // Emitting the field's accepted signal stands for Return; with the panel open, nothing is
        // emitted.
        QVERIFY(QMetaObject::invokeMethod(password, "accepted"));
        QCOMPARE(signin.count(), 0);

        WindowTest::click(m_window, item(QStringLiteral("settingsBackButton")));
        QVERIFY(!m_window->settingsVisible());
        QVERIFY(!shown(QStringLiteral("settingsContainer")));
        // Back on the form, the same signal signs in once.
        QVERIFY(QMetaObject::invokeMethod(password, "accepted"));
        QCOMPARE(signin.count(), 1);
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }

    void closingTheWindowTellsTheApplication()
    {
        QVERIFY(makeWindow());
        QSignalSpy closed(m_window.data(), &LoginWindow::windowClosed);
        m_window->showLogin(false, false);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // Closing emits windowClosed once, and the window then destroys itself, which nulls the
        // QPointer.
        m_window->close();
        QCOMPARE(closed.count(), 1);
        QTRY_VERIFY(m_window.isNull());
    }
};

HARNESS_TEST_MAIN(TestLoginWindow)
#include "tst_login_window.moc"
