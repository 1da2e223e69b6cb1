#include "platform/early_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

namespace vh {

namespace {

// Any event sent with this mask reaches only the clients that selected it on the window: the
// game's connection does (SDL selects it on its windows), the window manager does not, and
// this connection selects nothing.
constexpr long kGameOnlyMask = KeymapStateMask;

// Xlib's error handler is the process's: while the window is made, an error is only noted (the
// early window is an optimisation, and no error of its may end the program), then the handler
// before it is put back for SDL.
bool gOpenFailed = false;
int NoteError(::Display*, XErrorEvent*) {
  gOpenFailed = true;
  return 0;
}

}  // namespace

std::string EarlyWindowClassName() {
  if (const char* name = std::getenv("SDL_VIDEO_X11_WMCLASS")) return name;
  std::string exe(4096, '\0');
  const ssize_t n = readlink("/proc/self/exe", exe.data(), exe.size() - 1);
  if (n <= 0) return "SDL_App";
  exe.resize(static_cast<std::size_t>(n));
  const std::size_t slash = exe.rfind('/');
  return slash == std::string::npos ? exe : exe.substr(slash + 1);
}

struct TEarlyWindow::State {
  ::Display* display = nullptr;
  ::Window window = 0;
  Visual* visual = nullptr;
  int depth = 0, width = 0, height = 0;
  Pixmap background = 0;
  // The frame goes to the server through shared memory where it can: a window's worth of pixels
  // written down the socket costs tens of milliseconds on a busy machine.
  XShmSegmentInfo shared{};
  XImage* sharedImage = nullptr;
  std::vector<uint32_t> ownFrame;  // the frame without shared memory
  // Guards the connection, used by the thread that hands messages on, the one that shows the
  // frame and the calls from the game.
  std::mutex lock;
  std::thread relay;
  int stop = -1;  // eventfd that ends the relay
  bool adopted = false;
  bool drawn = false;
  std::vector<XEvent> held;  // messages that came before the game could take them

  ~State() {
    if (relay.joinable()) {
      const uint64_t one = 1;
      if (write(stop, &one, sizeof one) < 0) {
        // The relay cannot be told; it still ends when the connection closes below.
      }
      relay.join();
    }
    if (stop >= 0) close(stop);
    if (display) {
      ReleaseShared();
      if (window) XDestroyWindow(display, window);
      if (background) XFreePixmap(display, background);
      XCloseDisplay(display);
    }
  }

  // Memory shared with the server for one frame; false (and none) when there is no MIT-SHM or
  // the server cannot attach it (a display on another machine). Errors are noted, not fatal:
  // call while NoteError is the handler, and sync before trusting the answer.
  bool ShareMemory() {
    if (!XShmQueryExtension(display)) return false;
    sharedImage = XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &shared,
                                  static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (!sharedImage) return false;
    if (sharedImage->bytes_per_line != width * 4 || sharedImage->bits_per_pixel != 32) return false;
    shared.shmid =
        shmget(IPC_PRIVATE, static_cast<std::size_t>(sharedImage->bytes_per_line) * height, IPC_CREAT | 0600);
    if (shared.shmid < 0) return false;
    shared.shmaddr = sharedImage->data = static_cast<char*>(shmat(shared.shmid, nullptr, 0));
    // Marked for removal at once: it goes when both sides have let go, whatever happens to us.
    shmctl(shared.shmid, IPC_RMID, nullptr);
    if (shared.shmaddr == reinterpret_cast<char*>(-1)) {
      shared.shmaddr = sharedImage->data = nullptr;
      return false;
    }
    shared.readOnly = True;
    return XShmAttach(display, &shared) != 0;
  }
  void ReleaseShared() {
    if (shared.shmaddr) {
      XShmDetach(display, &shared);
      XSync(display, False);
      shmdt(shared.shmaddr);
      shared.shmaddr = nullptr;
    }
    if (sharedImage) {
      sharedImage->data = nullptr;
      XDestroyImage(sharedImage);
      sharedImage = nullptr;
    }
  }

  void Forward(XEvent& e) {
    e.xany.window = window;
    XSendEvent(display, window, False, kGameOnlyMask, &e);
  }

