/*
 * Shows the two prompts the core client asks the application to make: proxy credentials and a
 * newer client version. The credentials request either answers the caller at once with empty
 * strings through a queued invocation, or shows a credentials dialog connected to the caller's
 * slot and returns without waiting. The version offer runs modal question boxes in turn, then
 * opens the download address and quits through replaceable actions.
 */
#include "application_prompts.h"

#include "Dialogs/message_window.h"
#include "Dialogs/simple_credentials_dialog.h"
#include "Utils/logging.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QMetaObject>

namespace Utils {
namespace ApplicationPrompts {

namespace {

// The method name of a slot-form signature: the text after the code character up to the first "(".
QByteArray methodName(const QString& callback)
{
    // Example: "1onProxyCredentials(QString,QString)" loses its code character to give
    // "onProxyCredentials(QString,QString)", then is cut at the parenthesis to give
    // "onProxyCredentials". A callback with no parenthesis is kept whole, only trimmed.
    const QString withoutCode = callback.mid(1);
    const int parenthesis = withoutCode.indexOf(QLatin1Char('('));
    return (parenthesis < 0 ? withoutCode : withoutCode.left(parenthesis)).trimmed().toLatin1();
}

} // namespace

Dialogs::SimpleCredentialsDialog* requestProxyCredentials(bool error, const QString& username,
                                                          const QString& password, bool isSecured, QObject* caller,
                                                          const QString& callback, bool alwaysOnTop)
{
    APP_ASSERT_RETURN_VALUE(caller, nullptr);

    if (error) {
        // The core gave up on the proxy: it still waits for an answer, an empty one.
        const QByteArray method = methodName(callback);
        // QMetaObject::invokeMethod takes a bare method name, with the argument types coming from
        // Q_ARG, so the slot-form signature must be reduced first. The queued connection delivers
        // the empty answer from the event loop after this function has returned.
        if (!QMetaObject::invokeMethod(caller, method.constData(), Qt::QueuedConnection, Q_ARG(QString, QString()),
                                       Q_ARG(QString, QString()))) {
            // Reached when the caller's meta-object has no invokable method of that name taking
            // two QStrings; null is still returned and nothing is shown.
            APP_LOG(4) << "QMetaObject::invokeMethod( caller, " << method
                       << ", Qt::QueuedConnection, Q_ARG( QString, QString() ), Q_ARG( QString, QString() ) )"
                       << " failed";
        }
        return nullptr;
    }

    // The same protocol word fills the title and every "%1" in the text, since arg replaces all
    // occurrences of the lowest marker.
    const QString protocol = isSecured ? QStringLiteral("HTTPS") : QStringLiteral("HTTP");
    const QString title =
        QCoreApplication::translate("Application", "%1 Connectivity", "%1 is HTTP or HTTPS").arg(protocol);
    const QString text =
        QCoreApplication::translate("Application",
                                    "Secured %1 proxy was detected during %1 connectivity test. Ask system "
                                    "administrator for valid credentials in order to access the network. If "
                                    "credentials are not provided, some of the application's features may be "
                                    "unavailable.",
                                    "%1 is HTTP or HTTPS")
            .arg(protocol);

    auto* dialog = new Dialogs::SimpleCredentialsDialog(title, text, username, password, alwaysOnTop);
    // The connection needs the full slot-form signature, code character included, as SIGNAL/SLOT
    // strings carry it.
    const QByteArray slot = callback.toLatin1();
    CONNECT4(dialog, SIGNAL(credentialsProvided(const QString &, const QString &)), caller, slot.constData());
    dialog->show();
    return dialog;
}

bool newVersionFound(bool mandatory, const QUrl& url, bool alwaysOnTop, const NewVersionActions& actions)
{
    // An empty std::function tests false, so each action left unset in `actions` falls back to the
    // application default.
    const std::function<void()> quit = actions.quit ? actions.quit : []() { QCoreApplication::quit(); };
    const std::function<bool(const QUrl&)> openUrl =
        actions.openUrl ? actions.openUrl : [](const QUrl& address) { return QDesktopServices::openUrl(address); };

    if (mandatory) {
        // Yes is the default button. Any result other than Accepted, whether Close or dismissing
        // the box, counts as a refusal.
        const int result = Dialogs::MessageWindow::question(
            QCoreApplication::translate("Application", "New Mandatory Version Available"),
            QCoreApplication::translate("Application", "New mandatory version available. You have to update in order "
                                                       "to continue using the application."),
            true, alwaysOnTop, QDialogButtonBox::Yes | QDialogButtonBox::Close, nullptr, QDialogButtonBox::Yes);
        if (result != QDialog::Accepted) {
            // Refusing a mandatory version ends the program, so true is returned.
            quit();
            return true;
        }
    } else {
        const int result = Dialogs::MessageWindow::question(
            QCoreApplication::translate("Application", "New Version Available"),
            QCoreApplication::translate("Application", "New version available, would you like to upgrade now?"),
            true, alwaysOnTop, QDialogButtonBox::Yes | QDialogButtonBox::No, nullptr, QDialogButtonBox::Yes);
        // Declining an optional version returns false, with no information box, no browser and no
        // quit.
        if (result != QDialog::Accepted)
            return false;
    }

    // The notice is shown before the browser is opened.
    Dialogs::MessageWindow::information(
        QCoreApplication::translate("Application", "New Version"),
        QCoreApplication::translate("Application",
                                    "A new version is available and must be installed to proceed. Select OK to shut "
                                    "down %1 and download the new version. After the download is complete, please "
                                    "install the new version.")
            .arg(QCoreApplication::applicationName()),
        alwaysOnTop, QDialogButtonBox::Ok, nullptr, false, true);

    // A failed launch is logged and reported in its own box with the address, but the program
    // still quits below.
    if (!openUrl(url)) {
        APP_LOG(4) << "Failed to launch default web browser with the following address: " << url.toString();
        Dialogs::MessageWindow::information(
            QCoreApplication::translate(
                "Application", "Error Downloading New Version",
                "ERROR TITLE for Failed to launch default web browser with the following address: %1"),
            QCoreApplication::translate(
                "Application", "Failed to launch default web browser with the following address: %1",
                "ERROR DESCRIPTION Failed to launch default web browser with the following address: %1")
                .arg(url.toString()),
            alwaysOnTop, QDialogButtonBox::Ok, nullptr, false, true);
    }

    // The new version replaces this one whether or not the browser opened.
    quit();
    // Every path that took the new version reaches here, so true means quit was requested.
    return true;
}

} // namespace ApplicationPrompts
} // namespace Utils
