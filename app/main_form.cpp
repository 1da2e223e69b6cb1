/*
 * Holds the game's form: the drawing surface, pictures, sprites, timers, flags and settings, while
 * each screen's behaviour comes from the handler table in screens_. The constructor binds the
 * surface and loads the sounds. FormCreate must then run once, to load the menu pictures, read
 * Config.cfg and enter the splash. After that the loop calls DXTimerTimer each tick and
 * HandleEvent for each event, and both hand the current screen's work to the table's handlers.
 */
#include "app/main_form.h"

#include <filesystem>
#include <iostream>

#include "platform/errors.h"
#include "platform/loop.h"

namespace vh {

namespace {

// Throws PlatformError on a null display, so no form is built without a surface.
Display& Require(Display* display) {
  if (display == nullptr) throw PlatformError("the main window needs a drawing surface");
  return *display;
}

}  // namespace

const char* ScreenName(uint8_t screen) {
  switch (screen) {
    case ScreenNone: return "None";
    case ScreenSplash: return "Splash";
    case ScreenMainMenu: return "MainMenu";
    case ScreenGame: return "Game";
    case ScreenHelp: return "Help";
    case ScreenOptions: return "Options";
    case ScreenHighScore: return "HighScore";
    case ScreenGameOver: return "GameOver";
    default: return "Unknown";
  }
}

// ImageList and SpriteEngine take DXDraw, and config_ calls PathOf, which reads workDir_; members
// are built in declaration order, so each relies on its source being declared earlier. With no
// audio in env, a TSilentAudio is owned here and audio_ points at it.
TMainForm::TMainForm(const TMainFormEnv& env)
    : DXDraw(Require(env.display)),
      ImageList(DXDraw),
      SpriteEngine(&DXDraw),
      Clock_(*env.clock),
      SystemMouseSpeed(*env.mouseSpeed),
      screens_(env.screens),
      workDir_(env.workDir),
      config_(PathOf("Config.cfg")),
      silentAudio_(env.audio ? nullptr : std::make_unique<TSilentAudio>()),
      audio_(env.audio ? env.audio : silentAudio_.get()) {
  HighScores = DefaultHighScores();
  auto bind = [this](TTimer& timer, TScreenHandler handler) {
    // A handler missing from the table leaves that timer's OnTimer unset.
    if (handler) timer.OnTimer = [this, handler] { Guarded([&] { handler(*this); }); };
  };
  bind(Timer1, screens_.Timer1Timer);
  bind(Timer_Level, screens_.Timer_LevelTimer);
  bind(Timer_Weapon, screens_.Timer_WeaponTimer);
  bind(Timer_Monster, screens_.Timer_MonsterTimer);
  // The drawing surface initialises itself with the window.
  DXDrawInitialize();
}

TMainForm::~TMainForm() = default;

std::string TMainForm::PathOf(const std::string& relative) const {
  // An empty workDir_ leaves the path relative to the process's working folder; "Data/Sound.dxw"
  // under "/opt/vh" becomes "/opt/vh/Data/Sound.dxw".
  if (workDir_.empty()) return relative;
  return (std::filesystem::path(workDir_) / relative).string();
}

// Each distinct text is shown once for the form's whole life: an identical text is dropped later,
// while a different one still gets its box.
void TMainForm::ReportError(const std::string& text) {
  // A fault that recurs every tick would otherwise open a box 28 times a second.
  if (reported_.insert(text).second) ShowMessage("Vexhollow", text);
}

void TMainForm::FormCreate() {
  TextFontName = "Arial";
  WindowResized = false;
  Random.Reseed(Clock_);
  DXDraw.SetPointer(PointerShape::Hidden);
  // A true-colour renderer has no palette, so there is no colour table to build from the pictures.
  ImageList.LoadFromFile(PathOf("Data/GraphicsMenu.dxg"));
  GameOverPending = false;
  GamePaused = false;
  GamegoEdit = false;
  GameMainExit = false;
  GameEnterName = false;
  GameSendResult = false;
  GameClearHighScore = false;
  GameFullScreen = false;
  GameSound = true;
  GameMusic = true;
  // This also enters the high-score screen, so the switch to the splash below runs that screen's
  // Leave.
  ResetHighScores();
  // Runs after the flags are set: the read starts from ConfigData(), that is from these defaults.
  // A full-screen setting then flips GameFullScreen from the false set above to true.
  ReadConfig();
  // Leaving the high-score screen writes "Config.cfg", so it exists after every start.
  SwitchScreen(ScreenSplash);
}

void TMainForm::FormDestroy() {
  // 0 (no game played yet) is outside the system's scale and leaves the speed alone.
  SystemMouseSpeed.Set(SavedMouseSpeed);
}

// Shared by the constructor and GameFullScreenClick: the frame timer restarts from the clock's
// current time, and the sounds are read again each time.
void TMainForm::DXDrawInitialize() {
  DXDraw.RestoreNormal();
  DXTimer.SetEnabled(true, Clock_.NowMs());
  Audio().LoadSounds(PathOf("Data/Sound.dxw"));
}

void TMainForm::DXDrawFinalize() { DXTimer.SetEnabled(false, Clock_.NowMs()); }

void TMainForm::ResetHighScores() {
  vh::ResetHighScores(HighScores);
  SwitchScreen(ScreenHighScore);
}

// CurrentScreen changes between Leave and Enter, so Enter already sees the new screen. An id past
// the table's end skips its handlers, and switching to the current screen runs both.
void TMainForm::SwitchScreen(uint8_t screen) {
  if (CurrentScreen < screens_.Screens.size()) {
    if (auto leave = screens_.Screens[CurrentScreen].Leave) leave(*this);
  }
  CurrentScreen = screen;
  if (screen < screens_.Screens.size()) {
    if (auto enter = screens_.Screens[screen].Enter) enter(*this);
  }
}

// The count falls one per tick. While it is 29 to 16 during editing, a cursor bar is added each
// tick; from 15 down every cursor bar is removed, and at 0 it restarts at 30. Each cycle is 14
// ticks shown and 16 cleared.
void TMainForm::CursorBlinkStep() {
  if (CursorBlink > 0) --CursorBlink;
  if (GamegoEdit && CursorBlink > 15 && screens_.CreateCursorBar) screens_.CreateCursorBar(*this);
  if (CursorBlink <= 15) {
    if (CursorBlink == 0) CursorBlink = 30;
    if (screens_.IsCursorBar) {
      for (int i = 0; i < SpriteEngine.ChildCount(); ++i) {
        TSprite* sprite = SpriteEngine.Child(i);
        if (screens_.IsCursorBar(sprite)) sprite->Kill();
      }
    }
  }
}

void TMainForm::DXTimerTimer(int lagCount) {
  // A tick in which the surface cannot draw does nothing, not even count itself.
  if (!DXDraw.CanDraw()) return;
  ++tickCount_;
  LastLagCount = lagCount;
  // Input is read first, so the handlers below see this tick's state. Sprites move before the
  // frame handler draws, and Present comes last.
  DXInput.Update();
  if (CurrentScreen == ScreenOptions || CurrentScreen == ScreenGameOver) CursorBlinkStep();
  if (WindowResized) {
    WindowResized = false;
    // A maximised window is handled once, as a full-screen toggle.
    if (DXDraw.IsMaximized()) GameFullScreenClick();
  }
  if (CurrentScreen == ScreenGame) SpriteEngine.MoveAll(lagCount);
  if (CurrentScreen < screens_.Screens.size()) {
    if (auto frame = screens_.Screens[CurrentScreen].Frame) frame(*this);
  }
  DXDraw.Present();
  Audio().KeepMusicGoing();
}

void TMainForm::GameFullScreenClick() {
  GameFullScreen = !GameFullScreen;
  GamegoEdit = false;
  // Changing the display mode re-creates the surface: the frame timer stops around it and the
  // sounds are loaded again.
  DXDrawFinalize();
  DXDraw.SetFullScreen(GameFullScreen);
  DXDrawInitialize();
}

void TMainForm::DXTimerActivate() { DXDraw.SetCaption("Vexhollow"); }

void TMainForm::DXTimerDeactivate() { DXDraw.SetCaption("Vexhollow [Pause]"); }

void TMainForm::HandleEvent(const InputEvent& event) {
  switch (event.kind) {
    case EventKind::KeyDown:
      if (screens_.FormKeyDown) screens_.FormKeyDown(*this, event.key, event.alt);
      break;
    case EventKind::KeyUp:
      break;
    case EventKind::MouseMove:
      if (screens_.FormMouseMove) screens_.FormMouseMove(*this, event.x, event.y);
      break;
    case EventKind::MouseDown:
      if (screens_.FormMouseDown)
        screens_.FormMouseDown(*this, static_cast<int>(event.button), event.x, event.y);
      break;
    case EventKind::MouseUp:
      break;
    case EventKind::Activate:
      DXTimerActivate();
      break;
    case EventKind::Deactivate:
      DXTimerDeactivate();
      break;
    case EventKind::Resized:
      FormResize();
      break;
    case EventKind::Exposed:
      DXDraw.Repaint();
      break;
    // With no close handler in the table, the loop is ended directly; with neither a handler nor a
    // loop, the request is ignored.
    case EventKind::CloseRequest:
      if (screens_.FormClose) {
        screens_.FormClose(*this);
      } else if (Loop) {
        Loop->Terminate();
      }
      break;
    case EventKind::Quit:
      break;  // the loop ends itself on this event
  }
}

TConfigData TMainForm::ConfigData() const {
  TConfigData data;
  data.FullScreen = GameFullScreen;
  data.Music = GameMusic;
  data.Sound = GameSound;
  data.Country = Edit1;
  data.Name = Edit2;
  data.HighScores = HighScores;
  return data;
}

void TMainForm::ReadConfig() {
  TConfigData data = ConfigData();
  std::string error;
  TConfigReadResult result = config_.Read(data, &error);
  // Errors are printed even when the read succeeded; only a Read status applies the values below.
  if (!error.empty()) std::cerr << "Vexhollow: " << error << '\n';
  if (result.Status != TConfigReadStatus::Read) return;
  GameMusic = data.Music;
  GameSound = data.Sound;
  Edit1 = PlayerCountry = data.Country;
  Edit2 = PlayerName = data.Name;
  HighScores = data.HighScores;
  if (result.FullScreenRequested) GameFullScreenClick();
}

void TMainForm::SaveConfig() {
  // The file pads the texts with '%'; the pad goes to the file only. Keeping it on PlayerName
  // would let a result entered right after a save reach the table as "Zed%%".
  PlayerCountry = Edit1;
  PlayerName = Edit2;
  std::string error;
  if (!config_.Save(ConfigData(), &error) && !error.empty())
    std::cerr << "Vexhollow: " << error << '\n';
}

}  // namespace vh
