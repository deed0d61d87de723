/*
 * Merges chat messages, info lines and file transfers into one flat list model and turns message
 * text into HTML with links and smileys. Rows are laid out as all chat rows, then info rows, then
 * transfer rows, then one history-selection row. Source insertions are forwarded with the offset
 * of the rows before them. Removals and resets become whole-model resets, counted in m_resetDepth
 * so that nested ones yield a single reset. Formatted message HTML is cached per chat row in
 * m_html, filled lazily by data() and dropped on reset or a smiley change. SortedMessageModel
 * orders the rows by UTC time, with the history-selection row first.
 */
#include "Models/Chat/message_model.h"

#include "Models/Chat/chat_info_model.h"
#include "Models/Chat/chat_text.h"
#include "Utils/logging.h"
#include "application.h"

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Data/CommsSessionParticipant.h>
#include <Orbic/Models/ChatModel.h>
#include <Orbic/Models/CommsSessionParticipants.h>
#include <Orbic/Models/FTModel.h>
#include <Orbic/Settings.h>
#include <Orbic/Utils/UnicodeHelper.h>
#include <Orbic/Webcollab/WebcollabBase.h>

#include <QDesktopServices>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QUrl>
#include <QXmppUtils.h>

namespace Models {
namespace Chat {

namespace {

// The chat and transfer sources code direction the opposite way: an own chat message is 0 but an
// own transfer is 1.
const int KOwnChatDirection = 0;
const int KOwnTransferDirection = 1;
const int KIncomingChatDirection = 1;
const int KIncomingTransferDirection = 0;

// A link placeholder wraps its number in these two noncharacters. sanitizeReceived strips them
// from every message before formatting, so received text cannot forge a placeholder.
const QChar KPlaceholderStart(0xFDD2);
const QChar KPlaceholderEnd(0xFDD3);

// Stands in for each marker the core leaves where characters could not be taken as text.
const char* const KUnicodePlaceholderImage =
    "<img class='smiley' width=\"16\" height=\"16\" src=\"qrc:/unicode_placeholder.png\" />";

// The e-mail pattern (case-insensitive): capture 1 is the whole address, which ends in a character that is not
// white space nor punctuation, so a full stop or a comma after it stays outside. The marker of characters that could
// not be taken as text ends an address too: it becomes an image, which has no place inside a link.
QString emailPattern()
{
    return QStringLiteral(R"rx(\b([a-z0-9.\-+_]+@[a-z0-9.\-]+[.][a-z]{1,5}[^\s/`!()\[\]{};:'".,<>?%1]))rx")
        .arg(Orbic::Utils::UnicodeHelper::KUnicodeMarker);
}

// Both expressions are compiled once for the whole program; each use works on a copy, which shares the compiled
// form and keeps its own match state.
const QRegExp& webAddressExpression()
{
    // The lambda runs once, on first use. Each arg() fills the lowest remaining number: %1 to %6
    // get the six quotation marks in order, then %7 gets the marker wherever it appears.
    static const QRegExp expression = [] {
        QString pattern = QStringLiteral(
            R"rx(\b((?:(?:([a-z][\w-]+:/{1,3})|www\d{0,3}[.]|[a-z0-9.\-]+[.][a-z]{2,4}/)(?:[^\s()<>%7]+|\(([^\s()<>%7]+|(\([^\s()<>%7]+\)))*\))+(?:\(([^\s()<>%7]+|(\([^\s()<>%7]+\)))*\)|\}\]|[^\s`!()\[\]{};:'".,<>?%1%2%3%4%5%6%7]))))rx");
        for (ushort quote : {0x00AB, 0x00BB, 0x201C, 0x201D, 0x2018, 0x2019})
            pattern = pattern.arg(QChar(quote));
        // The marker of characters that could not be taken as text ends an address (see emailPattern()).
        pattern = pattern.arg(Orbic::Utils::UnicodeHelper::KUnicodeMarker);
        // Case-sensitive: a scheme must begin with a lower-case letter and "www" must be lower
        // case to match.
        return QRegExp(pattern, Qt::CaseSensitive, QRegExp::RegExp);
    }();
    return expression;
}

const QRegExp& emailExpression()
{
    // Unlike the web expression, this one ignores case, so an address in capitals matches.
    static const QRegExp expression(emailPattern(), Qt::CaseInsensitive, QRegExp::RegExp);
    return expression;
}

const QRegularExpression& lineBreakExpression()
{
    // CRLF comes first in the alternation, so a Windows line end becomes one break, not two.
    static const QRegularExpression expression(QStringLiteral("(\r\n|\r|\n)"));
    return expression;
}

// Characters a web address is not taken to end with (as the expression's last class).
bool isTrailingPunctuation(QChar c)
{
    // Holds the same characters the expression's last class excludes, apart from the core marker.
    static const QString KTrailing = QStringLiteral("`!()[]{};:'\".,<>?") + QChar(0x00AB) + QChar(0x00BB)
        + QChar(0x201C) + QChar(0x201D) + QChar(0x2018) + QChar(0x2019);
    return c.isSpace() || KTrailing.contains(c);
}

