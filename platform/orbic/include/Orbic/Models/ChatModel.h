#pragma once

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>
#include <QString>

namespace Orbic {
namespace Models {

// The messages of one chat, oldest first.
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

    explicit ChatModel(QObject* parent = nullptr);
    ~ChatModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The text of the newest message (empty without messages).
    QString getLastMessage() const;
    QDateTime getLastMessageReceived() const;
    int getUnreadMessageCount() const { return m_unread; }

    // Adds a message at the end.
    void appendMessage(const QString& sender, const QString& text, bool incoming,
                       const QDateTime& time = QDateTime::currentDateTimeUtc());

signals:
    void lastMessageReceivedChanged();
    void unreadMessageCountChanged();

private:
    struct Message
    {
        QString sender;
        QString text;
        bool incoming = false;
        QDateTime time;
    };
    QList<Message> m_messages;
    int m_unread = 0;
};

} // namespace Models
} // namespace Orbic
