# The server-side call services of a session (call settings, simultaneous ring, Anywhere locations, voicemail,
# call-centre agent and availability rules) over a simulated server, with their test control.
target_sources(orbic PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/src/anywhere.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/callcenter.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/callservices.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/callservices.h
  ${CMAKE_CURRENT_SOURCE_DIR}/src/driver_callservices.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/presencerules.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/simring.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/voicemailsettings.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Controllers/CorvaneAnywhereController.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Controllers/SimultaneousRingController.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Models/PresenceRules.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Services/CallCenterAgentHandler.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Services/CallSettingsObject.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Services/PresenceRulesHandler.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Services/VoicemailSettingsHandler.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Testing/CallServicesDriver.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Vexa/VexaCallback.h
)