QString placeholder(int number)
{
    // Example: placeholder(0) is a blank, U+FDD2, "0", U+FDD3 and a blank, five characters.
    // formatMessageText relies on exactly one blank on each side (start - 1 and end + 2).
    return QLatin1Char(' ') + KPlaceholderStart + QString::number(number) + KPlaceholderEnd + QLatin1Char(' ');
}

QString withBreaks(QString text)
{
    // The cheap contains() checks skip the regular expression for single-line text.
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
        text.replace(lineBreakExpression(), QStringLiteral("<br/>"));
    return text;
}

// The address a web address of a message links to; empty when it is not one to link (only http and https).
QString linkTarget(const QString& address)
{
    const auto allowed = [](const QString& scheme) {
        // Callers lower-case the scheme first, so "HTTPS" passes.
        return scheme == QLatin1String("http") || scheme == QLatin1String("https");
    };
    // An address that names its scheme keeps it: "javascript://x" is no web address, whatever a browser would
    // guess from it.
    static const QRegularExpression KScheme(QStringLiteral("^([a-zA-Z][a-zA-Z0-9+.\\-]*):/"));
    const QRegularExpressionMatch named = KScheme.match(address);
    if (named.hasMatch() && !allowed(named.captured(1).toLower()))
        return QString();
    const QUrl url = QUrl::fromUserInput(address);
    if (!url.isValid() || url.host().isEmpty() || !allowed(url.scheme().toLower()))
        return QString();
    // Quotes of either kind never reach the attribute.
    return url.toString(QUrl::FullyEncoded).replace(QLatin1Char('\''), QLatin1String("%27"));
}

} // namespace

// ---- construction and layout --------------------------------------------------------------------------------------

MessageModel::MessageModel(Orbic::Models::ChatModel* chatModel, Orbic::Models::FTModel* ftModel,
                           Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts, bool linksEnabled,
                           QObject* parent)
    : QAbstractListModel(parent)
    , m_chatModel(chatModel)
    , m_ftModel(ftModel)
    , m_contacts(contacts)
    , m_linksEnabled(linksEnabled)
    , m_maxMessageLength(Orbic::Settings::KChatMaxMessageLength)
{
    // Parented to this model, so it lives as long as the model does. That is why infoCount() uses
    // it without a null check.
    m_infoModel = new ChatInfoModel(contacts, this);
    // Fallback when there is no contact store, no own contact or an empty display name.
    m_myName = tr("Me");
    if (const Orbic::Contacts::Contacts* store = m_contacts.Ptr()) {
        if (const Orbic::Contacts::IContact* own = store->getOwnContact()) {
            if (!own->getDisplayName().isEmpty())
                m_myName = own->getDisplayName();
        }
    }
    // Without a chat model the constructor connects no signals at all, not even the transfer
    // model's.
    if (!m_chatModel)
        return;

    // Chat rows come first, so their insert positions pass through unchanged. Info and transfer
    // inserts are shifted by the rows before them.
    connect(m_chatModel, &QAbstractItemModel::rowsAboutToBeInserted, this,
            &MessageModel::onChatModelRowsAboutToBeInserted);
    connect(m_chatModel, &QAbstractItemModel::rowsInserted, this, &MessageModel::onChatModelRowsInserted);
    connect(m_chatModel, &QAbstractItemModel::modelAboutToBeReset, this, &MessageModel::onChatModelAboutToBeReset);
    connect(m_chatModel, &QAbstractItemModel::modelReset, this, &MessageModel::onChatModelReset);
    connect(m_chatModel, &Orbic::Models::ChatModel::messageAdded, this, &MessageModel::onChatMessageAdded);
    connect(m_infoModel, &QAbstractItemModel::rowsAboutToBeInserted, this,
            &MessageModel::onInfoModelRowsAboutToBeInserted);
    connect(m_infoModel, &QAbstractItemModel::rowsInserted, this, &MessageModel::onInfoModelRowsInserted);
    connect(m_chatModel, &Orbic::Models::ChatModel::showAddUsersInfo, m_infoModel, &ChatInfoModel::onShowAddUsersInfo);
    connect(m_chatModel, &Orbic::Models::ChatModel::lastMessageReceivedChanged, this,
            &MessageModel::lastMessageReceivedChanged);
    connect(m_chatModel, &Orbic::Models::ChatModel::unreadMessageCountChanged, this,
            &MessageModel::unreadMessageCountChanged);
    // Changes the row layout cannot follow one row at a time start the list again, so that views and the sorted
    // model never keep rows that are gone.
    connect(m_chatModel, &QAbstractItemModel::rowsAboutToBeRemoved, this, &MessageModel::onSourceAboutToBeReset);
    connect(m_chatModel, &QAbstractItemModel::rowsRemoved, this, &MessageModel::onSourceReset);
    connect(m_infoModel, &QAbstractItemModel::modelAboutToBeReset, this, &MessageModel::onSourceAboutToBeReset);
    connect(m_infoModel, &QAbstractItemModel::modelReset, this, &MessageModel::onSourceReset);
    if (m_ftModel) {
        connect(m_ftModel, &Orbic::Models::FTModel::newFTAdded, this, &MessageModel::addFiletransfer);
        connect(m_ftModel, &QAbstractItemModel::rowsAboutToBeInserted, this,
                &MessageModel::onFtModelRowsAboutToBeInserted);
        connect(m_ftModel, &QAbstractItemModel::rowsInserted, this, &MessageModel::onFtModelRowsInserted);
        connect(m_ftModel, &QAbstractItemModel::modelAboutToBeReset, this, &MessageModel::onSourceAboutToBeReset);
        connect(m_ftModel, &QAbstractItemModel::modelReset, this, &MessageModel::onSourceReset);
        connect(m_ftModel, &QAbstractItemModel::rowsAboutToBeRemoved, this, &MessageModel::onSourceAboutToBeReset);
        connect(m_ftModel, &QAbstractItemModel::rowsRemoved, this, &MessageModel::onSourceReset);
        // Transfers that already exist get their handlers here. Later ones get them through
        // newFTAdded.
        for (int row = 0; row < m_ftModel->rowCount(); ++row) {
            auto* ft = qobject_cast<Orbic::Data::FTAdapter*>(
                m_ftModel->index(row, 0).data(Orbic::Models::FTModel::TransferRole).value<QObject*>());
            if (ft)
                connectTransfer(ft);
        }
    }
}

