/*
 * Turns sprites and the world into JSON for the state dump. SpriteFields adds FramePos and the
 * picture's name for any TImageSprite, then the fields of the first class in its else-if chain
 * that the sprite's dynamic type matches. A sprite matching none of them yields only the image
 * fields, or an empty object. PlayFields copies the world's play values under their own names.
 */
#include "app/scenario_sprites.h"

#include "platform/pictures.h"
#include "world/boss.h"
#include "world/effects.h"
#include "world/hero.h"
#include "world/hud.h"
#include "world/life.h"
#include "world/monsters.h"
#include "world/weapons.h"
#include "world/world.h"

namespace vh {

using nlohmann::json;

json SpriteFields(const TSprite& sprite) {
  const TSprite* s = &sprite;
  json fields = json::object();
  // This test stands apart from the chain below, so image fields are added alongside whatever
  // class-specific fields follow.
  if (auto* image = dynamic_cast<const TImageSprite*>(s)) {
    fields["FramePos"] = image->FramePos;
    if (image->Picture) fields["Picture"] = image->Picture->Name();
  }
  // Only the first matching branch adds fields. A sprite that derives from two of these classes
  // gets the fields of the earlier one.
  if (auto* hero = dynamic_cast<const THeroSprite*>(s)) {
    fields["FrameSpeed"] = hero->FrameSpeed;
    fields["Shown"] = hero->Shown;  // off in the blink of a protected hero
  } else if (auto* bullet = dynamic_cast<const TBuletSprite*>(s)) {
    fields["Direction"] = bullet->Direction;
    fields["Angle"] = bullet->Angle;
  } else if (auto* sight = dynamic_cast<const TGunPricel*>(s)) {
    fields["FrameSpeed"] = sight->FrameSpeed;
  } else if (auto* floor = dynamic_cast<const TScrollBackground*>(s)) {
    if (floor->Picture) fields["Picture"] = floor->Picture->Name();
    // TScrollBackground2 is tested inside the TScrollBackground branch, so an overlay gets the
    // floor's Picture as well as DrawnByFloor.
    if (auto* overlay = dynamic_cast<const TScrollBackground2*>(s))
      fields["DrawnByFloor"] = overlay->DrawnByFloor;
  } else if (auto* m = dynamic_cast<const TEnemy*>(s)) {
    fields["HitPoints"] = m->HitPoints;
    fields["Heading"] = m->Heading;
    fields["Dying"] = m->Dying;
    fields["Speed"] = m->Speed;
  } else if (auto* b = dynamic_cast<const TBuletSpriteEnemy*>(s)) {
    fields["Direction"] = b->Direction;
    fields["Kind"] = b->Kind;
  } else if (auto* blood = dynamic_cast<const TBlood*>(s)) {
    fields["BloodAngle"] = blood->BloodAngle;
    fields["BloodFade"] = blood->BloodFade;
  } else if (auto* fire = dynamic_cast<const TFire*>(s)) {
    fields["Burning"] = fire->Burning;
  } else if (auto* boss = dynamic_cast<const TBoss*>(s)) {
    fields["BossState"] = boss->BossState;
    fields["BossSpeed"] = boss->BossSpeed;
  } else if (auto* dot = dynamic_cast<const TIndexRadarPixel*>(s)) {
    fields["RadarScaleX"] = dot->RadarScaleX;
    fields["RadarScaleY"] = dot->RadarScaleY;
    fields["Shown"] = dot->Shown;
  } else if (auto* finder = dynamic_cast<const TIndexPortalFinder*>(s)) {
    fields["FinderAngle"] = finder->FinderAngle;
    fields["FinderCount"] = finder->FinderCount;
  }
  return fields;
}

// One flat object of the world's values. Some are read through accessor calls and the rest
// directly from fields.
json PlayFields(const TWorld& w) {
  return {{"DragonAlive", w.DragonAlive()},
          {"BossLevel", w.BossLevel()},
          {"BossHealth", w.BossHealth},
          {"PortalShown", w.PortalShown()},
          {"WrongWay", w.WrongWay},
          {"WeaponShots", w.WeaponShots},
          {"Difficulty", w.Difficulty},
          {"HeroSpeed", w.HeroSpeed},
          {"AimAngle", w.AimAngle},
          {"HeroProtected", w.HeroProtected},
          {"PortalDistance", w.PortalDistance},
          {"AimBearing", w.AimBearing},
          {"ScrollDX", w.ScrollDX},
          {"ScrollDY", w.ScrollDY},
          {"HeroDirection", w.HeroDirection},
          {"HeroCenterX", w.HeroCenterX},
          {"HeroCenterY", w.HeroCenterY},
          {"HeroBlinkCount", w.HeroBlinkCount},
          {"MouseX", w.MouseX},
          {"MouseY", w.MouseY},
          {"SavedMouseSpeed", w.SavedMouseSpeed}};
}

}  // namespace vh
