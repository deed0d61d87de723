// The password-change dialog: what each state shows, the checks before a change is sent, the server's answers,
// and the one report of how the dialog ended, whichever way it closes.

#include "screenshot.h"

#include "Dialogs/password_change_notification.h"

#include <harness/test_case.h>

#include <Orbic/Settings.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

#include <climits>
#include <memory>

using Dialog = Dialogs::PasswordChangeNotification;
using Orbic::Utils::Credentials::CredentialsData;
using Orbic::Utils::Credentials::UserCredentials;

namespace {

// Credential slot key used both to store the test credentials and to read back what the dialog
// saves; the dialog is built with the same value, so all three must agree or the lookups miss.
const int KType = 2;
const QString KUser = QStringLiteral("demo@halvor.example");
// Acts as the current password: the validation rows show that entering it in the old-password
// field passes, while "wrong" is rejected.
const QString KPassword = QStringLiteral("old-secret");

// Builds credentials holding one entry under KType, with daysLeft as the expiry count. For
// example, -2 makes the form read "expired 2 day(s) ago". The display name and login URL are set
// so the success test can check that they survive a password change.
UserCredentials credentials(int daysLeft)
{
    CredentialsData data(KUser, KPassword);
    data.setExpiryDaysLeft(daysLeft);
    data.setDmUrl(QStringLiteral("https://dm.halvor.example"));
    data.setDisplayName(QStringLiteral("Demo User"));
    UserCredentials result;
    result.setCredentials(KType, data);
    return result;
}

// Reads the remember-password choice from application settings, defaulting to false when the key
// is absent, so a test sees true only if the value was written.
bool savePasswordSetting()
{
    return Orbic::Settings(Orbic::Settings::ApplicationSettings)
        .value(QStringLiteral("login/savepassword"), false)
        .toBool();
}

// The signals that tell how the dialog ended, in order.
struct EndSpies
{
    // Each spy connects when it is constructed and counts only later emissions, so create EndSpies
    // after showing the dialog and before the action whose ending is checked.
    explicit EndSpies(Dialog* dialog)
        : failedOrCancelled(dialog, SIGNAL(pwdUpdateFailedOrCancelled(bool)))
        , successful(dialog, SIGNAL(pwdUpdateSuccessful()))
        , expiryCancelled(dialog, SIGNAL(expiryNotifyCancelled()))
    {
    }
    // "failed", "successful", "expiryCancelled" for each emission.
    QStringList reports() const
    {
        // Concatenates per-signal counts in a fixed order (all failures, then successes, then
        // expiry cancels), not in true emission order; the tests expect at most one emission in
        // all, so the list also shows that the ending was reported once.
        QStringList result;
        for (int i = 0; i < failedOrCancelled.count(); ++i)
            result << QStringLiteral("failed");
        for (int i = 0; i < successful.count(); ++i)
            result << QStringLiteral("successful");
        for (int i = 0; i < expiryCancelled.count(); ++i)
            result << QStringLiteral("expiryCancelled");
        return result;
    }

    // Carries a bool argument; closingReportsHowTheDialogEnded checks that it is false.
    QSignalSpy failedOrCancelled;
    QSignalSpy successful;
    QSignalSpy expiryCancelled;
};

} // namespace

// Each test builds a fresh dialog through make(). The pointer is kept in a QPointer because the
// dialog deletes itself on close, and cleanup must not delete it a second time.
class TestPasswordChangeNotification : public Harness::TestCase
{
    Q_OBJECT

private:
    // Becomes null as soon as the dialog is destroyed, so cleanup's delete is then a no-op.
    QPointer<Dialog> m_dialog;

    // Constructs the dialog with no parent, for the given signed-in state, with KType credentials
    // expiring in daysLeft days, and returns it so the caller can chain a show call. The dialog
    // stays hidden until a show method runs.
    Dialog* make(bool signedIn, int daysLeft = 5)
    {
        m_dialog = new Dialog(credentials(daysLeft), KType, signedIn, false, nullptr);
        return m_dialog;
    }

