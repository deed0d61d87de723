/*
 * Reads ring signals from an XML file into RingSignal records and builds the rows of a drop-down
 * from them and the per-user settings. getRingSignalChoices lays the rows out in this order:
 * "Select other...", the user's own file if one is stored, one row per ring signal, then "None".
 * It also picks the text to show as selected. getFileForText and getTexts read those rows back.
 */
#include "ring_signal_helper.h"

#include "Utils/Settings/settings_keys.h"
#include "Utils/logging.h"

#include <Orbic/Settings.h>

#include <QFile>
#include <QTextStream>
#include <QXmlStreamReader>

namespace Utils {
namespace Settings {
namespace Helpers {

namespace {
const QString KRingSignalsFile = QStringLiteral(":/sounds/ring_signals.xml");
// The file key whose default row is taken from the defaultRediVavezoded attribute instead of the
// default attribute.
const QString KRediVavezodedKey = QStringLiteral("settings/sounds/defaultRediVavezoded");

bool attributeTrue(const QXmlStreamAttributes& attributes, const QString& name)
{
    // Case and surrounding spaces are ignored: " TRUE " and "1" are true, while a missing
    // attribute, "yes" or "0" are false.
    const QString value = attributes.value(name).toString().trimmed().toLower();
    return value == QLatin1String("true") || value == QLatin1String("1");
}
} // namespace

const QString RingSignalHelper::KNoneRingSignal = QStringLiteral("none-ring-signal");

void RingSignalHelper::loadRingSignals(QList<RingSignal>& ringSignals)
{
    loadRingSignals(ringSignals, KRingSignalsFile);
}

void RingSignalHelper::loadRingSignals(QList<RingSignal>& ringSignals, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    const QString text = stream.readAll();
    file.close();

    // The root's children named "ringer", in document order; everything else is skipped. A document that is not
    // well formed gives no ring signals at all rather than the part before the fault.
    QList<RingSignal> read;
    QXmlStreamReader reader(text);
    // The root element is at depth 1, so only its direct children reach depth 2; a ringer nested
    // deeper is ignored.
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            if (depth == 2 && reader.name() == QLatin1String("ringer")) {
                const QXmlStreamAttributes attributes = reader.attributes();
                RingSignal signal;
                signal.file = attributes.value(QStringLiteral("file")).toString();
                signal.description = attributes.value(QStringLiteral("description")).toString();
                signal.isDefault = attributeTrue(attributes, QStringLiteral("default"));
                signal.isDefaultRediVavezoded = attributeTrue(attributes, QStringLiteral("defaultRediVavezoded"));
                read.append(signal);
            }
        } else if (reader.isEndElement()) {
            --depth;
        }
    }
    // The records are kept in a separate list until the end, so that a parse error leaves the
    // caller's list as it was.
    if (reader.hasError()) {
        APP_LOG(4) << "The ring signals of " << path << " are not readable: " << reader.errorString() << " (line "
                   << int(reader.lineNumber()) << ")";
        return;
    }
    ringSignals.append(read);
}

bool RingSignalHelper::isOwnFile(const QString& path)
{
    // Example: "/home/u/tone.wav" is the user's own file, while "", ":/sounds/a.wav" and
    // "qrc:/sounds/a.wav" are not.
    return !path.isEmpty() && !path.startsWith(QLatin1String(":/")) && !path.startsWith(QLatin1String("qrc:/"));
}

void RingSignalHelper::getRingSignalChoices(QList<RingSignalChoice>& choices, QString& selectedText,
                                            const QList<RingSignal>& ringSignals, const QString& fileKey,
                                            const QString& enabledKey)
{
    choices.clear();
    selectedText.clear();
    choices.append({tr("Select other..."), QString()});

    const Orbic::Settings settings(Orbic::Settings::UserSettings);
    const QString stored = settings.value(fileKey, QString()).toString();
    // true is passed to Keys::toBool as the value to use for the switch when the setting gives
    // none.
    const bool enabled = Keys::toBool(settings.value(enabledKey), true);

    // A file from disk gets a row whose text and file are both its path, and that row is selected;
    // no built-in row then matches unless a ringer names that same path.
    if (isOwnFile(stored)) {
        choices.append({stored, stored});
        selectedText = stored;
    }
    const bool rediVavezoded = fileKey == KRediVavezodedKey;
    for (const RingSignal& signal : ringSignals) {
        // Only the description "standard ring signal" (in any case) is translated; every other
        // description is shown exactly as written in the file.
        const QString text = signal.description.compare(QLatin1String("standard ring signal"), Qt::CaseInsensitive) == 0
            ? tr("Standard ring signal")
            : signal.description;
        choices.append({text, signal.file});
        const bool isKeyDefault = rediVavezoded ? signal.isDefaultRediVavezoded : signal.isDefault;
        // Later matches overwrite earlier ones. With no stored file, the last ringer flagged as
        // default for this key is selected; a stored built-in file selects its own row.
        if (signal.file == stored || (stored.isEmpty() && isKeyDefault))
            selectedText = text;
    }
    choices.append({tr("None"), KNoneRingSignal});
    // A switched-off signal shows "None", whatever file is stored.
    if (!enabled)
        selectedText = choices.last().text;
}

QString RingSignalHelper::getFileForText(const QString& text, const QList<RingSignalChoice>& choices)
{
    // When rows share a text, the first one wins.
    for (const RingSignalChoice& choice : choices) {
        if (choice.text == text)
            return choice.file;
    }
    return QString();
}

QStringList RingSignalHelper::getTexts(const QList<RingSignalChoice>& choices)
{
    QStringList texts;
    for (const RingSignalChoice& choice : choices)
        texts.append(choice.text);
    return texts;
}

} // namespace Helpers
} // namespace Settings
} // namespace Utils
