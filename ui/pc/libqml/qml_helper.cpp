/*
 * Gives QML scenes helpers for formatting text, dates and icons. The constructor fills three
 * tables from numeric states to resource paths, read by getPresenceIcon and getBlfIcon. Objects of
 * the core library arrive as QVariant or QObject and are read through coreValue, which tries a
 * property and then an invokable getter, so the helpers accept either form; the static functions
 * hold the rules on plain numbers and names. Dates and times follow the system locale and
 * translated patterns.
 */
#include "libqml/qml_helper.h"

#include "Utils/actions_helper.h"
#include "Utils/logging.h"
#include "Utils/string_helper.h"
#include "application.h"
#include "global_constants.h"

#include <Orbic/Actions/Provider.h>
#include <Orbic/Configuration/Config.h>
#include <Orbic/Contacts/IContact.h>

#include <QCoreApplication>
#include <QDate>
#include <QDomDocument>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QList>
#include <QLocale>
#include <QMetaEnum>
#include <QMetaObject>
#include <QMetaType>
#include <QPair>
#include <QRegExp>
#include <QRegularExpression>

namespace QML {

namespace {

const QString KPresencePrefix = QStringLiteral("qrc:/presence/");
const QString KBlfPrefix = QStringLiteral("qrc:/windows/RediVavezoded/");
const QString KHistoryImagesPrefix = QStringLiteral("qrc:/windows/MainWindow/History/");

// Configuration ids of the server's names for unavailable and withheld callers (lists of texts).
const int KUnavailableNamesConfigId = 246;
const int KPrivateNamesConfigId = 245;

// Core group identifiers with names of their own.
const int KAllContactsGroupId = 16777203;
const int KFavoritesGroupId = 16777204;

// History entry types and directions, and voicemail kinds, as the core library numbers them.
const int KHistoryCallType = 0;
const int KHistoryVoicemailType = 2;
const int KIncomingDirection = 1;
const int KAudioVoicemail = 0;
const int KVideoVoicemail = 1;

// Reads one value of a core-library object the way its QML scenes see it: its property of that name, or else the
// result of its invokable getter. An invalid value when it has neither.
QVariant coreValue(QObject* object, const char* property, const char* getter)
{
    // A null object, or one with neither the property nor the getter, gives an invalid QVariant,
    // which callers take to mean the object is not of the kind they test for.
    if (!object)
        return QVariant();
    const QMetaObject* meta = object->metaObject();
    if (meta->indexOfProperty(property) >= 0)
        return object->property(property);

    // The getter is passed with its parentheses, as in "getId()", because indexOfMethod looks up
    // normalized signatures.
    const int methodIndex = meta->indexOfMethod(QMetaObject::normalizedSignature(getter).constData());
    if (methodIndex < 0)
        return QVariant();
    const QMetaMethod method = meta->method(methodIndex);
    const int returnType = method.returnType();
    // A getter returning nothing, or a type unknown to the meta-type system, cannot fill a value,
    // so it counts as absent.
    if (returnType == QMetaType::UnknownType || returnType == QMetaType::Void)
        return QVariant();
    // The result starts as an empty value of the method's return type and invoke writes the
    // getter's value into its storage; a failed call gives an invalid value.
    QVariant result(returnType, nullptr);
    if (!method.invoke(object, Qt::DirectConnection, QGenericReturnArgument(method.typeName(), result.data())))
        return QVariant();
    return result;
}

QObject* objectOf(const QVariant& value)
{
    // Variants that hold no object give null, which every caller then rejects.
    return value.canConvert<QObject*>() ? value.value<QObject*>() : nullptr;
}

// A core group is an object with a group identifier; contacts carry identifiers too and are not groups.
bool isGroup(QObject* object)
{
    // The contact check comes first because a contact would also answer for "id".
    return object && !qobject_cast<Orbic::Contacts::IContact*>(object) && coreValue(object, "id", "getId()").isValid();
}

// A history entry is an object with an entry type.
bool isHistoryEntry(QObject* object)
{
    return object && coreValue(object, "type", "getType()").isValid();
}

// The meta-object of the core library's history entries, once that type is known to Qt's type system.
const QMetaObject* historyEntryMetaObject()
{
    // The type is looked up by name at run time; until it is registered, subtype names come back
    // empty.
    const int type = QMetaType::type("Orbic::Models::TimelineEntry*");
    return type == QMetaType::UnknownType ? nullptr : QMetaType::metaObjectForType(type);
}

// A date in the system's short format without its year (and the separators around the year).
QString dateWithoutYear(const QDate& date)
{
    QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    // Removes the year and one non-word character on either side: "dd.MM.yyyy" becomes "dd.MM",
    // "M/d/yy" becomes "M/d" and "yyyy-MM-dd" becomes "MM-dd".
    format.remove(QRegularExpression(QStringLiteral("[\\W]?y+[\\W]?")));
    return QLocale::system().toString(date, format);
}

} // namespace

QmlHelper::QmlHelper(QObject* parent)
    : QObject(parent)
{
    // An empty name for other people still stores an empty path for those states; an empty own
    // name stores nothing. Both cases end with getPresenceIcon returning an empty string.
    const auto addPresence = [this](std::initializer_list<int> states, const QString& other, const QString& own) {
        for (int state : states) {
            m_presenceIcons.insert(state, other.isEmpty() ? QString() : KPresencePrefix + other);
            if (!own.isEmpty())
                m_ownPresenceIcons.insert(state, KPresencePrefix + own);
        }
    };
    addPresence({0}, QString(), QStringLiteral("ownpresence_offline.png"));
    addPresence({1}, QStringLiteral("presence_pending.png"), QString());
    addPresence({2, 3}, QStringLiteral("presence_inactive.png"), QStringLiteral("ownpresence_offline.png"));
    addPresence({4, 7, 8}, QStringLiteral("presence_away.png"), QStringLiteral("ownpresence_away.png"));
    addPresence({5}, QStringLiteral("presence_awayonmobile.png"), QStringLiteral("ownpresence_awayonmobile.png"));
    addPresence({6}, QStringLiteral("presence_offlineincall.png"), QStringLiteral("ownpresence_offlineincall.png"));
    addPresence({9, 12}, QStringLiteral("presence_present.png"), QStringLiteral("ownpresence_online.png"));
    addPresence({10}, QStringLiteral("presence_ondesk.png"), QStringLiteral("ownpresence_onlineondesk.png"));
    addPresence({11}, QStringLiteral("presence_onmobile.png"), QStringLiteral("ownpresence_onlineonmobile.png"));
    addPresence({13, 18, 19, 20}, QStringLiteral("presence_busy.png"), QStringLiteral("ownpresence_busy.png"));
    addPresence({14, 15}, QStringLiteral("presence_inmeeting.png"), QStringLiteral("ownpresence_busyinmeeting.png"));
    addPresence({16, 17}, QStringLiteral("presence_incall.png"), QStringLiteral("ownpresence_busyincall.png"));
    addPresence({21}, QStringLiteral("presence_dnd.png"), QStringLiteral("ownpresence_busy.png"));

    // States without an entry get an empty path from getBlfIcon.
    m_blfIcons.insert(1, KBlfPrefix + QStringLiteral("blf_offline.png"));
    m_blfIcons.insert(2, KBlfPrefix + QStringLiteral("blf_available.png"));
    m_blfIcons.insert(3, KBlfPrefix + QStringLiteral("blf_ringing.png"));
    m_blfIcons.insert(4, KBlfPrefix + QStringLiteral("blf_ringing.png"));
    m_blfIcons.insert(5, KBlfPrefix + QStringLiteral("blf_incall.png"));
}

QmlHelper::~QmlHelper() = default;

QString QmlHelper::getCallNumberPrefix(const QVariant& contact) const
{
    // Only a core contact with a call address kind gets a prefix; anything else, including kinds
    // callNumberPrefix does not know, gives an empty string.
    auto* coreContact = qobject_cast<Orbic::Contacts::IContact*>(objectOf(contact));
    if (!coreContact)
        return QString();
    const QVariant kind = coreValue(coreContact, "callAddressKind", "getCallAddressKind()");
    return kind.isValid() ? callNumberPrefix(kind.toInt()) : QString();
}

bool QmlHelper::checkResource(const QString& resource) const
{
    // A "qrc:/" URL is checked as the resource path ":/…" that QFile reads, by dropping its first
    // three characters.
    if (resource.startsWith(QLatin1String("qrc:/"), Qt::CaseSensitive))
        return QFile::exists(resource.mid(3));
    return QFile::exists(resource);
}

QString QmlHelper::modifyStyle(const QString& text, const QString& search, const QString& style,
                               const QString& fontFamily, int fontSize, int maxWidth) const
{
    QFont font(fontFamily);
    if (fontSize > 0)
        font.setPixelSize(fontSize);
    // The text is first shortened to maxWidth pixels in the given font, so hits are marked only in
    // what is shown; a negative width counts as zero.
    const QString visible = QFontMetrics(font).elidedText(text, Qt::ElideRight, qMax(0, maxWidth));
    if (search.isEmpty())
        return visible.toHtmlEscaped();

    // Hits are found in the plain text and every piece is escaped on its own, so a hit never splits an entity.
    const int visibleLength = visible.size();
    const int searchLength = search.size();
    QList<QPair<int, int>> ranges;
    int from = 0;
    // Hits are searched in the full text but cut to the visible length; an empty visible text
    // marks nothing.
    while (visibleLength > 0) {
        // For example, "hello world" elided to "hello w…" (8 characters) with search "world": the
        // hit at 6 runs past the end, so characters 6 and 7 are marked and the search stops.
        const int position = text.indexOf(search, from, Qt::CaseInsensitive);
        if (position < 0)
            break;
        QPair<int, int> range;
        bool last = false;
        if (position >= visibleLength) {
            // A hit in the elided tail marks the ellipsis.
            range = qMakePair(visibleLength - 1, 1);
            last = true;
        } else if (position + searchLength > visibleLength) {
            range = qMakePair(position, visibleLength - position);
            last = true;
        } else {
            range = qMakePair(position, searchLength);
            from = position + searchLength;
        }
        // A range starting inside the previous one is dropped, so an ellipsis mark already covered
        // by an earlier hit is not added twice.
        if (ranges.isEmpty() || range.first >= ranges.last().first + ranges.last().second)
            ranges.append(range);
        if (last)
            break;
    }

    QString html;
    int position = 0;
    // Text between ranges is escaped as it is; each range is wrapped by KStyledSpanFormat with the
    // style and the escaped hit.
    for (const QPair<int, int>& range : qAsConst(ranges)) {
        html += visible.mid(position, range.first - position).toHtmlEscaped();
        html += Constants::KStyledSpanFormat.arg(style, visible.mid(range.first, range.second).toHtmlEscaped());
        position = range.first + range.second;
    }
    html += visible.mid(position).toHtmlEscaped();
    return html;
}

QString QmlHelper::formatTime(const QDateTime& dateTime) const
{
    return Utils::StringHelper::timeToString(dateTime.time());
}

QString QmlHelper::formatDateTime(const QDateTime& dateTime) const
{
    if (!dateTime.isValid())
        return QString();
    // The date in the system's narrow format and the time from StringHelper are joined by a
    // translatable pattern.
    return tr("%1 %2", "Date and time")
        .arg(QLocale::system().toString(dateTime.date(), QLocale::NarrowFormat), formatTime(dateTime));
}

QString QmlHelper::formatHistoryEntryTime(const QDateTime& dateTime) const
{
    // Today's entries show only the time; others use the system's narrow date and time.
    if (dateTime.date() == QDate::currentDate())
        return tr("Today, %1").arg(formatTime(dateTime));
    return QLocale::system().toString(dateTime, QLocale::NarrowFormat);
}

QString QmlHelper::formatSize(qlonglong size) const
{
    return Utils::StringHelper::byteSizeText(size);
}

QString QmlHelper::formatHistoryEntryDuration(const QTime& time) const
{
    if (!time.isValid())
        return QString();
    // Under an hour shows minutes and seconds, so 00:05:07 becomes 05:07; an hour or more uses
    // Qt's text format.
    if (time.hour() == 0)
        return time.toString(QStringLiteral("mm:ss"));
    return time.toString(Qt::TextDate);
}

// For example 90061000 ms is a day, an hour, a minute and a second; the remainder 3661000 ms shows
// as 01:01:01.
QString QmlHelper::formatDurationinMsecs(qlonglong time) const
{
    // A day or more wraps around, as a time of day does.
    return formatHistoryEntryDuration(QTime(0, 0).addMSecs(static_cast<int>(time % (24LL * 60 * 60 * 1000))));
}

QString QmlHelper::getHistoryEntrySubTypeString(int type) const
{
    const QMetaObject* meta = historyEntryMetaObject();
    if (!meta)
        return QString();
    // The subtype value becomes its enum key, translated in this class's context; an unknown value
    // or missing enum gives an empty string.
    const int index = meta->indexOfEnumerator("SubType");
    if (index < 0)
        return QString();
    const char* key = meta->enumerator(index).valueToKey(type);
    if (!key)
        return QString();
    return QCoreApplication::translate("QML::QmlHelper", key);
}

QString QmlHelper::formatCalendarEventDateTime(const QDateTime& startDateTime, const QDateTime& endDateTime) const
{
    if (!startDateTime.isValid() || !endDateTime.isValid())
        return QString();
    QString start = formatTime(startDateTime);
    QString end = formatTime(endDateTime);
    // Dates appear only when the event spans two days, and then without the year; on a single day
    // only the two times show.
    if (startDateTime.date() != endDateTime.date()) {
        start = tr("%1 %2", "Date and time").arg(dateWithoutYear(startDateTime.date()), start);
        end = tr("%1 %2", "Date and time").arg(dateWithoutYear(endDateTime.date()), end);
    }
    return tr("%1 - %2").arg(start, end);
}

QString QmlHelper::stripWhiteSpaceChars(const QString& name) const
{
    QString result = name;
    // Every match of KWhiteSpaceClass becomes one space, then the ends are trimmed.
    result.replace(QRegExp(Constants::KWhiteSpaceClass), QStringLiteral(" "));
    return result.trimmed();
}

QString QmlHelper::getPresenceIcon(int id, bool self) const
{
    // The user's own state reads the own-icon table; a state with no entry gives an empty path.
    if (self)
        return m_ownPresenceIcons.value(id);
    // Busy in both of its forms shows the same icon; only "do not disturb" has one of its own.
    return m_presenceIcons.value(id == 20 ? 19 : id);
}

QString QmlHelper::getTooltip(int actionId, QObject* prov) const
{
    // A tool tip names the action as its menu entry does, never in the form that adds a medium.
    return Utils::ActionsHelper::getActionText(actionId, qobject_cast<Orbic::Actions::Provider*>(prov), false);
}

QString QmlHelper::getGroupName(const QVariant& groupVar) const
{
    QObject* group = objectOf(groupVar);
    if (!isGroup(group))
        return QString();
    // The group's name goes through groupName, which replaces it for the two core groups with
    // names of their own.
    return groupName(coreValue(group, "id", "getId()").toInt(), coreValue(group, "name", "getName()").toString());
}

QString QmlHelper::formatXmlToTree(const QString& xml) const
{
    QDomDocument document(QStringLiteral("data"));
    // The parsed XML is written back indented by four spaces per nesting level.
    document.setContent(xml);
    return document.toString(4);
}

QString QmlHelper::getBlfIcon(int state) const
{
    return m_blfIcons.value(state);
}

QColor QmlHelper::getSaturatedColor(const QColor& color, double saturationFactor) const
{
    if (!color.isValid())
        return color;
    int hue = 0;
    int saturation = 0;
    int value = 0;
    int alpha = 0;
    color.getHsv(&hue, &saturation, &value, &alpha);
    // Saturation is scaled and clamped to 0–255: 200 with factor 1.5 gives 300, stored as 255, and
    // 200 with 0.5 gives 100; hue, value and alpha stay.
    const int scaled = qBound(0, static_cast<int>(saturation * saturationFactor), 255);
    return QColor::fromHsv(hue, scaled, value, alpha);
}

QString QmlHelper::getTimelineStatusImageBase(QObject* entry) const
{
    if (!isHistoryEntry(entry))
        return QString();
    // Type, direction and the missed flag are read by property or getter; a value the entry lacks
    // converts to 0 or false.
    return timelineStatusImageBase(coreValue(entry, "type", "getType()").toInt(),
                                   coreValue(entry, "direction", "getDirection()").toInt(),
                                   coreValue(entry, "missed", "isMissed()").toBool());
}

QString QmlHelper::getVoicemailTypeIndicatorImage(QObject* entry) const
{
    if (!isHistoryEntry(entry))
        return QString();
    return voicemailTypeIndicatorImage(coreValue(entry, "type", "getType()").toInt(),
                                       coreValue(entry, "subType", "getSubType()").toInt());
}

QString QmlHelper::getNameToDisplay(const QString& name) const
{
    Application* application = Application::instance();
    // Without an application or its configuration the name comes back empty, as nameToDisplay
    // needs the configuration.
    return nameToDisplay(name, application ? application->getConfig() : nullptr);
}

QString QmlHelper::callNumberPrefix(int addressKind)
{
    QString label;
    switch (addressKind) {
    case 20:
        label = tr("Work:");
        break;
    case 21:
        label = tr("Mobile:");
        break;
    case 22:
        label = tr("Home:");
        break;
    case 23:
        label = tr("Extension:");
        break;
    case 49:
        label = tr("Conference:");
        break;
    default:
        break;
    }
    // A known kind gets its translated label and a space, such as "Work: "; other kinds give an
    // empty string, so the number stands alone.
    return label.isEmpty() ? label : label + QLatin1Char(' ');
}

QString QmlHelper::groupName(int groupId, const QString& ownName)
{
    // Any other id keeps the group's own name unchanged.
    if (groupId == KAllContactsGroupId)
        return tr("My Contacts");
    if (groupId == KFavoritesGroupId)
        return tr("Favorites");
    return ownName;
}

QString QmlHelper::timelineStatusImageBase(int type, int direction, bool missed)
{
    // Calls get an image base without extension: any direction other than incoming counts as
    // outgoing, and the missed flag matters only for incoming calls.
    if (type == KHistoryCallType) {
        if (direction == KIncomingDirection)
            return KHistoryImagesPrefix + (missed ? QStringLiteral("history_missed") : QStringLiteral("history_incoming"));
        return KHistoryImagesPrefix + QStringLiteral("history_outgoing");
    }
    if (type == KHistoryVoicemailType)
        return QStringLiteral("qrc:/windows/options_dotted");
    return QString();
}

QString QmlHelper::voicemailTypeIndicatorImage(int type, int kind)
{
    if (type != KHistoryVoicemailType)
        return QString();
    // Any voicemail kind other than audio and video gets the fax image.
    if (kind == KAudioVoicemail)
        return KHistoryImagesPrefix + QStringLiteral("vm_audio.png");
    if (kind == KVideoVoicemail)
        return KHistoryImagesPrefix + QStringLiteral("vm_video.png");
    return KHistoryImagesPrefix + QStringLiteral("vm_fax.png");
}

QString QmlHelper::nameToDisplay(const QString& name, const Orbic::Configuration::Config* config)
{
    if (!config)
        return QString();
    // The name is compared case-sensitively against both configured lists, unavailable first, so a
    // name in both lists shows as Unavailable.
    if (config->value(KUnavailableNamesConfigId).toStringList().contains(name, Qt::CaseSensitive))
        return tr("Unavailable");
    if (config->value(KPrivateNamesConfigId).toStringList().contains(name, Qt::CaseSensitive))
        return tr("Private");
    return name;
}

} // namespace QML
