// The firing step, the player's bullets, the special weapon's time and the sight.
#include <gtest/gtest.h>

#include <set>

#include "platform/keys.h"
#include "screens/prompts.h"
#include "tests/world/play_fixture.h"
#include "world/weapons.h"

namespace vh {
namespace {

using test::PlayGame;
using test::PlayWorld;

// Reads Direction from each live TBuletSprite in the order rig.Alive returns them; the firing
// tests check scatter and spread against this list.
std::vector<int> Directions(PlayWorld& rig) {
  std::vector<int> out;
  for (TSprite* s : rig.Alive("TBuletSprite")) out.push_back(static_cast<TBuletSprite*>(s)->Direction);
  return out;
}

// Directions wrap modulo 256, so with the aim at 0 the three steps below it show as 253 to 255.
// The 300 shots, with the clock advanced by one before each, are expected to hit all seven values
// from 253 to 3. Each shot logs one "sound bulet".
TEST(Firing, TheGunScattersThreeStepsEitherWayAroundTheAim) {
  PlayWorld rig;
  rig.World().AimAngle = 0;
  std::set<int> seen;
  for (int i = 0; i < 300; ++i) {
    rig.Clock().Advance(1);
    FireWeapon(rig.World());
  }
  for (int d : Directions(rig)) seen.insert(d);
  EXPECT_EQ(seen, (std::set<int>{253, 254, 255, 0, 1, 2, 3}));
  EXPECT_EQ(rig.Events().Count("sound bulet"), 300);
}

TEST(Firing, TheMachineGunFiresThreeAndTheBazookaOneTurnedRocket) {
  PlayWorld rig;
  TWorld& w = rig.World();
  w.AimAngle = 10;
  w.WeaponKind = WeaponMachineGun;
  FireWeapon(w);
  std::vector<int> d = Directions(rig);
  ASSERT_EQ(d.size(), 3u);
  // The machine gun's three bullets come out in a fixed order: the first 1 to 3 steps above the
  // aim of 10, the second exactly on it, the third 1 to 3 below. None of their pictures is turned
  // (Angle 0).
  EXPECT_GE(d[0], 11);
  EXPECT_LE(d[0], 13);
  EXPECT_EQ(d[1], 10);
  EXPECT_GE(d[2], 7);
  EXPECT_LE(d[2], 9);
  EXPECT_EQ(rig.Events().Count("sound bulet"), 3);
  for (TSprite* s : rig.Alive("TBuletSprite")) {
    EXPECT_EQ(static_cast<TImageSprite*>(s)->Picture->Name(), "buletMashineGun");
    EXPECT_EQ(static_cast<TImageSprite*>(s)->Angle, 0);
  }

  PlayWorld rig2;
  rig2.World().WeaponKind = WeaponBazooka;
  // -64 wraps to 192, and the rocket's picture is turned to that same heading.
  rig2.World().AimAngle = -64;  // aiming left
  FireWeapon(rig2.World());
  auto rockets = rig2.Alive("TBuletSprite");
  ASSERT_EQ(rockets.size(), 1u);
  auto* rocket = static_cast<TBuletSprite*>(rockets[0]);
  EXPECT_EQ(rocket->Direction, 192);
  EXPECT_EQ(rocket->Angle, 192);
  rig2.World().WorldLive = true;
  rig2.Move();
  // Heading 192 points left, so one live move with no scroll takes the rocket from x 400 to 382
  // and leaves y at 300.
  EXPECT_DOUBLE_EQ(rocket->PosX, 400 - 18);
  EXPECT_NEAR(rocket->PosY, 300, 1e-9);

  PlayWorld rig3;
  // An unknown kind fires nothing rather than throwing.
  rig3.World().WeaponKind = 7;  // no such weapon
  FireWeapon(rig3.World());
  EXPECT_TRUE(rig3.Alive("TBuletSprite").empty());
}

TEST(Bullets, FlyWithTheWorldAndGoTheTickAfterLeavingTheScreen) {
  PlayWorld rig;
  TWorld& w = rig.World();
  w.AimAngle = 64;  // right
  w.WeaponKind = WeaponBazooka;
  FireWeapon(w);
  TSprite* bullet = rig.Alive("TBuletSprite").at(0);
  // Stopped world (pause, banner, prompt): the bullet waits at the centre.
  rig.Move(3);
  EXPECT_EQ(bullet->PosX, 400);
  w.WorldLive = true;
  w.ScrollDX = -4;  // the hero walks right
  w.ScrollDY = 3;
  rig.Move();
  // One live move adds the bazooka's step of 18 and the scroll of -4 to x (400 + 18 - 4 = 414) and
  // the scroll of 3 to y (300 + 3 = 303).
  EXPECT_NEAR(bullet->PosX, 400 + 18 - 4, 1e-9);
  EXPECT_NEAR(bullet->PosY, 303, 1e-9);
  // 414 + 14 per tick: past 800 after the 28th move, killed by the 29th.
  rig.Move(28);
  EXPECT_GT(bullet->PosX, 800);
  EXPECT_FALSE(bullet->Dead);
  rig.Move();
  EXPECT_TRUE(bullet->Dead);
}

TEST(Sight, AnimatesOverMonstersButNotOverASpiderAndKeepsItLeavingThem) {
  PlayWorld rig;
  TWorld& w = rig.World();
  // The sight follows the mouse and animates, with FrameSpeed 1, over a pesik and over empty
  // floor. Over the spider at (500, 400) it stops, with FrameSpeed 0.
  auto* sight = new TGunPricel(w);
  TSprite* pesik = test::StandingMonster(w, TMonsterKind::Pesik, 100, 100);
  TSprite* spider = test::StandingMonster(w, TMonsterKind::Spider, 500, 400);
  w.MouseX = 110;
  w.MouseY = 110;
  rig.Move();
  EXPECT_EQ(sight->PosX, 110);
  EXPECT_EQ(sight->FrameSpeed, 1);
  w.MouseX = 700;  // empty floor: keeps animating
  w.MouseY = 50;
  rig.Move();
  EXPECT_EQ(sight->FrameSpeed, 1);
  w.MouseX = 510;
  w.MouseY = 410;
  rig.Move();
  EXPECT_EQ(sight->FrameSpeed, 0);
  (void)pesik;
  (void)spider;
}

TEST_F(PlayGame, ASpecialWeaponEndsAtTheTenthTimerTick) {
  StartGame();
  TWorld& w = World();
  w.WeaponKind = WeaponMachineGun;
  w.WeaponShots = 0;
  w.SetTimer(w.Timer_Weapon, true);
  // 250 ticks make 9000 ms, so each tick is 36 ms, and the timer counts one shot per 1000 ms.
  Tick(250);  // 9000 ms
  EXPECT_EQ(w.WeaponShots, 9);
  EXPECT_EQ(w.WeaponKind, WeaponMachineGun);
  Tick(27);  // 9972 ms
  EXPECT_EQ(w.WeaponShots, 9);
  // Tick 278 reaches 10008 ms, past 10000. The tenth count resets the shots to 0, gives back the
  // gun and turns the timer off.
  Tick();
  EXPECT_EQ(w.WeaponShots, 0);
  EXPECT_EQ(w.WeaponKind, WeaponGun);
  EXPECT_FALSE(Form().Timer_Weapon.Enabled());
}

TEST_F(PlayGame, TheLeftButtonFiresEvenWhilePausedButNotUnderTheExitPrompt) {
  StartGame();
  Tick(60);  // past the banner: P and Escape work
  // The left click fires one bullet and the right click fires none.
  Run("mouse move 700 300\ntick\nmouse down left\nmouse up left\nmouse down right\nmouse up right");
  EXPECT_EQ(Count("TBuletSprite"), 1);
  Run("key press P\nmouse down left\nmouse up left\ntick 3");
  ASSERT_TRUE(World().GamePaused);
  EXPECT_EQ(Count("TBuletSprite"), 2);
  Run("key press P\ntick\nkey press Escape");
  ASSERT_TRUE(Form().State<TExitPromptState>().Open);
  const int before = Count("TBuletSprite");
  // The click lands off both buttons, so the open exit prompt swallows it and no bullet is made.
  Run("mouse move 10 10\nmouse down left\nmouse up left");  // not on Yes or No
  EXPECT_EQ(Count("TBuletSprite"), before);
}

}  // namespace
}  // namespace vh