    // Searches the dialog's whole child tree by objectName. The result is dereferenced without a
    // null check, so the names used here must match the dialog's object names exactly.
    template <class T>
    T* child(const char* name) const
    {
        return m_dialog->findChild<T*>(QString::fromLatin1(name));
    }
    // Buttons are fetched by standard role rather than by text, because their labels change with
    // the dialog's state.
    QPushButton* okButton() const { return child<QDialogButtonBox>("buttons")->button(QDialogButtonBox::Ok); }
    QPushButton* cancelButton() const
    {
        return child<QDialogButtonBox>("buttons")->button(QDialogButtonBox::Cancel);
    }
    QString message() const { return child<QLabel>("textLabel")->text(); }

    // Fills the form and presses OK.
    void submit(const QString& current, const QString& newPassword, const QString& verify)
    {
        // setText fills the fields without key events; only the OK click starts the validation.
        child<QLineEdit>("oldPassEdit")->setText(current);
        child<QLineEdit>("newPassEdit")->setText(newPassword);
        child<QLineEdit>("newPassEdit2")->setText(verify);
        okButton()->click();
    }

    // Takes the dialog to the state after a valid change was sent.
    void sendValidChange(bool signedIn)
    {
        // Shows the form, then submits the right current password with a matching new one, so
        // validation passes and the change is sent. If the QCOMPARE fails it returns only from
        // this helper, but the test is already marked as failed.
        make(signedIn)->showPasswordExpired();
        submit(KPassword, QStringLiteral("new-secret"), QStringLiteral("new-secret"));
        QCOMPARE(m_dialog->state(), int(Dialog::Sending));
    }

    // With WA_DeleteOnClose a close schedules deleteLater, so the posted DeferredDelete events
    // must be processed before the QPointer can turn null.
    static bool deleted(const QPointer<Dialog>& dialog)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return dialog.isNull();
    }