MessageModel::~MessageModel() = default;

int MessageModel::chatCount() const
{
    // A missing source counts as zero rows, so the layout arithmetic in data() still holds.
    return m_chatModel ? m_chatModel->rowCount() : 0;
}

int MessageModel::infoCount() const
{
    return m_infoModel->rowCount();
}

int MessageModel::ftCount() const
{
    return m_ftModel ? m_ftModel->rowCount() : 0;
}

int MessageModel::rowCount(const QModelIndex& parent) const
{
    // The extra row is the history selection, the last row. A child index has no rows in this flat
    // list.
    return parent.isValid() ? 0 : chatCount() + infoCount() + ftCount() + 1;
}

QVariant MessageModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    const int chats = chatCount();
    const int infos = infoCount();
    const int transfers = ftCount();
    // Example: 3 chats, 2 info lines and 1 transfer give 7 rows. Row 4 is info row 1, row 5 is
    // transfer row 0 and row 6 is the history selection.
    const int total = chats + infos + transfers + 1;
    if (row < 0 || row >= total || index.parent().isValid())
        return QVariant();
    // The history-selection row answers only its type and an empty date string.
    if (row == total - 1) {
        if (role == ItemTypeRole)
            return TypeHistorySelection;
        if (role == DateStringRole)
            return QString();
        return QVariant();
    }

    ItemType type;
    const QAbstractItemModel* source;
    int sourceRow;
    if (row < chats) {
        type = TypeChatMessage;
        source = m_chatModel;
        sourceRow = row;
    } else if (row < chats + infos) {
        type = TypeInfoMessage;
        source = m_infoModel;
        sourceRow = row - chats;
    } else {
        type = TypeFileTransfer;
        source = m_ftModel;
        sourceRow = row - chats - infos;
    }
    const QModelIndex sourceIndex = source->index(sourceRow, 0);

    switch (role) {
    case ItemTypeRole:
        return type;
    case DateStringRole:
        // The date string is built here from the source's local time, as a short date in the
        // system locale.
        return QLocale::system().toString(sourceIndex.data(LocalTimeRole).toDateTime().date(), QLocale::ShortFormat);
    case Qt::DisplayRole:
        if (type == TypeChatMessage) {
            // The cache grows on demand to the chat row count; data() is const, so m_html has to
            // be writable from it. A null entry means the row is not formatted yet.
            if (m_html.size() < chats)
                m_html.resize(chats);
            // Chat rows come first, so the list row is also the chat source row and the cache
            // index.
            QString& html = m_html[row];
            if (html.isNull())
                html = formatMessageText(sourceIndex.data(Qt::DisplayRole).toString());
            return html;
        }
        return sourceIndex.data(Qt::DisplayRole);
    case SenderRole:
        // Info lines have no sender.
        if (type == TypeInfoMessage)
            return QVariant();
        // The row is the user's own when its direction equals that source's own value. Example: a
        // chat row with direction 0, or a transfer row with direction 1, shows m_myName.
        return senderName(sourceIndex.data(SenderRole).toString(),
                          sourceIndex.data(DirectionRole).toInt()
                              == (type == TypeChatMessage ? KOwnChatDirection : KOwnTransferDirection));
    default:
        // Every other role goes to the source unchanged, so each source answers its own role
        // numbers.
        return sourceIndex.data(role);
    }
}

QHash<int, QByteArray> MessageModel::roleNames() const
{
    // The union of the sources' names: a number that several sources name keeps every name ("showSender" of the
    // messages and "showReadMoreLink" of the info lines share 296).
    QMultiHash<int, QByteArray> all;
    if (m_chatModel)
        all.unite(QMultiHash<int, QByteArray>(m_chatModel->roleNames()));
    all.unite(QMultiHash<int, QByteArray>(m_infoModel->roleNames()));
    if (m_ftModel)
        all.unite(QMultiHash<int, QByteArray>(m_ftModel->roleNames()));
    QHash<int, QByteArray> names = all;
    names.insert(ItemTypeRole, "itemType");
    names.insert(DateStringRole, "dateString");
    return names;
}

