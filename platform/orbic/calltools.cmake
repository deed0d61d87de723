# The tools on a running call: participants in name order, parking, recording, sound files played into the call,
# the files a session accepts, and their test control.
target_sources(orbic PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/src/calltools.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Models/CommsSessionParticipantsSort.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Testing/CallToolsDriver.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/VuDevo/MeetMeErrorType.h
)
