#pragma once

#include <QMetaType>

namespace Orbic {
namespace Contacts {
namespace Properties {

// The fields of a contact, by number.
enum Key {
    None = 0,
    DisplayName = 1,
    Uri = 2,
    GroupIds = 3,
    GroupId = 4,
    FirstName = 5,
    PhoneticFirstName = 6,
    LastName = 7,
    PhoneticLastName = 8,
    Email = 9,
    Title = 10,
    Location = 11,
    Department = 12,
    Web = 13,
    Street = 14,
    PostalCode = 15,
    City = 17,
    State = 18,
    Country = 19,
    WorkPhone = 20,
    Mobile = 21,
    HomePhone = 22,
    Extension = 23,
    Pager = 24,
    LineNumber = 25, // the number a call to this person is transferred to
    ChatAddress = 34,
    YahooId = 45,
    PlatformUserId = 47,
    ConferenceNumber = 49,
    ConferenceId = 50,
    SecurityPin = 51,
    BridgeId = 52,
    DialInNumber = 53,
    RoomId = 54,
    RoomSecurityPin = 55,
    ModeratorPin = 56,
    WebcollabAddress = 57,
    ChatRoomAddress = 58,
    VuDevoText = 59 // the line that heads the contact's Vu Devo information
};

} // namespace Properties
} // namespace Contacts
} // namespace Orbic

Q_DECLARE_METATYPE(Orbic::Contacts::Properties::Key)
