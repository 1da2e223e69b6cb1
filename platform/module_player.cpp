#include "platform/module_player.h"

#include <xmp.h>

#include <cstring>
#include <utility>

namespace vh {

namespace {

ModuleInfo InfoOf(xmp_context ctx) {
  xmp_module_info mi{};
  xmp_get_module_info(ctx, &mi);
  ModuleInfo info;
  if (mi.mod) {
    info.orders = mi.mod->len;
    info.channels = mi.mod->chn;
    info.restart = mi.mod->rst;
    info.title = mi.mod->name;
  }
  return info;
}

// A fresh context holding the module, or nullptr.
xmp_context LoadContext(const std::string& path) {
  xmp_context ctx = xmp_create_context();
  if (!ctx) return nullptr;
  if (xmp_load_module(ctx, path.c_str()) != 0) {
    xmp_free_context(ctx);
    return nullptr;
  }
  return ctx;
}

void FreeContext(xmp_context ctx, bool playing) {
  if (!ctx) return;
  if (playing) xmp_end_player(ctx);
  xmp_release_module(ctx);
  xmp_free_context(ctx);
}

}  // namespace

ModulePlayer::ModulePlayer(int sampleRate) : sampleRate_(sampleRate) {}

ModulePlayer::~ModulePlayer() { Free(); }

bool ModulePlayer::Load(const std::string& path) {
  // Loaded into a context of its own outside the lock, so the output thread never waits on
  // file reading, and a failed load touches nothing that plays.
  xmp_context fresh = LoadContext(path);
  void* old = nullptr;
  bool oldPlaying = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    old = std::exchange(context_, fresh);
    oldPlaying = std::exchange(playing_, false);
    order_.store(0, std::memory_order_release);
  }
  FreeContext(static_cast<xmp_context>(old), oldPlaying);
  return fresh != nullptr;
}

void ModulePlayer::Play() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!context_) return;
  auto ctx = static_cast<xmp_context>(context_);
  if (playing_) xmp_end_player(ctx);
  playing_ = xmp_start_player(ctx, sampleRate_, 0) == 0;
  order_.store(0, std::memory_order_release);
}

void ModulePlayer::Free() {
  void* old = nullptr;
  bool oldPlaying = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    old = std::exchange(context_, nullptr);
    oldPlaying = std::exchange(playing_, false);
    order_.store(0, std::memory_order_release);
  }
  FreeContext(static_cast<xmp_context>(old), oldPlaying);
}

bool ModulePlayer::Loaded() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return context_ != nullptr;
}

ModuleInfo ModulePlayer::Info() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return context_ ? InfoOf(static_cast<xmp_context>(context_)) : ModuleInfo{};
}

void ModulePlayer::Render(int16_t* out, int frames) {
  const std::size_t bytes = static_cast<std::size_t>(frames) * 2 * sizeof(int16_t);
  std::lock_guard<std::mutex> lock(mutex_);
  if (!context_ || !playing_) {
    std::memset(out, 0, bytes);
    return;
  }
  auto ctx = static_cast<xmp_context>(context_);
  // loop = 0: the song never stops, it goes back to its restart order by itself.
  if (xmp_play_buffer(ctx, out, static_cast<int>(bytes), 0) != 0) {
    std::memset(out, 0, bytes);
    return;
  }
  xmp_frame_info fi{};
  xmp_get_frame_info(ctx, &fi);
  order_.store(fi.pos, std::memory_order_release);
}

bool ModulePlayer::ReadInfo(const std::string& path, ModuleInfo& info) {
  xmp_context ctx = LoadContext(path);
  if (!ctx) return false;
  info = InfoOf(ctx);
  FreeContext(ctx, false);
  return true;
}

}  // namespace vh