QString MessageModel::senderName(const QString& senderId, bool own) const
{
    QString name;
    if (own) {
        name = m_myName;
    } else if (m_participantNames.contains(senderId)) {
        name = m_participantNames.value(senderId);
    } else if (const Orbic::Contacts::Contacts* store = m_contacts.Ptr()) {
        // A numeric id looks up a stored contact by number. An id with "@" is a JID, looked up
        // without its resource ("a@host/res" becomes "a@host"). Any other id finds no contact.
        bool numeric = false;
        const int id = senderId.toInt(&numeric);
        const Orbic::Contacts::IContact* contact = numeric ? store->getContact(id)
            : senderId.contains(QLatin1Char('@'))           ? store->getContactByJid(QXmppUtils::jidToBareJid(senderId))
                                                             : nullptr;
        if (contact)
            name = contact->getDisplayName();
    }
    // An empty or unknown name falls back to the raw id.
    if (name.isEmpty())
        name = senderId;
    // The name comes from other people, so it is sanitized and escaped before it goes between the
    // tags.
    return QStringLiteral("<b>%1</b>").arg(ChatText::escapeReceived(name));
}

// ---- forwarding of the sources ------------------------------------------------------------------------------------

void MessageModel::onChatModelRowsAboutToBeInserted(const QModelIndex& parent, int first, int last)
{
    Q_UNUSED(parent)
    if (m_resetDepth == 0)
        beginInsertRows(QModelIndex(), first, last);
}

void MessageModel::onChatModelRowsInserted(const QModelIndex& parent, int first, int last)
{
    Q_UNUSED(parent)
    if (first <= m_html.size())
        m_html.insert(first, last - first + 1, QString());
    if (m_resetDepth == 0)
        endInsertRows();
}

void MessageModel::onChatModelAboutToBeReset()
{
    onSourceAboutToBeReset();
}

void MessageModel::onChatModelReset()
{
    onSourceReset();
}

void MessageModel::onInfoModelRowsAboutToBeInserted(const QModelIndex& parent, int first, int last)
{
    Q_UNUSED(parent)
    if (m_resetDepth == 0)
        beginInsertRows(QModelIndex(), first + chatCount(), last + chatCount());
}

void MessageModel::onInfoModelRowsInserted(const QModelIndex& parent, int first, int last)
{
    Q_UNUSED(parent)
    Q_UNUSED(first)
    Q_UNUSED(last)
    if (m_resetDepth == 0)
        endInsertRows();
}

void MessageModel::onFtModelRowsAboutToBeInserted(const QModelIndex& parent, int first, int last)
{
    Q_UNUSED(parent)
    const int offset = chatCount() + infoCount();
    if (m_resetDepth == 0)
        beginInsertRows(QModelIndex(), first + offset, last + offset);
}

void MessageModel::onFtModelRowsInserted(const QModelIndex& parent, int first, int last)
{
    Q_UNUSED(parent)
    Q_UNUSED(first)
    Q_UNUSED(last)
    if (m_resetDepth == 0)
        endInsertRows();
}

void MessageModel::onSourceAboutToBeReset()
{
    // Nested resets count up, and only the outermost one calls beginResetModel.
    if (m_resetDepth++ == 0)
        beginResetModel();
}

void MessageModel::onSourceReset()
{
    // An end without a matching begin is ignored, so the depth never goes below zero.
    if (m_resetDepth == 0)
        return;
    if (--m_resetDepth == 0) {
        // The cache is dropped before endResetModel, so views that read after the reset format
        // every row again.
        m_html.clear();
        endResetModel();
    }
}

void MessageModel::onChatMessageAdded(int index, Orbic::Data::Message::Data& msg)
{
    Q_UNUSED(index)
    if (msg.direction == KIncomingChatDirection)
        emit incomingMessage();
}

// ---- participants, smileys, shares --------------------------------------------------------------------------------

void MessageModel::setParticipants(Orbic::Models::CommsSessionParticipants* participants)
{
    // The previous list's signals to this model are cut. Names learnt from it stay in
    // m_participantNames, and the new list overwrites entries with the same id.
    if (m_participants)
        disconnect(m_participants, nullptr, this, nullptr);
    m_participants = participants;
    if (!participants)
        return;
    for (const Orbic::Data::CommsSessionParticipant* participant : participants->getParticipants()) {
        if (const Orbic::Contacts::IContact* contact = participant->getContact())
            m_participantNames.insert(QString::number(contact->getId()), contact->getDisplayName());
    }
    // Unique connections keep a second call with the same list from doubling the signals.
    connect(participants, &Orbic::Models::CommsSessionParticipants::participantNameChanged, this,
            &MessageModel::participantNameChanged, Qt::UniqueConnection);
    connect(participants, &Orbic::Models::CommsSessionParticipants::participantAdded, m_infoModel,
            &ChatInfoModel::participantAdded, Qt::UniqueConnection);
    connect(participants, &Orbic::Models::CommsSessionParticipants::participantRemoved, m_infoModel,
            &ChatInfoModel::participantRemoved, Qt::UniqueConnection);
    connect(participants, &Orbic::Models::CommsSessionParticipants::participantGuestPending, m_infoModel,
            &ChatInfoModel::guestParticipantPending, Qt::UniqueConnection);
    connect(participants, &Orbic::Models::CommsSessionParticipants::guestParticipantAccepted, m_infoModel,
            &ChatInfoModel::guestParticipantAccepted, Qt::UniqueConnection);
}

