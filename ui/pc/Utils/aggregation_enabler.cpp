/*
 * Combines the enabled and visible wishes of several objects into one state, which is pushed to an
 * action, a menu or another enabler. Each voter's latest vote is kept per object in two maps. A
 * vote is dropped when its voter is destroyed or removed, and every change runs recompute, which
 * emits only on a real change. AggregationVoter is the voting side: it remembers its own state and
 * sends it to each linked enabler, so enablers can be chained into trees.
 */
#include "Utils/aggregation_enabler.h"

#include "Utils/logging.h"

#include <QAction>
#include <QMenu>

namespace Utils {

// --- AggregationEnabler -----------------------------------------------------------------------------------------

AggregationEnabler::AggregationEnabler(QObject* parent, bool andMode)
    : QObject(parent)
    , m_andMode(andMode)
{
    // An action or menu parent follows this enabler from the start; any other parent only owns it.
    if (auto* action = qobject_cast<QAction*>(parent))
        aggregate(action);
    else if (auto* menu = qobject_cast<QMenu*>(parent))
        aggregate(menu);
}

AggregationEnabler::~AggregationEnabler() = default;

bool AggregationEnabler::hasVote(const QObject* voter) const
{
    QObject* key = const_cast<QObject*>(voter);
    return m_enabledVotes.contains(key) || m_visibleVotes.contains(key);
}

void AggregationEnabler::watchVoter(QObject* voter)
{
    // Only a voter's first vote connects its destroyed signal, so repeated votes make just one
    // connection.
    if (hasVote(voter))
        return;
    CONNECT3(this, voter, SIGNAL(destroyed()), SLOT(onVoterDestroyed()));
}

void AggregationEnabler::setEnabled(bool value, QObject* sender)
{
    APP_ASSERT_RETURN(sender);
    watchVoter(sender);
    m_enabledVotes.insert(sender, value);
    recompute();
}

void AggregationEnabler::setVisible(bool value, QObject* sender)
{
    APP_ASSERT_RETURN(sender);
    watchVoter(sender);
    m_visibleVotes.insert(sender, value);
    recompute();
}

void AggregationEnabler::setEnabled(bool enabled)
{
    setEnabled(enabled, sender());
}

void AggregationEnabler::setDisabled(bool disabled)
{
    setEnabled(!disabled, sender());
}

void AggregationEnabler::setVisible(bool visible)
{
    setVisible(visible, sender());
}

void AggregationEnabler::setHidden(bool hidden)
{
    setVisible(!hidden, sender());
}

void AggregationEnabler::removeVoter(QObject* voter)
{
    const bool hadEnabled = m_enabledVotes.remove(voter) > 0;
    const bool hadVisible = m_visibleVotes.remove(voter) > 0;
    if (!hadEnabled && !hadVisible)
        return;
    // The voter may vote again later; then it is watched afresh.
    if (voter)
        disconnect(voter, SIGNAL(destroyed()), this, SLOT(onVoterDestroyed()));
    recompute();
}

void AggregationEnabler::onVoterDestroyed()
{
    // The sender is being destroyed: it serves only as the key of its votes.
    QObject* voter = sender();
    const bool hadEnabled = m_enabledVotes.remove(voter) > 0;
    const bool hadVisible = m_visibleVotes.remove(voter) > 0;
    if (hadEnabled || hadVisible)
        recompute();
}

void AggregationEnabler::recompute()
{
    // With no enabled votes the result is enabled. In and-mode every vote must be true; otherwise
    // one true vote is enough. For example, votes true and false give false in and-mode and true
    // without it.
    bool newEnabled = true;
    if (!m_enabledVotes.isEmpty()) {
        if (m_andMode) {
            newEnabled = !m_enabledVotes.values().contains(false);
        } else {
            newEnabled = m_enabledVotes.values().contains(true);
        }
    }
    // A receiver may destroy this enabler (its owner); stop then.
    QPointer<AggregationEnabler> self(this);
    if (newEnabled != m_enabled) {
        m_enabled = newEnabled;
        emit enabled(newEnabled);
        if (!self)
            return;
        emit disabled(!newEnabled);
        if (!self)
            return;
    }

    // Visibility is always and-combined: one hidden vote hides, and no votes means visible.
    const bool newVisible = !m_visibleVotes.values().contains(false);
    if (newVisible != m_visible) {
        m_visible = newVisible;
        emit visible(newVisible);
        if (!self)
            return;
        emit hidden(!newVisible);
    }
}

void AggregationEnabler::aggregate(AggregationEnabler* ae)
{
    // Aggregating into itself or into null is refused.
    APP_ASSERT_RETURN(this != ae && ae);
    CONNECT4(this, SIGNAL(visible(bool)), ae, SLOT(setVisible(bool)));
    // The current state is sent at once as this enabler's vote, so the target counts it before any
    // change happens.
    ae->setVisible(m_visible, this);
    CONNECT4(this, SIGNAL(enabled(bool)), ae, SLOT(setEnabled(bool)));
    ae->setEnabled(m_enabled, this);
}

void AggregationEnabler::aggregate(QAction* action)
{
    APP_ASSERT_RETURN(action);
    CONNECT4(this, SIGNAL(visible(bool)), action, SLOT(setVisible(bool)));
    action->setVisible(m_visible);
    CONNECT4(this, SIGNAL(enabled(bool)), action, SLOT(setEnabled(bool)));
    action->setEnabled(m_enabled);
}

void AggregationEnabler::aggregate(QMenu* menu)
{
    APP_ASSERT_RETURN(menu);
    // A menu is shown and enabled through its menu action.
    aggregate(menu->menuAction());
}

// --- AggregationVoter -------------------------------------------------------------------------------------------

AggregationVoter::AggregationVoter(QObject* parent)
    : QObject(parent)
{
}

AggregationVoter::AggregationVoter(AggregationEnabler* parent)
    : QObject(parent)
{
    // A voter created under an enabler votes on both states of that enabler.
    addAggregator(parent, true, true);
}

AggregationVoter::~AggregationVoter() = default;

void AggregationVoter::addAggregator(AggregationEnabler* ae, bool linkEnabled, bool linkVisible)
{
    APP_ASSERT_RETURN(ae);
    m_aggregators.append(Entry{ae, linkEnabled, linkVisible});
    if (linkEnabled)
        ae->setEnabled(m_enabled, this);
    if (linkVisible && ae)
        ae->setVisible(m_visible, this);
}

void AggregationVoter::removeAggregator(AggregationEnabler* ae)
{
    APP_ASSERT_RETURN(ae);
    // The loop walks backward so that removeAt skips no entry; entries whose enabler is already
    // gone are pruned too.
    for (int i = m_aggregators.size() - 1; i >= 0; --i) {
        const Entry& entry = m_aggregators.at(i);
        if (entry.enabler.isNull() || entry.enabler.data() == ae)
            m_aggregators.removeAt(i);
    }
    // The enabler also forgets this voter's votes and recomputes.
    ae->removeVoter(this);
}

void AggregationVoter::setEnabled(bool enabled)
{
    // An unchanged value sends nothing.
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    // The loop runs over a copy, since a receiver reached through the enabler's signals may add or
    // remove aggregators in the meantime.
    const QList<Entry> entries = m_aggregators;
    for (const Entry& entry : entries) {
        if (entry.linkEnabled && entry.enabler)
            entry.enabler->setEnabled(enabled, this);
    }
}

void AggregationVoter::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    const QList<Entry> entries = m_aggregators;
    for (const Entry& entry : entries) {
        if (entry.linkVisible && entry.enabler)
            entry.enabler->setVisible(visible, this);
    }
}

QList<AggregationEnabler*> AggregationVoter::getAggregators() const
{
    QList<AggregationEnabler*> result;
    // Enablers that are already destroyed are left out.
    for (const Entry& entry : m_aggregators) {
        if (entry.enabler)
            result.append(entry.enabler.data());
    }
    return result;
}

} // namespace Utils
