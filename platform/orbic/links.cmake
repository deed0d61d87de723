# The XMPP services behind invitation links: the SIP and XMPP sub-sessions as their own kinds, vCards with
# conference chats, room addresses, and the joining of a Vu Devo room.
target_sources(orbic PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/src/xmppservices.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Sessions/SipSession.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Sessions/XmppSession.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Services/Xmpp/XmppContactDataService.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Services/Xmpp/XmppJidValidator.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Testing/XmppDriver.h
)
target_link_libraries(orbic PUBLIC qxmpp_additions)
