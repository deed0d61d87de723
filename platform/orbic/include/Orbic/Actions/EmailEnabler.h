#pragma once

#include <Orbic/Actions/Enabler.h>

namespace Orbic {
namespace Actions {

// Lets the e-mail action through while the system has a default mail program.
class EmailEnabler : public Orbic::Actions::Enabler
{
    Q_OBJECT

public:
    explicit EmailEnabler(QObject* parent = nullptr);
    ~EmailEnabler() override;

    bool isDefaultMailAppSet() const { return m_defaultMailAppSet; }
    bool enablesAction(Orbic::Actions::Action::Id id) const override;
    // Records the call; a change is announced by enable().
    void setDefaultMailApp(bool set);

signals:
    // Whether a default mail program is set, after it changed.
    void hasDefaultMailAppChanged( bool set );

private:
    bool m_defaultMailAppSet = false;
};

} // namespace Actions
} // namespace Orbic
