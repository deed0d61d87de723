#include <Orbic/Actions/SourceComposite.h>
#include <Orbic/Controllers/CommunicationSession.h>

namespace Orbic {
namespace Actions {

SourceComposite::SourceComposite(QObject* parent)
    : Source(parent)
{
}

SourceComposite::~SourceComposite() = default;

QList<Source*> SourceComposite::getSources() const
{
    return m_sources;
}

QList<Controllers::CommunicationSession*> SourceComposite::getCommunicationSessions() const
{
    QList<Controllers::CommunicationSession*> sessions;
    for (Source* source : m_sources) {
        if (auto* session = qobject_cast<Controllers::CommunicationSession*>(source))
            sessions.append(session);
    }
    return sessions;
}

void SourceComposite::addSource(Source* source, bool notify)
{
    if (!source || m_sources.contains(source))
        return;
    m_sources.append(source);
    connect(source, &QObject::destroyed, this, &SourceComposite::onSourceDestroyed, Qt::UniqueConnection);
    if (notify)
        emit actionsChanged();
}

void SourceComposite::removeSource(Source* source, bool notify)
{
    if (!m_sources.removeOne(source))
        return;
    disconnect(source, &QObject::destroyed, this, &SourceComposite::onSourceDestroyed);
    if (notify)
        emit actionsChanged();
}

void SourceComposite::reset()
{
    const QList<Source*> sources = m_sources;
    for (Source* source : sources)
        removeSource(source, false);
    emit actionsChanged();
}

void SourceComposite::onSourceDestroyed(QObject* source)
{
    // Only the QObject part is left here: compare addresses, never cast.
    for (int i = m_sources.size() - 1; i >= 0; --i) {
        if (static_cast<QObject*>(m_sources.at(i)) == source)
            m_sources.removeAt(i);
    }
    emit sourceDestroyed();
    emit actionsChanged();
}

ActiveCommsSourceComposite::ActiveCommsSourceComposite(const Configuration::Config* /*config*/,
                                                       QString ownContactIdText, QObject* parent)
    : SourceComposite(parent)
    , m_ownContactIdText(std::move(ownContactIdText))
{
}

ActiveCommsSourceComposite::~ActiveCommsSourceComposite() = default;

int ActiveCommsSourceComposite::getSourceType() const
{
    return 6;
}

} // namespace Actions
} // namespace Orbic
