# The parts of a signed-in session the program's windows use: actions and their providers, file transfer, own
# presence, location, busy lamps, voice mail, call settings, conferencing credentials and the web button.
target_sources(orbic PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/src/actions.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/actionshelper.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Actions/Helper.h
  ${CMAKE_CURRENT_SOURCE_DIR}/src/blf.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Contacts/BlfController.h
  ${CMAKE_CURRENT_SOURCE_DIR}/src/timeline.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Models/Timeline.h
  ${CMAKE_CURRENT_SOURCE_DIR}/src/logintokens.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/driver_tokens.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/sourcecomposite.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/sessionparts.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/sessionparts.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Actions/ActionData.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Actions/ActionsProviderFactory.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Actions/CommsSessionWatcherEnabler.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Actions/EmailEnabler.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Actions/Provider.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Actions/Source.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Actions/SourceComposite.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Blf/BlfHolder.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Controllers/FtController.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Controllers/IPresenceController.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Controllers/LyncController.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Services/CallSettingsHandler.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Services/MessageWaitingHolder.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Services/WebButtonHandler.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Utils/Location.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Vexa/TokenRetriever.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Utils/WebButtonHelper.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Vexa/VexaCredentialsControl.h
)
