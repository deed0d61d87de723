// The proxy-credentials request and the new-version prompt of the core client.

#include "screenshot.h"

#include "Dialogs/message_window.h"
#include "Dialogs/simple_credentials_dialog.h"
#include "Utils/application_prompts.h"
#include "Utils/windowmanager.h"

#include <harness/test_case.h>

#include <Orbic/Settings.h>

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

#include <memory>

using Answer = Dialogs::MessageWindow::Testing::Answer;
using Dialogs::MessageWindow;

namespace {

// The core-library side that asked for credentials.
class Requester : public QObject
{
    Q_OBJECT

public:
    // One two-element list, username then password, per call of credentials.
    QList<QStringList> answers;

public slots:
    // The slot the prompts answer, named by string in the tests, either normalised or with const
    // references.
    void credentials(QString username, QString password) { answers.append({username, password}); }
};

// Receives the download address instead of a browser.
class Browser : public QObject
{
    Q_OBJECT

public:
    // Each address handed over through QDesktopServices while this object is the https handler.
    QList<QUrl> opened;

public slots:
    // Named "open" because that is the method name given to QDesktopServices::setUrlHandler.
    void open(const QUrl& url) { opened.append(url); }
};

// A text as a translator looks it up.
struct Message
{
    // Translation context.
    QString context;
    // Untranslated source text.
    QString source;
    // Disambiguation; empty when none was given.
    QString disambiguation;

    // Compares all three fields, matching what qHash combines, so QSet lookups agree with
    // equality.
    bool operator==(const Message& other) const
    {
        return context == other.context && source == other.source && disambiguation == other.disambiguation;
    }
};

// Joins the fields with a NUL character so that shifting text between fields changes the hashed
// string: context ab with source c gives ab\0c\0, while context a with source bc gives a\0bc\0.
uint qHash(const Message& message, uint seed = 0)
{
    return qHash(message.context + QChar(0) + message.source + QChar(0) + message.disambiguation, seed);
}

// Used as the failure message when a catalogue lacks a text.
QString describe(const Message& message)
{
    return QStringLiteral("%1 / \"%2\" / \"%3\"").arg(message.context, message.source, message.disambiguation);
}

// Notes every text the program asks a translation for, and translates none.
class RecordingTranslator : public QTranslator
{
public:
    // Mutable because translate is a const override yet must record each request.
    mutable QSet<Message> asked;

    // Always reports holding translations, even though it loads no file.
    bool isEmpty() const override { return false; }

    // Records the triple and returns a null string, so no translation is supplied and the source
    // text is used.
    QString translate(const char* context, const char* sourceText, const char* disambiguation, int) const override
    {
        asked.insert({QString::fromUtf8(context), QString::fromUtf8(sourceText), QString::fromUtf8(disambiguation)});
        return QString();
    }
};

// The messages of a .ts catalogue; false when it cannot be read.
bool readCatalogue(const QString& path, QSet<Message>* messages)
{
    // False if the file cannot be opened.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // A context's name element comes before its message elements, so each message takes the
        // most recent name.
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            // Starts a new message with the current context and empty source and disambiguation.
            message = Message{context, QString(), QString()};
        } else if (xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText();
            // Inserted as soon as the source is read, so a message without a comment is kept with
            // an empty disambiguation.
            messages->insert(message);
        } else if (xml.name() == QLatin1String("comment")) {
            // The disambiguation follows the source text.
            messages->remove(message);
            message.disambiguation = xml.readElementText();
            messages->insert(message);
        }
    }
    // Also false when the XML is malformed, even if some messages were collected.
    return !xml.hasError();
}

// Top-level widgets that are currently shown, used both to close leftovers and to check that no
// window appeared.
QList<QWidget*> visibleWindows()
{
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            windows.append(widget);
    }
    return windows;
}

} // namespace

class TestApplicationPrompts : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void failedRequestAnswersEmptyOnNextPass_data();
    void failedRequestAnswersEmptyOnNextPass();
    void failedRequestToAnUnknownMethodIsLogged();
    void credentialsDialog_data();
    void credentialsDialog();
    void dialogAnswersTheRequester_data();
    void dialogAnswersTheRequester();
    void newVersion_data();
    void newVersion();
    void downloadAddressGoesToTheBrowser();
    void promptsAreInTheCatalogues_data();
    void promptsAreInTheCatalogues();

