/*
 * Builds StringHelper's user-visible texts. Most functions map a number to a translated string
 * through tr. The URL and time functions read the application settings and the system locale. The
 * functions share no state and need no call order.
 */
#include "Utils/string_helper.h"

#include <Orbic/Settings.h>

#include <QLocale>
#include <QUrlQuery>

#include <climits>

namespace Utils {

namespace {

const char* const KActiveLanguageKey = "settings/language/active";
const char* const KLanguageQueryItem = "lang";

} // namespace

QUrl StringHelper::getForgotPasswordUrl()
{
    QUrl url = QUrl::fromUserInput(Orbic::Settings::KForgotPasswordUrl.trimmed());
    // A blank configured address gives an empty URL, which is returned without a language item.
    if (url.isEmpty())
        return url;

    // Read from the application-wide settings, not the per-user ones. For example, "de" appends
    // "lang=de" to any query the address already has.
    const QString language =
        Orbic::Settings(Orbic::Settings::ApplicationSettings).value(QLatin1String(KActiveLanguageKey), QString()).toString();
    if (!language.isEmpty()) {
        QUrlQuery query(url);
        query.addQueryItem(QLatin1String(KLanguageQueryItem), language);
        url.setQuery(query);
    }
    return url;
}

QDateTime StringHelper::dateTimeAtUtcOffset(const QString& offset)
{
    QDateTime dateTime = QDateTime::currentDateTimeUtc();

    QString text = offset;
    int sign = 1;
    // Only one leading sign is stripped; without a sign the offset counts as positive.
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
        sign = text.startsWith(QLatin1Char('-')) ? -1 : 1;
        text.remove(0, 1);
    }

    // An offset that is not "hh:mm" counts as no offset.
    const QTime time = QTime::fromString(text, QStringLiteral("hh:mm"));
    if (time.isValid())
        dateTime = dateTime.addSecs(static_cast<qint64>(sign) * (time.hour() * 60 + time.minute()) * 60);

    // The wall-clock time at that offset, shown as it is.
    dateTime.setTimeSpec(Qt::LocalTime);
    return dateTime;
}

QString StringHelper::timeToString(const QTime& time)
{
    QString format = QLocale::system().timeFormat(QLocale::ShortFormat);
    // For example, "HH:mm:ss" has its first 's' at index 6. Removing two characters at 5 drops
    // ":s", and removing the remaining 's' leaves "HH:mm".
    const int seconds = format.indexOf(QLatin1Char('s'));
    if (seconds >= 0) {
        // The separator before the seconds goes with them.
        if (seconds > 0)
            format.remove(seconds - 1, 2);
        format.remove(QLatin1Char('s'));
    }
    return QLocale::system().toString(time, format);
}

QString StringHelper::credentialTypeName(int type)
{
    switch (type) {
    case 0:
        return tr("SIP");
    case 1:
        return tr("IM Address (xmpp)");
    case 2:
        return tr("Corvane ID");
    case 3:
        return tr("Corporate Directory (LDAP)");
    case 4:
        return tr("Web Collaboration");
    default:
        return tr("Unknown credentials type");
    }
}

QString StringHelper::passwordExpiryText(int days)
{
    // INT_MIN is tested before the negative branch, so this case never shows a day count.
    if (days == INT_MIN)
        return tr("You must change your password before logging in.");
    if (days < 0)
        return tr("Your password expired %1 day(s) ago. Please update your password.").arg(-days);
    if (days == 0)
        return tr("Your password expires today. Please update your password.");
    return tr("Your password expires in %1 day(s). Please update your password.").arg(days);
}

QString StringHelper::byteSizeText(qlonglong size)
{
    // Binary units. For example, 1023 gives "1023 B" and 1536 gives "1.5 KB". Negative sizes fall
    // into the bytes branch.
    const qlonglong kilo = 1024;
    const qlonglong mega = kilo * 1024;
    const qlonglong giga = mega * 1024;
    if (size < kilo)
        return tr("%1 B").arg(size);
    if (size < mega)
        return tr("%1 KB").arg(QString::number(static_cast<double>(size) / kilo, 'f', 1));
    if (size < giga)
        return tr("%1 MB").arg(QString::number(static_cast<double>(size) / mega, 'f', 1));
    return tr("%1 GB").arg(QString::number(static_cast<double>(size) / giga, 'f', 1));
}

QString StringHelper::sizeName(int id)
{
    switch (id) {
    case 12:
        return tr("Small");
    case 20:
        return tr("Medium");
    case 30:
        return tr("Large");
    case 31:
        return tr("HD");
    // Any id other than the four listed gives an empty text.
    default:
        return QString();
    }
}

QString StringHelper::getShareInitiateErrorText(int error)
{
    // The cast to uint prints a negative code as its unsigned value; for example, -1 shows as
    // 4294967295.
    return tr("Error initiating share. (%1)", "ERROR").arg(static_cast<uint>(error));
}

QString StringHelper::getShareConnectErrorText(int error)
{
    // Only 409 gets its own text; every other code gets the generic connect message.
    if (error == 409)
        return tr("You are already in the share. Please log out from your other clients. (%1)", "ERROR")
            .arg(static_cast<uint>(error));
    return tr("Unable to connect to share session. (%1)", "ERROR").arg(static_cast<uint>(error));
}

QString StringHelper::getShareStartErrorText(int error)
{
    return tr("Error starting share. (%1)", "ERROR").arg(static_cast<uint>(error));
}

QString StringHelper::getVexaCallErrorText(int error)
{
    switch (error) {
    case 1:
        return tr("Please set your credentials", "ERROR DESCRIPTION GENERIC ERROR for Vexa call");
    case 2:
        return tr("Authentication failed", "ERROR DESCRIPTION GENERIC ERROR for Vexa call");
    case 3:
        return tr("Network error", "ERROR DESCRIPTION GENERIC ERROR for Vexa call");
    case 100019:
        return tr("Client encountered an error when trying to add participant. Maximum active call count reached.",
                  "ERROR DESCRIPTION GENERIC ERROR for Vexa call");
    case 101002:
        return tr("Client encountered an error when trying locate participant. Call/Participant not found.",
                  "ERROR DESCRIPTION GENERIC ERROR for Vexa call");
    case 110649:
        return tr("Client encountered an error when trying to add participant. Maximum participant count reached.",
                  "ERROR DESCRIPTION GENERIC ERROR for Vexa call");
    // Any code outside the six listed gives an empty text.
    default:
        return QString();
    }
}

} // namespace Utils
