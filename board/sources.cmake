# Sources of board
list(APPEND M3_SOURCES
  board/BarrierObj.cpp
  board/BeltObj.cpp
  board/BoardArt.cpp
  board/BoardRest.cpp
  board/BoardTables.cpp
  board/CandyObj.cpp
  board/CandyObjAnim.cpp
  board/CandyObjRemoval.cpp
  board/CandySpawner.cpp
  board/CandySpawnerSwap.cpp
  board/CellObj.cpp
  board/CornerObj.cpp
  board/DropController.cpp
  board/EffectSpawner.cpp
  board/GameLogic.cpp
  board/GameScene.cpp
  board/PassLevelBoard.cpp
  board/GameStatics.cpp
  board/GribSpawner.cpp
  board/IceCreamObj.cpp
  board/RemoveControlle.cpp
  board/SkillController.cpp
  board/TopObj.cpp
  board/TopSpawner.cpp
  board/Ulti.cpp
)