private:
    // Window manager created in init and destroyed in cleanup, so each test gets a fresh one.
    std::unique_ptr<Utils::WindowManager> m_registry;
};

// The user-settings path points at the test data directory before the window manager is created.
// Message windows are switched to testing mode with an empty answer queue, so boxes take queued
// answers and are listed in shownBoxes.
void TestApplicationPrompts::init()
{
    Harness::TestCase::init();
    Orbic::Settings::setPath(Orbic::Settings::UserSettings, dataDir());
    m_registry.reset(new Utils::WindowManager);
    MessageWindow::Testing::enable(true);
    MessageWindow::Testing::reset();
}

// Closes whatever is still shown and runs deferred deletes before leaving testing mode. It then
// closes the session and runs deferred deletes again, so windows scheduled for deletion are gone
// before the window manager is destroyed.
void TestApplicationPrompts::cleanup()
{
    for (QWidget* window : visibleWindows())
        window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MessageWindow::Testing::reset();
    MessageWindow::Testing::enable(false);
    m_registry->cbSessionClosed();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_registry.reset();
    Harness::TestCase::cleanup();
}

// The same slot written in two forms; both must reach Requester::credentials.
void TestApplicationPrompts::failedRequestAnswersEmptyOnNextPass_data()
{
    QTest::addColumn<QString>("callback");
    QTest::newRow("normalised") << QStringLiteral("1credentials(QString,QString)");
    QTest::newRow("as written") << QStringLiteral("1credentials(const QString &, const QString &)");
}

// With true as the first argument no dialog is returned or shown. The answer is queued rather than
// delivered inside the call: it arrives as two empty strings on the next event-loop pass.
void TestApplicationPrompts::failedRequestAnswersEmptyOnNextPass()
{
    QFETCH(QString, callback);
    Requester requester;
    QVERIFY(!Utils::ApplicationPrompts::requestProxyCredentials(true, QStringLiteral("ann"), QStringLiteral("secret"),
                                                                true, &requester, callback, false));
    QVERIFY(requester.answers.isEmpty()); // never inside the request
    QCoreApplication::processEvents();
    QCOMPARE(requester.answers, (QList<QStringList>{{QString(), QString()}}));
    QVERIFY(visibleWindows().isEmpty());
}

// A slot name the requester lacks leads to no answer and exactly one log line that mentions the
// name and ends with " failed".
void TestApplicationPrompts::failedRequestToAnUnknownMethodIsLogged()
{
    Requester requester;
    Utils::ApplicationPrompts::requestProxyCredentials(true, QString(), QString(), false, &requester,
                                                       QStringLiteral("1missing(QString,QString)"), false);
    QCoreApplication::processEvents();
    QVERIFY(requester.answers.isEmpty());
    QCOMPARE(log().matching(QStringLiteral("missing")).size(), 1);
    QVERIFY(log().matching(QStringLiteral("missing")).first().text.endsWith(QStringLiteral(" failed")));
}

// The secured flag chooses the protocol word that appears in the title and text.
void TestApplicationPrompts::credentialsDialog_data()
{
    QTest::addColumn<bool>("secured");
    QTest::addColumn<QString>("protocol");
    QTest::newRow("HTTP") << false << QStringLiteral("HTTP");
    QTest::newRow("HTTPS") << true << QStringLiteral("HTTPS");
}

// The dialog is shown at once with no parent, filled in from the given username and password, and
// leaves the requester unanswered until the user acts. Only the HTTPS row saves a screenshot.
void TestApplicationPrompts::credentialsDialog()
{
    QFETCH(bool, secured);
    QFETCH(QString, protocol);
    Requester requester;
    QPointer<Dialogs::SimpleCredentialsDialog> dialog = Utils::ApplicationPrompts::requestProxyCredentials(
        false, QStringLiteral("ann"), QStringLiteral("secret"), secured, &requester,
        QStringLiteral("1credentials(QString,QString)"), false);
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->parent());
    QCOMPARE(dialog->windowTitle(), protocol + QStringLiteral(" Connectivity"));
    const QString text = dialog->findChild<QLabel*>(QStringLiteral("titleLabel"))->text();
    QCOMPARE(text, QStringLiteral("Secured %1 proxy was detected during %1 connectivity test. Ask system "
                                  "administrator for valid credentials in order to access the network. If "
                                  "credentials are not provided, some of the application's features may be "
                                  "unavailable.")
                       .arg(protocol));
    QCOMPARE(dialog->username(), QStringLiteral("ann"));
    QCOMPARE(dialog->password(), QStringLiteral("secret"));
    QVERIFY(requester.answers.isEmpty()); // shown without waiting for it
    if (secured)
        TestSupport::saveScreenshot(dialog, QStringLiteral("ProxyCredentialsDialog"));
}

