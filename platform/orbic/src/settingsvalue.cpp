/*
 * SettingsValueBase binds one key of one settings store to a QObject. It reads and writes through
 * short-lived Settings objects and listens on the shared notifier. Subclasses turn the raw stored
 * variant into a typed value and cache it, so valueChanged is emitted only on a real change.
 * SettingsValueBool accepts boolean texts as well as real booleans. SettingsValueInt keeps its
 * value as text and turns a boolean default into "0" or "1".
 */
#include <Orbic/Utils/SettingsValue.h>

namespace Orbic {
namespace Utils {

SettingsValueBase::SettingsValueBase(Orbic::Settings::SettingsType type, const QString& key,
                                     const QVariant& defaultValue, QObject* parent)
    : QObject(parent)
    , m_type(type)
    , m_key(key)
    , m_default(defaultValue)
{
    // Every instance hears every change in the process, and onSettingsChanged filters them by file
    // and key.
    connect(Orbic::Settings::getNotifier(), &Orbic::SettingsNotifier::settingsChanged, this,
            &SettingsValueBase::onSettingsChanged);
}

QVariant SettingsValueBase::readStore() const
{
    // A fresh Settings per read opens the folder currently set for m_type.
    return Orbic::Settings(m_type).value(m_key, m_default);
}

void SettingsValueBase::writeStore(const QVariant& value)
{
    Orbic::Settings(m_type).setValue(m_key, value);
}

void SettingsValueBase::onSettingsChanged(Orbic::Settings::SettingsType type, QString key, QVariant value)
{
    Q_UNUSED(value)
    // Two store types may share one file: what counts is the file written.
    if (type != m_type && Orbic::Settings::filePath(type) != Orbic::Settings::filePath(m_type))
        return;
    // The key itself, or a group holding it (a removed group takes the key with it).
    if (key != m_key && !m_key.startsWith(key + QLatin1Char('/')))
        return;
    // The value is read again rather than taken from the signal, so a group removal yields the
    // default.
    storeChanged(readStore());
}

namespace {

// A stored boolean: "true"/"false", "1"/"0" (any case) or a boolean; a value of another kind (an edited file)
// counts as the default.
bool toBool(const QVariant& value, const QVariant& defaultValue)
{
    if (value.userType() == QMetaType::Bool)
        return value.toBool();
    // For example, " TRUE " gives true, while "yes" gives the default.
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return defaultValue.toBool();
}

QString toText(const QVariant& value)
{
    // A boolean default stands for the integers 0 and 1.
    if (value.userType() == QMetaType::Bool)
        return QString::number(value.toBool() ? 1 : 0);
    return value.toString();
}

} // namespace

SettingsValueBool::SettingsValueBool(Orbic::Settings::SettingsType type, const QString& key, QVariant defaultValue,
                                     QObject* parent)
    : SettingsValueBase(type, key, defaultValue, parent)
    , m_value(toBool(readStore(), defaultValue))
{
}

SettingsValueBool::~SettingsValueBool() = default;

bool SettingsValueBool::getValue() const
{
    // Reads the store each time rather than returning the cached m_value.
    return toBool(readStore(), getDefaultValue());
}

void SettingsValueBool::setValue(bool value)
{
    // m_value is set before the write, so the storeChanged that the write triggers finds no
    // difference and emits no valueChanged for a local set.
    m_value = value;
    writeStore(QVariant(value));
}

void SettingsValueBool::storeChanged(const QVariant& value)
{
    const bool newValue = toBool(value, getDefaultValue());
    if (newValue == m_value)
        return;
    m_value = newValue;
    emit valueChanged(newValue);
}

SettingsValueInt::SettingsValueInt(Orbic::Settings::SettingsType type, const QString& key, QVariant defaultValue,
                                   QObject* parent)
    : SettingsValueBase(type, key, QVariant(toText(defaultValue)), parent)
    , m_value(toText(readStore()))
{
}

SettingsValueInt::~SettingsValueInt() = default;

QString SettingsValueInt::getValue() const
{
    return toText(readStore());
}

int SettingsValueInt::getIntValue() const
{
    // Text that is not a number gives 0, as QString::toInt does on failure.
    return getValue().toInt();
}

void SettingsValueInt::setValue(QString value)
{
    m_value = value;
    writeStore(QVariant(value));
}

void SettingsValueInt::storeChanged(const QVariant& value)
{
    const QString newValue = toText(value);
    if (newValue == m_value)
        return;
    m_value = newValue;
    emit valueChanged(newValue);
}

} // namespace Utils
} // namespace Orbic
