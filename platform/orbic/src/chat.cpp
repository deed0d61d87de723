// Chats of the simulated provider: the message lists with their stored history, sending with the server's echo and
// the other side's answer, file transfers, the smiley table and the marking of characters that are not text.

#include <Orbic/Configuration/Config.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/ChatInterface.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Controllers/FtController.h>
#include <Orbic/Data/FTAdapter.h>
#include <Orbic/Models/ChatModel.h>
#include <Orbic/Models/FTModel.h>
#include <Orbic/Models/SmileysPtr.h>
#include <Orbic/Settings.h>
#include <Orbic/Utils/UnicodeHelper.h>

#include "simulator.h"

#include <Lattix/Core/Logging.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QXmlStreamReader>

#include <algorithm>
#include <limits>

namespace Orbic {

namespace {

// The first moment an age shows (invalid: everything; the session's start: nothing stored).
QDateTime ageStart(int age)
{
    // The start is compared against stored message times, which are UTC. Age 4 gives an invalid
    // time, which rebuild takes as showing everything. Any unknown age gives a moment a century
    // ahead, so no stored message qualifies.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    switch (age) {
    case 1:
        // "Since yesterday" starts at local midnight of the previous local date, converted to UTC
        // so it compares with UTC message times.
        return QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0)).toUTC();
    case 2:
        return now.addDays(-7);
    case 3:
        return now.addMonths(-1);
    case 4:
        return QDateTime();
    default:
        return now.addYears(100);
    }
}

} // namespace

namespace Models {

// --- ChatModel -----------------------------------------------------------------------------------------------------

ChatModel::ChatModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

ChatModel::~ChatModel() = default;

int ChatModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : m_messages.size();
}

QVariant ChatModel::data(const QModelIndex& index, int role) const
{
    // checkIndex also rejects rows outside the list, so at() below stays in range.
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const Message& message = m_messages.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return message.text;
    case SenderRole:
        return message.sender;
    case LocalTimeRole:
        // Times are kept in UTC and turned into local time only for display.
        return message.time.toLocalTime();
    case SortTimeRole:
        return message.time.toUTC();
    case DirectionRole:
        // 1 marks a message from the other side, 0 the user's own; messageAdded uses the same
        // convention.
        return message.incoming ? 1 : 0;
    case ShowReadMoreRole:
        return false;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> ChatModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(SenderRole, "sender");
    names.insert(LocalTimeRole, "timestamp");
    names.insert(DirectionRole, "direction");
    names.insert(ShowReadMoreRole, "showSender");
    return names;
}

QString ChatModel::getLastMessage() const
{
    return m_messages.isEmpty() ? QString() : m_messages.last().text;
}

QDateTime ChatModel::getLastMessageReceived() const
{
    // Searches from the newest message back and skips the user's own messages; the result is
    // invalid when nothing was ever received.
    for (int i = m_messages.size() - 1; i >= 0; --i) {
        if (m_messages.at(i).incoming)
            return m_messages.at(i).time;
    }
    return QDateTime();
}

void ChatModel::appendMessage(const QString& sender, const QString& text, bool incoming, const QDateTime& time)
{
    // The marked text is what is stored, shown and announced. m_session keeps the message across
    // rebuilds, so it stays visible whatever age is chosen; m_messages holds the rows.
    const Message message{sender, Utils::UnicodeHelper::markInvalidCharacters(text), incoming, time.toUTC()};
    m_session.append(message);
    beginInsertRows(QModelIndex(), m_messages.size(), m_messages.size());
    m_messages.append(message);
    endInsertRows();
    Data::Message::Data announced{incoming ? 1 : 0, message.time, message.text, sender};
    emit messageAdded(m_messages.size() - 1, announced);
    if (incoming) {
        // Only incoming messages raise the unread count and the last-received time.
        setUnread(m_unread + 1);
        emit lastMessageReceivedChanged();
    }
}

void ChatModel::getMessagesFrom(MessageAge age)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Models::ChatModel::getMessagesFrom"), {int(age)});
    m_age = age;
    beginResetModel();
    // rebuild replaces every row, so it must run between beginResetModel and endResetModel as
    // here.
    rebuild();
    endResetModel();
}

void ChatModel::setMessagesRead(const QDateTime& lastVisible)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Models::ChatModel::setMessagesRead"), {lastVisible});
    const QDateTime seen = lastVisible.toUTC();
    int unread = 0;
    // Only this session's messages are counted, not stored history. An invalid time leaves every
    // incoming message unread; a message at exactly the visible time counts as read.
    for (const Message& message : qAsConst(m_session)) {
        if (message.incoming && (!seen.isValid() || message.time > seen))
            ++unread;
    }
    setUnread(unread);
}