// OK hands back what was typed into the fields; Cancel hands back two empty strings.
void TestApplicationPrompts::dialogAnswersTheRequester_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("OK") << true << QStringList{QStringLiteral("bob"), QStringLiteral("pa55")};
    QTest::newRow("Cancel") << false << QStringList{QString(), QString()};
}

// The reply is checked right after the click, so it is delivered synchronously. After deferred
// deletes the QPointer must be null, and still only one answer was given.
void TestApplicationPrompts::dialogAnswersTheRequester()
{
    QFETCH(bool, confirm);
    QFETCH(QStringList, expected);
    Requester requester;
    QPointer<Dialogs::SimpleCredentialsDialog> dialog = Utils::ApplicationPrompts::requestProxyCredentials(
        false, QStringLiteral("ann"), QString(), false, &requester,
        QStringLiteral("1credentials(const QString &, const QString &)"), false);
    QVERIFY(dialog);
    dialog->findChild<QLineEdit*>(QStringLiteral("usernameEdit"))->setText(QStringLiteral("bob"));
    dialog->findChild<QLineEdit*>(QStringLiteral("passwordEdit"))->setText(QStringLiteral("pa55"));
    QTest::mouseClick(dialog->findChild<QPushButton*>(confirm ? QStringLiteral("okButton")
                                                              : QStringLiteral("cancelButton")),
                      Qt::LeftButton);
    QCOMPARE(requester.answers, (QList<QStringList>{expected}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!dialog); // nobody keeps it
    QCOMPARE(requester.answers.size(), 1);
}

// Columns: whether the update is mandatory, how the question is answered, whether the browser
// succeeds, the box titles in order, whether the address was opened, and whether the application
// quits. Declining or closing a mandatory prompt still quits; an optional one does not. Accepting
// shows the notice, and a failed browser adds the error box without stopping the quit.
void TestApplicationPrompts::newVersion_data()
{
    QTest::addColumn<bool>("mandatory");
    QTest::addColumn<int>("answerValue"); // NoButton: closed without a button
    QTest::addColumn<bool>("browserOpens");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<bool>("urlOpened");
    QTest::addColumn<bool>("quits");

    const QString mandatoryTitle = QStringLiteral("New Mandatory Version Available");
    const QString optionalTitle = QStringLiteral("New Version Available");
    const QString info = QStringLiteral("New Version");
    const QString error = QStringLiteral("Error Downloading New Version");
    QTest::newRow("mandatory declined") << true << int(QDialogButtonBox::Close) << true << QStringList{mandatoryTitle}
                                        << false << true;
    QTest::newRow("mandatory box closed") << true << int(QDialogButtonBox::NoButton) << true
                                          << QStringList{mandatoryTitle} << false << true;
    QTest::newRow("mandatory accepted") << true << int(QDialogButtonBox::Yes) << true
                                        << QStringList{mandatoryTitle, info} << true << true;
    QTest::newRow("optional declined") << false << int(QDialogButtonBox::No) << true << QStringList{optionalTitle}
                                       << false << false;
    QTest::newRow("optional box closed") << false << int(QDialogButtonBox::NoButton) << true
                                         << QStringList{optionalTitle} << false << false;
    QTest::newRow("optional accepted") << false << int(QDialogButtonBox::Yes) << true
                                       << QStringList{optionalTitle, info} << true << true;
    QTest::newRow("no browser: told, and quits all the same")
        << false << int(QDialogButtonBox::Yes) << false << QStringList{optionalTitle, info, error} << true << true;
}

void TestApplicationPrompts::newVersion()
{
    QFETCH(bool, mandatory);
    QFETCH(int, answerValue);
    // Restores the enum from the int column; NoButton is answered by closing the box.
    const auto answer = QDialogButtonBox::StandardButton(answerValue);
    QFETCH(bool, browserOpens);
    QFETCH(QStringList, titles);
    QFETCH(bool, urlOpened);
    QFETCH(bool, quits);

    const QUrl url(QStringLiteral("https://downloads.halvor.example/parlance/setup.exe"));
    // Three answers are queued: one for the question, then OK for the notice and for the error
    // box. Answers not used stay queued until the reset in cleanup.
    MessageWindow::Testing::queueAnswer(answer == QDialogButtonBox::NoButton ? Answer::close()
                                                                             : Answer::clickButton(answer));
    MessageWindow::Testing::queueAnswer(Answer::clickButton(QDialogButtonBox::Ok));
    MessageWindow::Testing::queueAnswer(Answer::clickButton(QDialogButtonBox::Ok));

    QList<QUrl> opened;
    int quitCount = 0;
    Utils::ApplicationPrompts::NewVersionActions actions;
    // Records the address and reports success or failure to open it as the row says.
    actions.openUrl = [&opened, browserOpens](const QUrl& address) {
        opened.append(address);
        return browserOpens;
    };
    actions.quit = [&quitCount]() { ++quitCount; };

    // The return value must equal whether quit was called, and quit may run at most once.
    QCOMPARE(Utils::ApplicationPrompts::newVersionFound(mandatory, url, true, actions), quits);
    QCOMPARE(quitCount, quits ? 1 : 0);
    QCOMPARE(opened, urlOpened ? QList<QUrl>{url} : QList<QUrl>());

    const QList<MessageWindow::Testing::Shown> shown = MessageWindow::Testing::shownBoxes();
    QStringList shownTitles;
    for (const MessageWindow::Testing::Shown& box : shown) {
        shownTitles << box.title;
        // Every box shown, question, notice or error, must be on top and waited for.
        QVERIFY(box.alwaysOnTop);
        QVERIFY(box.waitedFor);
    }
    QCOMPARE(shownTitles, titles);

    // The first box is always the question; its buttons and text depend on whether the update is
    // mandatory.
    const MessageWindow::Testing::Shown& question = shown.first();
    QCOMPARE(question.icon, MessageWindow::Question);
    if (mandatory) {
        QCOMPARE(question.buttons, QDialogButtonBox::Yes | QDialogButtonBox::Close);
        QCOMPARE(question.text, QStringLiteral("New mandatory version available. You have to update in order to "
                                               "continue using the application."));
    } else {
        QCOMPARE(question.buttons, QDialogButtonBox::Yes | QDialogButtonBox::No);
        QCOMPARE(question.text, QStringLiteral("New version available, would you like to upgrade now?"));
    }
    if (shown.size() > 1) {
        QCOMPARE(shown.at(1).buttons, QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok));
        // The notice names the application by QCoreApplication::applicationName().
        QCOMPARE(shown.at(1).text,
                 QStringLiteral("A new version is available and must be installed to proceed. Select OK to shut "
                                "down %1 and download the new version. After the download is complete, please "
                                "install the new version.")
                     .arg(QCoreApplication::applicationName()));
    }
    if (shown.size() > 2) {
        // The error text ends with the full address that could not be opened.
        QCOMPARE(shown.at(2).text,
                 QStringLiteral("Failed to launch default web browser with the following address: ")
                     + url.toString());
    }
}

