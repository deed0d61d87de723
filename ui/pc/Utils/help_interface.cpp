/*
 * Builds help addresses and opens them in the default browser, and supplies the two window bases
 * that carry the help interface. showHelp reads the configured address, helpLanguage reads the
 * active language from the application settings, and helpUrl joins them with the topic. A
 * configured address that is blank, or that is not an http(s) or local-file URL, ends the request
 * with a log line and nothing opens.
 */
#include "help_interface.h"

#include "logging.h"
#include "shared_qml_engine.h"

#include <Orbic/Settings.h>

#include <QDesktopServices>
#include <QUrlQuery>

namespace Utils {

QString HelpInterface::helpContext()
{
    return QString();
}

HelpInterface::~HelpInterface() = default;

// Example: an address whose query is already "x=1", with context "Chat" and language "de", yields
// that address with the query "x=1&context=Chat&lang=de"; existing items stay ahead of the two
// added ones.
QUrl HelpInterface::helpUrl(const QString& address, const QString& context, const QString& language)
{
    if (address.trimmed().isEmpty())
        return QUrl();
    // fromUserInput also reads a plain local path as a file URL, which the local-file test below
    // then accepts.
    QUrl url = QUrl::fromUserInput(address);
    // Help pages are web pages or local files.
    const bool web = (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        && !url.host().isEmpty();
    if (!url.isValid() || !(web || url.isLocalFile()))
        return QUrl();
    // An empty value still reads "name=": a null text would drop the "=".
    const auto value = [](const QString& text) { return text.isNull() ? QString(QLatin1String("")) : text; };
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("context"), value(context));
    query.addQueryItem(QStringLiteral("lang"), value(language));
    url.setQuery(query);
    return url;
}

QString HelpInterface::helpLanguage()
{
    Orbic::Settings settings(Orbic::Settings::ApplicationSettings);
    return settings.value(QStringLiteral("settings/language/active"), QString()).toString();
}

void HelpInterface::showHelp(const QString& context)
{
    const QString address = Orbic::Settings::KHelpFileUrl;
    if (address.trimmed().isEmpty()) {
        APP_LOG(2) << "No help address is configured; help for \"" << context << "\" not shown";
        return;
    }
    const QUrl url = helpUrl(address, context, helpLanguage());
    if (!url.isValid()) {
        APP_LOG(3) << "The help address is not a usable URL: " << address;
        return;
    }
    APP_LOG(2) << "Opening help: " << url.toString();
    QDesktopServices::openUrl(url);
}

QmlHelpInterface::QmlHelpInterface(QWindow* parent)
    : QQuickView(SharedQmlEngineHelper::engine(), parent)
{
    // Without the shared engine the view would make an engine of its own, without the program's modules.
    APP_CHECK(SharedQmlEngineHelper::engine());
}

QmlHelpInterface::~QmlHelpInterface() = default;

WidgetHelpInterface::WidgetHelpInterface(QWidget* parent)
    : QWidget(parent)
{
}

WidgetHelpInterface::~WidgetHelpInterface() = default;

} // namespace Utils
