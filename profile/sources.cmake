# Sources of profile
list(APPEND M3_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LanguageFonts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InitGame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UserManager.cpp
)
