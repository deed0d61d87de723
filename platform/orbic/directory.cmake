# The company directory in which single contacts are looked up (contact card, presence requests), and how names
# are ordered.
target_sources(orbic PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/src/modelshelper.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Models/Helper.h
  ${CMAKE_CURRENT_SOURCE_DIR}/src/directory.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Controllers/Search/SearchController.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Testing/DirectoryDriver.h
  ${CMAKE_CURRENT_SOURCE_DIR}/src/contactsearch.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Controllers/Search/ContactSearch.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Contacts/ContactsImpl.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Models/SearchGroups.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Models/SearchFilter.h
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Utils/PhoneNumberParser.h
  ${CMAKE_CURRENT_SOURCE_DIR}/src/contactgroupsortproxy.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/include/Orbic/Models/ContactGroupSortProxy.h
)
