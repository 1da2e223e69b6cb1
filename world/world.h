// The state of play: every variable the world's sprites share, the pieces of the main window
// they use (sprite engine, picture list, random generator, input, interval timers), and the
// one way out to the rest of the program (TWorldEvents). The main window owns one TWorld and
// every sprite of play is constructed with it, so world/ never needs app/ or screens/.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/input.h"
#include "store/settings_file.h"
#include "world/feedback.h"
#include "world/monster_kinds.h"
#include "world/sprite.h"

namespace vh {

class Clock;
class TPicture;
class TPictureList;
class TRandom;
class TTimer;

// A point of the world (or a step of it), in surface pixels: x right, y down.
struct TWorldPoint {
  double X = 0;
  double Y = 0;
  bool operator==(const TWorldPoint&) const = default;
};

// Music contexts as the world asks for them.
enum class TWorldMusic { Menu = 1, Play = 2, GameOver = 3 };

// What play asks of the rest of the program. The main window implements it; tests record it.
class TWorldEvents {
 public:
  virtual ~TWorldEvents() = default;
  virtual void PlaySound(const std::string& name) = 0;
  virtual void StopSound() = 0;  // every sound ("all")
  virtual void PlayMusic(TWorldMusic context) = 0;
  virtual void StopMusic() = 0;
  // Loads a picture archive of the run folder ("Data/GraphicsMain.dxg") into the picture list.
  virtual void LoadPictures(const std::string& archive) = 0;
  // SwitchScreen of the main window (screen numbers as the window gives them: shell/screens.h).
  virtual void SwitchScreen(uint8_t screen) = 0;
  // The system mouse speed (1..20), taken over during play and given back afterwards.
  virtual int MouseSpeed() = 0;
  virtual void SetMouseSpeed(int speed) = 0;
  // The pointer over the drawing surface is hidden during play.
  virtual void HidePointer() = 0;
  // Play has ended: the next menu or high-score screen restarts the menu music.
  virtual void PlayEnded() = 0;
};

// Records every request as a line of text ("sound boom", "music 2", "switch 8", ...): for tests
// and for running the world without a window.
class TWorldEventLog final : public TWorldEvents {
 public:
  std::vector<std::string> Lines;
  int Speed = 10;

  void PlaySound(const std::string& name) override { Lines.push_back("sound " + name); }
  void StopSound() override { Lines.push_back("stopsound"); }
  void PlayMusic(TWorldMusic context) override {
    Lines.push_back("music " + std::to_string(static_cast<int>(context)));
  }
  void StopMusic() override { Lines.push_back("stopmusic"); }
  void LoadPictures(const std::string& archive) override { Lines.push_back("load " + archive); }
  void SwitchScreen(uint8_t screen) override { Lines.push_back("switch " + std::to_string(screen)); }
  int MouseSpeed() override { return Speed; }
  void SetMouseSpeed(int speed) override {
    Speed = speed;
    Lines.push_back("mousespeed " + std::to_string(speed));
  }
  void HidePointer() override { Lines.push_back("hidepointer"); }
  void PlayEnded() override { Lines.push_back("playended"); }
  // How many lines equal `line` exactly.
  int Count(const std::string& line) const;
};

// The head count of the monsters in play, by kind, kept in this one place: a monster joins when
// it is made and leaves when it dies or wanders off the play area. A life start, a level start
// and the grenade forget everyone at once (the monsters then on screen are being removed, and
// one of them leaving later must not take a newcomer off the count).
class TMonsterBook {
 public:
  using Ticket = uint32_t;
  // Counts a monster of `kind` in; its ticket is what it leaves with.
  Ticket Join(TMonsterKind kind);
  // Counts it out, once; a ticket from before its kind was last forgotten counts nothing.
  void Leave(TMonsterKind kind, Ticket ticket);
  // Every kind, or the common kinds only (a level start, which leaves a dragon's count alone).
  void ForgetAll();
  void ForgetCommon();
  int Alive(TMonsterKind kind) const;
  // The common monsters counted in (the spawner keeps at most 23).
  int CommonCount() const;

 private:
  void Forget(TMonsterKind kind);
  // By kind: raised when the kind is forgotten; tickets carry the era they were given in.
  std::array<Ticket, kMonsterKinds> era_{};
  std::array<int, kMonsterKinds> alive_{};
};

// The pieces of the main window the world works with; they outlive the world.
struct TWorldLinks {
  TSpriteEngine* Engine = nullptr;
  TPictureList* Pictures = nullptr;
  TRandom* Random = nullptr;
  const vh::Clock* Time = nullptr;  // the game clock
  TDXInput* Input = nullptr;
  TTimer* Timer_Level = nullptr;
  TTimer* Timer_Weapon = nullptr;
  TTimer* Timer_Monster = nullptr;
  TWorldEvents* Events = nullptr;
};

class TWorld {
 public:
  // Throws std::invalid_argument when a link is missing.
  explicit TWorld(const TWorldLinks& links);
  TWorld(const TWorld&) = delete;
  TWorld& operator=(const TWorld&) = delete;

  TSpriteEngine& Engine;
  TPictureList& Pictures;
  TRandom& Random;
  const Clock& Clock_;
  TDXInput& Input;
  TTimer& Timer_Level;
  TTimer& Timer_Weapon;
  TTimer& Timer_Monster;
  TWorldEvents& Events;