  // Hands the window manager's messages to the window on to the game. They are sent to the
  // window's creator, this connection, which selects nothing else.
  void Relay() {
    const int fd = ConnectionNumber(display);
    for (;;) {
      {
        std::lock_guard<std::mutex> guard(lock);
        while (XPending(display) > 0) {
          XEvent e;
          XNextEvent(display, &e);
          if (e.xany.window != window || (e.type != ClientMessage && e.type != SelectionNotify)) continue;
          if (adopted) {
            Forward(e);
          } else {
            held.push_back(e);
          }
        }
        XFlush(display);
      }
      pollfd fds[2] = {{fd, POLLIN, 0}, {stop, POLLIN, 0}};
      if (poll(fds, 2, -1) < 0) continue;
      if (fds[1].revents) return;
      if (fds[0].revents & (POLLERR | POLLHUP)) return;
    }
  }
};

TEarlyWindow::TEarlyWindow(std::unique_ptr<State> state) : state_(std::move(state)) {}
TEarlyWindow::~TEarlyWindow() = default;

unsigned long TEarlyWindow::Window() const { return state_->window; }

uint32_t* TEarlyWindow::Frame() {
  State& s = *state_;
  if (s.shared.shmaddr) return reinterpret_cast<uint32_t*>(s.shared.shmaddr);
  if (s.ownFrame.empty()) s.ownFrame.assign(static_cast<std::size_t>(s.width) * s.height, 0);
  return s.ownFrame.data();
}

void TEarlyWindow::DropFrame() {
  std::lock_guard<std::mutex> guard(state_->lock);
  state_->ReleaseShared();
  state_->ownFrame = {};
}

void TEarlyWindow::ShowFrame() {
  State& s = *state_;
  std::lock_guard<std::mutex> guard(s.lock);
  if (s.drawn || s.background) {
    s.ReleaseShared();
    s.ownFrame = {};
    return;
  }
  ::Display* d = s.display;
  const auto w = static_cast<unsigned>(s.width), h = static_cast<unsigned>(s.height);
  s.background = XCreatePixmap(d, s.window, w, h, static_cast<unsigned>(s.depth));
  GC gc = XCreateGC(d, s.background, 0, nullptr);
  if (s.shared.shmaddr) {
    XShmPutImage(d, s.background, gc, s.sharedImage, 0, 0, 0, 0, w, h, False);
    s.ReleaseShared();  // syncs: the server has the pixels
  } else if (XImage* image = XCreateImage(d, s.visual, static_cast<unsigned>(s.depth), ZPixmap, 0,
                                          reinterpret_cast<char*>(Frame()), w, h, 32, s.width * 4)) {
    XPutImage(d, s.background, gc, image, 0, 0, 0, 0, w, h);
    image->data = nullptr;  // the frame's own pixels
    XDestroyImage(image);
  }
  s.ownFrame = {};
  XFreeGC(d, gc);
  XSetWindowBackgroundPixmap(d, s.window, s.background);
  XClearWindow(d, s.window);
  XFlush(d);
}

void TEarlyWindow::Adopted() {
  std::lock_guard<std::mutex> guard(state_->lock);
  state_->adopted = true;
  for (XEvent& e : state_->held) state_->Forward(e);
  state_->held.clear();
  XFlush(state_->display);
}

void TEarlyWindow::Drawn() {
  std::lock_guard<std::mutex> guard(state_->lock);
  state_->drawn = true;
  if (!state_->background) return;
  XSetWindowBackgroundPixmap(state_->display, state_->window, None);
  XFreePixmap(state_->display, state_->background);
  state_->background = 0;
  XFlush(state_->display);
}

std::unique_ptr<TEarlyWindow> TEarlyWindow::Open(const TEarlyWindowLook& look, std::string* why) {
  const int w = look.width, h = look.height;
  if (w <= 0 || h <= 0) {
    *why = "the window has no size";
    return nullptr;
  }
  // The window's connection is used from three threads (the relay, the one showing the frame,
  // the game's), and SDL's from others.
  XInitThreads();
  gOpenFailed = false;
  const auto before = XSetErrorHandler(&NoteError);
  struct Restore {
    decltype(before) handler;
    ~Restore() { XSetErrorHandler(handler); }
  } restore{before};
  auto s = std::make_unique<State>();
  s->display = XOpenDisplay(nullptr);
  if (!s->display) {
    *why = "cannot open the X display";
    return nullptr;
  }
  ::Display* d = s->display;
  const int screen = DefaultScreen(d);
  s->visual = DefaultVisual(d, screen);
  s->depth = DefaultDepth(d, screen);
  s->width = w;
  s->height = h;
  // The frame's pixels go to the server as they are: only the usual 24-bit colour layout.
  if (s->depth != 24 || s->visual->red_mask != 0xFF0000 || s->visual->green_mask != 0xFF00 ||
      s->visual->blue_mask != 0xFF) {
    *why = "the screen is not 24-bit true colour";
    return nullptr;
  }

  // Centred on the screen, as SDL places a window asked to be centred; black until its frame.
  const int x = (DisplayWidth(d, screen) - w) / 2, y = (DisplayHeight(d, screen) - h) / 2;
  XSetWindowAttributes attributes{};
  attributes.background_pixel = BlackPixel(d, screen);
  attributes.border_pixel = 0;
  s->window =
      XCreateWindow(d, RootWindow(d, screen), x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), 0,
                    s->depth, InputOutput, s->visual, CWBackPixel | CWBorderPixel, &attributes);
  if (!s->window) {
    *why = "cannot create the window";
    return nullptr;
  }
  const ::Window win = s->window;

