/*
 * Wraps a QML log message with its level into a marked JSON text and unwraps it again inside the
 * Qt message handler. encode() prefixes the marker to a compact JSON object, canDecode() checks
 * for that marker, and decode() strips it, parses the rest and fills a Context with the level and
 * message. tryLogEncoded() then takes the file, line and function from Qt's message context and
 * writes the message through the program's logger at the decoded level.
 */
#include "libqml/qml_logger.h"

#include "Utils/logging.h"
#include "global_constants.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMetaProperty>
#include <QtGlobal>

namespace QML {

void Logger::Context::fill(const QMessageLogContext* ctx)
{
    APP_ASSERT_RETURN(ctx);
    // Only empty fields are taken from ctx; decode() never sets the position, so in practice all
    // three come from Qt's context.
    if (m_File.isEmpty())
        m_File = QByteArray(ctx->file);
    if (m_Line == 0)
        m_Line = ctx->line;
    if (m_Function.isEmpty())
        m_Function = QByteArray(ctx->function);
}

void Logger::Context::setLevel(int level)
{
    APP_CHECK(level != Logger::EUndefined);
    // Out-of-range values such as -1 or 9 become EUndefined, so getLevel() later falls back to
    // EInfo.
    m_Level = (level >= Logger::ETrace && level <= Logger::EUndefined) ? static_cast<Logger::Level>(level)
                                                                       : Logger::EUndefined;
}

Logger::Level Logger::Context::getLevel() const
{
    // The assertion reports a missing level, and EInfo is used in its place rather than
    // EUndefined.
    APP_ASSERT_RETURN_VALUE(m_Level != Logger::EUndefined, Logger::EInfo);
    return m_Level;
}

Logger::Logger(QQuickItem* parent)
    : QQuickItem(parent)
{
}

Logger::~Logger() = default;

QString Logger::encode(Logger::Level level, const QString& message)
{
    QJsonObject object;
    object.insert(Constants::KQmlLoggerLevelKey, static_cast<int>(level));
    object.insert(Constants::KQmlLoggerMessageKey, message);
    // The object's members come out sorted by key, so "Level" precedes "Message".
    const QByteArray json = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return Constants::KQmlLoggerMarker + QString::fromUtf8(json);
}

QString Logger::getProperties(QQuickItem* item)
{
    if (!item)
        return QString();

    const QMetaObject* meta = item->metaObject();
    QString text = QStringLiteral("\n%1\n").arg(QString::fromLatin1(meta->className()));

    // Dynamic properties come first; declared ones from index 0 (inherited ones included) are
    // appended unless a dynamic one has the same name.
    QList<QByteArray> names = item->dynamicPropertyNames();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QByteArray name = meta->property(i).name();
        if (!names.contains(name))
            names.append(name);
    }
    for (const QByteArray& name : qAsConst(names)) {
        // Values that QVariant cannot turn into text come out as an empty value after the colon.
        text += QStringLiteral("%1: %2\n")
                    .arg(QString::fromLatin1(name), item->property(name.constData()).toString());
    }
    return text;
}

bool Logger::canDecode(const QString& message)
{
    return message.startsWith(Constants::KQmlLoggerMarker, Qt::CaseSensitive);
}

Logger::Context Logger::decode(const QString& message)
{
    APP_ASSERT_RETURN_VALUE(canDecode( message ), Context());

    Context context;
    // The marker is measured in UTF-8 bytes because it is cut from the UTF-8 form of the message,
    // not from the QString.
    const QByteArray json = message.toUtf8().mid(Constants::KQmlLoggerMarker.toUtf8().size());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Unparsable text or a non-object yields a Context with no message and an undefined level,
    // which is then logged at EInfo.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return context;

    const QJsonObject object = document.object();
    if (object.contains(Constants::KQmlLoggerLevelKey))
        context.setLevel(object.value(Constants::KQmlLoggerLevelKey).toVariant().toInt());
    if (object.contains(Constants::KQmlLoggerMessageKey))
        context.m_Message = object.value(Constants::KQmlLoggerMessageKey).toVariant().toString();
    return context;
}

bool Logger::tryLogEncoded(const QString& message, const QMessageLogContext* context)
{
    if (!canDecode(message))
        return false;

    Context decoded = decode(message);
    if (context)
        decoded.fill(context);

    Lattix::Core::Logging::ApacheLogger(decoded.m_File.constData(), decoded.m_Line, decoded.m_Function.constData(),
                                        decoded.getLevel(), "QtLogger")
        << decoded.m_Message;
    return true;
}

} // namespace QML
