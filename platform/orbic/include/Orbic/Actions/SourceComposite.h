#pragma once

#include <Orbic/Actions/Source.h>

#include <QList>
#include <QPointer>
#include <QString>

namespace Orbic {
namespace Configuration {
class Config;
}
namespace Controllers {
class CommunicationSession;
}

namespace Actions {

// A source made of several sources (the selected rows of a list); destroyed sources drop out of it.
class SourceComposite : public Source
{
    Q_OBJECT

public:
    explicit SourceComposite(QObject* parent);
    ~SourceComposite() override;

    QList<Orbic::Actions::Source*> getSources() const;
    // The sources that are communication sessions.
    QList<Orbic::Controllers::CommunicationSession*> getCommunicationSessions() const;
    // With `notify`, actionsChanged() follows a change.
    void addSource(Orbic::Actions::Source* source, bool notify);
    void removeSource(Orbic::Actions::Source* source, bool notify);
    void reset();

signals:
    void sourceDestroyed();

private:
    void onSourceDestroyed(QObject* source);

    QList<Orbic::Actions::Source*> m_sources;
};

// The selected active communications (source type 6).
class ActiveCommsSourceComposite : public SourceComposite
{
    Q_OBJECT

public:
    ActiveCommsSourceComposite(const Orbic::Configuration::Config* config, QString ownContactIdText, QObject* parent);
    ~ActiveCommsSourceComposite() override;

    int getSourceType() const override;

private:
    QString m_ownContactIdText;
};

} // namespace Actions
} // namespace Orbic
