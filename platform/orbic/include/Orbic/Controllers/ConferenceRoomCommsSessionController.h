#pragma once

#include <Orbic/Controllers/CommsSessionController.h>

namespace Orbic {
namespace Testing {
class CalendarDriver;
}

namespace Controllers {

// The communications of a conference-room device: as any session's, plus whether the room calls with video and the
// one communication the room is in now.
class ConferenceRoomCommsSessionController : public CommsSessionController
{
    Q_OBJECT
    Q_PROPERTY(QObject* currentCommsSession READ currentCommsSessionObject NOTIFY currentCommsSessionChanged)
    Q_PROPERTY(bool callWithVideo READ callWithVideo CONSTANT)

public:
    explicit ConferenceRoomCommsSessionController(const Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts>& contacts,
                                                  QObject* parent = nullptr);
    ~ConferenceRoomCommsSessionController() override;

    // Whether the room's calls start with video (the data's "conferenceRoom"/"callWithVideo", default true).
    bool callWithVideo() const;
    // The communication with a call that is not disconnected (the latest one); null when the room is not in a call.
    Orbic::Controllers::CommunicationSession* getCurrentCommsSession() const;

signals:
    void currentCommsSessionChanged();

private:
    QObject* currentCommsSessionObject() const;
    void watch(Orbic::Controllers::CommunicationSession* session);
    void updateCurrent();

    QPointer<Orbic::Controllers::CommunicationSession> m_current;
};

} // namespace Controllers
} // namespace Orbic
