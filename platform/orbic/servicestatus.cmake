# What the error banners, the busy-lamp field and the conference-room device follow: the server's call logs, the
# directory and Outlook state, the desktop-share enabler and the password expiry; the monitored lines' order and
# pick-up; the room's communications, calendar and configuration; with their test control.
target_sources(orbic PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/src/servicestatus.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/conferenceroom.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Actions/WebcollabEnabler.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Controllers/ConferenceRoomCommsSessionController.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Controllers/VexaCallHistory.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Models/BlfContactsSort.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Services/CalendarManager.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Testing/BlfDriver.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Testing/CalendarDriver.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Testing/ServiceStatusDriver.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Utils/ConferenceRoomHelper.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Vexa/VexaComponent.h
)