void TestApplicationPrompts::downloadAddressGoesToTheBrowser()
{
    // Without a replacement the address goes to the desktop's browser.
    Browser browser;
    // No openUrl action is set here, so the address goes through QDesktopServices, which now calls
    // browser.open for https addresses.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    MessageWindow::Testing::queueAnswer(Answer::clickButton(QDialogButtonBox::Yes));
    MessageWindow::Testing::queueAnswer(Answer::clickButton(QDialogButtonBox::Ok));
    int quitCount = 0;
    Utils::ApplicationPrompts::NewVersionActions actions;
    actions.quit = [&quitCount]() { ++quitCount; };
    const QUrl url(QStringLiteral("https://downloads.halvor.example/parlance/"));
    QVERIFY(Utils::ApplicationPrompts::newVersionFound(false, url, false, actions));
    // Removed before the checks, because a failing QCOMPARE returns early and would otherwise
    // leave the handler installed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(browser.opened, QList<QUrl>{url});
    QCOMPARE(quitCount, 1);
    // Only the question and the notice appear; the handler accepts the address, so no error box is
    // shown.
    QCOMPARE(MessageWindow::Testing::shownBoxes().size(), 2);
}

void TestApplicationPrompts::promptsAreInTheCatalogues_data()
{
    // The empty row checks the lupdate output; each other row names a catalogue file.
    QTest::addColumn<QString>("catalogue"); // empty: what lupdate extracts from the prompts' source

    QTest::newRow("extracted from the source") << QString();
    const QDir translations(QStringLiteral(PARLANCE_TRANSLATIONS_DIR));
    const QStringList catalogues = translations.entryList({QStringLiteral("ui_*.ts")}, QDir::Files, QDir::Name);
    // Guards against an empty or wrong translations directory that would otherwise leave only the
    // extracted row.
    QVERIFY(catalogues.size() >= 10);
    for (const QString& name : catalogues) {
        // Brand catalogues only override a few texts.
        if (!name.startsWith(QLatin1String("ui_custom_")))
            QTest::newRow(qPrintable(name)) << translations.filePath(name);
    }
}

