# The media engine's cameras and the audio preferences (recording folder, gain control), with their test control.
target_sources(orbic PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/src/videohandler.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/videohandler.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/MediaEngine/IMediaHandlerVideo.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Testing/MediaDriver.h
)
