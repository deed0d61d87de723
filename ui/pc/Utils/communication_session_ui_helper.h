#pragma once

// The short texts the user interface shows for communications: titles, status lines, call states, names behind
// chat addresses, participant lists of history entries and the lines an executive's assistant sees. One helper per
// signed-in session; scenes reach it as `commsSessionUiHelper`.

#include <Orbic/MediaEngine/Call.h>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QQuickItem;

namespace Orbic {
namespace Actions {
class CallServicesEnabler;
}
namespace Controllers {
class CommunicationSession;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Orbic

namespace Utils {

class CommunicationSessionUiHelper : public QObject
{
    Q_OBJECT

public:
    CommunicationSessionUiHelper(Orbic::Sessions::SessionManagerBase* sessionManager,
                                 Orbic::Actions::CallServicesEnabler* callServicesEnabler, QObject* parent);
    ~CommunicationSessionUiHelper() override;

    // The title of a communication; empty for anything that is not a communication session.
    Q_INVOKABLE QString getFormCommunicationTitle(QObject* commsSession) const;
    QString getFormCommunicationTitle(const Orbic::Controllers::CommunicationSession* session) const;
    // The status line of an active communication: the share, else the call, else the last chat message.
    Q_INVOKABLE QString getCommunicationStatusTip(QObject* commsSession) const;
    // The text of a call state number.
    Q_INVOKABLE QString getCallStateText(int callState) const;
    // The name of the contact with a chat address; empty when the store knows none.
    Q_INVOKABLE QString getDisplayNameFromJid(const QString& jid) const;
    // The participants of a history entry as one text ("Ann, Bob & Cy").
    Q_INVOKABLE QString formParticipantList(const QStringList& participantJids) const;
    // Attaches a video item's renderer to a call as its local or remote picture; a null item detaches it.
    Q_INVOKABLE void setVideoRenderer(bool local, QQuickItem* item, QObject* call) const;

    // Rewrites a caller text for calls placed for or by an executive (the assistant's view).
    void getExecutiveCallText(QString& callerText, const Orbic::MediaEngine::Call& call) const;

    // Sorted names joined as "Ann, Bob & Cy".
    static QString joinNames(QStringList names);

private:
    QString participantNames(const Orbic::Controllers::CommunicationSession* session) const;

    QPointer<Orbic::Sessions::SessionManagerBase> m_sessionManager;
    QPointer<Orbic::Actions::CallServicesEnabler> m_callServicesEnabler;
};

} // namespace Utils
