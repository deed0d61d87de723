#pragma once

#include <Orbic/Actions/Source.h>
#include <Orbic/Contacts/ContactPtr.h>

#include <QDateTime>
#include <QObject>
#include <QString>

namespace Orbic {
namespace Testing {
class Driver;
}

namespace Models {

// One entry of the history: a call, a chat or a voicemail, with its direction and whether it was missed. An entry
// is a source of actions: those of its contact (or, without one, of its address).
class TimelineEntry : public Orbic::Actions::Source
{
    Q_OBJECT
    Q_PROPERTY(int type READ getType CONSTANT)
    Q_PROPERTY(int direction READ getDirection CONSTANT)
    Q_PROPERTY(bool missed READ isMissed CONSTANT)
    Q_PROPERTY(int subType READ getSubType CONSTANT)
    Q_PROPERTY(bool newComms READ hasNewComms NOTIFY newCommsChanged)
    Q_PROPERTY(QObject* contact READ contactObject CONSTANT)
    // When the communication took place, and the address of the other side.
    Q_PROPERTY(QDateTime time READ getTime CONSTANT)
    Q_PROPERTY(QString address READ address CONSTANT)

public:
    enum Type { Call = 0, Chat = 1, VoiceMail = 2 };
    Q_ENUM(Type)
    enum Direction { Outgoing = 0, Incoming = 1 };
    Q_ENUM(Direction)
    enum SubType { Voice = 0, Video = 1, Fax = 2 };
    Q_ENUM(SubType)
    enum ChatKind { OnetoOneChat = 0, GroupChat = 1, GroupAliasChat = 2, GroupAlertChat = 3 };
    Q_ENUM(ChatKind)
    enum Flags { Missed = 1 };
    Q_ENUM(Flags)

    TimelineEntry(int type, int direction, bool missed, QObject* parent = nullptr);
    ~TimelineEntry() override;

    int getType() const { return m_type; }
    int getDirection() const { return m_direction; }
    bool isMissed() const { return m_missed; }
    int getSubType() const { return m_subType; }
    // The entry holds communications the user has not seen yet (a missed call, an unread chat or voicemail).
    bool hasNewComms() const { return m_newComms; }
    Orbic::Contacts::IContact* getContact() const { return m_contact.Ptr(); }
    // The address of the other side (a number, a chat address or a room address).
    QString address() const { return m_address; }
    QString getEntryId() const { return m_entryId; }
    QDateTime getTime() const { return m_time; }

    QList<Orbic::Actions::ActionData> getActions() const override;
    int getSourceType() const override;

public slots:
    void resetMissedCalls();

signals:
    void newCommsChanged();
    void dismissUnreadMessages();

protected:
    void setNewComms(bool newComms);

private:
    friend class Orbic::Testing::Driver;
    friend class Timeline;
    QObject* contactObject() const { return m_contact.Ptr(); }

    int m_type;
    int m_direction;
    bool m_missed;
    int m_subType = Voice;
    bool m_newComms = false;
    Orbic::Contacts::ContactPtr m_contact;
    QString m_address;
    QString m_entryId;
    QDateTime m_time;
};

} // namespace Models
} // namespace Orbic
