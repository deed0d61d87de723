#pragma once

#include <Orbic/Utils/SharedPointer.h>

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStringList>

namespace Orbic {
namespace Contacts {
class Contacts;
}
} // namespace Orbic

namespace Models {
namespace Chat {

// The members of a chat room in the room's configuration window: one row per member address, named after the
// contact with that chat address (or the address itself), with a check box.
class RoomMembersModel : public QAbstractListModel
{
    Q_OBJECT

public:
    RoomMembersModel(Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts, QObject* parent);
    ~RoomMembersModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Only the check state (role 10) can be set.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Appends one unchecked row per address, in order; addresses already listed are added again.
    void addMembers(const QStringList& addresses);
    // The addresses of the checked rows, in row order.
    QStringList checkedMemberIds() const;
    // Removes the checked rows (one removal each); returns the number of rows left.
    int removeCheckedMembers();

private:
    struct Member
    {
        QString address;
        QString name;
    };
    Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> m_Contacts;
    QList<Member> m_Members;
    QList<int> m_CheckStates;
};

} // namespace Chat
} // namespace Models