void ChatModel::deleteHistory()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Models::ChatModel::deleteHistory"));
    // All three lists are cleared inside one reset, so loaded history and this session's messages
    // both vanish until something new is appended.
    beginResetModel();
    m_history.clear();
    m_session.clear();
    m_messages.clear();
    endResetModel();
    setUnread(0);
    emit lastMessageReceivedChanged();
}

void ChatModel::loadHistory(const QString& chatJid)
{
    // The data file's stored messages of the chat: {"text", "incoming", "daysAgo", "minutesAgo"} each.
    const QJsonArray stored = Detail::Simulator::instance()
                                  .data()
                                  .value(QStringLiteral("chatHistory"))
                                  .toObject()
                                  .value(chatJid)
                                  .toArray();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const QJsonValue& value : stored) {
        const QJsonObject object = value.toObject();
        const bool incoming = object.value(QStringLiteral("incoming")).toBool();
        // Missing fields read as 0. For example, daysAgo 1 and minutesAgo 30 give now minus one
        // day minus 1800 seconds. Stored incoming messages take the chat's JID as sender; the
        // user's own take an empty sender.
        const QDateTime time = now.addDays(-object.value(QStringLiteral("daysAgo")).toInt())
                                   .addSecs(-60 * object.value(QStringLiteral("minutesAgo")).toInt());
        m_history.append(Message{incoming ? chatJid : QString(), object.value(QStringLiteral("text")).toString(),
                                 incoming, time});
    }
    // Entries are appended to what is already held, then ordered by time. The stable sort keeps
    // the data file's order for equal times.
    std::stable_sort(m_history.begin(), m_history.end(),
                     [](const Message& a, const Message& b) { return a.time < b.time; });
}

void ChatModel::rebuild()
{
    m_messages.clear();
    const QDateTime start = ageStart(m_age);
    for (const Message& message : qAsConst(m_history)) {
        // Stored history is filtered by the chosen age, while every session message is appended
        // after it unfiltered. Session messages therefore always follow history, whatever their
        // times.
        if (!start.isValid() || message.time >= start)
            m_messages.append(message);
    }
    m_messages.append(m_session);
}

void ChatModel::setUnread(int unread)
{
    // Announces only real changes, so recounting to the same number stays silent.
    if (m_unread == unread)
        return;
    m_unread = unread;
    emit unreadMessageCountChanged();
}

// --- FTModel -------------------------------------------------------------------------------------------------------

FTModel::FTModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

FTModel::~FTModel() = default;

int FTModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_transfers.size();
}

QVariant FTModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    // The list holds guarded pointers: a deleted transfer leaves its row in place, showing
    // nothing.
    const Data::FTAdapter* transfer = m_transfers.at(index.row());
    if (!transfer)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return transfer->getFileName();
    case SenderRole:
        return transfer->getSenderId();
    case LocalTimeRole:
        return transfer->getTime().toLocalTime();
    case SortTimeRole:
        return transfer->getTime().toUTC();
    case DirectionRole:
        return transfer->getDirection();
    case ShowReadMoreRole:
        return false;
    case TransferRole:
        // The roles hand out a non-const object, so the const of this accessor is cast away.
        return QVariant::fromValue<QObject*>(const_cast<Data::FTAdapter*>(transfer));
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> FTModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(SenderRole, "sender");
    names.insert(LocalTimeRole, "timestamp");
    names.insert(DirectionRole, "direction");
    names.insert(ShowReadMoreRole, "showSender");
    names.insert(TransferRole, "transfer");
    return names;
}

Data::FTAdapter* FTModel::getFt(const QString& id) const
{
    // A linear search that skips deleted transfers and returns the first with the id, or null.
    for (const QPointer<Data::FTAdapter>& transfer : m_transfers) {
        if (transfer && transfer->getId() == id)
            return transfer.data();
    }
    return nullptr;
}

Data::FTAdapter* FTModel::getLastFt() const
{
    // Can be null when the list is empty, or when the last transfer was deleted while its row
    // remained.
    return m_transfers.isEmpty() ? nullptr : m_transfers.last().data();
}

void FTModel::addTransfer(Data::FTAdapter* transfer)
{
    if (!transfer)
        return;
    // The model takes ownership of the transfer by parenting it; a null transfer is ignored.
    // newFTAdded fires only after the row exists.
    transfer->setParent(this);
    beginInsertRows(QModelIndex(), m_transfers.size(), m_transfers.size());
    m_transfers.append(transfer);
    endInsertRows();
    emit newFTAdded(transfer);
}

