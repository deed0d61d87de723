#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QAbstractItemModel;

namespace Orbic {
namespace Testing {
class Driver;
}

namespace Presence {
class PresenceData;

// Presence of people who are not in the contact list (directory search results), fetched on demand and kept by
// the id of the search result's contact.
class PresenceOnDemandHandler : public QObject
{
    Q_OBJECT

public:
    explicit PresenceOnDemandHandler(QObject* parent = nullptr);
    ~PresenceOnDemandHandler() override;

    // Follows the contacts of a result model.
    void addModel(QAbstractItemModel* model);
    // The presence known for a contact id; null when none was fetched.
    Orbic::Presence::PresenceData* getPresenceData(int contactId) const;

private:
    friend class Orbic::Testing::Driver;
    Orbic::Presence::PresenceData* createPresenceData(int contactId);

    QHash<int, Orbic::Presence::PresenceData*> m_presence;
    QList<QPointer<QAbstractItemModel>> m_models;
};

} // namespace Presence
} // namespace Orbic
