/*
 * Describes one file transfer of a chat as a QObject for views. The id, file name, sender,
 * direction and size are fixed at construction and exposed as CONSTANT properties. Only the state
 * changes over the transfer's life, announced by stateChanged, while rejection and partial arrival
 * come through their own reason signals. The local path and time have getters but no setter, so
 * only the class itself or its friend test driver can fill them.
 */
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

namespace Orbic {
namespace Configuration {
class Config;
}
namespace Testing {
class ChatDriver;
}

namespace Data {

// One file transfer of a chat, sent or received.
class FTAdapter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString fileName READ getFileName CONSTANT)
    Q_PROPERTY(int state READ getState NOTIFY stateChanged)
    Q_PROPERTY(int direction READ getDirection CONSTANT)
    Q_PROPERTY(qlonglong fileSize READ getFileSize CONSTANT)

public:
    // The numbers are not contiguous (10, 11 and 13 are unused), so code that stores a state as an
    // int must use exactly these values.
    enum State {
        SIdle = 0,
        SDone = 1,
        SSuccess = 2,
        SPrepare = 3,
        SBegin = 4,
        SStarting = 5,
        STransferring = 6,
        SFailed = 7,
        SRemoteFailed = 8,
        SCancelled = 9,
        SAskingUser = 12,
        SEncryptionRequired = 14
    };
    Q_ENUM(State)
    enum Direction { IncomingDirection = 0, OutgoingDirection = 1 };
    Q_ENUM(Direction)
    enum RejectReason { RejectUnknown = 0, RejectDeclined = 1, RejectTypeNotAllowed = 2, RejectFileInUse = 3 };
    Q_ENUM(RejectReason)
    enum PartialReason { PartialCorrupted = 0, PartialInterrupted = 1 };
    Q_ENUM(PartialReason)

    FTAdapter(const QString& id, const QString& fileName, const QString& senderId, int direction, qlonglong size,
              QObject* parent = nullptr);
    ~FTAdapter() override;

    QString getId() const { return m_id; }
    int getState() const { return m_state; }
    QString getFileName() const { return m_fileName; }
    QString getLocalPath() const { return m_localPath; }
    QString getSenderId() const { return m_senderId; }
    QDateTime getTime() const { return m_time; }
    int getDirection() const { return m_direction; }
    qlonglong getFileSize() const { return m_size; }
    // The transfer names a file (it came through whole from the server).
    bool isValid() const { return !m_id.isEmpty() && !m_fileName.isEmpty(); }
    explicit operator bool() const { return isValid(); }
    // The transfer's file is on disk.
    bool checkFileExistence() const;

    // Whether a file of the size exceeds what the configuration lets the user send (outgoing) or receive.
    static bool isFileSizeTooLarge(const Orbic::Configuration::Config* config, qlonglong size, bool outgoing);

signals:
    void stateChanged();
    void transferRejected(Orbic::Data::FTAdapter::RejectReason reason);
    void transferPartial(Orbic::Data::FTAdapter::PartialReason reason);

private:
    friend class Orbic::Testing::ChatDriver;

    QString m_id;
    QString m_fileName;
    QString m_localPath;
    QString m_senderId;
    // Holds a Direction value as a plain int.
    int m_direction;
    qlonglong m_size;
    // A new transfer starts in SPrepare (3), not SIdle (0).
    int m_state = SPrepare;
    QDateTime m_time;
};

} // namespace Data
} // namespace Orbic
