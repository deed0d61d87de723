#pragma once

#include <Orbic/Contacts/ContactPtr.h>
#include <Orbic/Models/RowListModel.h>

#include <QList>
#include <QPointer>

namespace Orbic {
namespace Configuration {
class Config;
}
namespace Models {

// The contact list while the user searches: one group per search model (the local contacts, each directory), each
// a header row (kind 0, the group in role 313, its number of contacts in role 351 "memberCount") followed, while
// the group is open, by the model's contacts (kind 1, the contact in role 320), in the model's order. Groups show
// in the order they were added; a removed group keeps its place for when it is added back.
class SearchGroups : public RowListModel
{
    Q_OBJECT

public:
    enum { MemberCountRole = 351 };

    explicit SearchGroups(const Orbic::Configuration::Config* config, QObject* parent = nullptr);
    ~SearchGroups() override;

    // A new group over a flat contact model (rows with the contact in role 320); the caller names it. The model
    // is not owned; its group goes when the model goes.
    Orbic::Contacts::GroupPtr addSearchModel(QAbstractItemModel* model);
    // Shows a group made here again after removeGroup; nothing for other groups.
    void addGroup(const Orbic::Contacts::GroupPtr& group);
    bool hasGroup(const Orbic::Contacts::GroupPtr& group) const;
    // Hides the group (it is kept for addGroup).
    void removeGroup(const Orbic::Contacts::GroupPtr& group);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    int objectRole() const override;
    QString displayText(const Row& row) const override;

private:
    struct Entry
    {
        Orbic::Contacts::IGroup* group = nullptr;
        QPointer<QAbstractItemModel> model;
        bool shown = true;
    };
    Entry* entryOf(const Orbic::Contacts::IGroup* group);
    const Entry* entryOf(const Orbic::Contacts::IGroup* group) const;
    void rebuild();

    const Orbic::Configuration::Config* m_config;
    QList<Entry> m_entries;
    int m_nextGroupId = -1;
};

} // namespace Models
} // namespace Orbic
