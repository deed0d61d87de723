#pragma once

#include <QStandardItemModel>

namespace Orbic {
namespace Testing {
class Driver;
}
namespace Models {

// The session's history: calls, chats and voice mails in time order. Its slots mark entries as seen.
class Timeline : public QStandardItemModel
{
    Q_OBJECT

public:
    explicit Timeline(QObject* parent = nullptr);
    ~Timeline() override;

    // The number of history entries that arrived since the user last looked.
    int newCommsCount() const;

signals:
    void newCommsCountChanged();

public slots:
    // Every missed call, unread chat and unheard voice mail counts as seen (recorded).
    void clearMissedHistory();
    void clearMissedCalls();
    void clearMissedChatItems();
    void clearUnreadVoiceMails();

private:
    friend class Orbic::Testing::Driver;
    int m_newCommsCount = 0;
};

} // namespace Models
} // namespace Orbic
