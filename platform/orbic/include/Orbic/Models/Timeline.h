#pragma once

#include <QStandardItemModel>

namespace Orbic {
namespace Models {

// The session's history: calls, chats and voice mails in time order. Its slots mark entries as seen.
class Timeline : public QStandardItemModel
{
    Q_OBJECT

public:
    explicit Timeline(QObject* parent = nullptr);
    ~Timeline() override;

public slots:
    // Every missed call, unread chat and unheard voice mail counts as seen (recorded).
    void clearMissedHistory();
    void clearMissedCalls();
    void clearMissedChatItems();
    void clearUnreadVoiceMails();
};

} // namespace Models
} // namespace Orbic
