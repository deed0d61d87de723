// The built menu tree of every window context, under three configurations, against the dumps kept beside this
// suite (golden/). A dump line holds an entry's kind, id, text, shortcut and its enabled, visible and checked
// states, so a change of any number in the layouts, the filter, the texts or the shortcuts shows as a difference.
// With PARLANCE_UPDATE_GOLDEN=1 the suite writes the dumps instead of comparing (review the difference then).

#include "menu_test_support.h"
#include "orbic_test_support.h"
#include "session_objects_fixture.h"

#include "libqml/components/login_window.h"
#include "libqml/components/main_window.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_bar_layout_filter.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/textfield_actions_handler.h"

#include <Orbic/Actions/SourceComposite.h>
#include <Orbic/Configuration/Config.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Sessions/SubSession.h>
#include <Orbic/Testing/Driver.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QWindow>

#include <memory>

using Orbic::Testing::Driver;
using Utils::MenuBarLayout;
namespace MenuBar = Utils::MenuBar;

namespace {

const char* const KGoldenDir = PARLANCE_MENU_GOLDEN_DIR;

QHash<int, QVariant> configurationSet(const QString& name)
{
    if (name == QLatin1String("all"))
        return MenuTest::everythingOn();
    if (name == QLatin1String("none"))
        return MenuTest::everythingOff();
    return {}; // "demo": the demo account as the data file has it
}

} // namespace

class TestMenuBarGolden : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

private:
    SessionTest::SessionObjects m_objects;
    std::unique_ptr<Providers::MenuActionProvider> m_actions;
    std::unique_ptr<Utils::Settings::SettingsModel> m_settingsModel;

    bool signIn(const QHash<int, QVariant>& configuration)
    {
        for (auto it = configuration.cbegin(); it != configuration.cend(); ++it)
            Driver::setSessionConfigValue(it.key(), it.value());
        if (!m_objects.signIn())
            return false;
        // The entries that need the chat connection are judged once it is there.
        const auto connected = [this]() {
            return m_objects.session->xmppSession()->getState() == Orbic::Sessions::SubSession::Connected;
        };
        if (!QTest::qWaitFor(connected, 5000))
            return false;
        m_objects.build();
        m_actions = std::make_unique<Providers::MenuActionProvider>(nullptr);
        m_actions->updateActionTexts();
        m_settingsModel = std::make_unique<Utils::Settings::SettingsModel>(nullptr, nullptr);
        return true;
    }

    // The tree of the window context as its window builds it.
    QStringList build(const QString& window)
    {
        // The session's configuration holds the features, as the main window filters with it.
        Orbic::Configuration::Config* config = m_objects.session->configuration();
        if (window.startsWith(QLatin1String("main"))) {
            QPointer<QML::MainWindow> main = new QML::MainWindow(
                m_objects.fixture->client.get(), m_objects.factory.get(), m_actions.get(),
                m_objects.session->historyTimelineSource(), m_objects.windowManager.get(), m_settingsModel.get(),
                false, nullptr);
            // Ben selected: two numbers, one group.
            if (window == QLatin1String("mainselection"))
                main->getContactSourceComposite()->addSource(m_objects.session->contactsManager()->getContact(102), true);
            // The handlers of the lists fill their places on the next turns of the event loop: the tree as the
            // user first opens it.
            for (int turn = 0; turn < 3; ++turn)
                QCoreApplication::processEvents();
            MenuTest::tidySeparators(main->menuBarHandler()->getMenuModel());
            const QStringList lines = MenuTest::dump(main->menuBarHandler()->getMenuModel());
            delete main.data();
            return lines;
        }
        if (window == QLatin1String("login")) {
            // The login window's own handler takes the running application's actions; here they are the suite's.
            auto* login = new QML::LoginWindow(nullptr, m_settingsModel.get(), nullptr);
            const MenuBarLayout layout(uint(MenuBar::WindowContext::ELoginWindow), MenuBar::Context::EInvalid);
            auto* handler = new Utils::MenuBarHandler(layout, m_actions.get(), login->textFieldActionsHandler(), login);
            handler->createActions();
            MenuTest::tidySeparators(handler->getMenuModel());
            const QStringList lines = MenuTest::dump(handler->getMenuModel());
            delete login;
            return lines;
        }

        // The communications window and the contact card are not made yet: their menu bars are built over a plain
        // window, with the application's actions and an edit handler.
        expectConnectFailures();
        uint windowContext = uint(MenuBar::WindowContext::ECommsWindow);
        MenuBar::Context::Value context = MenuBar::Context::EInvalid;
        if (window == QLatin1String("contactcard")) {
            windowContext = uint(MenuBar::WindowContext::EContactCard);
            context = MenuBar::Context::EContactCard;
        } else if (window == QLatin1String("contactcardadd")) {
            windowContext = uint(MenuBar::WindowContext::EContactCard);
            context = MenuBar::Context::EContactCardAdd;
        }
        MenuBarLayout layout(windowContext, context);
        Utils::MenuBarLayoutFilter::filterLayout(config, layout);
        QWindow host;
        Utils::TextFieldActionsHandler edit;
        auto* handler = new Utils::MenuBarHandler(layout, m_actions.get(), &edit, &host);
        handler->createActions();
        MenuTest::tidySeparators(handler->getMenuModel());
        const QStringList lines = MenuTest::dump(handler->getMenuModel());
        delete handler;
        return lines;
    }

private slots:
    void init()
    {
        OrbicTest::OrbicTestCase::init();
        QCoreApplication::setApplicationName(QStringLiteral("Halvor Parlance"));
    }

    void cleanup()
    {
        m_settingsModel.reset();
        m_actions.reset();
        m_objects.reset();
        OrbicTest::OrbicTestCase::cleanup();
    }

    void treeMatchesDump_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("configuration");
        for (const char* window : {"main", "comms", "contactcard", "contactcardadd", "login"}) {
            for (const char* configuration : {"demo", "all", "none"}) {
                const QByteArray name = QByteArray(window) + '_' + configuration;
                QTest::newRow(name.constData()) << QString::fromLatin1(window) << QString::fromLatin1(configuration);
            }
        }
        // The main window's contact entries once a contact is selected.
        QTest::newRow("mainselection_demo") << QStringLiteral("mainselection") << QStringLiteral("demo");
    }

    void treeMatchesDump()
    {
        QFETCH(QString, window);
        QFETCH(QString, configuration);
        QVERIFY(signIn(configurationSet(configuration)));
        const QStringList lines = build(window);
        QVERIFY(!lines.isEmpty());

        const QString path = QDir(QString::fromLatin1(KGoldenDir))
                                 .filePath(window + QLatin1Char('_') + configuration + QStringLiteral(".txt"));
        QFile file(path);
        if (qEnvironmentVariableIsSet("PARLANCE_UPDATE_GOLDEN")) {
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
            file.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
            return;
        }
        QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(path));
        const QStringList expected = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (int i = 0; i < qMin(lines.size(), expected.size()); ++i)
            QCOMPARE(lines.at(i), expected.at(i));
        QCOMPARE(lines.size(), expected.size());
    }
};

HARNESS_TEST_MAIN(TestMenuBarGolden)
#include "tst_menu_bar_golden.moc"
