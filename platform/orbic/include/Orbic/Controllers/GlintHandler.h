#pragma once

#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>

namespace Orbic {
namespace Testing {
class WebcollabDriver;
}
namespace Sessions {
namespace Xmpp {

// The sharing service's answers about a share.
class GlintShareIq
{
public:
    struct Details
    {
        int code = 0;
        QString text;
    };
};

} // namespace Xmpp
} // namespace Sessions

namespace Controllers {

class CommunicationSession;

// Starts the user's share in a communication, or asks the sharing session's owner for the right to share.
class GlintHandler : public QObject
{
    Q_OBJECT
    // The handler is busy with a request of its own.
    Q_PROPERTY(bool isActive READ isActive NOTIFY isActiveChanged)
    Q_PROPERTY(bool isParticipantShareEnabled READ isParticipantShareEnabled NOTIFY participantShareEnabledChanged)

public:
    explicit GlintHandler(Orbic::Controllers::CommunicationSession* session);
    ~GlintHandler() override;

    bool isActive() const { return m_active; }
    bool isParticipantShareEnabled() const { return m_participantShareEnabled; }
    Q_INVOKABLE bool isSessionOwner() const;

public slots:
    void startShare();
    void requestSharePass();

signals:
    void isActiveChanged();
    void participantShareEnabledChanged();
    void stoppedOnError(Orbic::Sessions::Xmpp::GlintShareIq::Details details);

private:
    friend class Orbic::Testing::WebcollabDriver;
    void begin();

    QPointer<Orbic::Controllers::CommunicationSession> m_session;
    bool m_active = false;
    bool m_participantShareEnabled = true;
};

} // namespace Controllers
} // namespace Orbic

Q_DECLARE_METATYPE(Orbic::Sessions::Xmpp::GlintShareIq::Details)