// Every text the prompts show can be translated: lupdate finds it under the context and disambiguation the program
// asks for, and every catalogue of the program holds it.
void TestApplicationPrompts::promptsAreInTheCatalogues()
{
    QFETCH(QString, catalogue);

    // The texts the prompts ask for, all of them: both proxy dialogs, both questions, the notice and the error.
    RecordingTranslator recorder;
    // The recorder stays installed only while every prompt is driven once, and it is removed
    // before any check can return early.
    QVERIFY(QCoreApplication::installTranslator(&recorder));
    Requester requester;
    for (bool secured : {false, true}) {
        // Both the plain and the secured dialog are opened so that both titles and texts are asked
        // for.
        QPointer<Dialogs::SimpleCredentialsDialog> dialog = Utils::ApplicationPrompts::requestProxyCredentials(
            false, QString(), QString(), secured, &requester, QStringLiteral("1credentials(QString,QString)"), false);
        QVERIFY(dialog);
        dialog->close();
    }
    Utils::ApplicationPrompts::NewVersionActions actions;
    // The browser always fails, so each run reaches the error box after the question and the
    // notice.
    actions.openUrl = [](const QUrl&) { return false; };
    actions.quit = []() {};
    for (bool mandatory : {true, false}) {
        MessageWindow::Testing::queueAnswer(Answer::clickButton(QDialogButtonBox::Yes));
        MessageWindow::Testing::queueAnswer(Answer::clickButton(QDialogButtonBox::Ok));
        MessageWindow::Testing::queueAnswer(Answer::clickButton(QDialogButtonBox::Ok));
        Utils::ApplicationPrompts::newVersionFound(mandatory, QUrl(QStringLiteral("https://a.example/")), false,
                                                   actions);
    }
    QVERIFY(QCoreApplication::removeTranslator(&recorder));
    QSet<Message> prompts;
    // Only the Application context is kept, which leaves out texts asked for by widgets and
    // message boxes themselves.
    for (const Message& message : qAsConst(recorder.asked)) {
        if (message.context == QLatin1String("Application"))
            prompts.insert(message);
    }
    // The set counts each distinct context, source and disambiguation once, however often it was
    // asked for; the prompts must ask for ten.
    QCOMPARE(prompts.size(), 10);

    QTemporaryDir extracted;
    if (catalogue.isEmpty()) {
        QVERIFY(extracted.isValid());
        catalogue = extracted.filePath(QStringLiteral("prompts.ts"));
        // Extracts the prompts' source into a temporary catalogue without source-location
        // references, allowing up to sixty seconds.
        QProcess lupdate;
        lupdate.start(QStringLiteral(PARLANCE_LUPDATE),
                      {QStringLiteral(PARLANCE_PROMPTS_SOURCE), QStringLiteral("-locations"), QStringLiteral("none"),
                       QStringLiteral("-ts"), catalogue});
        QVERIFY2(lupdate.waitForFinished(60000), qPrintable(lupdate.errorString()));
        QCOMPARE(lupdate.exitCode(), 0);
    }
    QSet<Message> held;
    // Fails with the catalogue's path if it cannot be opened or parsed.
    QVERIFY2(readCatalogue(catalogue, &held), qPrintable(catalogue));
    for (const Message& prompt : qAsConst(prompts))
        QVERIFY2(held.contains(prompt), qPrintable(describe(prompt)));
}

HARNESS_TEST_MAIN(TestApplicationPrompts)
#include "tst_application_prompts.moc"
