#include "app/session.h"

namespace vh {

TGameSession::TGameSession(const TSessionOptions& options, const TScreenTable& screens) {
  DisplayOptions displayOptions;
  displayOptions.headless = options.headless;
  displayOptions.vsync = options.vsync;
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
    clock = realClock_.get();
    events_ = CreateSystemEventSource();
  }

  TMainFormEnv env;
  env.display = display_.get();
  env.clock = clock;
  env.mouseSpeed = &mouseSpeed_;
  env.screens = screens;
  env.workDir = options.workDir;
  form_ = std::make_unique<TMainForm>(env);

  loop_ = std::make_unique<TMainLoop>(*clock, *events_, form_->DXTimer);
  loop_->Input = &form_->DXInput;
  for (TTimer* timer : {&form_->Timer1, &form_->Timer_Level, &form_->Timer_Weapon, &form_->Timer_Monster})
    loop_->AddTimer(timer);
  TMainForm* form = form_.get();
  loop_->OnEvent = [form](const InputEvent& event) { form->Guarded([&] { form->HandleEvent(event); }); };
  loop_->OnTick = [form](int lagCount) { form->Guarded([&] { form->DXTimerTimer(lagCount); }); };
  form_->Loop = loop_.get();
}

TGameSession::~TGameSession() {
  if (form_) form_->FormDestroy();
  // The window's sprites and pictures go before the display they were made for.
  loop_.reset();
  form_.reset();
}

}  // namespace vh
