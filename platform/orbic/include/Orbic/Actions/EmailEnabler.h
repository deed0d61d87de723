#pragma once

#include <QMetaType>
#include <QObject>

namespace Orbic {
namespace Actions {

// Enables the e-mail action while the system has a default mail program.
class EmailEnabler : public QObject
{
    Q_OBJECT

public:
    explicit EmailEnabler(QObject* parent = nullptr);
    ~EmailEnabler() override;

    bool isDefaultMailAppSet() const { return m_defaultMailAppSet; }
    // Records the call; a change is announced by enable().
    void setDefaultMailApp(bool set);

signals:
    void enable(const Orbic::Actions::EmailEnabler* enabler);
    // Whether a default mail program is set, after it changed.
    void hasDefaultMailAppChanged( bool set );

private:
    bool m_defaultMailAppSet = false;
};

} // namespace Actions
} // namespace Orbic

Q_DECLARE_METATYPE(const Orbic::Actions::EmailEnabler*)
