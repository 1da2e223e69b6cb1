#include "platform/module_player.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xmp.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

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

std::string Megabytes(uint64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1 << 20));
  return text;
}

// The whole file, when it is a regular file of at most ModuleFileLimit bytes. Opened without
// blocking, so a FIFO or a device under a song's name is refused instead of waited on.
bool ReadModuleFile(const std::string& path, std::vector<uint8_t>& bytes, std::string* why) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    if (why) *why = errno == ENOENT ? std::string() : std::strerror(errno);
    return false;
  }
  struct stat st {};
  std::string fault;
  if (::fstat(fd, &st) != 0) {
    fault = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    fault = S_ISDIR(st.st_mode) ? "it is a folder" : "not a regular file";
  } else if (static_cast<uint64_t>(st.st_size) > ModulePlayer::kFileLimit) {
    fault = "it is " + Megabytes(static_cast<uint64_t>(st.st_size)) + "; a song file may be at most " +
            Megabytes(ModulePlayer::kFileLimit);
  }
  if (fault.empty()) {
    // One byte more than the limit, to notice a file that grew since it was measured.
    bytes.assign(static_cast<std::size_t>(st.st_size) + 1, 0);
    std::size_t used = 0;
    while (used < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) fault = std::strerror(errno);
      if (n <= 0) break;
      used += static_cast<std::size_t>(n);
    }
    if (fault.empty() && used > ModulePlayer::kFileLimit) fault = "it grew past the limit while read";
    bytes.resize(used);
  }
  ::close(fd);
  if (!fault.empty() && why) *why = fault;
  return fault.empty();
}

// What the loaded song holds in memory: its samples (as the player keeps them) and patterns.
uint64_t ModuleMemory(xmp_context ctx) {
  xmp_module_info mi{};
  xmp_get_module_info(ctx, &mi);
  if (!mi.mod) return 0;
  uint64_t bytes = 0;
  for (int i = 0; i < mi.mod->smp; ++i) {
    const xmp_sample& sample = mi.mod->xxs[i];
    if (sample.len > 0) bytes += static_cast<uint64_t>(sample.len) * (sample.flg & XMP_SAMPLE_16BIT ? 2 : 1);
  }
  for (int i = 0; i < mi.mod->pat; ++i) {
    if (mi.mod->xxp[i])
      bytes += static_cast<uint64_t>(mi.mod->xxp[i]->rows) * mi.mod->chn * sizeof(xmp_event);
  }
  return bytes;
}

// A fresh context holding the module, or nullptr with the reason in *why ("" when the file is
// simply missing).
xmp_context LoadContext(const std::string& path, std::string* why) {
  std::vector<uint8_t> bytes;
  if (!ReadModuleFile(path, bytes, why)) return nullptr;
  xmp_context ctx = xmp_create_context();
  if (!ctx) return nullptr;
  // From memory: the loader sees only the bytes read under the limit (and runs none of the
  // unpackers a file name would invite).
  if (xmp_load_module_from_memory(ctx, bytes.data(), static_cast<long>(bytes.size())) != 0) {
    if (why) *why = "not a module the player reads";
    xmp_free_context(ctx);
    return nullptr;
  }
  const uint64_t memory = ModuleMemory(ctx);
  if (memory > ModulePlayer::kMemoryLimit) {
    if (why) {
      *why = "its samples and patterns take " + Megabytes(memory) + "; a song may take at most " +
             Megabytes(ModulePlayer::kMemoryLimit);
    }
    xmp_release_module(ctx);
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
  std::string why;
  xmp_context fresh = LoadContext(path, &why);
  // A missing song is silence by design; a refused one is said once per file.
  if (!fresh && !why.empty() && warned_.insert(path).second) {
    std::fprintf(stderr, "Vexhollow: song \"%s\" not played: %s\n", path.c_str(), why.c_str());
  }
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

bool ModulePlayer::Render(int16_t* out, int frames) {
  const std::size_t bytes = static_cast<std::size_t>(frames) * 2 * sizeof(int16_t);
  std::lock_guard<std::mutex> lock(mutex_);
  if (!context_ || !playing_) return false;
  auto ctx = static_cast<xmp_context>(context_);
  // loop = 0: the song never stops, it goes back to its restart order by itself.
  if (xmp_play_buffer(ctx, out, static_cast<int>(bytes), 0) != 0) return false;
  xmp_frame_info fi{};
  xmp_get_frame_info(ctx, &fi);
  order_.store(fi.pos, std::memory_order_release);
  return true;
}

bool ModulePlayer::ReadInfo(const std::string& path, ModuleInfo& info, std::string* why) {
  xmp_context ctx = LoadContext(path, why);
  if (!ctx) return false;
  info = InfoOf(ctx);
  FreeContext(ctx, false);
  return true;
}

}  // namespace vh