void FTModel::getTransfersFrom(TransferAge age)
{
    // No transfers are stored beyond the session here: the rows stay as they are.
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Models::FTModel::getTransfersFrom"), {int(age)});
}

void FTModel::deleteHistory()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Models::FTModel::deleteHistory"));
    beginResetModel();
    // The list is copied before clearing, so the transfers are released only after the reset ends.
    // deleteLater defers their deletion to the event loop, and transfers already deleted are
    // skipped.
    const QList<QPointer<Data::FTAdapter>> gone = m_transfers;
    m_transfers.clear();
    endResetModel();
    for (const QPointer<Data::FTAdapter>& transfer : gone) {
        if (transfer)
            transfer->deleteLater();
    }
}

} // namespace Models

namespace Data {

// --- FTAdapter -----------------------------------------------------------------------------------------------------

FTAdapter::FTAdapter(const QString& id, const QString& fileName, const QString& senderId, int direction, qlonglong size,
                     QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_fileName(fileName)
    , m_senderId(senderId)
    , m_direction(direction)
    , m_size(size)
    , m_time(QDateTime::currentDateTimeUtc())
{
    // Registering the enums under these names lets them travel in QVariant and across queued
    // signal connections.
    qRegisterMetaType<Orbic::Data::FTAdapter::RejectReason>("Orbic::Data::FTAdapter::RejectReason");
    qRegisterMetaType<Orbic::Data::FTAdapter::PartialReason>("Orbic::Data::FTAdapter::PartialReason");
}

FTAdapter::~FTAdapter() = default;

bool FTAdapter::checkFileExistence() const
{
    // False without a local path, and false when the path names a directory or nothing at all.
    return !m_localPath.isEmpty() && QFileInfo(m_localPath).isFile();
}

bool FTAdapter::isFileSizeTooLarge(const Configuration::Config* config, qlonglong size, bool outgoing)
{
    // Configuration 205 (outgoing) and 206 (incoming): the largest size in megabytes; none or 0 means no limit.
    if (!config)
        return false;
    const qlonglong limit = config->value(outgoing ? 205 : 206).toLongLong();
    // A limit too large to count in bytes is no limit any file can reach.
    constexpr qlonglong KMegabyte = 1024 * 1024;
    // A size exactly at the limit is allowed. For example, a limit of 10 gives 10485760 bytes, so
    // a file of 10485761 bytes is too large. A zero or negative limit, or one above max / 1048576
    // (whose product would overflow), means no limit.
    return limit > 0 && limit <= std::numeric_limits<qlonglong>::max() / KMegabyte && size > limit * KMegabyte;
}

} // namespace Data

namespace Controllers {

// --- FtController::getCreateFTModel --------------------------------------------------------------------------------

Models::FTModel* FtController::getCreateFTModel(const Contacts::IContact* contact)
{
    if (!contact)
        return nullptr;
    // One model per contact pointer, created on first request and owned by the controller. The
    // guarded reference lets a deleted model be created again.
    QPointer<Models::FTModel>& model = m_models[contact];
    if (!model)
        model = new Models::FTModel(this);
    return model.data();
}

// --- XmppChat and sending ------------------------------------------------------------------------------------------

XmppChat::XmppChat(int chatType, const QString& roomJid, QObject* parent)
    : ChatInterface(chatType, roomJid, parent)
{
}

XmppChat::~XmppChat() = default;

void ChatInterface::sendMessage(const QString& text)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::ChatInterface::sendMessage"),
                                         {QVariant::fromValue<QObject*>(this), text});
    // The request is recorded even when blank; blank or whitespace-only text is neither shown nor
    // sent.
    if (text.trimmed().isEmpty())
        return;
    // The user's own message shows at once.
    m_model->appendMessage(QString(), text.left(Orbic::Settings::KChatMaxMessageLength), false);
    auto& simulator = Detail::Simulator::instance();
    if (simulator.chatSendingFails) {
        // On injected failure the message stays shown and the failure is announced later, from the
        // scheduled answer; no reply follows.
        simulator.schedule(QStringLiteral("answer"), this, [this]() { emit messageSendingFailed(); });
        return;
    }
    // The other side of a one-to-one chat answers after a while.
    auto* session = qobject_cast<CommunicationSession*>(parent());
    const auto* contact = session ? qobject_cast<const Contacts::IContact*>(session->getContact()) : nullptr;
    // Group chats, and sessions without a contact, get no reply.
    if (isGroupChat() || !contact)
        return;
    const QString sender = contact->getJid();
    const QStringList replies = simulator.dataTexts(QStringLiteral("chatReplies"));
    if (replies.isEmpty())
        return;
    // The reply is chosen by the row count, which already includes the message just appended. For
    // example, with 3 replies and 4 rows the reply at index 1 is used.
    const QString reply = replies.at(m_model->rowCount() % replies.size());
    // The other side is seen typing until the answer comes.
    simulator.schedule(QStringLiteral("answer"), this, [this, sender]() { emit typersChanged({sender}); });
    // The typing indication and the reply are scheduled as separate events; the reply clears the
    // typers before its message is appended.
    simulator.schedule(QStringLiteral("chatReply"), this, [this, sender, reply]() {
        emit typersChanged({});
        m_model->appendMessage(sender, reply, true);
    });
}

} // namespace Controllers

