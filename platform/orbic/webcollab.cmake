# Screen sharing on the screen-capture library: capture targets, the user's own share with its pictures, the
# handler that starts it, and their test control; and the older engine that only the share viewer uses.
target_sources(orbic PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/src/webcollab.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Controllers/GlintHandler.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Testing/WebcollabDriver.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Webcollab/WebcollabNew.h
  ${CMAKE_CURRENT_SOURCE_DIR}/src/webcollabold.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/scriptedshare.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/scriptedshare.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Webcollab/WebcollabOld.h
)
target_link_libraries(orbic PUBLIC glint)