private slots:
    void init() { Harness::TestCase::init(); }

    // Deleting a null QPointer does nothing, which covers the tests where the dialog has already
    // deleted itself.
    void cleanup()
    {
        delete m_dialog;
        Harness::TestCase::cleanup();
    }

    // Positive, zero and negative counts pick three different sentences; INT_MIN gives a sentence
    // with no day count at all.
    void expiryWarningComposesTheMessageFromTheDaysLeft_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("text");
        QTest::newRow("in 5 days") << 5 << "Your password expires in 5 day(s). Please update your password.";
        QTest::newRow("today") << 0 << "Your password expires today. Please update your password.";
        QTest::newRow("3 days ago") << -3 << "Your password expired 3 day(s) ago. Please update your password.";
        QTest::newRow("before logging in") << INT_MIN << "You must change your password before logging in.";
    }

    void expiryWarningComposesTheMessageFromTheDaysLeft()
    {
        QFETCH(int, days);
        QFETCH(QString, text);
        // Signed in, so the dialog is non-modal; showExpiryWarning both sets the state and shows
        // the window, as the isVisible check confirms.
        make(true, days)->showExpiryWarning();

        QCOMPARE(m_dialog->state(), int(Dialog::ExpiryWarning));
        QCOMPARE(message(), text);
        QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Update Password"));
        QCOMPARE(okButton()->text(), QStringLiteral("Update Now"));
        QVERIFY(cancelButton()->isVisible());
        // The warning state offers Update Now and Cancel but keeps the password fields hidden.
        QVERIFY(!child<QWidget>("inputWidget")->isVisible());
        QVERIFY(m_dialog->isVisible());
        // Only the 5-day row saves a screenshot, so each run produces a single image of this
        // state.
        if (days == 5) {
            // The window must be exposed before grab() captures painted content.
            QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
            TestSupport::saveScreenshot(m_dialog, QStringLiteral("password_change_expiry_warning"));
        }
    }

    void withoutSessionTheDialogIsModalAndCannotBeMinimized_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("signed in") << true;
        QTest::newRow("signed out") << false;
    }

    // Signed in gives a non-modal window that can be minimized; signed out gives an
    // application-modal window with no minimize button. Neither case offers maximize, and
    // construction alone never shows the window.
    void withoutSessionTheDialogIsModalAndCannotBeMinimized()
    {
        QFETCH(bool, signedIn);
        make(signedIn);
        QCOMPARE(m_dialog->windowModality(), signedIn ? Qt::NonModal : Qt::ApplicationModal);
        QCOMPARE(m_dialog->windowFlags().testFlag(Qt::WindowMinimizeButtonHint), signedIn);
        QVERIFY(!m_dialog->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(m_dialog->minimumSize(), QSize(350, 110));
        // Any close deletes the dialog, and the ending tests rely on this when they check
        // deleted().
        QVERIFY(m_dialog->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(!m_dialog->isVisible());
    }

    void expiredPasswordShowsAClearedFormWithTheRememberChoice_data()
    {
        QTest::addColumn<bool>("savePassword");
        QTest::newRow("remembered") << true;
        QTest::newRow("not remembered") << false;
    }

    void expiredPasswordShowsAClearedFormWithTheRememberChoice()
    {
        QFETCH(bool, savePassword);
        // Written before the dialog is made and shown, so the checkbox must reflect this value.
        Orbic::Settings(Orbic::Settings::ApplicationSettings).setValue(QStringLiteral("login/savepassword"), savePassword);
        make(false, -2);
        // Text typed beforehand proves that showPasswordExpired clears the fields.
        child<QLineEdit>("newPassEdit")->setText(QStringLiteral("typed before"));
        m_dialog->showPasswordExpired();
        // The window has the size of the form at once, fields included.
        QCOMPARE(m_dialog->size(), m_dialog->sizeHint().expandedTo(m_dialog->minimumSize()));
        // The window must be taller than the field block alone, which shows the whole form was
        // counted when the window was sized.
        QVERIFY(m_dialog->height() > child<QWidget>("inputWidget")->sizeHint().height());

        QCOMPARE(m_dialog->state(), int(Dialog::ChangePassword));
        // The dialog was made with -2 days, which gives "expired 2 day(s) ago".
        QCOMPARE(message(), QStringLiteral("Your password expired 2 day(s) ago. Please update your password."));
        QCOMPARE(okButton()->text(), QStringLiteral("Update"));
        QVERIFY(child<QWidget>("inputWidget")->isVisible());
        QVERIFY(child<QLineEdit>("newPassEdit")->text().isEmpty());
        QCOMPARE(child<QLineEdit>("oldPassEdit")->echoMode(), QLineEdit::Password);
        QVERIFY(child<QCheckBox>("rememberPwdcheckBox")->isVisible());
        QCOMPARE(child<QCheckBox>("rememberPwdcheckBox")->isChecked(), savePassword);
        // No forgot-password page is configured: no link.
        QVERIFY(!child<QLabel>("forgotPwdLink")->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
        if (savePassword)
            TestSupport::saveScreenshot(m_dialog, QStringLiteral("password_change_form"));
    }

    // Rows show which check wins: the current password is checked first, even when the new one is
    // also empty, then an empty new password, then a mismatch.
    void invalidInputMarksTheFirstFailingFieldAndSendsNothing_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("verify");
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("warning");
        QTest::newRow("wrong current, empty new") << "wrong" << "" << "" << "oldPassEdit" << "Check Password";
        QTest::newRow("empty new") << KPassword << "" << "" << "newPassEdit" << "Cannot be Empty";
        QTest::newRow("mismatch") << KPassword << "new-1" << "new-2" << "newPassEdit2" << "Check Password";
    }

    void invalidInputMarksTheFirstFailingFieldAndSendsNothing()
    {
        QFETCH(QString, current);
        QFETCH(QString, newPassword);
        QFETCH(QString, verify);
        QFETCH(QString, marked);
        QFETCH(QString, warning);
        make(false)->showPasswordExpired();
        // Spies on sending, to prove that a failed check sends nothing.
        QSignalSpy sent(m_dialog.data(), SIGNAL(sendCredentials(QString,QString)));

        // A first failure marks another field; only the latest failing field stays marked.
        submit(QStringLiteral("wrong"), QStringLiteral("x"), QStringLiteral("x"));
        // The first submit always marks oldPassEdit; in the later rows this second submit proves
        // that the earlier red border is cleared.
        submit(current, newPassword, verify);

        QCOMPARE(m_dialog->state(), int(Dialog::ChangePassword));
        QVERIFY(sent.isEmpty());
        QVERIFY(child<QLabel>("warningLabel")->isVisible());
        QCOMPARE(child<QLabel>("warningLabel")->text(), warning);
        // Exactly the marked field carries the red-border style sheet; the other two have an empty
        // one.
        for (const char* name : {"oldPassEdit", "newPassEdit", "newPassEdit2"}) {
            const bool isMarked = marked == QLatin1String(name);
            QCOMPARE(child<QLineEdit>(name)->styleSheet(),
                     isMarked ? QStringLiteral("QLineEdit {border: 2px solid red}") : QString());
        }
        // The remember choice is written only when a change is sent, so after failed checks the
        // key must not exist at all.
        QVERIFY(!Orbic::Settings(Orbic::Settings::ApplicationSettings).contains(QStringLiteral("login/savepassword")));
    }

    void aValidChangeIsSentOnceWithTheRememberChoice()
    {
        make(false)->showPasswordExpired();
        QSignalSpy sent(m_dialog.data(), SIGNAL(sendCredentials(QString,QString)));
        child<QCheckBox>("rememberPwdcheckBox")->setChecked(true);
        // Height of the window with the fields visible, compared after sending.
        const int formHeight = m_dialog->height();
        submit(KPassword, QStringLiteral("new-secret"), QStringLiteral("new-secret"));
        // Without the fields the window is smaller.
        QVERIFY(m_dialog->height() < formHeight);

        QCOMPARE(sent.count(), 1);
        // Arguments are the current password, then the new one.
        QCOMPARE(sent.at(0), (QVariantList{KPassword, QStringLiteral("new-secret")}));
        QVERIFY(savePasswordSetting());
        // After sending, the dialog waits for passwordChangeResult or pwdUpdateNetworkError.
        QCOMPARE(m_dialog->state(), int(Dialog::Sending));
        QCOMPARE(message(), QStringLiteral("Sending request, please wait..."));
        // Both buttons are disabled while sending, so the user cannot send a second request or
        // cancel.
        QVERIFY(!okButton()->isEnabled());
        QVERIFY(!cancelButton()->isEnabled());
        QVERIFY(!child<QWidget>("inputWidget")->isVisible());
        QVERIFY(!child<QLabel>("warningLabel")->isVisible());
    }

    void acceptedChangeStoresTheNewPassword()
    {
        sendValidChange(true);
        // Spy created before the result, so it counts only what the success path saves.
        QSignalSpy saved(m_dialog.data(), SIGNAL(saveCredentials(Orbic::Utils::Credentials::UserCredentials)));
        // An empty VexaErrorInfo goes with success.
        m_dialog->passwordChangeResult(true, Orbic::Vexa::VexaErrorInfo());

        QCOMPARE(saved.count(), 1);
        const UserCredentials stored = saved.at(0).at(0).value<UserCredentials>();
        QCOMPARE(stored.getCredentials(KType).getUsername(), KUser);
        QCOMPARE(stored.getCredentials(KType).getPassword(), QStringLiteral("new-secret"));
        // Only the password changed: the user stays offered at sign-in for the same login URL.
        QCOMPARE(stored.getCredentials(KType).getDisplayName(), QStringLiteral("Demo User"));
        QCOMPARE(stored.getCredentials(KType).getDmUrl(), QStringLiteral("https://dm.halvor.example"));
        // A changed password is saved without an expiry count.
        QCOMPARE(stored.getCredentials(KType).getExpiryDaysLeft(), CredentialsData::NoExpiry);
        QCOMPARE(m_dialog->state(), int(Dialog::Changed));
        QCOMPARE(message(), QStringLiteral("The password has been changed successfully."));
        QCOMPARE(okButton()->text(), QStringLiteral("OK"));
        // Changed shows only OK.
        QVERIFY(!cancelButton()->isVisible());
    }

    void serverFailureShowsTextAndCodeAndLetsTheUserRetry()
    {
        sendValidChange(true);
        // The message joins the server text, a newline, "Error Code:" and the numeric code, as
        // compared below.
        m_dialog->passwordChangeResult(false, Orbic::Vexa::VexaErrorInfo(110649, QStringLiteral("Password reused")));

        QCOMPARE(m_dialog->state(), int(Dialog::ChangeFailed));
        QCOMPARE(message(), QStringLiteral("Password reused\nError Code:110649"));
        QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Password update failed"));

        // A language change applies the state again: the failure title and OK stay.
        QEvent change(QEvent::LanguageChange);
        // sendEvent delivers at once, so the title can be checked on the next line.
        QCoreApplication::sendEvent(m_dialog, &change);
        QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Password update failed"));
        QCOMPARE(okButton()->text(), QStringLiteral("OK"));
        QVERIFY(!cancelButton()->isVisible());

        // OK in the failed state returns to the form with the fields cleared, so the user can try
        // again.
        okButton()->click();
        QCOMPARE(m_dialog->state(), int(Dialog::ChangePassword));
        QVERIFY(child<QWidget>("inputWidget")->isVisible());
        QVERIFY(child<QLineEdit>("oldPassEdit")->text().isEmpty());
    }

    // How the dialog ended is reported once, by whatever closed it.
    void closingReportsHowTheDialogEnded_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QStringList>("reports");
        // Pattern of the table: signed-in cancellations report expiryCancelled and signed-out ones
        // report a failure. After a success, only signed out reports success; after a network
        // error and OK, signed in reports nothing.
        const QStringList none;
        const QStringList failed{QStringLiteral("failed")};
        const QStringList expiry{QStringLiteral("expiryCancelled")};
        QTest::newRow("signed in, cancel on the form") << true << "cancel form" << expiry;
        QTest::newRow("signed out, cancel on the form") << false << "cancel form" << failed;
        QTest::newRow("signed in, closed while sending") << true << "close sending" << expiry;
        QTest::newRow("signed out, closed while sending") << false << "close sending" << failed;
        QTest::newRow("signed in, OK after success") << true << "ok changed" << none;
        QTest::newRow("signed out, OK after success")
            << false << "ok changed" << QStringList{QStringLiteral("successful")};
        QTest::newRow("signed in, OK after network error") << true << "ok network" << none;
        QTest::newRow("signed out, OK after network error") << false << "ok network" << failed;
        QTest::newRow("signed in, closed after server failure") << true << "close failed" << expiry;
        QTest::newRow("signed out, closed after server failure") << false << "close failed" << failed;
    }

    void closingReportsHowTheDialogEnded()
    {
        QFETCH(bool, signedIn);
        QFETCH(QString, ending);
        QFETCH(QStringList, reports);
        // Every row starts from the password form.
        make(signedIn)->showPasswordExpired();
        // Spies start after the form is shown, so only the ending is counted.
        EndSpies spies(m_dialog);
        // Local guard kept so deleted() can check destruction whatever path closed the dialog.
        const QPointer<Dialog> dialog = m_dialog;

        if (ending == QLatin1String("cancel form")) {
            cancelButton()->click();
        } else {
            submit(KPassword, QStringLiteral("new-secret"), QStringLiteral("new-secret"));
            if (ending == QLatin1String("close sending")) {
                // Neither button reacts while sending; the title bar still closes.
                okButton()->click();
                // Both clicks happen in the Sending state, while both buttons are disabled.
                cancelButton()->click();
                QVERIFY(spies.reports().isEmpty());
                // close() goes through the close event, the same path as the title-bar close.
                m_dialog->close();
            } else if (ending == QLatin1String("ok changed")) {
                m_dialog->passwordChangeResult(true, Orbic::Vexa::VexaErrorInfo());
                okButton()->click();
            } else if (ending == QLatin1String("ok network")) {
                m_dialog->pwdUpdateNetworkError();
                QCOMPARE(message(),
                         QStringLiteral("Password update failed. Please check your network connection."));
                // In the network-error state OK ends the dialog instead of returning to the form.
                okButton()->click();
            } else {
                // A server failure leaves the dialog in ChangeFailed; closing from there is a
                // cancel, not a retry.
                m_dialog->passwordChangeResult(false, Orbic::Vexa::VexaErrorInfo(1, QStringLiteral("Denied")));
                m_dialog->close();
            }
        }

        // Comparing the whole list also proves that no second report came from the deletion that
        // follows the close.
        QCOMPARE(spies.reports(), reports);
        if (!spies.failedOrCancelled.isEmpty())
            QCOMPARE(spies.failedOrCancelled.at(0).at(0).toBool(), false);
        // Every ending, including the ones with no report, deletes the dialog.
        QVERIFY(deleted(dialog));
    }

    void updateNowOpensThePasswordSettings()
    {
        // Signed in, in the expiry-warning state, where OK reads Update Now.
        make(true)->showExpiryWarning();
        EndSpies spies(m_dialog);
        // The SIGNAL string must match the declared signature, namespaces included, or the spy
        // does not connect.
        QSignalSpy settings(m_dialog.data(), SIGNAL(openSettings(Utils::Settings::SettingsPageType::Value,
                                                                  Utils::Settings::SettingsSectionType::Value,
                                                                  Utils::Settings::SettingsItemTextId::Value)));
        const QPointer<Dialog> dialog = m_dialog;
        okButton()->click();

        QCOMPARE(settings.count(), 1);
        QCOMPARE(settings.at(0).at(0).value<Utils::Settings::SettingsPageType::Value>(),
                 Utils::Settings::SettingsPageType::General);
        QCOMPARE(settings.at(0).at(1).value<Utils::Settings::SettingsSectionType::Value>(),
                 Utils::Settings::SettingsSectionType::Login);
        QCOMPARE(settings.at(0).at(2).value<Utils::Settings::SettingsItemTextId::Value>(),
                 Utils::Settings::SettingsItemTextId::UpdatePassword);
        // The user goes to change the password: that is no cancellation of the notice.
        QVERIFY(spies.reports().isEmpty());
        // Going to the settings also closes and deletes the notice.
        QVERIFY(deleted(dialog));
    }

    void returnMovesThroughTheFieldsAndSubmits()
    {
        make(false)->showPasswordExpired();
        // The window must be active for key clicks to reach the focused field.
        QVERIFY(QTest::qWaitForWindowActive(m_dialog));
        QSignalSpy sent(m_dialog.data(), SIGNAL(sendCredentials(QString,QString)));
        auto* current = child<QLineEdit>("oldPassEdit");
        // Focus can arrive through the event loop, so it is polled; the form opens with focus on
        // the current-password field.
        QTRY_VERIFY(current->hasFocus());

        QTest::keyClicks(current, KPassword);
        QTest::keyClick(current, Qt::Key_Return);
        QTRY_VERIFY(child<QLineEdit>("newPassEdit")->hasFocus());
        QTest::keyClicks(child<QLineEdit>("newPassEdit"), QStringLiteral("fresh"));
        QTest::keyClick(child<QLineEdit>("newPassEdit"), Qt::Key_Return);
        QTRY_VERIFY(child<QLineEdit>("newPassEdit2")->hasFocus());
        // Return in the first two fields only moves focus; nothing is sent until Return in the
        // last field.
        QVERIFY(sent.isEmpty());
        QTest::keyClicks(child<QLineEdit>("newPassEdit2"), QStringLiteral("fresh"));
        QTest::keyClick(child<QLineEdit>("newPassEdit2"), Qt::Key_Return);

        QCOMPARE(sent.count(), 1);
        // Return submits the same way OK does, with the current and new passwords.
        QCOMPARE(sent.at(0), (QVariantList{KPassword, QStringLiteral("fresh")}));
    }
};

HARNESS_TEST_MAIN(TestPasswordChangeNotification)
#include "tst_password_change_notification.moc"
