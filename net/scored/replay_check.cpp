#include "net/scored/replay_check.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

namespace vh {

namespace {

using TKind = TReplayVerdict::TKind;

TReplayVerdict Failed(std::string why) { return {TKind::Failed, std::move(why)}; }
TReplayVerdict Unverified(std::string why) { return {TKind::Unverified, std::move(why)}; }

// The screen and its name in the final dump of a game waiting on its game-over screen.
constexpr int GameOverScreen = 8;

// The recording's lines that are commands: neither blank nor comments. A line ends where the
// runner ends it: at LF, CR or both.
std::vector<std::string_view> Commands(std::string_view text, std::size_t most) {
  std::vector<std::string_view> lines;
  while (!text.empty() && lines.size() < most) {
    const auto end = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    if (!line.empty() && line.front() != '#') lines.push_back(line);
  }
  return lines;
}

// The first word of a line and the rest.
std::pair<std::string_view, std::string_view> FirstWord(std::string_view line) {
  const auto space = line.find_first_of(" \t");
  if (space == std::string_view::npos) return {line, {}};
  std::string_view rest = line.substr(space);
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
  return {line.substr(0, space), rest};
}

// Whether a line is one the game's recorder writes: its header, passes, checks and the events
// it took. The runner reads any script command in a recording too, and some of those would
// write files where the recording says (`screenshot`, `dump`) or move the clock outside the
// recorded passes (`tick`, `advance`): a recording with one is not replayed.
bool RecorderLine(std::string_view line) {
  static constexpr std::string_view header[] = {
      "version", "setting", "seed", "clock", "frame-timer", "timer", "high-score", "player-name", "hold",
      "pointer", "start",   "pass", "check", "end",         "close", "maximize",   "restore"};
  const auto [word, rest] = FirstWord(line);
  for (std::string_view known : header)
    if (word == known) return true;
  const std::string_view how = FirstWord(rest).first;
  if (word == "key") return how == "down" || how == "up";
  if (word == "mouse") return how == "move" || how == "down" || how == "up";
  if (word == "alt") return rest == "down" || rest == "up";
  if (word == "focus") return rest == "lost" || rest == "gained";
  return false;
}

// The screenshot key: a replay saves the pictures the player took, into its own folder.
constexpr std::string_view ScreenshotKeyLine = "key down F12";
constexpr int MostScreenshots = 16;

// The last command line of the text.
std::string_view LastCommand(std::string_view text) {
  while (!text.empty()) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
      text.remove_suffix(1);
    const auto start = text.find_last_of("\r\n");
    const std::string_view line = start == std::string_view::npos ? text : text.substr(start + 1);
    if (!line.empty() && line.front() != '#') return line;
    text = start == std::string_view::npos ? std::string_view() : text.substr(0, start);
  }
  return {};
}

// The namespaces a child may enter without privileges beyond this process's: a network of its
// own as root; as another user, a user namespace first, where the system allows it.
int IsolationFlags() {
  static const int flags = [] {
    for (int tried : {CLONE_NEWNET, CLONE_NEWUSER | CLONE_NEWNET}) {
      const pid_t child = ::fork();
      if (child == 0) ::_exit(::unshare(tried) == 0 ? 0 : 1);
      int status = 0;
      if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return tried;
    }
    return 0;
  }();
  return flags;
}

// What the child said on its standard output and error, and why reading it stopped early.
struct TChildOutput {
  std::string out, err;
  bool overflow = false, late = false, stopped = false;
};

}  // namespace

std::string TReplayVerdict::Text() const {
  switch (Kind) {
    case TKind::Verified: return VerifiedText;
    case TKind::Failed: return "failed (" + Why + ")";
    case TKind::Unverified:
      return Why.empty() ? std::string(UnverifiedText) : std::string(UnverifiedText) + " (" + Why + ")";
  }
  return UnverifiedText;
}

const std::string& ReplayIsolation() {
  static const std::string said =
      IsolationFlags() != 0 ? "a network namespace of its own"
                            : "an empty environment only (this system lets the service make no network "
                              "namespace)";
  return said;
}

