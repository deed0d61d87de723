#pragma once

#include <QKeySequence>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

namespace Orbic {
namespace Configuration {
class Config;
}
} // namespace Orbic

namespace Utils {

// The hidden developer key chords: watches every key event of the application (so a chord works whichever window
// has the focus, and the key still reaches it) and opens the diagnostic windows. Only the newest handler is live:
// creating one retires the one before it, so a chord fires once however often the user signed in.
class ShortcutHandler : public QObject
{
    Q_OBJECT

public:
    ShortcutHandler(Orbic::Configuration::Config* config, QObject* parent);
    ~ShortcutHandler() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The live handler, or null.
    static ShortcutHandler* current();
    // The chords this handler answers, in the order they were added.
    QList<QKeySequence> chords() const { return m_chords.keys(); }
    bool isLive() const { return current() == this; }

    // What crash() does; the default brings the process down. Tests put something harmless in its place.
    static void setCrashAction(const std::function<void()>& action);

signals:
    void showSessionDebugWindow();
    void showXmppDebugConsole();

private slots:
    void crash();
    void showStyleView();

private:
    QMap<QKeySequence, QString> m_chords;
    QSet<int> m_heldKeys;
};

} // namespace Utils
