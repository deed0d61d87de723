#pragma once

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>
#include <QString>

namespace Orbic {
namespace Testing {
class ChatDriver;
}
namespace Controllers {
class ChatInterface;
}
namespace Data {
namespace Message {

// One chat message as the chat model announces it.
struct Data
{
    int direction = 0; // 0 the user's own, 1 incoming
    QDateTime time;    // UTC
    QString text;
    QString sender;    // the sender's id (a contact id, or a chat address)
};

} // namespace Message
} // namespace Data

namespace Models {

// The messages of one chat, oldest first: those of the running session, and the stored history that the program
// asks for by age (getMessagesFrom).
class ChatModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        SenderRole = 284,
        LocalTimeRole = 286,
        SortTimeRole = 287,
        DirectionRole = 290, // 0 own, 1 incoming
        ShowReadMoreRole = 296
    };

    // How much of the stored history shows: 0 none (only this session), 1 since yesterday, 2 the last week,
    // 3 the last month, 4 all of it.
    enum MessageAge { SessionOnly = 0, Yesterday = 1, LastWeek = 2, LastMonth = 3, AllHistory = 4 };
    Q_ENUM(MessageAge)

    explicit ChatModel(QObject* parent = nullptr);
    ~ChatModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The text of the newest message (empty without messages).
    QString getLastMessage() const;
    QDateTime getLastMessageReceived() const;
    int getUnreadMessageCount() const { return m_unread; }
    Orbic::Models::ChatModel::MessageAge currentAge() const { return m_age; }

    // Adds a message at the end.
    void appendMessage(const QString& sender, const QString& text, bool incoming,
                       const QDateTime& time = QDateTime::currentDateTimeUtc());

public slots:
    // Shows the stored history from the age on (a model reset); the session's messages stay.
    void getMessagesFrom(Orbic::Models::ChatModel::MessageAge age);
    // The user has seen the messages up to the time (local): the incoming ones after it stay unread.
    void setMessagesRead(const QDateTime& lastVisible);
    // Deletes the stored history and the session's messages (a model reset).
    void deleteHistory();

signals:
    void messageAdded(int index, Orbic::Data::Message::Data& message);
    void showAddUsersInfo();
    void lastMessageReceivedChanged();
    void unreadMessageCountChanged();

private:
    friend class Orbic::Testing::ChatDriver;
    friend class Orbic::Controllers::ChatInterface;

    struct Message
    {
        QString sender;
        QString text;
        bool incoming = false;
        QDateTime time;
    };
    // The stored messages that the age shows, oldest first, then the session's.
    void rebuild();
    // Reads the stored messages of a chat from the provider's data.
    void loadHistory(const QString& chatJid);
    void setUnread(int unread);

    QList<Message> m_history;  // stored, oldest first
    QList<Message> m_session;  // this session's, oldest first
    QList<Message> m_messages; // what the model shows
    MessageAge m_age = SessionOnly;
    int m_unread = 0;
};

} // namespace Models
} // namespace Orbic
