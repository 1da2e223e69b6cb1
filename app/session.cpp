#include "app/session.h"

#include "app/replay_recorder.h"

#include <iostream>

#include "audio/game_audio.h"
#include "platform/keys.h"
#include "platform/pointer_speed.h"
#include "platform/screenshot.h"
#include "screens/play_state.h"
#include "screens/prompts.h"
#include "world/game_screen.h"

namespace vh {

TGameSession::TGameSession(const TSessionOptions& options, const TScreenTable& screens) {
  DisplayOptions displayOptions;
  displayOptions.headless = options.headless && !options.headlessInWindow;
  displayOptions.leavePointer = options.headlessInWindow;  // a replay is watched, not played
  displayOptions.vsync = options.vsync;
  displayOptions.icon = options.windowIcon;
  displayOptions.earlyWindow = options.earlyWindow;
  displayOptions.adopted = options.earlyWindowAdopted;
  displayOptions.refused = options.earlyWindowRefused;
  display_ = Display::Create(displayOptions);

  Clock* clock = nullptr;
  if (options.headless) {
    manualClock_ = std::make_unique<ManualClock>();
    clock = manualClock_.get();
    auto scripted = std::make_unique<ScriptedEventSource>();
    scripted_ = scripted.get();
    events_ = std::move(scripted);
  } else {
    realClock_ = std::make_unique<RealClock>();
    // Play sees one time per pass, which a recording keeps; the loop's waits see the real one.
    passClock_ = std::make_unique<PassClock>(*realClock_);
    clock = passClock_.get();
    events_ = CreateSystemEventSource();
  }

  const bool pads = options.gamepads == TSessionOptions::Pads::On ||
                    (options.gamepads == TSessionOptions::Pads::Default && !options.headless);
  if (pads) {
    events_ = std::make_unique<GamepadEventSource>(std::move(events_), *clock, *display_,
                                                   [this] { return PadContext(); });
  }

  const bool sound = options.sound == TSessionOptions::Sound::Device ||
                     (options.sound == TSessionOptions::Sound::Default && !options.headless);
  // Opened, and the sounds and first song loaded, on a thread of their own while the window
  // draws its first frame; without a sound device the game plays silently (said on stderr).
  if (sound) audio_ = StartAudioAsync();

  TMainFormEnv env;
  env.display = display_.get();
  env.clock = clock;
  env.mouseSpeed = &mouseSpeed_;
  env.audio = audio_.get();
  env.screens = screens;
  env.workDir = options.workDir;
  env.userDir = options.userDir;
  env.saveSettings = options.saveSettings;
  env.readSettings = options.readSettings;
  form_ = std::make_unique<TMainForm>(env);

  loop_ = std::make_unique<TMainLoop>(*clock, *events_, form_->DXTimer);
  loop_->Input = &form_->DXInput;
  loop_->PassTime = passClock_.get();
  if (!options.recordPath.empty()) {
    recorder_ = std::make_unique<TReplayRecorder>(*form_, *loop_, options.recordPath, options.recordHash);
    loop_->OnPassEnd = [this](int lag, bool timerFired) { recorder_->PassEnded(lag, timerFired); };
    form_->RecordingSoFar = [this] { return recorder_->SoFar(); };
  }
  for (TTimer* timer : {&form_->Timer1, &form_->Timer_Level, &form_->Timer_Weapon, &form_->Timer_Monster})
    loop_->AddTimer(timer);
  TMainForm* form = form_.get();
  loop_->OnEvent = [this, form](const InputEvent& event) {
    if (recorder_) recorder_->BeforeEvent();
    if (IsScreenshotKey(event)) {
      TakeScreenshot();
    } else {
      form->Guarded([&] { form->HandleEvent(event); });
    }
    // The screenshot key too: a replay saves the same pictures at the same ticks.
    if (recorder_) recorder_->AfterEvent(event);
  };
  loop_->OnTick = [form](int lagCount) { form->Guarded([&] { form->DXTimerTimer(lagCount); }); };
  form_->Loop = loop_.get();
}

TPadContext TGameSession::PadContext() const {
  TPadContext context;
  if (!form_) return context;
  // The exit prompt is answered by clicking, as in the menus.
  context.Play = form_->CurrentScreen == ScreenGame && !form_->State<TExitPromptState>().Open;
  TWorld& world = WorldOf(*form_);
  context.Paused = world.GamePaused;
  context.PointerX = form_->MouseX;
  context.PointerY = form_->MouseY;
  context.AimSpeed = PointerSpeedFactor(PlaySightSpeed(world)) / PointerSpeedFactor(kSightSpeedDefault);
  return context;
}

bool TGameSession::IsScreenshotKey(const InputEvent& event) {
  return event.kind == EventKind::KeyDown && event.key == VK_F1 + 11;  // F12
}

std::string TGameSession::TakeScreenshot() {
  // The folder of Config.cfg: the working folder of a copy run in place, the user's own folder
  // of an installed one.
  try {
    std::string path = SaveScreenshot(*display_, form_->UserFolder());
    std::cerr << "Vexhollow: screenshot saved to \"" << path << "\"" << std::endl;
    return path;
  } catch (const std::exception& error) {
    std::cerr << "Vexhollow: " << error.what() << std::endl;
    return {};
  }
}

void TGameSession::FinishRecording() {
  if (recorder_) recorder_->Finish();
}

TGameSession::~TGameSession() {
  FinishRecording();
  if (form_) form_->FormDestroy();
  // The window's sprites and pictures go before the display they were made for.
  loop_.reset();
  form_.reset();
}

}  // namespace vh
