#pragma once

#include <QObject>
#include <QString>

namespace Orbic {
namespace Services {

// The system-wide "Highlight to Call" shortcut: the user marks a number anywhere and presses the key sequence.
// Receivers of callToAddress are called directly and set `accepted` when they start the call.
class ShortcutDialController : public QObject
{
    Q_OBJECT

public:
    explicit ShortcutDialController(QObject* parent = nullptr);
    ~ShortcutDialController() override;

    // Switches the shortcut on or off (no global hotkey exists on this platform; the choice is kept).
    void init(bool enabled);
    bool isInitialized() const { return m_initialized; }
    bool isEnabled() const { return m_enabled; }

signals:
    void callToAddress(QString addr, bool& accepted, bool);
    void shortcutKeySequenceChanged();

private:
    bool m_initialized = false;
    bool m_enabled = false;
};

} // namespace Services
} // namespace Orbic
