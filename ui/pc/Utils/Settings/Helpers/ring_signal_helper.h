#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace Utils {
namespace Settings {
namespace Helpers {

// One ring signal of ":/sounds/ring_signals.xml".
struct RingSignal
{
    QString description; // untranslated
    QString file;
    bool isDefault = false;
    bool isDefaultRediVavezoded = false;
};

// One row of a ring-signal drop-down: the text shown and the file stored when the row is chosen.
struct RingSignalChoice
{
    QString text;
    QString file;
};

// Reads the built-in ring signals and turns them into the rows of a ring-signal drop-down. Never instantiated; its
// class name is the translation context of its texts.
class RingSignalHelper : public QObject
{
    Q_OBJECT

public:
    RingSignalHelper() = delete;

    // The file of the "None" row: ringing is switched off (never stored as a file).
    static const QString KNoneRingSignal;

    // Appends one record per "ringer" element of the resource, in file order (the list is not cleared). A file
    // that cannot be read, or that is not valid XML, adds nothing.
    static void loadRingSignals(QList<RingSignal>& ringSignals);
    // The same from another file.
    static void loadRingSignals(QList<RingSignal>& ringSignals, const QString& path);
    // The rows for the ring signal stored under `fileKey` and switched by `enabledKey` (both per-user keys), and
    // the text of the row to show as selected.
    static void getRingSignalChoices(QList<RingSignalChoice>& choices, QString& selectedText,
                                     const QList<RingSignal>& ringSignals, const QString& fileKey,
                                     const QString& enabledKey);
    // The file of the first row with that text; empty when none has it.
    static QString getFileForText(const QString& text, const QList<RingSignalChoice>& choices);
    static QStringList getTexts(const QList<RingSignalChoice>& choices);

    // A stored path of a file the user picked from disk (neither ":/" nor "qrc:/").
    static bool isOwnFile(const QString& path);
};

} // namespace Helpers
} // namespace Settings
} // namespace Utils
