# Screen sharing on the screen-capture library: capture targets, the user's own share with its pictures, the
# handler that starts it, and their test control.
target_sources(orbic PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/src/webcollab.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Controllers/GlintHandler.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Testing/WebcollabDriver.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Webcollab/WebcollabNew.h
)
target_link_libraries(orbic PUBLIC glint)