void MessageModel::setSmileys(Lattix::Core::Refcounting::SmartPtr<Orbic::Models::SmileysPtr> smileys)
{
    m_smileys = smileys;
    // The cached HTML holds the old smileys, so every chat row is formatted again and views are
    // told so.
    m_html.clear();
    if (chatCount() > 0)
        emit dataChanged(index(0), index(chatCount() - 1), {Qt::DisplayRole});
}

void MessageModel::connectWebcollab(Orbic::Webcollab::WebcollabBase* webcollab, bool isOwner, bool hasScreenShare)
{
    if (!webcollab)
        return;
    // Join, leave and room-close lines are only added for the owner of a screen share. Sharer
    // changes are followed in every case.
    if (isOwner && hasScreenShare) {
        connect(webcollab, &Orbic::Webcollab::WebcollabBase::notifyUserJoined, m_infoModel,
                &ChatInfoModel::participantJoinedShare, Qt::UniqueConnection);
        connect(webcollab, &Orbic::Webcollab::WebcollabBase::notifyUserLeft, m_infoModel,
                &ChatInfoModel::participantLeftShare, Qt::UniqueConnection);
        connect(webcollab, &Orbic::Webcollab::WebcollabBase::roomClosed, m_infoModel, &ChatInfoModel::onRoomClosed,
                Qt::UniqueConnection);
    }
    connect(webcollab, &Orbic::Webcollab::WebcollabBase::currentSharerChanged, m_infoModel,
            &ChatInfoModel::onCurrentSharerChanged, Qt::UniqueConnection);
}

void MessageModel::participantNameChanged(QString contactId, QString newName)
{
    // An empty id is logged and ignored, so no name is stored under an empty key.
    if (contactId.isEmpty()) {
        APP_LOG(1) << "Returning: contactId is empty for the given new name: " << newName;
        return;
    }
    APP_LOG(1) << "Contact[" << contactId << "]==" << m_participantNames.value(contactId) << ";";
    m_participantNames.insert(contactId, newName);
    APP_LOG(1) << "Contact[" << contactId << "]==" << newName << ";";
    // Chat rows and transfer rows show sender names and are refreshed; info rows are not.
    if (chatCount() > 0)
        emit dataChanged(index(0), index(chatCount() - 1), {SenderRole});
    // Transfer rows show the sender's name too.
    if (ftCount() > 0) {
        const int first = chatCount() + infoCount();
        emit dataChanged(index(first), index(first + ftCount() - 1), {SenderRole});
    }
}

void MessageModel::typersChanged(QStringList typers)
{
    APP_LOG(1) << " Typers: " << typers.join(QStringLiteral(", "));
    QStringList names;
    for (const QString& typer : qAsConst(typers)) {
        // Ids are lower-cased for the lookup, and an unknown id shows as that lower-cased id.
        // Example: "Bob" with no entry under "bob" gives "bob is typing...".
        const QString key = typer.toLower();
        // The name is sanitized but not escaped.
        names.append(ChatText::sanitizeReceived(m_participantNames.value(key, key)));
    }
    if (names.isEmpty())
        m_typingNotification.clear();
    else if (names.size() == 1)
        m_typingNotification = tr("%1 is typing...").arg(names.first());
    else
        m_typingNotification = tr("%1 are typing...").arg(names.join(QStringLiteral(", ")));
    emit typingNotificationChanged();
}

// ---- history, reading, deleting ----------------------------------------------------------------------------------

QDateTime MessageModel::lastMessageReceived() const
{
    // Without a chat model the answer is an invalid time.
    return m_chatModel ? m_chatModel->getLastMessageReceived() : QDateTime();
}

int MessageModel::unreadMessageCount() const
{
    // Without a chat model there are no unread messages.
    return m_chatModel ? m_chatModel->getUnreadMessageCount() : 0;
}

void MessageModel::setCurrentHistoryAge(int age)
{
    // The same age is ignored, so the sources are not asked to load again.
    if (m_currentHistoryAge == age)
        return;
    m_currentHistoryAge = age;
    // The one int is cast to the age type of each source.
    if (m_chatModel)
        m_chatModel->getMessagesFrom(Orbic::Models::ChatModel::MessageAge(age));
    if (m_ftModel)
        m_ftModel->getTransfersFrom(Orbic::Models::FTModel::TransferAge(age));
    emit currentHistoryAgeChanged(age);
}

void MessageModel::lastVisibleDateChanged(QDateTime localLastVisibleTime)
{
    if (m_chatModel)
        m_chatModel->setMessagesRead(localLastVisibleTime);
}