  // --- Game and level ---
  // The level, its portal and its boss fight change together, through the methods below: a
  // portal and a fight are never under way at once (a fight is left only by beating the boss).
  int32_t Level() const { return level_; }
  bool PortalShown() const { return portalShown_; }  // the level's portal exists
  bool BossLevel() const { return bossLevel_; }      // a boss fight is under way
  // A new game: before level 1, no portal, no fight.
  void NewGame() { JumpToLevel(0); }
  // The next level's number, its portal not shown yet (its fight, if any, starts after).
  void AdvanceLevel();
  // A level reached without playing the ones before it (a test's or the soak's shortcut): no
  // portal, no fight.
  void JumpToLevel(int32_t level);
  // The portal appears. Never during a fight: its only way out is the boss.
  void ShowPortal();
  // The fight starts with the boss at `health` (closing any portal), or ends with the boss beaten.
  void StartBossFight(double health);
  void EndBossFight() { bossLevel_ = false; }
  // The new level's sprites wait for the end of the frame's moves (NextLevelInFrame).
  void QueueLifePlacing() { lifePlacingDue_ = true; }
  // Whether they wait; the answer clears the request.
  bool TakeLifePlacing() { return std::exchange(lifePlacingDue_, false); }

  int32_t Score = 0;
  int32_t Lives = 0;
  double Difficulty = 0;       // monster speed factor
  int32_t PortalDistance = 0;  // 7000 on level 1, +600 per level
  double PortalX = 0;          // world point of the portal's top-left corner
  double PortalY = 0;
  // Names of the composed floors in the picture list; those no sprite draws any more are
  // dropped after the frame's purge (DropUnusedFloors).
  std::vector<std::string> ComposedFloors;
  // Who is in play, by kind; read through MonsterCount and DragonAlive.
  TMonsterBook Monsters;
  uint8_t MonsterCount() const { return static_cast<uint8_t>(Monsters.CommonCount()); }
  bool DragonAlive() const { return Monsters.Alive(TMonsterKind::Dragon) > 0; }
  double BossHealth = 0;
  bool WrongWay = false;         // the overlay warns that the hero walks away from the portal
  bool WorldLive = false;        // world sprites move only while set
  bool GamePaused = false;       // the P key
  bool GameOverPending = false;  // the next game frame switches to the game-over screen
  int32_t SavedMouseSpeed = 0;   // the system's speed at the start of play
  // The sight's speed in play (1..20 on the pointer scale), the player's setting; read it through
  // PlaySightSpeed (world/game_screen.h). Not a value of play: the dump shows it as the mouse
  // speed while playing.
  int32_t SightSpeed = kSightSpeedDefault;
  // Drawing only, never dumped: until this clock time the new sight speed is shown.
  uint64_t SightSpeedShownUntilMs = 0;

  // --- Hero ---
  double Health = 0;
  double Armor = 0;
  double HeroSpeed = 0;       // 4 straight, 3 diagonal, 0 standing
  uint8_t HeroDirection = 8;  // 0 up, 1 down, 2 right, 3 left, 4 ur, 5 ul, 6 dr, 7 dl, 8 standing
  double ScrollDX = 0;        // the scroll step of the tick, added by every world sprite
  double ScrollDY = 0;
  double AimBearing = 180;  // aim in the game's bearing unit
  int32_t AimAngle = 0;     // the same in 256ths of a turn (about -131 .. 131)
  double HeroCenterX = 0;   // the point monsters aim at
  double HeroCenterY = 0;
  double HeroWorldX = 0;  // hero position relative to the level's start point
  double HeroWorldY = 0;
  bool HeroProtected = false;  // blinks and takes no damage until he first walks
  int32_t HeroBlinkCount = 0;

  // --- Weapons ---
  uint8_t WeaponKind = 0;   // 0 gun, 1 machine gun, 2 bazooka
  int32_t WeaponShots = 0;  // Timer_Weapon ticks since the special weapon was picked up

  // --- Drawing only: the fight's flashes, never dumped ---
  TFeedback Feedback;

  // --- The frame's input ---
  int MouseX = 0;  // last pointer position on the surface
  int MouseY = 0;
  bool Key(InputState state) const { return Input.States(state); }

  // --- Helpers ---
  // Screen position of the world point (x, y): 400 - round(HeroWorldX - x),
  // 300 - round(HeroWorldY - y).
  TWorldPoint ScreenOf(double worldX, double worldY) const;
  // FindPicture of the picture list (throws PlatformError naming a missing picture).
  TPicture* FindPicture(const std::string& name) const;
  // Reseeds the generator from the clock, as several constructors do before drawing.
  void Reseed();
  int RandomInt(int n);  // 0 .. n-1
  // Turns an interval timer on or off at the clock's present time.
  void SetTimer(TTimer& timer, bool on);
  void PlaySound(const std::string& name) { Events.PlaySound(name); }

  // --- State that changes together ---
  // A blow to the hero: costs Health unless he is still protected after a life start.
  void HurtHero(double damage);
  // A special weapon for ten Timer_Weapon ticks, counted from now.
  void ArmSpecialWeapon(uint8_t kind);
  // Back to the gun, its timer stopped and its count cleared.
  void DisarmSpecialWeapon();
  // The hero of a new life: standing, aiming down, without armour, healed if he was dead.
  void ResetHeroForLife();
  // P: the pause and the world's stillness flip together (the caller refuses P during the
  // level banner, when the world is still without a pause).
  void TogglePause() {
    GamePaused = !GamePaused;
    WorldLive = !WorldLive;
  }

 private:
  int32_t level_ = 0;
  bool portalShown_ = false;
  bool bossLevel_ = false;
  bool lifePlacingDue_ = false;
};

}  // namespace vh
