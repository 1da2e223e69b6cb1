#include "world/hero.h"

#include <cmath>

#include "content/layout.h"
#include "platform/pictures.h"
#include "world/effects.h"
#include "world/life.h"
#include "world/monsters.h"
#include "world/world.h"

namespace vh {

namespace {

// Walking: the first row whose condition holds decides. W, A, S, D pair only with each other
// and the arrows only with each other.
struct TWalkRow {
  InputState a1, b1;  // (a1 and b1) or (a2 and b2); a single key when b is the same as a
  InputState a2, b2;
  uint8_t direction;
  double speed;
};

constexpr TWalkRow kWalkRows[] = {
    {InputButton10, InputButton13, InputButton20, InputButton22, 4, 3},  // up-right
    {InputButton11, InputButton13, InputButton21, InputButton22, 6, 3},  // down-right
    {InputButton10, InputButton12, InputButton20, InputButton23, 5, 3},  // up-left
    {InputButton11, InputButton12, InputButton21, InputButton23, 7, 3},  // down-left
    {InputButton10, InputButton10, InputButton20, InputButton20, 0, 4},  // up
    {InputButton11, InputButton11, InputButton21, InputButton21, 1, 4},  // down
    {InputButton12, InputButton12, InputButton23, InputButton23, 3, 4},  // left
    {InputButton13, InputButton13, InputButton22, InputButton22, 2, 4},  // right
};

// The world moves against the walk: scroll step per direction, in units of the speed.
constexpr int kScrollSign[9][2] = {
    {0, +1}, {0, -1}, {-1, 0}, {+1, 0}, {-1, +1}, {+1, +1}, {-1, -1}, {+1, -1}, {0, 0},
};

constexpr uint8_t kStanding = 8;

}  // namespace

double ContactDamage(const TSprite& other) {
  if (const auto* monster = dynamic_cast<const TEnemy*>(&other)) return monster->Traits().contactDamage;
  if (const auto* bullet = dynamic_cast<const TBuletSpriteEnemy*>(&other)) {
    return MonsterBulletTraits(bullet->Kind)->contactDamage;
  }
  return 0;
}

double AimBearingTo(double cx, double cy, double x, double y, double keep) {
  const double dx = x - cx;
  const double dy = y - cy;
  if (x < cx) return std::atan(dy / dx) * 60 - 90;
  if (x > cx) return std::atan(dy / dx) * 60 + 90;
  return keep;
}

int AimAngleOf(double bearing) { return RoundHalfEven(bearing * 256 / 360); }

THeroSprite::THeroSprite(TWorld& world) : TImageSprite(&world.Engine), World(world) {
  // Fires, bonuses and the portal react to the hero alone and collide only with this kind.
  SetCollisionKind(TCollisionKind::Hero);
  TakePicture(world.FindPicture(layout::kHeroPicture));
  PosX = 400 - Width / 2.0;
  PosY = 300 - Height / 2.0;
  SetLayer(layout::kHeroLayer);
  Animate(Picture->PatternCount() - 1, true, 0.3);
}

void THeroSprite::Walk() {
  uint8_t direction = kStanding;
  double speed = 0;
  for (const TWalkRow& row : kWalkRows) {
    if ((World.Key(row.a1) && World.Key(row.b1)) || (World.Key(row.a2) && World.Key(row.b2))) {
      direction = row.direction;
      speed = row.speed;
      break;
    }
  }
  World.HeroDirection = direction;
  World.HeroSpeed = speed;
}

void THeroSprite::Aim() {
  World.AimBearing = AimBearingTo(PosX + 14, PosY + 14, World.MouseX, World.MouseY, World.AimBearing);
}

void THeroSprite::OnMove(int moveCount) {
  TImageSprite::OnMove(moveCount);
  World.Input.Update();
  if (World.GamePaused) return;
  TWorld& w = World;
  if (w.Health > 100) w.Health = 100;
  if (w.Health < 100 && w.Armor > 0) {
    if (w.Health + w.Armor > 100) {
      w.Armor -= 100 - w.Health;
      w.Health = 100;
    } else {
      w.Health += w.Armor;
      w.Armor = 0;
    }
  }
  if (w.HeroSpeed > 2) {
    w.HeroProtected = false;
    Shown = true;
  }
  if (w.HeroProtected) {
    if (++w.HeroBlinkCount > 7) {
      Shown = !Shown;
      w.HeroBlinkCount = 1;
    }
  }
  if (!w.WorldLive) return;
  if (w.Health < 0) w.Health = 0;
  Aim();
  Walk();
  FrameSpeed = w.HeroSpeed / (8 - RoundHalfEven(w.HeroSpeed / 2));
  w.AimAngle = AimAngleOf(w.AimBearing);
  w.HeroCenterX = PosX + 14;
  w.HeroCenterY = PosY + 14;
  const int direction = w.HeroDirection <= kStanding ? w.HeroDirection : kStanding;
  w.ScrollDX = kScrollSign[direction][0] * w.HeroSpeed;
  w.ScrollDY = kScrollSign[direction][1] * w.HeroSpeed;
  Collide();
}

void THeroSprite::OnDraw() {
  if (!Picture || !Engine->Surface()) return;
  Picture->DrawPatternRotated(*Engine->Surface(), RoundHalfEven(PosX + Width / 2.0),
                              RoundHalfEven(PosY + Height / 2.0), Width, Height, RoundHalfEven(FramePos), 0.5,
                              0.5, World.AimAngle);
}

void THeroSprite::OnCollide(TSprite* other, bool& done) {
  const double damage = ContactDamage(*other);
  if (damage <= 0) return;
  const bool enemyBullet = dynamic_cast<const TBuletSpriteEnemy*>(other) != nullptr;
  World.HurtHero(damage);
  if (World.Health > 0) {
    World.PlaySound("boom_stena");
  } else {
    new TBoomSprite(World, PosX + 10, PosY - 30);
    World.PlaySound("boom");
    ByeByeMyCar(World);
    // The life start killed this hero, or found no life left: either way this pass is over, so
    // a second monster in contact cannot start another life (or a second game over).
    done = true;
  }
  if (enemyBullet) other->Kill();
}

}  // namespace vh