void MessageModel::deleteHistory()
{
    // One reset for the whole deletion: the info lines, the transfers and the messages all go.
    onSourceAboutToBeReset();
    // The depth is already raised, so any reset or removal signals from the sources only nest
    // inside this one and views see a single reset.
    m_infoModel->clear();
    if (m_ftModel)
        m_ftModel->deleteHistory();
    if (m_chatModel)
        m_chatModel->deleteHistory();
    onSourceReset();
}

void MessageModel::disconnectFtModel()
{
    if (!m_ftModel)
        return;
    onSourceAboutToBeReset();
    disconnect(m_ftModel, nullptr, this, nullptr);
    // Also cuts this model's own signals to the transfer model.
    disconnect(this, nullptr, m_ftModel, nullptr);
    // The per-transfer handlers connected by connectTransfer are cut as well.
    for (int row = 0; row < m_ftModel->rowCount(); ++row) {
        if (QObject* ft = m_ftModel->index(row, 0).data(Orbic::Models::FTModel::TransferRole).value<QObject*>())
            disconnect(ft, nullptr, this, nullptr);
    }
    // From here ftCount() is 0, so the transfer rows are gone when the reset ends.
    m_ftModel = nullptr;
    onSourceReset();
}

// ---- file transfers ----------------------------------------------------------------------------------------------

void MessageModel::addFiletransfer(Orbic::Data::FTAdapter* ft)
{
    if (!ft)
        return;
    connectTransfer(ft);
    // A transfer from someone else raises the signal; the user's own transfers do not.
    if (ft->getDirection() == KIncomingTransferDirection)
        emit incomingMessage();
}

void MessageModel::connectTransfer(Orbic::Data::FTAdapter* ft)
{
    const int state = ft->getState();
    APP_LOG(1) << "Connecting " << ft << " when state: " << state;
    // Only transfers in one of these states get the handlers; any other state is logged and left
    // unconnected.
    static const QList<int> KLive = {3, 4, 5, 6, 12, 14};
    if (!KLive.contains(state))
        return;
    // Unique connections matter here, because the constructor loop and newFTAdded can both reach
    // the same transfer.
    connect(ft, &Orbic::Data::FTAdapter::transferRejected, this, &MessageModel::onFileTransferRejected,
            Qt::UniqueConnection);
    connect(ft, &Orbic::Data::FTAdapter::transferPartial, this, &MessageModel::onFileTransferPartial,
            Qt::UniqueConnection);
}

void MessageModel::addFileLine(const QString& text)
{
    const QDateTime now = QDateTime::currentDateTime();
    // The info line gets both the local time and the UTC time of the same moment.
    m_infoModel->addInfoLine(text, now, now.toUTC(), false);
}

void MessageModel::onFileTransferRejected(Orbic::Data::FTAdapter::RejectReason reason)
{
    // sender() is only a transfer when this slot runs from a transfer's signal; a direct call
    // returns here.
    const auto* ft = qobject_cast<const Orbic::Data::FTAdapter*>(sender());
    if (!ft)
        return;
    // Only these two reason values add a line; every other rejection is silent. The sender is
    // looked up in m_participantNames and falls back to the raw id.
    if (reason == 2) {
        const QString id = ft->getSenderId();
        addFileLine(tr("%1 tried to send a type of file that you are not allowed to receive.", "ERROR")
                        .arg(ChatInfoModel::boldName(m_participantNames.value(id, id))));
    } else if (reason == 3) {
        addFileLine(tr("You tried to send a file %1 that is being used by someone else.", "ERROR")
                        .arg(ChatInfoModel::boldName(ft->getFileName())));
    }
}

void MessageModel::onFileTransferPartial(Orbic::Data::FTAdapter::PartialReason reason)
{
    const auto* ft = qobject_cast<const Orbic::Data::FTAdapter*>(sender());
    // Only partial reason 0 adds the warning.
    if (!ft || reason != 0)
        return;
    addFileLine(tr("Received file %1 appears to be corrupted.", "WARNING").arg(ChatInfoModel::boldName(ft->getFileName())));
}

void MessageModel::onFtRejectedByExtension()
{
    const QDateTime now = QDateTime::currentDateTime();
    m_infoModel->addInfoLine(tr("Type of selected file(s) is not allowed to be sent."), now, now.toUTC(), true);
}

bool MessageModel::isFileSizeTooLarge(qlonglong size, bool outgoing)
{
    const Application* application = Application::instance();
    // With no application instance, the check gets a null configuration.
    return Orbic::Data::FTAdapter::isFileSizeTooLarge(application ? application->getConfig() : nullptr, size,
                                                      outgoing);
}

void MessageModel::openFileClicked(QVariant id)
{
    // An unknown id, or no transfer model, does nothing.
    Orbic::Data::FTAdapter* ft = m_ftModel ? m_ftModel->getFt(id.toString()) : nullptr;
    if (!ft)
        return;
    APP_LOG(1) << "File: " << ft->getLocalPath();
    if (!ft->checkFileExistence()) {
        APP_LOG(1) << "File does not exist";
        return;
    }
    // The file is handed to the desktop's default handler, and the result is only logged.
    const bool opened = QDesktopServices::openUrl(QUrl::fromLocalFile(ft->getLocalPath()));
    APP_LOG(1) << "Opening file " << (opened ? "succeeded." : "failed.");
}

