# What developers and support staff look into: the session's XMPP client with its debug stream, the media engines
# of calls and the WebRTC call statistics.
target_sources(orbic PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/src/devtools.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/xmppsimulation.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/xmppsimulation.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/MediaEngine/MediaHandlerBase.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/MediaEngine/WebRTC/MediaHandler.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/MediaEngine/WebRTC/CallDebugInfo.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/MediaEngine/Rivedo/MediaHandler.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Testing/DevtoolsDriver.h
)
target_link_libraries(orbic PUBLIC qxmpp_additions)
