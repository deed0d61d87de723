# The media engine's cameras, audio devices and microphone meter, the audio preferences (recording folder, gain
# control) and the echo service's test call, with their test control.
target_sources(orbic PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/src/audiodevices.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/testcall.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/videohandler.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/videohandler.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/MediaEngine/IMediaHandlerVideo.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Testing/MediaDriver.h
)
# The machine's audio devices, cameras and microphone level in the program's own run.
target_link_libraries(orbic PRIVATE Qt5::Multimedia)
