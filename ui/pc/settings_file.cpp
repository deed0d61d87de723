#include "settings_file.h"

#include "Utils/logging.h"

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryFile>
#include <QTextCodec>

#include <functional>

namespace {

const QString KSimplifiedSslHandling = QStringLiteral("settings/simplifiedSslHandling");

bool isPresent(const QSettings& settings, const QString& key)
{
    return settings.value(key, QVariant()).isValid();
}

// Carries one old key over to its new name: the new key is written only when it is absent,
// the old key is removed either way.
void migrate(QSettings& settings, const QString& oldKey, bool oldDefault, const QString& newKey,
             const std::function<QVariant(bool)>& newValue)
{
    if (!isPresent(settings, oldKey))
        return;
    const bool oldValue = settings.value(oldKey, oldDefault).toBool();
    APP_LOG(1) << "Removing " << oldKey << " = " << oldValue;
    if (!isPresent(settings, newKey))
        settings.setValue(newKey, newValue(oldValue));
    // QSettings removes a key together with every setting below it ("security/api_provider_enabled/x" in a
    // hand-edited file); those are not the old key's to take along.
    QVariantMap below;
    settings.beginGroup(oldKey);
    for (const QString& key : settings.allKeys())
        below.insert(oldKey + QLatin1Char('/') + key, settings.value(key));
    settings.endGroup();
    settings.remove(oldKey);
    for (auto it = below.cbegin(); it != below.cend(); ++it)
        settings.setValue(it.key(), it.value());
}

// The elements of an INI value as Qt unescapes them: quotes, backslash escapes (named, \x hex and octal of any
// length), a backslash before a line break, commas outside quotes separating a list, blanks trimmed round elements.
QStringList unescapedElements(const QString& value)
{
    static const char KEscapes[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'}, {'r', '\r'}, {'t', '\t'},
                                       {'v', '\v'}, {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    QStringList elements;
    QString current;
    bool quoted = false;
    bool currentQuoted = false;
    const int size = value.size();
    const auto skipBlanks = [&](int i) {
        while (i < size && (value.at(i) == QLatin1Char(' ') || value.at(i) == QLatin1Char('\t')))
            ++i;
        return i;
    };
    const auto chop = [&]() {
        if (!currentQuoted) {
            while (!current.isEmpty() && (current.endsWith(QLatin1Char(' ')) || current.endsWith(QLatin1Char('\t'))))
                current.chop(1);
        }
    };
    int i = skipBlanks(0);
    while (i < size) {
        const QChar ch = value.at(i);
        if (ch == QLatin1Char('\\')) {
            if (++i >= size)
                break;
            const QChar next = value.at(i++);
            bool named = false;
            for (const auto& escape : KEscapes) {
                if (next == QLatin1Char(escape[0])) {
                    current += QLatin1Char(escape[1]);
                    named = true;
                    break;
                }
            }
            if (named)
                continue;
            // Digits of the base for as long as they come; only the low 16 bits make the character.
            const auto digitOf = [](QChar c, int base) {
                const ushort u = c.unicode();
                int digit = -1;
                if (u >= '0' && u <= '9')
                    digit = u - '0';
                else if (u >= 'a' && u <= 'f')
                    digit = u - 'a' + 10;
                else if (u >= 'A' && u <= 'F')
                    digit = u - 'A' + 10;
                return digit < base ? digit : -1;
            };
            const auto digits = [&](int base, uint code) {
                for (int digit; i < size && (digit = digitOf(value.at(i), base)) >= 0; ++i)
                    code = code * uint(base) + uint(digit);
                current += QChar(ushort(code));
            };
            if (next == QLatin1Char('x')) {
                if (i < size && digitOf(value.at(i), 16) >= 0)
                    digits(16, 0);
            } else if (next >= QLatin1Char('0') && next <= QLatin1Char('7')) {
                digits(8, uint(next.unicode() - '0'));
            } else if (next == QLatin1Char('\n') || next == QLatin1Char('\r')) {
                if (i < size && (value.at(i) == QLatin1Char('\n') || value.at(i) == QLatin1Char('\r')) && value.at(i) != next)
                    ++i;
            }
            continue;
        }
        if (ch == QLatin1Char('"')) {
            ++i;
            currentQuoted = true;
            quoted = !quoted;
            if (!quoted)
                i = skipBlanks(i);
            continue;
        }
        if (ch == QLatin1Char(',') && !quoted) {
            chop();
            elements << current;
            current.clear();
            currentQuoted = false;
            i = skipBlanks(i + 1);
            continue;
        }
        current += ch;
        ++i;
    }
    chop();
    elements << current;
    return elements;
}

// Whether Qt may load the value: "@Variant(...)" and "@DateTime(...)" are read through Qt's data stream, which
// trusts the counts a damaged value announces (a list of four thousand million entries is reserved at once, and
// Qt crashes while it parses the file, at every start). Only values of types of fixed size, texts and byte arrays
// (read in bounded steps) are let through; this program writes none of the others.
bool isLoadableElement(const QString& element)
{
    int offset = 0;
    if (element.startsWith(QLatin1String("@Variant(")))
        offset = 9;
    else if (element.startsWith(QLatin1String("@DateTime(")))
        offset = 10;
    if (offset == 0 || !element.endsWith(QLatin1Char(')')))
        return true;
    const QByteArray payload = element.mid(offset, element.size() - offset - 1).toLatin1();
    QDataStream stream(payload);
    quint32 type = 0;
    stream >> type;
    if (stream.status() != QDataStream::Ok)
        return true; // nothing to load
    // The same numbers in the old and the current numbering: invalid, bool, the integers, double, character,
    // text, byte array, date, time, date and time, URL, rectangles, sizes and points.
    static const QList<quint32> KFixedOrBounded = {0, 1, 2, 3, 4, 5, 6, 7, 10, 12, 14, 15, 16, 17, 19, 20, 21, 22, 25, 26};
    return KFixedOrBounded.contains(type);
}

// Whether Qt reads the file without dropping anything: no broken line, no binary content, no value Qt cannot load
// safely.
bool readsWhole(const QString& file)
{
    QFile raw(file);
    if (!raw.open(QIODevice::ReadOnly))
        return true; // nothing to keep a backup of
    const QByteArray content = raw.readAll();
    if (content.contains('\0'))
        return false;
    bool unloadable = false;
    SettingsFile::withoutUnloadableValues(content, &unloadable);
    if (unloadable)
        return false;
    QTextCodec::ConverterState state;
    QTextCodec::codecForName("UTF-8")->toUnicode(content.constData(), content.size(), &state);
    if (state.invalidChars > 0)
        return false;
    QSettings settings(file, QSettings::IniFormat);
    // Qt parses a section, and finds its broken lines, only when one of its keys is first asked for.
    settings.allKeys();
    return settings.status() == QSettings::NoError;
}

// Keeps the damaged file as it is under a dated name beside it and writes the file anew from the keys Qt could
// read, so the next start finds a sound file. Returns the backup's path, empty when no backup could be made (the
// file is then left untouched).
QString keepBackupAndRewrite(const QString& file)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString backup = file + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFile::exists(backup); ++n)
        backup = file + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
    if (!QFile::copy(file, backup)) {
        APP_LOG(4) << "The settings file " << file << " cannot be read whole and no backup of it could be made; "
                   << "it is left as it is";
        return QString();
    }
    // What can be read is read from a copy without the values Qt cannot load safely.
    QVariantMap readable;
    {
        QFile raw(file);
        QTemporaryFile loadable(file + QStringLiteral(".XXXXXX"));
        if (raw.open(QIODevice::ReadOnly) && loadable.open()) {
            loadable.write(SettingsFile::withoutUnloadableValues(raw.readAll()));
            loadable.close();
            QSettings damaged(loadable.fileName(), QSettings::IniFormat);
            for (const QString& key : damaged.allKeys())
                readable.insert(key, damaged.value(key));
        }
    }
    QFile::remove(file);
    QSettings fresh(file, QSettings::IniFormat);
    for (auto it = readable.cbegin(); it != readable.cend(); ++it)
        fresh.setValue(it.key(), it.value());
    fresh.sync();
    APP_LOG(3) << "The settings file " << file << " could not be read whole; it is kept as " << backup
               << " and written anew with the " << readable.size() << " keys that could be read";
    return backup;
}

} // namespace