std::optional<TReplayVerdict> PrecheckRecording(const std::string& recording,
                                                const TReplayCheckOptions& options) {
  const auto first = Commands(recording, 1);
  if (first.empty() || !first[0].starts_with("version "))
    return Failed("not a recording: it does not start with its version");
  const std::string_view version = first[0].substr(8);
  if (version != options.Version)
    return Unverified("recorded by version " + std::string(version.substr(0, 20)) + ", this service checks " +
                      options.Version);
  const std::string_view last = LastCommand(recording);
  if (!last.starts_with("end ")) return Failed("the recording is cut short: it has no end");
  const std::string ticks(last.substr(4));
  char* end = nullptr;
  errno = 0;
  const long long count = std::strtoll(ticks.c_str(), &end, 10);
  if (ticks.empty() || *end != '\0' || errno != 0 || count < 0)
    return Failed("the recording's end is not a tick count");
  if (count > options.MaxTicks)
    return Failed("the game is longer than " + std::to_string(options.MaxTicks) + " ticks");
  int screenshots = 0;
  for (std::string_view line : Commands(recording, recording.size())) {
    if (!RecorderLine(line))
      return Failed("the recording has a line the game does not record: " +
                    std::string(FirstWord(line).first.substr(0, 20)));
    if (line == ScreenshotKeyLine && ++screenshots > MostScreenshots)
      return Unverified("more than " + std::to_string(MostScreenshots) + " screenshots are taken in it");
  }
  return std::nullopt;
}

