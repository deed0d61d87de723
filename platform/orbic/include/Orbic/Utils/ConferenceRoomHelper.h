#pragma once

#include <QObject>
#include <QString>

namespace Orbic {
namespace Utils {

// The configuration of a conference-room device (the data's "conferenceRoom": the room's account and password,
// its calendar, whether it calls with video): the program signs the room in with it.
class ConferenceRoomHelper : public QObject
{
    Q_OBJECT

public:
    explicit ConferenceRoomHelper(QObject* parent = nullptr);
    ~ConferenceRoomHelper() override;

    // A room account is configured.
    bool isValidConfiguration() const;
    // The room's calendar is configured.
    bool isValidCalendarConfiguration() const;
    QString account() const;
    QString password() const;
};

} // namespace Utils
} // namespace Orbic