namespace Models {

// --- SmileysPtr ----------------------------------------------------------------------------------------------------

namespace {

// Two Unicode noncharacters bracket a smiley's table index in text, so they cannot clash with
// ordinary characters a user types.
const QChar KUidStart(0xFDD0);
const QChar KUidEnd(0xFDD1);

} // namespace

SmileysPtr::SmileysPtr(QObject* parent)
    : QObject(parent)
    , Lattix::Core::Refcounting::RefCountable("Orbic::Models::SmileysPtr", true)
{
}

SmileysPtr::~SmileysPtr() = default;

void SmileysPtr::ensureLoaded() const
{
    if (m_loaded)
        return;
    // The flag is set before reading, so a missing or broken table is not retried: the table stays
    // empty or partial.
    m_loaded = true;
    QFile file(QStringLiteral(":/smileys/smileys.xml"));
    if (!file.open(QIODevice::ReadOnly)) {
        LATTIX_LOG(3, "AppLogger") << "No smiley table: " << file.fileName() << " cannot be read";
        return;
    }
    QXmlStreamReader reader(&file);
    QString image;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        // A "smiley" element sets the image for the "smile" codes that follow it. Codes before any
        // smiley, empty codes and codes already in the table are skipped, so a repeated code keeps
        // its first image.
        if (reader.name() == QLatin1String("smiley")) {
            image = reader.attributes().value(QStringLiteral("filename")).toString();
        } else if (reader.name() == QLatin1String("smile")) {
            const QString code = reader.readElementText();
            if (code.isEmpty() || image.isEmpty())
                continue;
            const bool known = std::any_of(m_entries.cbegin(), m_entries.cend(),
                                           [&code](const Entry& entry) { return entry.code == code; });
            if (!known)
                m_entries.append(Entry{code, image});
        }
    }
    if (reader.hasError())
        LATTIX_LOG(3, "AppLogger") << "The smiley table is broken: " << reader.errorString();
    for (int i = 0; i < m_entries.size(); ++i)
        m_byFirstChar[m_entries.at(i).code.at(0)].append(i);
    for (QVector<int>& indexes : m_byFirstChar) {
        // Each bucket holds the longest codes first, so matching picks the longest code that fits
        // at a position.
        std::stable_sort(indexes.begin(), indexes.end(), [this](int a, int b) {
            return m_entries.at(a).code.size() > m_entries.at(b).code.size();
        });
    }
}

QStringList SmileysPtr::codes() const
{
    ensureLoaded();
    QStringList result;
    for (const Entry& entry : qAsConst(m_entries))
        result.append(entry.code);
    return result;
}

int SmileysPtr::codeLengthAt(const QString& text, int position) const
{
    ensureLoaded();
    if (position < 0 || position >= text.size())
        return 0;
    // Gives the length of the longest code starting at the position, or 0 when none starts there
    // or the position is out of range.
    const auto candidates = m_byFirstChar.constFind(text.at(position));
    if (candidates == m_byFirstChar.constEnd())
        return 0;
    for (int index : candidates.value()) {
        const QString& code = m_entries.at(index).code;
        // The slice is cut at the end of the text; a shorter slice can never equal the code.
        if (QStringRef(&text, position, qMin(code.size(), text.size() - position)) == code)
            return code.size();
    }
    return 0;
}

QString SmileysPtr::imageOf(const QString& code) const
{
    ensureLoaded();
    for (const Entry& entry : qAsConst(m_entries)) {
        if (entry.code == code)
            return entry.image;
    }
    return QString();
}