void MessageModel::showFileInFolderClicked(QVariant id)
{
    APP_LOG(1) << "id: " << id.toString() << " model: " << m_ftModel.data();
    if (!m_ftModel)
        return;
    Orbic::Data::FTAdapter* ft = m_ftModel->getFt(id.toString());
    if (!ft) {
        APP_LOG(4) << "ft is NULL";
        return;
    }
    APP_LOG(1) << "ft: " << ft;
    APP_LOG(1) << "filePath: " << ft->getLocalPath();
    if (!ft->checkFileExistence()) {
        APP_LOG(1) << "File does not exist";
        return;
    }
    // absolutePath gives the folder that holds the file, and the folder itself is opened.
    const QString folder = QFileInfo(ft->getLocalPath()).absolutePath();
    APP_LOG(1) << "filePath truncated: " << folder;
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

bool MessageModel::lastItemIsIncomingFileOffer() const
{
    if (!m_chatModel || !m_ftModel)
        return false;
    const Orbic::Data::FTAdapter* ft = m_ftModel->getLastFt();
    if (!ft || !ft->isValid() || ft->getState() != Orbic::Data::FTAdapter::SAskingUser)
        return false;
    // With no messages, a pending offer is the last item.
    const int messages = m_chatModel->rowCount();
    if (messages == 0)
        return true;
    const QDateTime lastMessage =
        m_chatModel->index(messages - 1, 0).data(Orbic::Models::ChatModel::SortTimeRole).toDateTime();
    // Both times are compared as they come. Equal times return false, so the message counts as
    // last.
    return lastMessage < ft->getTime();
}

// ---- message text to HTML ----------------------------------------------------------------------------------------

QVector<QPair<int, int>> MessageModel::linkSpans(const QString& text) const
{
    QVector<QPair<int, int>> spans;
    // A copy of the shared expression, so the matched length belongs to this call alone.
    QRegExp expression = webAddressExpression();
    const Orbic::Models::SmileysPtr* smileys = m_smileys.Ptr();
    int position = 0;
    while ((position = expression.indexIn(text, position)) != -1) {
        const int matched = expression.matchedLength();
        // A zero-length match would repeat forever at the same position, so the position steps on
        // by one.
        if (matched <= 0) {
            ++position;
            continue;
        }
        int length = matched;
        // A smiley code that starts inside the address and reaches past its end belongs to the text after it:
        // "http://example.com:-)" is a link and a smiley. The shortened address again ends before punctuation.
        if (smileys) {
            for (int i = position; i < position + length; ++i) {
                const int code = smileys->codeLengthAt(text, i);
                if (code > 0 && i + code > position + matched) {
                    length = i - position;
                    while (length > 0 && isTrailingPunctuation(text.at(position + length - 1)))
                        --length;
                    break;
                }
            }
        }
        // A span is kept only when linkTarget accepts it. A match with another scheme or no host
        // stays plain text, and a shortening down to nothing keeps no span.
        if (length > 0 && !linkTarget(text.mid(position, length)).isEmpty())
            spans.append(qMakePair(position, length));
        // The step is the full match even when the span was shortened, so the smiley code's tail
        // is not matched again as an address.
        position += matched;
    }
    return spans;
}

QHash<QString, QString> MessageModel::replaceUrlsWithPlaceholders(QString& text) const
{
    // Only the matched spans are replaced: an address that begins another one ("http://a.com" and
    // "http://a.com/x") leaves the other whole. The same address twice shares one placeholder.
    QHash<QString, QString> table;
    QHash<QString, QString> byAddress;
    const QVector<QPair<int, int>> spans = linkSpans(text);
    if (spans.isEmpty())
        return table;
    QString result;
    // Each placeholder is at least five characters, and the reserve allows for that.
    result.reserve(text.size() + spans.size() * 8);
    int done = 0;
    for (const QPair<int, int>& span : spans) {
        result.append(text.midRef(done, span.first - done));
        const QString address = text.mid(span.first, span.second);
        QString key = byAddress.value(address);
        if (key.isEmpty()) {
            key = placeholder(table.size());
            byAddress.insert(address, key);
            table.insert(key, address);
        }
        result.append(key);
        done = span.first + span.second;
    }
    result.append(text.midRef(done));
    // The caller's text now holds placeholders in place of the addresses, and the table maps each
    // placeholder back to its address.
    text = result;
    return table;
}

QString MessageModel::formatPlain(const QString& text) const
{
    // The fallback has no links and no smileys: only escaping, line breaks and the marker image.
    return Orbic::Utils::UnicodeHelper::replaceUnicodeMarkerWithText(withBreaks(text.toHtmlEscaped()),
                                                                     QString::fromLatin1(KUnicodePlaceholderImage));
}

QString MessageModel::formatMessageText(const QString& text) const
{
    // Sanitizing first removes U+FDD0 to U+FDD3, so every such character below was put there by
    // this code.
    const QString clean = ChatText::sanitizeReceived(text);
    // Very long text is shown as it is: finding links and smileys in it would hold the window up.
    if (clean.size() > KMaxFormattedLength)
        return formatPlain(clean);

    const Orbic::Models::SmileysPtr* smileys = m_smileys.Ptr();
    QString html;
    if (!m_linksEnabled) {
        // Smileys become uids before escaping. Escaping only touches <, >, & and ", so the uids
        // survive until replaceUidsWithImgs.
        html = smileys ? smileys->replaceSmileysWithUid(clean, KMaxSmileysPerMessage) : clean;
        html = html.toHtmlEscaped();
    } else {
        // Web addresses become placeholders and the text between them gets its smileys, so that a smiley code
        // inside an address stays part of the address and no image lands inside a link.
        QString working = clean;
        const QHash<QString, QString> links = replaceUrlsWithPlaceholders(working);
        if (smileys) {
            QString withSmileys;
            // One budget is shared by all the text between placeholders, and qMax keeps a spent
            // budget from going below zero.
            int budget = KMaxSmileysPerMessage;
            int done = 0;
            while (done < working.size()) {
                int start = working.indexOf(KPlaceholderStart, done);
                if (start < 0)
                    start = working.size();
                else
                    start = qMax(done, start - 1); // the placeholder's leading blank
                const QString part = smileys->replaceSmileysWithUid(working.mid(done, start - done), qMax(0, budget));
                // Each U+FDD0 in the converted part is counted against the budget.
                budget -= part.count(QChar(0xFDD0));
                withSmileys.append(part);
                if (start >= working.size())
                    break;
                // Example: a placeholder at 4 to 8 has its blank at 4, U+FDD2 at 5, "0" at 6,
                // U+FDD3 at 7 and a blank at 8. start becomes 4 and end is 7. The copy takes 4 to
                // 8 and done moves to 9.
                const int end = working.indexOf(KPlaceholderEnd, start);
                withSmileys.append(working.midRef(start, end + 2 - start));
                done = end + 2;
            }
            working = withSmileys;
        }
        // E-mail addresses get a blank after them, which the link expression below takes away again.
        working.replace(emailExpression(), QStringLiteral("\\1 "));
        // Escaping comes after the e-mail pass but before any tags are built. The message's own <
        // and & are escaped, and the tags added below are not.
        working = working.toHtmlEscaped();
        // The pattern is wrapped in one more group, so \1 is the address, and the trailing blank
        // added above is matched and dropped.
        const QRegExp emailLink(QLatin1Char('(') + emailPattern() + QStringLiteral(") "), Qt::CaseInsensitive,
                                QRegExp::RegExp);
        working.replace(emailLink, QStringLiteral("<a href=\"mailto:\\1\">\\1</a>"));
        // Placeholders are made of noncharacters and digits, which escaping leaves alone. The href
        // is the encoded and escaped target, the text is the escaped address, and the blanks
        // around each placeholder stay around its link.
        for (auto link = links.constBegin(); link != links.constEnd(); ++link) {
            working.replace(link.key(), QStringLiteral("<a href=\"%1\">%2</a>")
                                            .arg(linkTarget(link.value()).toHtmlEscaped(), link.value().toHtmlEscaped()));
        }
        html = working;
    }
    // Line breaks are applied once, after the links are built, on both paths.
    html = withBreaks(html);
    if (smileys)
        html = smileys->replaceUidsWithImgs(html, 16, 16);
    return Orbic::Utils::UnicodeHelper::replaceUnicodeMarkerWithText(html,
                                                                     QString::fromLatin1(KUnicodePlaceholderImage));
}

// ---- sorted model ------------------------------------------------------------------------------------------------

SortedMessageModel::SortedMessageModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

SortedMessageModel::~SortedMessageModel() = default;

bool SortedMessageModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const int leftType = left.data(MessageModel::ItemTypeRole).toInt();
    const int rightType = right.data(MessageModel::ItemTypeRole).toInt();
    // The history-selection row sorts before everything else. Two such rows keep their row order.
    if (leftType == MessageModel::TypeHistorySelection) {
        if (rightType == MessageModel::TypeHistorySelection)
            return left.row() < right.row();
        return true;
    }
    if (rightType == MessageModel::TypeHistorySelection)
        return false;
    const QDateTime leftTime = left.data(MessageModel::UtcTimeRole).toDateTime();
    const QDateTime rightTime = right.data(MessageModel::UtcTimeRole).toDateTime();
    // Two times in UTC order as their "yyyyMMddhhmmsszzz" texts do; the texts are made only otherwise.
    if (leftTime.isValid() && rightTime.isValid() && leftTime.timeSpec() == Qt::UTC && rightTime.timeSpec() == Qt::UTC)
        return leftTime < rightTime;
    // When either time is not a valid UTC time, the formatted texts are compared. An invalid time
    // formats to an empty string, which sorts before any valid one.
    const QString format = QStringLiteral("yyyyMMddhhmmsszzz");
    return leftTime.toString(format) < rightTime.toString(format);
}

} // namespace Chat
} // namespace Models
