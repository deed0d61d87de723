#pragma once

#include <Orbic/Actions/ActionData.h>

#include <QList>
#include <QObject>

namespace Orbic {
namespace Actions {

// Something actions apply to (a contact, a communication, a menu). A source says which actions it has; a provider
// offers those of them that it accepts and that the session offers.
class Source : public QObject
{
    Q_OBJECT

public:
    explicit Source(QObject* parent);
    ~Source() override;

    // One entry per action the source has; none by default.
    virtual QList<Orbic::Actions::ActionData> getActions() const;
    virtual int getSourceType() const;
    virtual bool supportsIntersectedActions() const;

signals:
    void actionsChanged();
};

} // namespace Actions
} // namespace Orbic
