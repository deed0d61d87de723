/*
 * Keeps a list of chat-room member addresses, each with a shown name and a check state, for a view
 * to tick and then read back or remove. addMembers looks each address up in the contact store and
 * appends an unchecked row. setData changes a check state, and checkedMemberIds and
 * removeCheckedMembers read and prune the checked rows. m_Members and m_CheckStates are parallel
 * lists that every insertion and removal changes together, so one row index addresses both.
 */
#include "Models/Chat/room_members_model.h"

#include "Models/Chat/chat_text.h"

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>

namespace Models {
namespace Chat {

RoomMembersModel::RoomMembersModel(Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts, QObject* parent)
    : QAbstractListModel(parent)
    , m_Contacts(contacts)
{
}

RoomMembersModel::~RoomMembersModel() = default;

int RoomMembersModel::rowCount(const QModelIndex& parent) const
{
    // A list: rows have no children of their own.
    return parent.isValid() ? 0 : m_Members.size();
}

QVariant RoomMembersModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    // The range check also turns away an invalid index, whose row is -1.
    if (row < 0 || row >= m_Members.size())
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_Members.at(row).name;
    if (role == Qt::CheckStateRole)
        return m_CheckStates.at(row);
    return QVariant();
}

bool RoomMembersModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int row = index.row();
    // Any role other than the check state is refused, and the row must exist.
    if (row < 0 || row >= m_Members.size() || role != Qt::CheckStateRole)
        return false;
    const int state = value.toInt();
    // A write of the same state still returns true but emits nothing.
    if (m_CheckStates.at(row) != state) {
        m_CheckStates[row] = state;
        // Every view of the list shows the new check mark.
        emit dataChanged(index, index, {Qt::CheckStateRole});
    }
    return true;
}

Qt::ItemFlags RoomMembersModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
}

void RoomMembersModel::addMembers(const QStringList& addresses)
{
    for (const QString& address : addresses) {
        // Without a contact store, every row is named after its address.
        const Orbic::Contacts::Contacts* store = m_Contacts.Ptr();
        const Orbic::Contacts::IContact* contact = store ? store->getContactByJid(address) : nullptr;
        // The list shows plain text; a name from the server is cleaned of direction overrides all the same.
        const QString shown = contact ? contact->getDisplayName() : QString();
        // The address stands in when no contact matches or the contact's display name is empty.
        const QString name = ChatText::sanitizeReceived(shown.isEmpty() ? address : shown);
        const int row = m_Members.size();
        // Each address gets its own insertion, so views hear of one row at a time.
        beginInsertRows(QModelIndex(), row, row);
        m_Members.append(Member{address, name});
        m_CheckStates.append(Qt::Unchecked);
        endInsertRows();
    }
}

QStringList RoomMembersModel::checkedMemberIds() const
{
    QStringList ids;
    for (int row = 0; row < m_Members.size(); ++row) {
        if (m_CheckStates.at(row) == Qt::Checked)
            ids.append(m_Members.at(row).address);
    }
    return ids;
}

int RoomMembersModel::removeCheckedMembers()
{
    int row = 0;
    // After a removal the row index stays, because the next row moves into it; e.g. states
    // Checked, Checked, Unchecked remove row 0 twice, then step past the one row left.
    while (row < m_Members.size()) {
        if (m_CheckStates.at(row) != Qt::Checked) {
            ++row;
            continue;
        }
        beginRemoveRows(QModelIndex(), row, row);
        m_Members.removeAt(row);
        m_CheckStates.removeAt(row);
        endRemoveRows();
    }
    return m_Members.size();
}

} // namespace Chat
} // namespace Models