  // One round trip for every name below.
  enum { Utf8, Name, Pid, Type, Normal, Bypass, Delete, TakeFocus, Ping, Icon, AtomCount };
  const char* atomNames[AtomCount] = {"UTF8_STRING",
                                      "_NET_WM_NAME",
                                      "_NET_WM_PID",
                                      "_NET_WM_WINDOW_TYPE",
                                      "_NET_WM_WINDOW_TYPE_NORMAL",
                                      "_NET_WM_BYPASS_COMPOSITOR",
                                      "WM_DELETE_WINDOW",
                                      "WM_TAKE_FOCUS",
                                      "_NET_WM_PING",
                                      "_NET_WM_ICON"};
  Atom atoms[AtomCount] = {};
  if (!XInternAtoms(d, const_cast<char**>(atomNames), AtomCount, False, atoms)) {
    *why = "cannot name the window's properties";
    return nullptr;
  }

  // What SDL gives a resizable window of its own, and the least size the game sets at once.
  XSizeHints* size = XAllocSizeHints();
  size->flags = USPosition | PMinSize;
  size->x = x;
  size->y = y;
  size->min_width = look.minWidth;
  size->min_height = look.minHeight;
  XWMHints* wm = XAllocWMHints();
  wm->input = True;
  wm->flags = InputHint;
  XClassHint* classHint = XAllocClassHint();
  std::string className = look.className;
  classHint->res_name = className.data();
  classHint->res_class = className.data();
  XSetWMProperties(d, win, nullptr, nullptr, nullptr, 0, size, wm, classHint);
  XFree(size);
  XFree(wm);
  XFree(classHint);

  // The title as SDL writes it: WM_NAME as Latin-1 text when it is plain ASCII (the game's
  // is; otherwise only _NET_WM_NAME, which every current window manager reads), and UTF-8.
  const auto* title = reinterpret_cast<const unsigned char*>(look.title.data());
  const int titleLength = static_cast<int>(look.title.size());
  bool ascii = true;
  for (unsigned char c : look.title) ascii = ascii && c < 0x80;
  if (ascii) XChangeProperty(d, win, XA_WM_NAME, XA_STRING, 8, PropModeReplace, title, titleLength);
  XChangeProperty(d, win, atoms[Name], atoms[Utf8], 8, PropModeReplace, title, titleLength);
  const long pid = getpid();
  XChangeProperty(d, win, atoms[Pid], XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);
  XChangeProperty(d, win, atoms[Type], XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&atoms[Normal]), 1);
  // A normal window asks the compositor to step aside, as SDL's do.
  const long bypass = 1;
  XChangeProperty(d, win, atoms[Bypass], XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&bypass), 1);
  Atom protocols[] = {atoms[Delete], atoms[TakeFocus], atoms[Ping]};
  XSetWMProtocols(d, win, protocols, 3);
  if (look.icon.size() > 2) {
    // The property's items are C longs, whatever their width.
    std::vector<long> icon(look.icon.begin(), look.icon.end());
    XChangeProperty(d, win, atoms[Icon], XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(icon.data()), static_cast<int>(icon.size()));
  }

  XMapWindow(d, win);
  XSync(d, False);
  if (gOpenFailed) {
    *why = "the X server refused a request";
    return nullptr;
  }
  // Shared memory for the frame where the server takes it; else the frame goes down the socket.
  const bool shared = s->ShareMemory();
  if (shared) XSync(d, False);
  if (!shared || gOpenFailed) {
    if (s->shared.shmaddr) shmdt(s->shared.shmaddr);
    s->shared.shmaddr = nullptr;  // not attached on the server's side
    s->ReleaseShared();
  }

  s->stop = eventfd(0, EFD_CLOEXEC);
  if (s->stop < 0) {
    *why = "cannot make the relay's signal";
    return nullptr;
  }
  State* state = s.get();
  s->relay = std::thread([state] { state->Relay(); });
  return std::unique_ptr<TEarlyWindow>(new TEarlyWindow(std::move(s)));
}

}  // namespace vh
