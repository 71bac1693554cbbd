# The panel stack, the dialog registry and the shared panel frame.
m3_test_program(ui_tests LIBRARY m3lib SOURCES
  tests/ui/PanelFixture.cpp
  tests/ui/UIManagerTest.cpp
  tests/ui/UIStackTest.cpp
)
