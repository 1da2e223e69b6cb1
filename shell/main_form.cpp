#include "shell/main_form.h"

#include <filesystem>
#include <iostream>

#include "content/layout.h"
#include "platform/errors.h"
#include "platform/keys.h"
#include "platform/loop.h"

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
      screens_(env.screens),
      workDir_(env.workDir),
      userDir_(env.userDir),
      settings_(TGameSettingsFiles{UserPathOf("Config.cfg"), UserPathOf(std::string(SettingsFileName)),
                                   env.saveSettings, env.readSettings}),
      context_(*this, DXDraw, SpriteEngine, ImageList, Clock_, Timer1, SystemMouseSpeed, settings_, states_),
      silentAudio_(env.audio ? nullptr : std::make_unique<TSilentAudio>()),
      audio_(env.audio ? env.audio : silentAudio_.get()) {
  audioHost_ = MakeAudioHost();
  audio_->Attach(audioHost_.get());
  for (TScreenStateMaker make : screens_.States) {
    states_.push_back(make(*this));
    settings_.AddPart(states_.back().get());
  }
  auto bind = [this](TTimer& timer, TScreenHandler handler) {
    if (handler) timer.OnTimer = [this, handler] { Guarded([&] { handler(context_); }); };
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
  // The sprites go while the states they belong to (the world of play) are still there.
  SpriteEngine.Clear();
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
  windowResized_ = false;
  Random.Reseed(Clock_);
  DXDraw.SetPointer(PointerShape::Hidden);
  // A true-colour renderer has no palette, so there is no colour table to build from the pictures.
  ImageList.LoadFromFile(PathOf(layout::kMenuArchive), layout::kMenuArchivePictures);
  settings_.FullScreen = false;
  settings_.Sound = true;
  settings_.Music = true;
  ResetHighScores();
  settings_.RemoveSaveLeftovers();
  if (settings_.ReadConfig()) GameFullScreenClick();
  settings_.ReadSettings();
  // Leaving the high-score screen writes "Config.cfg", so it exists after every start.
  SwitchScreen(ScreenSplash);
}

void TMainForm::FormDestroy() {
  if (screens_.FormDestroy) screens_.FormDestroy(context_);
}

void TMainForm::DXDrawInitialize() {
  DXDraw.RestoreNormal();
  DXTimer.SetEnabled(true, Clock_.NowMs());
  Audio().LoadSounds(PathOf(kSoundArchive));
}

void TMainForm::DXDrawFinalize() { DXTimer.SetEnabled(false, Clock_.NowMs()); }

void TMainForm::ResetHighScores() {
  vh::ResetHighScores(settings_.HighScores);
  SwitchScreen(ScreenHighScore);
}

void TMainForm::SwitchScreen(uint8_t screen) {
  if (CurrentScreen < screens_.Screens.size()) {
    if (auto leave = screens_.Screens[CurrentScreen].Leave) leave(context_);
  }
  CurrentScreen = screen;
  if (screen < screens_.Screens.size()) {
    if (auto enter = screens_.Screens[screen].Enter) enter(context_);
  }
}

void TMainForm::DXTimerTimer(int lagCount) {
  if (!DXDraw.CanDraw()) return;
  ++tickCount_;
  LastLagCount = lagCount;
  DXInput.Update();
  if (auto before = Handlers().BeforeFrame) before(context_);
  if (windowResized_) {
    windowResized_ = false;
    if (DXDraw.IsMaximized()) GameFullScreenClick();
  }
  // Looked up again: the maximise step may not switch screens, but a BeforeFrame could.
  if (auto frame = Handlers().Frame) {
    inFrame_ = true;
    struct TFrameEnd {
      bool& inFrame;
      ~TFrameEnd() { inFrame = false; }
    } frameEnd{inFrame_};
    frame(context_, TFrame{lagCount, MouseX, MouseY});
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
  bool freed = false;
  for (const auto& state : states_) freed = freed || state->FreesPointer();
  const bool want = Handlers().CapturesPointer && !freed && active_;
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
  settings_.FullScreen = !settings_.FullScreen;
  for (const auto& state : states_) state->DisplayModeChanged();
  // Changing the display mode re-creates the surface: the frame timer stops around it and the
  // sounds are loaded again.
  DXDrawFinalize();
  DXDraw.SetFullScreen(settings_.FullScreen);
  DXDrawInitialize();
}

const TScreenHandlers& TMainForm::Handlers() const {
  static const TScreenHandlers kNone;
  return CurrentScreen < screens_.Screens.size() ? screens_.Screens[CurrentScreen] : kNone;
}

void TMainForm::FormKeyDown(int key, bool alt) {
  // The screen's steps all run, even after one of them switched the screen.
  if (auto handler = Handlers().KeyDown) handler(context_, key, alt);
  if (alt && key == VK_RETURN) GameFullScreenClick();
}

void TMainForm::DXDrawMouseMove(int x, int y) {
  MouseX = x;
  MouseY = y;
  if (auto handler = Handlers().MouseMove) handler(context_);
}

void TMainForm::DXDrawMouseDown(MouseButton button) {
  if (auto handler = Handlers().MouseDown) handler(context_, button);
}

void TMainForm::FormClose() {
  // The window never closes by itself: the screens open the exit prompt instead.
  if (screens_.FormClose) {
    screens_.FormClose(context_);
  } else if (Loop) {
    Loop->Terminate();
  }
}

void TMainForm::DXTimerActivate() { DXDraw.SetCaption("Vexhollow"); }

void TMainForm::DXTimerDeactivate() { DXDraw.SetCaption("Vexhollow [Pause]"); }

void TMainForm::HandleEvent(const InputEvent& event) {
  switch (event.kind) {
    case EventKind::KeyDown: FormKeyDown(event.key, event.alt); break;
    case EventKind::KeyUp: break;
    case EventKind::MouseMove:
      if (event.relative && DXDraw.PointerCaptured()) {
        scaledPointer_.Move(event.dx, event.dy, PointerScaleFrom10(SystemMouseSpeed.Get()));
        DXDrawMouseMove(scaledPointer_.X(), scaledPointer_.Y());
      } else {
        DXDrawMouseMove(event.x, event.y);
      }
      break;
    case EventKind::MouseDown: DXDrawMouseDown(event.button); break;
    case EventKind::MouseUp: break;
    case EventKind::Activate:
      active_ = true;
      DXTimerActivate();
      break;
    case EventKind::Deactivate:
      active_ = false;
      DXTimerDeactivate();
      break;
    case EventKind::Resized: FormResize(); break;
    case EventKind::Exposed: DXDraw.Repaint(); break;
    case EventKind::CloseRequest: FormClose(); break;
    case EventKind::Quit: break;  // the loop ends itself on this event
  }
  UpdatePointerCapture();
}

}  // namespace vh
