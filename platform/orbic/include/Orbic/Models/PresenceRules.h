#pragma once

#include <QAbstractListModel>
#include <QList>

namespace Orbic {
namespace Services {
class PresenceRulesData;
class PresenceRulesHandler;
}

namespace Models {

// The availability rules of the user, one per presence state; role 256 gives the rule.
class PresenceRules : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { RuleRole = Qt::UserRole };

    explicit PresenceRules(QObject* parent = nullptr);
    ~PresenceRules() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    QList<Orbic::Services::PresenceRulesData*> list() const { return m_rules; }

private:
    friend class Orbic::Services::PresenceRulesHandler;
    void reset(const QList<Orbic::Services::PresenceRulesData*>& rules);

    QList<Orbic::Services::PresenceRulesData*> m_rules;
};

} // namespace Models
} // namespace Orbic
