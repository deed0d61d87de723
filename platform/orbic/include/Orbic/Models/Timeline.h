#pragma once

#include <QDateTime>
#include <QStandardItemModel>

namespace Orbic {
namespace Contacts {
class Contacts;
}
namespace Testing {
class Driver;
}
namespace Models {
class TimelineEntry;

// The session's history: calls, chats and voice mails, newest first. Each row carries its item kind (4, history
// entry) in role 311 and its Orbic::Models::TimelineEntry in role 337. Its slots mark entries as seen.
class Timeline : public QStandardItemModel
{
    Q_OBJECT

public:
    enum Roles { ItemKindRole = 311, EntryRole = 337 };

    explicit Timeline(QObject* parent = nullptr);
    ~Timeline() override;

    // The number of history entries that arrived since the user last looked.
    int newCommsCount() const;

    // Fills the history from the provider's data ("history": {"type": "call" | "chat" | "voicemail",
    // "incoming", "missed", "new", "contact" (an id of the store) or "address", "minutesAgo", "subType"} each).
    void loadHistory(Orbic::Contacts::Contacts* store);
    // The entry with that id, or null.
    TimelineEntry* entry(const QString& entryId) const;
    // When the user last looked at the call logs (invalid until then).
    QDateTime lastCallLogsVisitedTime() const { return m_lastCallLogsVisited; }

signals:
    void newCommsCountChanged();
    // The server refused to delete a voicemail (an unknown or already deleted entry).
    void voicemailDeleteFailed();
    void voicemailSetReadStatusFailed();

public slots:
    // Every missed call, unread chat and unheard voice mail counts as seen (recorded).
    void clearMissedHistory();
    void clearMissedCalls();
    void clearMissedChatItems();
    void clearUnreadVoiceMails();
    // Deletes a voicemail on the server: the row goes once the server answered (recorded with the id).
    void deleteVoiceMail(const QString& entryId);
    // Asks the server for the call logs again (recorded).
    void fetchCallLogs();
    void setLastCallLogsVisitedTime(const QDateTime& time);

private:
    friend class Orbic::Testing::Driver;
    void appendEntry(TimelineEntry* entry);
    void countNewComms();
    int m_newCommsCount = 0;
    QDateTime m_lastCallLogsVisited;
};

} // namespace Models
} // namespace Orbic
