#include "platform/signals.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <new>

namespace vh {

namespace {

// The request lives in a shared page, so that a child forked for a message box sees a signal
// that reaches the parent between the fork and the moment the child has told its pid.
struct SharedStop {
  std::atomic<int> signal{0};
};
static_assert(std::atomic<int>::is_always_lock_free, "the handler and the box child share it");

SharedStop* g_stop = nullptr;
SharedStop g_localStop;  // when no shared page could be had
// Box children write their pid here; the handler reads them to end the box.
int g_boxPids[2] = {-1, -1};
std::atomic<bool> g_boxOpen{false};

extern "C" void OnStopSignal(int sig) {
  const int savedErrno = errno;
  int none = 0;
  if (!g_stop->signal.compare_exchange_strong(none, sig)) {
    // A second signal while the first is being honoured: the user insists, end at once.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigaction(sig, &fallback, nullptr);
    raise(sig);
  }
  if (g_boxOpen.load() && g_boxPids[0] >= 0) {
    pid_t child = 0;
    while (read(g_boxPids[0], &child, sizeof child) == static_cast<ssize_t>(sizeof child)) {
      if (child > 0) kill(child, SIGKILL);
    }
  }
  errno = savedErrno;
}

// Runs in every child forked while a box is opening: the child is the box.
void InBoxChild() {
  if (!g_boxOpen.load() || g_boxPids[1] < 0) return;
  // The box process is not the game: a signal simply ends it.
  signal(SIGINT, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
  const pid_t me = getpid();
  ssize_t written = write(g_boxPids[1], &me, sizeof me);
  (void)written;
  // The parent may have been asked to stop before it could read our pid.
  if (g_stop->signal.load() != 0) _exit(1);
}

void DrainBoxPids() {
  pid_t child = 0;
  while (g_boxPids[0] >= 0 &&
         read(g_boxPids[0], &child, sizeof child) == static_cast<ssize_t>(sizeof child)) {
  }
}

void Install() {
  void* page = mmap(nullptr, sizeof(SharedStop), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  g_stop = page == MAP_FAILED ? &g_localStop : new (page) SharedStop();
  if (pipe2(g_boxPids, O_CLOEXEC | O_NONBLOCK) != 0) g_boxPids[0] = g_boxPids[1] = -1;
  pthread_atfork(nullptr, nullptr, InBoxChild);

  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // Interrupted system calls resume: the loop sees the request on its next pass.
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

std::once_flag g_installed;

}  // namespace

void InstallStopSignals() { std::call_once(g_installed, Install); }

int StopSignal() { return g_stop ? g_stop->signal.load() : 0; }

TMessageBoxGuard::TMessageBoxGuard() {
  DrainBoxPids();
  g_boxOpen.store(true);
}

TMessageBoxGuard::~TMessageBoxGuard() {
  g_boxOpen.store(false);
  // The box has been waited for: a pid left in the pipe must never be signalled later.
  DrainBoxPids();
}

}  // namespace vh