TReplayVerdict TReplayCheck::Check(const std::string& recording, const TScoreRow& row,
                                   const std::atomic<bool>* stopping) const {
  if (auto early = PrecheckRecording(recording, options_)) return *early;
  namespace fs = std::filesystem;

  // The child's own folder: the recording, links to the game's data, and whatever the replay
  // writes (a screenshot it was recorded taking); removed after.
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern =
      (options_.TempRoot.empty() ? std::string(tmp && *tmp ? tmp : "/tmp") : options_.TempRoot) +
      "/vexhollow-replay-XXXXXX";
  if (!::mkdtemp(pattern.data()))
    return Unverified("no folder to replay in: " + std::string(std::strerror(errno)));
  const fs::path folder = pattern;
  struct TRemove {
    fs::path folder;
    ~TRemove() {
      std::error_code ignored;
      fs::remove_all(folder, ignored);
    }
  } remove{folder};
  {
    std::error_code error;
    for (const char* part : {"Data", "Music"}) {
      const fs::path target = fs::path(options_.GameData) / part;
      if (fs::exists(target, error))
        fs::create_directory_symlink(fs::absolute(target, error), folder / part, error);
    }
    std::ofstream(folder / "game.vxr", std::ios::binary) << recording;
  }

  // Everything the child gets is made before it is forked: after fork, a process of several
  // threads may only make system calls until it runs the program.
  const std::string folderText = folder.string();
  std::vector<std::string> args = {options_.Simulator, "--workdir", folderText, "game.vxr"};
  std::vector<std::string> env = {"HOME=" + folderText, "TMPDIR=" + folderText, "SDL_VIDEODRIVER=dummy",
                                  "SDL_AUDIODRIVER=dummy", "LC_ALL=C"};
  std::vector<char*> argv, envp;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  for (auto& var : env) envp.push_back(var.data());
  envp.push_back(nullptr);
  const int isolation = IsolationFlags();
  auto limit = [](int resource, uint64_t value) {
    const rlimit bound{static_cast<rlim_t>(value), static_cast<rlim_t>(value)};
    ::setrlimit(resource, &bound);
  };

  int out[2], err[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return Unverified("no pipe: " + std::string(std::strerror(errno)));
  if (::pipe2(err, O_CLOEXEC) != 0) {
    ::close(out[0]);
    ::close(out[1]);
    return Unverified("no pipe: " + std::string(std::strerror(errno)));
  }
  const auto started = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    ::setsid();  // a group of its own, killed as one
    if (isolation) ::unshare(isolation);
    limit(RLIMIT_CPU, static_cast<uint64_t>(options_.CpuSeconds));
    if (options_.AddressSpaceBytes) limit(RLIMIT_AS, options_.AddressSpaceBytes);
    limit(RLIMIT_FSIZE, options_.FileSizeBytes);
    limit(RLIMIT_CORE, 0);
    limit(RLIMIT_NOFILE, 256);
    const int devnull = ::open("/dev/null", O_RDONLY);
    if (devnull < 0 || ::dup2(devnull, 0) < 0 || ::dup2(out[1], 1) < 0 || ::dup2(err[1], 2) < 0) ::_exit(126);
    ::syscall(SYS_close_range, 3u, ~0u, 0u);
    if (::chdir(folderText.c_str()) != 0) ::_exit(126);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  if (child < 0) {
    ::close(out[0]);
    ::close(err[0]);
    return Unverified("the replay could not be started: " + std::string(std::strerror(errno)));
  }

  TChildOutput got;
  const auto deadline = started + std::chrono::seconds(options_.WallSeconds);
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* into[2] = {&got.out, &got.err};
  int open = 2;
  while (open > 0) {
    if (stopping && *stopping) {
      got.stopped = true;
      break;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) {
      got.late = true;
      break;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
    if (::poll(fds, 2, static_cast<int>(std::min<long long>(left, 100))) < 0 && errno != EINTR) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[16384];
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0 && into[i]->size() < options_.MaxOutputBytes) {
        into[i]->append(buffer, static_cast<std::size_t>(n));
        got.overflow = got.overflow || into[i]->size() >= options_.MaxOutputBytes;
      } else if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
    if (got.overflow) break;
  }
  // The whole group goes, also a child that closed its output and carried on.
  ::kill(-child, SIGKILL);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  for (auto& fd : fds)
    if (fd.fd >= 0) ::close(fd.fd);

  if (got.stopped) return Unverified("the service stopped during the replay");
  if (got.late)
    return Unverified("the replay took longer than " + std::to_string(options_.WallSeconds) + " s");
  if (got.overflow)
    return Unverified("the replay said more than " + std::to_string(options_.MaxOutputBytes) + " bytes");
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    return Unverified(signal == SIGXCPU ? "the replay ran out of CPU time"
                                        : "the replay was killed by signal " + std::to_string(signal));
  }
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // The runner names the recording in what it says of the recording itself: "game.vxr:LINE: ...".
  std::string said = got.err.substr(0, got.err.find('\n'));
  if (code != 0) {
    if (said.starts_with("game.vxr:")) {
      said = said.substr(9);
      const auto colon = said.find(": ");
      if (colon != std::string::npos) said = said.substr(colon + 2);
      return Failed(said.substr(0, 200));
    }
    return Unverified("the replay could not run (exit " + std::to_string(code) + (said.empty() ? "" : ": ") +
                      said.substr(0, 200) + ")");
  }

  nlohmann::json dump;
  try {
    dump = nlohmann::json::parse(got.out);
  } catch (const std::exception&) {
    return Unverified("the replay's state could not be read");
  }
  auto field = [&](const char* name) { return dump.contains(name) ? dump[name] : nlohmann::json(); };
  const auto flags = field("Flags");
  const auto menus = field("Menus");
  if (field("CurrentScreen") != GameOverScreen) return Failed("the game is not over");
  if (field("Score") != row.Score)
    return Failed("the game scored " + field("Score").dump() + ", not " + std::to_string(row.Score));
  if (!menus.is_object() || menus.value("Edit2", std::string()) != row.Name)
    return Failed("the name typed in the game is not " + row.Name);
  if (!flags.is_object() || flags.value("GameSendResult", false) != true)
    return Failed("the game did not send its result");
  return {TKind::Verified, {}};
}

}  // namespace vh
