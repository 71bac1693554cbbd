# The panel stack, the dialog registry and the shared panel frame; the start-up screens and the
# scene changes.
m3_test_program(ui_tests LIBRARY m3lib SOURCES
  app/GameFlow.cpp
  tests/app/PixelProbe.cpp
  tests/ui/GameFlowTest.cpp
  tests/ui/LanguageRenderTest.cpp
  tests/ui/MainSceneTest.cpp
  tests/ui/MapTest.cpp
  tests/ui/PanelFixture.cpp
  tests/ui/RewardsTest.cpp
  tests/ui/SceneFlowFixture.cpp
  tests/ui/SceneFlowTest.cpp
  tests/ui/SelectLanguagePanelTest.cpp
  tests/ui/UIManagerTest.cpp
  tests/ui/UIStackTest.cpp
)
