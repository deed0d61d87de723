# Calls as the user meets them: the media engine's sounds, the address parsers, the provider's own calls to the
# user and their test control.
target_sources(orbic PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/src/driver_calls.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/soundengine.h
  ${CMAKE_CURRENT_SOURCE_DIR}/src/sounds.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/uriparsing.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/MediaEngine/FilePlayer.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Testing/CommsDriver.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Utils/SipUriParser.h
)