namespace SettingsFile {

QString settingsFilePath(const QString& dataPath)
{
    return dataPath + QStringLiteral("/application_setting.ini");
}

QString prepare(const QString& dataPath, const QString& defaultCopy)
{
    const QString settingsFile = settingsFilePath(dataPath);
    QString backup;
    if (QFile::exists(settingsFile) && !readsWhole(settingsFile))
        backup = keepBackupAndRewrite(settingsFile);
    if (QFile::exists(defaultCopy)) {
        if (QFile::exists(settingsFile)) {
            QSettings current(settingsFile, QSettings::IniFormat);
            QSettings defaults(defaultCopy, QSettings::IniFormat);
            if (!isPresent(current, KSimplifiedSslHandling) && defaults.value(KSimplifiedSslHandling, false).toBool())
                current.setValue(KSimplifiedSslHandling, true);
        } else {
            // All missing parents are created, and the copy must be writable by its owner: a copy out of
            // the resources is read-only, and every later settings write would be lost.
            if (!QDir().mkpath(dataPath))
                APP_LOG(4) << "Unable to create the data directory " << dataPath;
            if (QFile::copy(defaultCopy, settingsFile))
                QFile::setPermissions(settingsFile, QFile::permissions(settingsFile) | QFile::ReadOwner | QFile::WriteOwner);
            else
                APP_LOG(4) << "Unable to install the default settings file " << settingsFile;
        }
    }

    if (QFile::exists(settingsFile)) {
        QSettings settings(settingsFile, QSettings::IniFormat);
        migrate(settings, QStringLiteral("security/api_provider_enabled"), false,
                QStringLiteral("settings/api_provider_allow_connectors"), [](bool enabled) {
                    const QString value = enabled ? QStringLiteral("all") : QStringLiteral("first-party");
                    APP_LOG(1) << "Going to set settings/api_provider_allow_connectors as value: " << value;
                    return QVariant(value);
                });
        migrate(settings, QStringLiteral("settings/api_provider_noconfirmations"), false,
                QStringLiteral("settings/api_connection_no_confirmation"), [](bool value) { return QVariant(value); });
        migrate(settings, QStringLiteral("settings/api_provider_confirmations_accept"), true,
                QStringLiteral("settings/api_connection_accept_by_default"), [](bool value) { return QVariant(value); });
        settings.sync();
        if (settings.status() == QSettings::AccessError)
            APP_LOG(3) << "The settings file " << settingsFile << " is not writable; changes will not be kept";
    } else {
        APP_LOG(1) << "File: " << settingsFile << " did not exist.";
    }
    return backup;
}

QByteArray withoutUnloadableValues(const QByteArray& content, bool* removed)
{
    if (removed)
        *removed = false;
    // A backslash before a line break continues the value on the next line.
    QList<QByteArray> lines;
    QByteArray logical;
    int start = 0;
    while (start < content.size()) {
        int end = start;
        while (end < content.size() && content.at(end) != '\n' && content.at(end) != '\r')
            ++end;
        int next = end;
        if (next < content.size()) {
            const char first = content.at(next++);
            if (next < content.size() && (content.at(next) == '\n' || content.at(next) == '\r') && content.at(next) != first)
                ++next;
        }
        logical += content.mid(start, next - start);
        int backslashes = 0;
        for (int i = end - 1; i >= start && content.at(i) == '\\'; --i)
            ++backslashes;
        if (backslashes % 2 == 0 || next >= content.size()) {
            lines << logical;
            logical.clear();
        }
        start = next;
    }
    if (!logical.isEmpty())
        lines << logical;

    QByteArray kept;
    for (const QByteArray& line : qAsConst(lines)) {
        const int equals = line.indexOf('=');
        bool loadable = true;
        if (equals >= 0) {
            // Qt decodes the text as Latin-1 or as UTF-8: each reading must be loadable.
            QByteArray value = line.mid(equals + 1);
            while (value.endsWith('\n') || value.endsWith('\r'))
                value.chop(1);
            // A ';' may start a comment that ends the value: each text up to one is a value Qt may see too.
            QList<QByteArray> candidates{value};
            for (int semicolon = value.indexOf(';'); semicolon >= 0; semicolon = value.indexOf(';', semicolon + 1))
                candidates << value.left(semicolon);
            // (With the sizes given: a NUL does not end the text for Qt's reader.)
            for (const QByteArray& candidate : qAsConst(candidates)) {
                for (const QString& decoded : {QString::fromLatin1(candidate.constData(), candidate.size()),
                                               QString::fromUtf8(candidate.constData(), candidate.size())}) {
                    for (const QString& element : unescapedElements(decoded))
                        loadable = loadable && isLoadableElement(element);
                }
            }
        }
        if (loadable)
            kept += line;
        else if (removed)
            *removed = true;
    }
    return kept;
}

} // namespace SettingsFile
