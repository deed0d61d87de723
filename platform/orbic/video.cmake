# The media engine's video pictures (renderers fed by a generated test pattern) and the voicemail entries the
# video players show.
target_sources(orbic PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/src/videorenderer.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/timelineentryvoicemail.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/MediaEngine/IVideoRenderer.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Models/TimelineEntryVoiceMail.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Testing/VideoDriver.h
)
