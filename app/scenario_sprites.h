// The state dump's view of the sprites of play: each sprite's own fields beyond the common ones
// (hit points and heading of a monster, fade of a blood splat, state of the boss, ...), and the
// world's variables those sprites share.
#pragma once

#include <nlohmann/json.hpp>

namespace vh {

class TSprite;
class TWorld;

// The class's own fields as a JSON object; empty for a sprite with none worth showing.
nlohmann::json SpriteFields(const TSprite& sprite);

// DragonAlive, BossLevel, BossHealth, PortalShown, WrongWay, WeaponShots, Difficulty, HeroSpeed
// and the aim.
nlohmann::json PlayFields(const TWorld& world);

}  // namespace vh
