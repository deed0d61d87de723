#pragma once

// Formatting and look-up rules for the QML scenes: presence and busy-lamp icons, date, time, duration and size
// texts, labels of call addresses and contact groups, history images, action tool tips, highlighted search hits and
// a few text clean-ups. Every QML window makes its own helper and hands it to its scene as "qmlHelper". The helper
// keeps no state besides its icon tables.

#include <QColor>
#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTime>
#include <QVariant>

namespace Orbic {
namespace Configuration {
class Config;
}
} // namespace Orbic

namespace QML {

class QmlHelper : public QObject
{
    Q_OBJECT

public:
    explicit QmlHelper(QObject* parent = nullptr);
    ~QmlHelper() override;

    // The label of the contact's call address kind followed by a blank ("Work: "), or an empty text.
    Q_INVOKABLE QString getCallNumberPrefix(const QVariant& contact) const;
    // Whether a file or a resource ("qrc:/...") exists.
    Q_INVOKABLE bool checkResource(const QString& resource) const;
    // The text elided to maxWidth pixels and escaped for rich text, each search hit wrapped in a span of `style`.
    Q_INVOKABLE QString modifyStyle(const QString& text, const QString& search, const QString& style,
                                    const QString& fontFamily, int fontSize, int maxWidth) const;
    Q_INVOKABLE QString formatTime(const QDateTime& dateTime) const;
    Q_INVOKABLE QString formatDateTime(const QDateTime& dateTime) const;
    Q_INVOKABLE QString formatHistoryEntryTime(const QDateTime& dateTime) const;
    Q_INVOKABLE QString formatSize(qlonglong size) const;
    Q_INVOKABLE QString formatHistoryEntryDuration(const QTime& time) const;
    Q_INVOKABLE QString formatDurationinMsecs(qlonglong time) const;
    Q_INVOKABLE QString getHistoryEntrySubTypeString(int type) const;
    Q_INVOKABLE QString formatCalendarEventDateTime(const QDateTime& startDateTime, const QDateTime& endDateTime) const;
    Q_INVOKABLE QString stripWhiteSpaceChars(const QString& name) const;
    Q_INVOKABLE QString getPresenceIcon(int id, bool self = false) const;
    Q_INVOKABLE QString getTooltip(int actionId, QObject* prov) const;
    Q_INVOKABLE QString getGroupName(const QVariant& groupVar) const;
    Q_INVOKABLE QString formatXmlToTree(const QString& xml) const;
    Q_INVOKABLE QString getBlfIcon(int state) const;
    Q_INVOKABLE QColor getSaturatedColor(const QColor& color, double saturationFactor) const;
    Q_INVOKABLE QString getTimelineStatusImageBase(QObject* entry) const;
    Q_INVOKABLE QString getVoicemailTypeIndicatorImage(QObject* entry) const;
    Q_INVOKABLE QString getNameToDisplay(const QString& name) const;

    // The rules behind the invokable methods, on plain values.
    static QString callNumberPrefix(int addressKind);
    static QString groupName(int groupId, const QString& ownName);
    static QString timelineStatusImageBase(int type, int direction, bool missed);
    static QString voicemailTypeIndicatorImage(int type, int kind);
    // "Unavailable" or "Private" for the server's names of unavailable and withheld callers (configuration ids
    // 246 and 245), the name itself otherwise; empty without a configuration.
    static QString nameToDisplay(const QString& name, const Orbic::Configuration::Config* config);

private:
    QMap<int, QString> m_presenceIcons;
    QMap<int, QString> m_ownPresenceIcons;
    QMap<int, QString> m_blfIcons;
};

} // namespace QML
