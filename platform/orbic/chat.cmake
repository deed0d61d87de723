# Chats: message lists with stored history, sending, file transfers, the smiley table, and the chat rooms of the
# chat server with their configuration forms, passwords and members.
target_sources(orbic PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/src/chat.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/chatrooms.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/chatroomsfilter.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Models/ChatRoomsFilter.h
  ${CMAKE_CURRENT_SOURCE_DIR}/src/driver_chat.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Data/FTAdapter.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Models/FTModel.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Utils/UnicodeHelper.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Testing/ChatDriver.h
)
