#pragma once

#include <Orbic/Data/CommsSessionParticipant.h>
#include <Orbic/Utils/SharedPointer.h>

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace Orbic {
namespace Contacts {
class Contacts;
}
} // namespace Orbic

namespace Models {
namespace Chat {

// The informational lines of one chat (joins, leaves, shares, file-transfer notices, hints), each a short HTML text
// with the moment it was added. Lines are only appended, one at a time, or all removed at once. Every name a line
// shows is escaped before it becomes HTML.
class ChatInfoModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles { LocalTimeRole = 286, UtcTimeRole = 287, ShowReadMoreLinkRole = 296 };

    ChatInfoModel(Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts, QObject* parent);
    ~ChatInfoModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    void addInfoLine(const QString& text, const QDateTime& localTime, const QDateTime& utcTime, bool showReadMoreLink);
    // Removes every line (a model reset, also when there is none).
    void clear();

    // The name to show for a sharer given as a chat address or a name.
    QString getDesktopShareDisplayName(const QString& data) const;

    // "<b>name</b>" with the name escaped (and stripped of direction overrides) for a line's text.
    static QString boldName(const QString& name);

public slots:
    void participantAdded(QStringList names, bool initialList);
    void participantRemoved(QString name, Orbic::Data::CommsSessionParticipant::ChatAffiliation affiliation,
                            Orbic::Data::CommsSessionParticipant::ParticipantLeaveReason reason);
    void guestParticipantPending(QString name);
    void guestParticipantAccepted(QString name);
    void participantJoinedShare(QString data);
    void participantLeftShare(QString data);
    void onRoomIsClosing(uint secs);
    void onRoomClosed();
    void onCurrentSharerChanged(QString oldSharerJid, QString newSharerJid);
    void onShowAddUsersInfo();

private:
    struct Line
    {
        QString text;
        QDateTime localTime;
        QDateTime utcTime;
        bool showReadMoreLink = false;
    };
    // Adds a line stamped with the moment: %1 of the text becomes the name in bold, %2 the time of day.
    void addLine(const QString& text, const QString& name, const QDateTime& now);

    QList<Line> m_lines;
    Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> m_contacts;
};

} // namespace Chat
} // namespace Models
