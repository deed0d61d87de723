#pragma once

#include <Orbic/Actions/Action.h>

#include <QMetaType>
#include <QObject>

namespace Orbic {
namespace Actions {

// A rule that may hold actions back, whatever their sources allow (a limit of communications, a missing mail
// program). Providers ask the enablers registered with them; an enabler announces each change of its rule.
class Enabler : public QObject
{
    Q_OBJECT

public:
    explicit Enabler(QObject* parent = nullptr);
    ~Enabler() override;

    // Whether the rule lets the action through now; true for every action the rule does not concern.
    virtual bool enablesAction(Orbic::Actions::Action::Id id) const;

signals:
    // The rule changed.
    void enable(const Orbic::Actions::Enabler* enabler);
};

} // namespace Actions
} // namespace Orbic

Q_DECLARE_METATYPE(const Orbic::Actions::Enabler*)
