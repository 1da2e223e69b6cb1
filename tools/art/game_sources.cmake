# Sources of the play pictures ("Data/GraphicsMain.dxg"), relative to tools/.
set(ART_GAME_SOURCES
  art/game_pictures.cpp
  art/game_floors.cpp
  art/game_hero.cpp
  art/game_monsters.cpp
  art/game_dragon.cpp
  art/game_bullets.cpp
  art/game_effects.cpp
  art/game_bonuses.cpp
  art/game_boss.cpp
  art/game_hud.cpp
)
