#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;

namespace Utils {

// Combines votes into one enabled and one visible state.
//
// Nothing in the menus sets an entry's state directly: every party with an opinion votes, keyed by the voting
// object, and the enabler combines the votes. A vote lasts until the same voter votes again, until the voter is
// removed, or until the voter is destroyed. Without votes the enabler is enabled and visible.
//
// Enabled: in and mode true when no vote is false; in or mode true when some vote is true. Visible always follows
// the and rule. The enabled pair of signals is settled and emitted before the visible state is recomputed, and
// signals fire only on a change.
//
// An enabler can drive a QAction, a QMenu (its menu action) or another enabler (where it is one voter).
class AggregationEnabler : public QObject
{
    Q_OBJECT

public:
    explicit AggregationEnabler(QObject* parent, bool andMode = true);
    ~AggregationEnabler() override;

    // Records or replaces the voter's vote and recomputes. A null voter is refused (logged).
    void setEnabled(bool value, QObject* sender);
    void setVisible(bool value, QObject* sender);
    // Withdraws both votes of the voter.
    void removeVoter(QObject* voter);

    // Makes this enabler one voter in the target (which follows its changes from then on).
    void aggregate(Utils::AggregationEnabler* ae);
    // Makes the action (for a menu, its menu action) follow this enabler.
    void aggregate(QAction* action);
    void aggregate(QMenu* menu);

    bool isEnabled() const { return m_enabled; }
    bool isVisible() const { return m_visible; }
    bool isAndMode() const { return m_andMode; }
    // Whether the voter has an enabled or a visible vote here.
    bool hasVote(const QObject* voter) const;
    int enabledVoteCount() const { return m_enabledVotes.size(); }
    int visibleVoteCount() const { return m_visibleVotes.size(); }

signals:
    void enabled(bool enabled);
    void disabled(bool disabled);
    void visible(bool visible);
    void hidden(bool hidden);

public slots:
    // The same with the signal's sender as the voter; meant to be connected to signals.
    void setEnabled(bool enabled);
    void setDisabled(bool disabled);
    void setVisible(bool visible);
    void setHidden(bool hidden);

private slots:
    void onVoterDestroyed();

private:
    void watchVoter(QObject* voter);
    void recompute();

    QHash<QObject*, bool> m_enabledVotes; // keys only identify voters; never dereferenced
    QHash<QObject*, bool> m_visibleVotes;
    bool m_enabled = true;
    bool m_visible = true;
    bool m_andMode;
};

// One enabled vote and one visible vote, pushed into any number of enablers. QML scenes hold voters and bind their
// properties. The voter keeps guarded pointers to its enablers: an enabler destroyed meanwhile is skipped.
class AggregationVoter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible)

public:
    explicit AggregationVoter(QObject* parent = nullptr);
    // The enabler becomes the voter's parent and is added at once with both votes linked.
    explicit AggregationVoter(Utils::AggregationEnabler* parent);
    ~AggregationVoter() override;

    // Appends an entry (an enabler may be listed more than once) and pushes the linked votes: enabled first.
    void addAggregator(Utils::AggregationEnabler* ae, bool linkEnabled = true, bool linkVisible = true);
    // Forgets every entry of the enabler and withdraws both of this voter's votes there.
    void removeAggregator(Utils::AggregationEnabler* ae);

    bool isEnabled() const { return m_enabled; }
    bool isVisible() const { return m_visible; }
    void setEnabled(bool enabled);
    void setVisible(bool visible);

    // The enablers listed and still alive, in the order they were added.
    QList<Utils::AggregationEnabler*> getAggregators() const;

private:
    struct Entry
    {
        QPointer<Utils::AggregationEnabler> enabler;
        bool linkEnabled;
        bool linkVisible;
    };

    QList<Entry> m_aggregators;
    bool m_enabled = true;
    bool m_visible = true;
};

} // namespace Utils
