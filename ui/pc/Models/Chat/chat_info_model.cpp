/*
 * Keeps a chat's informational lines as a flat list model. The slots turn events into texts
 * stamped with the time and append them through addInfoLine, which announces the insertion of one
 * row at the end. Names are escaped through boldName, or through ChatText::escapeReceived for the
 * initial list. Sharer addresses are first turned into display names with the contacts.
 */
#include "Models/Chat/chat_info_model.h"

#include "Models/Chat/chat_text.h"
#include "Utils/logging.h"
#include "Utils/string_helper.h"

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>

#include <QXmppUtils.h>

namespace Models {
namespace Chat {

ChatInfoModel::ChatInfoModel(Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts, QObject* parent)
    : QAbstractListModel(parent)
    , m_contacts(contacts)
{
}

ChatInfoModel::~ChatInfoModel() = default;

int ChatInfoModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: no row has children.
    return parent.isValid() ? 0 : m_lines.size();
}

QVariant ChatInfoModel::data(const QModelIndex& index, int role) const
{
    // Rows outside the list give an empty value instead of reading past the end.
    if (index.row() < 0 || index.row() >= m_lines.size())
        return QVariant();
    const Line& line = m_lines.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return line.text;
    case LocalTimeRole:
        return line.localTime;
    case UtcTimeRole:
        return line.utcTime;
    case ShowReadMoreLinkRole:
        return line.showReadMoreLink;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> ChatInfoModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    // Only the read-more flag gets a name for QML; the two time roles are reachable by number
    // only.
    names.insert(ShowReadMoreLinkRole, "showReadMoreLink");
    return names;
}

void ChatInfoModel::addInfoLine(const QString& text, const QDateTime& localTime, const QDateTime& utcTime,
                                bool showReadMoreLink)
{
    // First and last are both the current size, which announces one new row at the end.
    beginInsertRows(QModelIndex(), m_lines.size(), m_lines.size());
    m_lines.append(Line{text, localTime, utcTime, showReadMoreLink});
    endInsertRows();
}

void ChatInfoModel::clear()
{
    beginResetModel();
    m_lines.clear();
    endResetModel();
}

QString ChatInfoModel::boldName(const QString& name)
{
    // The name is escaped before it is wrapped, so a name such as "<i>x" shows as text.
    return QStringLiteral("<b>%1</b>").arg(ChatText::escapeReceived(name));
}

void ChatInfoModel::addLine(const QString& text, const QString& name, const QDateTime& now)
{
    // One pass over both markers, so a name holding "%2" stays as it is.
    addInfoLine(text.arg(boldName(name), Utils::StringHelper::timeToString(now.time())), now, now.toUTC(), false);
}

void ChatInfoModel::participantAdded(QStringList names, bool initialList)
{
    const QDateTime now = QDateTime::currentDateTime();
    if (names.isEmpty())
        return;
    // The initial list is one line of all names, escaped but not bold and without a time of day;
    // later joins report only the first name.
    if (initialList) {
        QStringList escaped;
        for (const QString& name : qAsConst(names))
            escaped.append(ChatText::escapeReceived(name));
        addInfoLine(tr("In chat: %1").arg(escaped.join(tr(", "))), now, now.toUTC(), false);
        return;
    }
    addLine(tr("%1 joined chat. %2"), names.first(), now);
}

void ChatInfoModel::participantRemoved(QString name, Orbic::Data::CommsSessionParticipant::ChatAffiliation affiliation,
                                       Orbic::Data::CommsSessionParticipant::ParticipantLeaveReason reason)
{
    const QDateTime now = QDateTime::currentDateTime();
    QString text;
    // The text is chosen by the affiliation value first and, for affiliation 4, by whether the
    // reason is 0; every other case reads as leaving the chat.
    if (affiliation == 2)
        text = tr("%1 requested to join your room, and was declined. %2");
    else if (affiliation == 4 && reason == 0)
        text = tr("%1 left the room. %2");
    else if (affiliation == 4)
        text = tr("%1 was dismissed. %2");
    else
        text = tr("%1 left chat. %2");
    addLine(text, name, now);
}

void ChatInfoModel::guestParticipantPending(QString name)
{
    const QDateTime now = QDateTime::currentDateTime();
    addLine(tr("%1 is requesting to join your room. %2"), name, now);
}

void ChatInfoModel::guestParticipantAccepted(QString name)
{
    const QDateTime now = QDateTime::currentDateTime();
    addLine(tr("%1 joined your room. %2"), name, now);
}

void ChatInfoModel::participantJoinedShare(QString data)
{
    const QDateTime now = QDateTime::currentDateTime();
    // The display name is escaped later, by boldName inside addLine.
    addLine(tr("%1 joined Desktop Share. %2"), getDesktopShareDisplayName(data), now);
}

void ChatInfoModel::participantLeftShare(QString data)
{
    const QDateTime now = QDateTime::currentDateTime();
    addLine(tr("%1 left Desktop Share. %2"), getDesktopShareDisplayName(data), now);
}

void ChatInfoModel::onRoomIsClosing(uint secs)
{
    const QDateTime now = QDateTime::currentDateTime();
    addInfoLine(tr("Your share will close in %1 minute(s) due to inactivity unless you continue using the share "
                   "before that.")
                    .arg(secs / 60),
                now, now.toUTC(), false);
}

void ChatInfoModel::onRoomClosed()
{
    const QDateTime now = QDateTime::currentDateTime();
    addInfoLine(tr("Your share was closed."), now, now.toUTC(), false);
}

void ChatInfoModel::onCurrentSharerChanged(QString oldSharerJid, QString newSharerJid)
{
    const QDateTime now = QDateTime::currentDateTime();
    // The same sharer again adds nothing; otherwise a stop line for the old sharer and a start
    // line for the new one, each only when its name is not empty.
    if (oldSharerJid == newSharerJid)
        return;
    const QString oldName = getDesktopShareDisplayName(oldSharerJid);
    const QString newName = getDesktopShareDisplayName(newSharerJid);
    if (!oldName.isEmpty())
        addLine(tr("%1 stopped share. %2"), oldName, now);
    if (!newName.isEmpty())
        addLine(tr("%1 started share. %2"), newName, now);
}

void ChatInfoModel::onShowAddUsersInfo()
{
    const QDateTime now = QDateTime::currentDateTime();
    addInfoLine(tr("Drag and drop contacts from the contact list to add them as participants to this chat."), now,
                now.toUTC(), false);
}

QString ChatInfoModel::getDesktopShareDisplayName(const QString& data) const
{
    QString result = data;
    // For an address, the bare address is looked up ("ann@host/desk" becomes "ann@host"), and the
    // contact's display name replaces it only when it is not empty; without contacts or a match,
    // the address itself is shown.
    if (data.contains(QLatin1Char('@'))) {
        APP_LOG(0) << "Evaluating jid: " << data;
        const Orbic::Contacts::Contacts* contacts = m_contacts.Ptr();
        const Orbic::Contacts::IContact* contact =
            contacts ? contacts->getContactByJid(QXmppUtils::jidToBareJid(data)) : nullptr;
        if (contact && !contact->getDisplayName().isEmpty())
            result = contact->getDisplayName();
    } else {
        APP_LOG(0) << "Evaluating names: " << data;
        // A name whose two words are equal ignoring case collapses to one: "Ann ann" becomes
        // "Ann", while "Ann Lee" stays.
        const QStringList parts = data.split(QLatin1Char(' '));
        if (parts.size() == 2 && parts.at(0).compare(parts.at(1), Qt::CaseInsensitive) == 0)
            result = parts.at(0);
    }
    return result;
}

} // namespace Chat
} // namespace Models
