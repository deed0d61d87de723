#pragma once

// User-visible texts and small text conversions that several windows share. No instances: every operation is a
// static function; the texts are translated in the context "Utils::StringHelper".

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTime>
#include <QUrl>

namespace Utils {

class StringHelper : public QObject
{
    Q_OBJECT

public:
    StringHelper() = delete;

    // The forgot-password page, with the user's language ("lang") when one is active.
    static QUrl getForgotPasswordUrl();
    // The current wall-clock time at a UTC offset such as "+05:30", "-03:00" or "02:00".
    static QDateTime dateTimeAtUtcOffset(const QString& offset);
    // The time in the system's short format, without seconds.
    static QString timeToString(const QTime& time);
    static QString credentialTypeName(int type);
    static QString passwordExpiryText(int days);
    // "1023 B", "1.5 KB", "1.0 MB", "2.0 GB" (one decimal, always a point).
    static QString byteSizeText(qlonglong size);
    // The name of a video size of the media settings, or an empty text.
    static QString sizeName(int id);
    static QString getShareInitiateErrorText(int error);
    static QString getShareConnectErrorText(int error);
    static QString getShareStartErrorText(int error);
    // The text of a services-interface error, or an empty text when the caller is to show its own.
    static QString getVexaCallErrorText(int error);
};

} // namespace Utils
