#pragma once

#include <Lattix/Core/Refcounting.h>
#include <Orbic/Data/FTAdapter.h>
#include <Orbic/Models/SmileysPtr.h>
#include <Orbic/Utils/SharedPointer.h>

#include <QAbstractListModel>
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace Orbic {
namespace Contacts {
class Contacts;
}
namespace Data {
namespace Message {
struct Data;
}
} // namespace Data
namespace Models {
class ChatModel;
class CommsSessionParticipants;
class FTModel;
} // namespace Models
namespace Webcollab {
class WebcollabBase;
}
} // namespace Orbic

namespace Models {
namespace Chat {

class ChatInfoModel;

// The one list a chat view shows: the chat's messages (as HTML), its info lines, its file transfers and, last, the
// row that chooses how much history to load. Rows are laid out as c messages, i info lines, f transfers, then the
// history row; the sorted model above puts them in time order.
class MessageModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QString typingNotification READ typingNotification NOTIFY typingNotificationChanged)
    Q_PROPERTY(QDateTime lastMessageReceived READ lastMessageReceived NOTIFY lastMessageReceivedChanged)
    Q_PROPERTY(int unreadMessageCount READ unreadMessageCount NOTIFY unreadMessageCountChanged)
    Q_PROPERTY(int maxMessageLength READ maxMessageLength CONSTANT)
    Q_PROPERTY(int currentHistoryAge READ currentHistoryAge WRITE setCurrentHistoryAge NOTIFY currentHistoryAgeChanged)

public:
    enum ItemType { TypeChatMessage = 0, TypeInfoMessage = 1, TypeFileTransfer = 2, TypeHistorySelection = 3 };
    Q_ENUM(ItemType)

    enum Roles {
        SenderRole = 284,
        LocalTimeRole = 286,
        UtcTimeRole = 287,
        DateStringRole = 289,
        DirectionRole = 290,
        ShowReadMoreRole = 296,
        ItemTypeRole = 311
    };

    // Received text longer than this is shown as plain text: no smileys, no links.
    static const int KMaxFormattedLength = 16384;
    // Smiley codes beyond this many in one message stay text.
    static const int KMaxSmileysPerMessage = 500;

    MessageModel(Orbic::Models::ChatModel* chatModel, Orbic::Models::FTModel* ftModel,
                 Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts, bool linksEnabled, QObject* parent);
    ~MessageModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setParticipants(Orbic::Models::CommsSessionParticipants* participants);
    void setSmileys(Lattix::Core::Refcounting::SmartPtr<Orbic::Models::SmileysPtr> smileys);
    void connectWebcollab(Orbic::Webcollab::WebcollabBase* webcollab, bool isOwner, bool hasScreenShare);
    void disconnectFtModel();
    bool lastItemIsIncomingFileOffer() const;

    QString typingNotification() const { return m_typingNotification; }
    QDateTime lastMessageReceived() const;
    int unreadMessageCount() const;
    int maxMessageLength() const { return m_maxMessageLength; }
    int currentHistoryAge() const { return m_currentHistoryAge; }
    void setCurrentHistoryAge(int age);

    ChatInfoModel* chatInfoModel() const { return m_infoModel; }

    // The plain text of a message as display HTML: smileys as images, web and e-mail addresses as links (when
    // links are on; only http, https and mailto), everything else escaped, line breaks as <br/>, characters that
    // could not be taken as text as a placeholder image.
    QString formatMessageText(const QString& text) const;
    // Replaces the web addresses in the text by placeholders; returns placeholder to address.
    QHash<QString, QString> replaceUrlsWithPlaceholders(QString& text) const;

    Q_INVOKABLE void lastVisibleDateChanged(QDateTime localLastVisibleTime);
    Q_INVOKABLE bool isFileSizeTooLarge(qlonglong size, bool outgoing);

public slots:
    void deleteHistory();
    void onFtRejectedByExtension();
    void addFiletransfer(Orbic::Data::FTAdapter* ft);
    void openFileClicked(QVariant id);
    void showFileInFolderClicked(QVariant id);
    void onFileTransferRejected(Orbic::Data::FTAdapter::RejectReason reason);
    void onFileTransferPartial(Orbic::Data::FTAdapter::PartialReason reason);
    void typersChanged(QStringList typers);
    void participantNameChanged(QString contactId, QString newName);

    void onChatMessageAdded(int index, Orbic::Data::Message::Data& msg);
    void onChatModelRowsAboutToBeInserted(const QModelIndex& parent, int first, int last);
    void onChatModelRowsInserted(const QModelIndex& parent, int first, int last);
    void onChatModelAboutToBeReset();
    void onChatModelReset();
    void onFtModelRowsAboutToBeInserted(const QModelIndex& parent, int first, int last);
    void onFtModelRowsInserted(const QModelIndex& parent, int first, int last);
    void onInfoModelRowsAboutToBeInserted(const QModelIndex& parent, int first, int last);
    void onInfoModelRowsInserted(const QModelIndex& parent, int first, int last);

signals:
    void incomingMessage();
    void typingNotificationChanged();
    void lastMessageReceivedChanged();
    void unreadMessageCountChanged();
    void currentHistoryAgeChanged(int age);
    void messageAdded(QVariant message, QVariant prepend);
    void messageAdded(QVariant message);

private slots:
    // A source model changed in a way rows cannot follow one by one (rows removed, a reset): the whole list
    // starts again.
    void onSourceAboutToBeReset();
    void onSourceReset();

private:
    int chatCount() const;
    int infoCount() const;
    int ftCount() const;
    // The sender's name in bold: own rows show myName; others the participant's, the contact's or the id.
    QString senderName(const QString& senderId, bool own) const;
    void connectTransfer(Orbic::Data::FTAdapter* ft);
    void addFileLine(const QString& text);
    // Web-address spans of the text that become links, as (start, length).
    QVector<QPair<int, int>> linkSpans(const QString& text) const;
    QString formatPlain(const QString& text) const;

    QPointer<Orbic::Models::ChatModel> m_chatModel;
    ChatInfoModel* m_infoModel = nullptr;
    QPointer<Orbic::Models::FTModel> m_ftModel;
    Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> m_contacts;
    Lattix::Core::Refcounting::SmartPtr<Orbic::Models::SmileysPtr> m_smileys;
    bool m_linksEnabled;
    QPointer<Orbic::Models::CommsSessionParticipants> m_participants;
    QHash<QString, QString> m_participantNames;
    int m_maxMessageLength;
    int m_currentHistoryAge = -1;
    QString m_typingNotification;
    QString m_myName;

    // The HTML of the chat rows, made on first use (empty: not made yet).
    mutable QVector<QString> m_html;
    // Inside a reset of this model (own or forwarded): nested source resets are not announced again.
    int m_resetDepth = 0;
};

// The message model in display order: the history row first, then every row by its time.
class SortedMessageModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit SortedMessageModel(QObject* parent);
    ~SortedMessageModel() override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

} // namespace Chat
} // namespace Models