QString SmileysPtr::stripUidCharacters(const QString& text)
{
    // Text without either marker is returned as it is.
    if (!text.contains(KUidStart) && !text.contains(KUidEnd))
        return text;
    QString result = text;
    result.remove(KUidStart);
    result.remove(KUidEnd);
    return result;
}

// Each match becomes a blank, the start marker, the entry's index in decimal, the end marker and a
// blank. For example, a code with index 4 in "hi" followed by the code gives "hi" followed by " "
// U+FDD0 "4" U+FDD1 " ". After maxSmileys replacements the rest is copied literally, so a zero or
// negative limit replaces nothing.
QString SmileysPtr::replaceSmileysWithUid(const QString& text, int maxSmileys) const
{
    ensureLoaded();
    if (m_entries.isEmpty())
        return text;
    QString result;
    result.reserve(text.size() + 16);
    int replaced = 0;
    const int size = text.size();
    for (int i = 0; i < size;) {
        const QChar c = text.at(i);
        const auto candidates = replaced < maxSmileys ? m_byFirstChar.constFind(c) : m_byFirstChar.constEnd();
        int match = -1;
        if (candidates != m_byFirstChar.constEnd()) {
            for (int index : candidates.value()) {
                const QString& code = m_entries.at(index).code;
                if (QStringRef(&text, i, qMin(code.size(), size - i)) == code) {
                    match = index;
                    break;
                }
            }
        }
        if (match < 0) {
            result.append(c);
            ++i;
            continue;
        }
        result.append(QLatin1Char(' '));
        result.append(KUidStart);
        result.append(QString::number(match));
        result.append(KUidEnd);
        result.append(QLatin1Char(' '));
        // The whole code is skipped, so its characters cannot start another match.
        i += m_entries.at(match).code.size();
        ++replaced;
    }
    return result;
}

QString SmileysPtr::replaceUidsWithImgs(const QString& text, int width, int height) const
{
    ensureLoaded();
    // Text without a start marker can still hold stray end markers, which are dropped.
    if (!text.contains(KUidStart))
        return stripUidCharacters(text);
    QString result;
    result.reserve(text.size() * 2);
    const int size = text.size();
    for (int i = 0; i < size;) {
        // An id is " <start>digits<end> "; its blanks go with it.
        if (text.at(i) == QLatin1Char(' ') && i + 1 < size && text.at(i + 1) == KUidStart) {
            const int end = text.indexOf(KUidEnd, i + 2);
            bool ok = false;
            const int index = end > 0 ? text.midRef(i + 2, end - i - 2).toInt(&ok) : -1;
            // An id converts only when it is a valid index with a blank before and after it.
            // Anything else falls through: its markers are dropped while its digits and blanks are
            // kept.
            if (ok && index >= 0 && index < m_entries.size() && end + 1 < size && text.at(end + 1) == QLatin1Char(' ')) {
                const Entry& entry = m_entries.at(index);
                result.append(QStringLiteral("<img class='smiley' width=\"%1\" height=\"%2\" src=\"qrc:/smileys/%3\" "
                                             "alt=\"%4\" />")
                                  .arg(width)
                                  .arg(height)
                                  .arg(entry.image.toHtmlEscaped(), entry.code.toHtmlEscaped()));
                // Skips the end marker and the trailing blank, so both blanks of the id vanish
                // with it.
                i = end + 2;
                continue;
            }
        }
        const QChar c = text.at(i);
        if (c != KUidStart && c != KUidEnd)
            result.append(c);
        ++i;
    }
    return result;
}

} // namespace Models

namespace Utils {

// --- UnicodeHelper -------------------------------------------------------------------------------------------------

const QChar UnicodeHelper::KUnicodeMarker(0xFFFD);

QString UnicodeHelper::markInvalidCharacters(const QString& text)
{
    QString result = text;
    const int size = result.size();
    for (int i = 0; i < size; ++i) {
        const QChar c = result.at(i);
        // A valid surrogate pair is skipped as a whole. Only a lone surrogate becomes the marker,
        // so the length of the text never changes; for example, 'a' followed by a lone high
        // surrogate becomes 'a' followed by U+FFFD.
        if (c.isHighSurrogate() && i + 1 < size && result.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate())
            result[i] = KUnicodeMarker;
    }
    return result;
}

QString UnicodeHelper::replaceUnicodeMarkerWithText(const QString& text, const QString& replacement)
{
    // Text without a marker comes back unchanged; otherwise every marker, including a U+FFFD that
    // was in the original text, is replaced.
    if (!text.contains(KUnicodeMarker))
        return text;
    QString result = text;
    return result.replace(KUnicodeMarker, replacement);
}

} // namespace Utils
} // namespace Orbic
