#include "app/main_form.h"

#include <filesystem>
#include <iostream>

#include "platform/errors.h"
#include "app/world_events.h"
#include "platform/keys.h"
#include "platform/loop.h"
#include "store/leftovers.h"
#include "world/layout.h"

namespace vh {

namespace {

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

TMainForm::TMainForm(const TMainFormEnv& env)
    : DXDraw(Require(env.display)),
      ImageList(DXDraw),
      SpriteEngine(&DXDraw),
      Clock_(*env.clock),
      SystemMouseSpeed(*env.mouseSpeed),
      WorldEvents(MakeFormWorldEvents(*this)),
      World(TWorldLinks{&SpriteEngine, &ImageList, &Random, &Clock_, &DXInput, &Timer_Level,
                        &Timer_Weapon, &Timer_Monster, WorldEvents.get()}),
      screens_(env.screens),
      workDir_(env.workDir),
      userDir_(env.userDir),
      saveSettings_(env.saveSettings),
      readSettings_(env.readSettings),
      config_(UserPathOf("Config.cfg")),
      settingsPath_(UserPathOf(std::string(SettingsFileName))),
      silentAudio_(env.audio ? nullptr : std::make_unique<TSilentAudio>()),
      audio_(env.audio ? env.audio : silentAudio_.get()) {
  audioHost_ = MakeAudioHost();
  audio_->Attach(audioHost_.get());
  HighScores = DefaultHighScores();
  for (TScreenStateMaker make : screens_.States) states_.push_back(make());
  auto bind = [this](TTimer& timer, TScreenHandler handler) {
    if (handler) timer.OnTimer = [this, handler] { Guarded([&] { handler(*this); }); };
  };
  bind(Timer1, screens_.Timer1Timer);
  bind(Timer_Level, screens_.Timer_LevelTimer);
  bind(Timer_Weapon, screens_.Timer_WeaponTimer);
  bind(Timer_Monster, screens_.Timer_MonsterTimer);
  // The drawing surface initialises itself with the window.
  DXDrawInitialize();
}

TMainForm::~TMainForm() {
  // The audio is the session's and may outlive this window.
  audio_->Attach(nullptr);
}

std::string TMainForm::PathOf(const std::string& relative) const {
  if (workDir_.empty()) return relative;
  return (std::filesystem::path(workDir_) / relative).string();
}

std::string TMainForm::UserPathOf(const std::string& relative) const {
  if (!userDir_) return PathOf(relative);
  if (userDir_->empty()) return relative;
  return (std::filesystem::path(*userDir_) / relative).string();
}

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
  ImageList.LoadFromFile(PathOf(layout::kMenuArchive), layout::kMenuArchivePictures);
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
  ResetHighScores();
  RemoveSaveLeftovers();
  ReadConfig();
  ReadSettings();
  // Leaving the high-score screen writes "Config.cfg", so it exists after every start.
  SwitchScreen(ScreenSplash);
}

void TMainForm::FormDestroy() {
  // 0 (no game played yet) is outside the system's scale and leaves the speed alone.
  SystemMouseSpeed.Set(SavedMouseSpeed);
}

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

void TMainForm::SwitchScreen(uint8_t screen) {
  if (CurrentScreen < screens_.Screens.size()) {
    if (auto leave = screens_.Screens[CurrentScreen].Leave) leave(*this);
  }
  CurrentScreen = screen;
  if (screen < screens_.Screens.size()) {
    if (auto enter = screens_.Screens[screen].Enter) enter(*this);
  }
}

void TMainForm::DXTimerTimer(int lagCount) {
  if (!DXDraw.CanDraw()) return;
  ++tickCount_;
  LastLagCount = lagCount;
  DXInput.Update();
  if (auto before = Handlers().BeforeFrame) before(*this);
  if (WindowResized) {
    WindowResized = false;
    if (DXDraw.IsMaximized()) GameFullScreenClick();
  }
  // Looked up again: the maximise step may not switch screens, but a BeforeFrame could.
  if (auto frame = Handlers().Frame) {
    inFrame_ = true;
    struct TFrameEnd {
      bool& inFrame;
      ~TFrameEnd() { inFrame = false; }
    } frameEnd{inFrame_};
    frame(*this, TFrame{lagCount, MouseX, MouseY});
  }
  // A frame that failed leaves its requests to the next one's end.
  ApplyRequests();
  DXDraw.Present();
  Audio().KeepMusicGoing();
  UpdatePointerCapture();
}

void TMainForm::Request(std::function<void()> request) {
  if (inFrame_) {
    requests_.push_back(std::move(request));
  } else {
    request();
  }
}

void TMainForm::ApplyRequests() {
  // One at a time: a request may ask for more (leaving play loads the menu pictures), and those
  // run at once, as no frame is being made now.
  while (!requests_.empty()) {
    std::function<void()> request = std::move(requests_.front());
    requests_.pop_front();
    request();
  }
}

void TMainForm::UpdatePointerCapture() {
  const bool want = Handlers().CapturesPointer && !GameMainExit && active_;
  if (want == DXDraw.PointerCaptured()) return;
  DXDraw.SetPointerCaptured(want);
  if (want) {
    scaledPointer_.Reset(MouseX, MouseY);
  } else {
    // Given back where the sight was, at the desktop's own speed.
    DXDraw.MovePointer(MouseX, MouseY);
  }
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

const TScreenHandlers& TMainForm::Handlers() const {
  static const TScreenHandlers kNone;
  return CurrentScreen < screens_.Screens.size() ? screens_.Screens[CurrentScreen] : kNone;
}

void TMainForm::FormKeyDown(int key, bool alt) {
  // The screen's steps all run, even after one of them switched the screen.
  if (auto handler = Handlers().KeyDown) handler(*this, key, alt);
  if (alt && key == VK_RETURN) GameFullScreenClick();
}

void TMainForm::DXDrawMouseMove(int x, int y) {
  MouseX = x;
  MouseY = y;
  if (auto handler = Handlers().MouseMove) handler(*this);
}

void TMainForm::DXDrawMouseDown(MouseButton button) {
  if (auto handler = Handlers().MouseDown) handler(*this, button);
}

void TMainForm::FormClose() {
  // The window never closes by itself: the screens open the exit prompt instead.
  if (screens_.FormClose) {
    screens_.FormClose(*this);
  } else if (Loop) {
    Loop->Terminate();
  }
}

void TMainForm::DXTimerActivate() { DXDraw.SetCaption("Vexhollow"); }

void TMainForm::DXTimerDeactivate() { DXDraw.SetCaption("Vexhollow [Pause]"); }

void TMainForm::HandleEvent(const InputEvent& event) {
  switch (event.kind) {
    case EventKind::KeyDown:
      FormKeyDown(event.key, event.alt);
      break;
    case EventKind::KeyUp:
      break;
    case EventKind::MouseMove:
      if (event.relative && DXDraw.PointerCaptured()) {
        scaledPointer_.Move(event.dx, event.dy, PointerScaleFrom10(SystemMouseSpeed.Get()));
        DXDrawMouseMove(scaledPointer_.X(), scaledPointer_.Y());
      } else {
        DXDrawMouseMove(event.x, event.y);
      }
      break;
    case EventKind::MouseDown:
      DXDrawMouseDown(event.button);
      break;
    case EventKind::MouseUp:
      break;
    case EventKind::Activate:
      active_ = true;
      DXTimerActivate();
      break;
    case EventKind::Deactivate:
      active_ = false;
      DXTimerDeactivate();
      break;
    case EventKind::Resized:
      FormResize();
      break;
    case EventKind::Exposed:
      DXDraw.Repaint();
      break;
    case EventKind::CloseRequest:
      FormClose();
      break;
    case EventKind::Quit:
      break;  // the loop ends itself on this event
  }
  UpdatePointerCapture();
}

TConfigData TMainForm::ConfigData() const {
  TConfigData data;
  data.FullScreen = GameFullScreen;
  data.Music = GameMusic;
  data.Sound = GameSound;
  data.Country = PlayerCountry;
  data.Name = PlayerName;
  for (const auto& state : states_) state->WriteSettings(data);
  data.HighScores = HighScores;
  return data;
}

void TMainForm::ReadConfig() {
  if (!readSettings_) return;
  TConfigData data = ConfigData();
  std::string error;
  TConfigReadResult result = config_.Read(data, &error);
  if (!error.empty()) std::cerr << "Vexhollow: " << error << '\n';
  if (result.Status != TConfigReadStatus::Read) return;
  GameMusic = data.Music;
  GameSound = data.Sound;
  PlayerCountry = data.Country;
  PlayerName = data.Name;
  for (const auto& state : states_) state->ReadSettings(data);
  HighScores = data.HighScores;
  if (result.FullScreenRequested) GameFullScreenClick();
}

void TMainForm::RemoveSaveLeftovers() {
  // A folder the game may not write to is not the game's to tidy either.
  if (!saveSettings_) return;
  TLeftoverCleanup cleanup = vh::RemoveSaveLeftovers(config_.Path());
  for (const std::string& file : cleanup.Removed)
    std::cerr << "Vexhollow: removed \"" << file << "\", left by a save that was cut short\n";
  if (!cleanup.Error.empty()) std::cerr << "Vexhollow: " << cleanup.Error << '\n';
}

void TMainForm::SaveConfig() {
  // The file pads the texts with '%'; the pad goes to the file only. Keeping it on PlayerName
  // would let a result entered right after a save reach the table as "Zed%%".
  TConfigData data = ConfigData();
  PlayerCountry = data.Country;
  PlayerName = data.Name;
  // Said once at start when the user folder cannot be written. A replay saves nothing.
  if (!saveSettings_ || Replaying) return;
  std::string error;
  if (!config_.Save(ConfigData(), &error) && !error.empty())
    std::cerr << "Vexhollow: " << error << '\n';
}

void TMainForm::ReadSettings() {
  if (!readSettings_) return;
  TSettings settings;
  settings.SightSpeed = World.SightSpeed;
  std::vector<std::string> problems;
  ReadSettingsFile(settingsPath_, settings, problems);
  for (const std::string& problem : problems) std::cerr << "Vexhollow: " << problem << '\n';
  World.SightSpeed = settings.SightSpeed;
}

void TMainForm::SaveSettings() {
  // A replay steps the sight speed as the player did, but keeps nothing.
  if (!saveSettings_ || Replaying) return;
  TSettings settings;
  settings.SightSpeed = World.SightSpeed;
  std::string error;
  if (!SaveSettingsFile(settingsPath_, settings, &error) && !error.empty())
    std::cerr << "Vexhollow: " << error << '\n';
}

}  // namespace vh
