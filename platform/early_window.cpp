#include "platform/early_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <sys/eventfd.h>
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
  Pixmap background = 0;
  // Guards the connection, used by the thread that hands messages on and by the calls above.
  std::mutex lock;
  std::thread relay;
  int stop = -1;  // eventfd that ends the relay
  bool adopted = false;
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
      if (window) XDestroyWindow(display, window);
      if (background) XFreePixmap(display, background);
      XCloseDisplay(display);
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

void TEarlyWindow::Adopted() {
  std::lock_guard<std::mutex> guard(state_->lock);
  state_->adopted = true;
  for (XEvent& e : state_->held) state_->Forward(e);
  state_->held.clear();
  XFlush(state_->display);
}

void TEarlyWindow::Drawn() {
  std::lock_guard<std::mutex> guard(state_->lock);
  if (!state_->background) return;
  XSetWindowBackgroundPixmap(state_->display, state_->window, None);
  XFreePixmap(state_->display, state_->background);
  state_->background = 0;
  XFlush(state_->display);
}

std::unique_ptr<TEarlyWindow> TEarlyWindow::Open(const TEarlyWindowLook& look, std::string* why) {
  const int w = look.width, h = look.height;
  if (w <= 0 || h <= 0 || look.frame.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
    *why = "the first frame is not the window's size";
    return nullptr;
  }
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
  Visual* visual = DefaultVisual(d, screen);
  const int depth = DefaultDepth(d, screen);
  // The frame's pixels go to the server as they are: only the usual 24-bit colour layout.
  if (depth != 24 || visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 || visual->blue_mask != 0xFF) {
    *why = "the screen is not 24-bit true colour";
    return nullptr;
  }

  // Centred on the screen, as SDL places a window asked to be centred.
  const int x = (DisplayWidth(d, screen) - w) / 2, y = (DisplayHeight(d, screen) - h) / 2;
  s->background = XCreatePixmap(d, RootWindow(d, screen), static_cast<unsigned>(w), static_cast<unsigned>(h),
                                static_cast<unsigned>(depth));
  XImage* image = XCreateImage(d, visual, static_cast<unsigned>(depth), ZPixmap, 0,
                               reinterpret_cast<char*>(const_cast<uint32_t*>(look.frame.data())),
                               static_cast<unsigned>(w), static_cast<unsigned>(h), 32, w * 4);
  if (!image) {
    *why = "cannot describe the first frame to the X server";
    return nullptr;
  }
  GC gc = XCreateGC(d, s->background, 0, nullptr);
  XPutImage(d, s->background, gc, image, 0, 0, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h));
  XFreeGC(d, gc);
  image->data = nullptr;  // the caller's pixels
  XDestroyImage(image);

  XSetWindowAttributes attributes{};
  attributes.background_pixmap = s->background;
  attributes.border_pixel = 0;
  s->window = XCreateWindow(d, RootWindow(d, screen), x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), 0,
                            depth, InputOutput, visual, CWBackPixmap | CWBorderPixel, &attributes);
  if (!s->window) {
    *why = "cannot create the window";
    return nullptr;
  }
  const ::Window win = s->window;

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
  XTextProperty name{};
  char* title = const_cast<char*>(look.title.c_str());
  Xutf8TextListToTextProperty(d, &title, 1, XUTF8StringStyle, &name);
  XSetWMProperties(d, win, &name, &name, nullptr, 0, size, wm, classHint);
  if (name.value) XFree(name.value);
  XFree(size);
  XFree(wm);
  XFree(classHint);

  auto atom = [d](const char* atomName) { return XInternAtom(d, atomName, False); };
  const Atom utf8 = atom("UTF8_STRING");
  XChangeProperty(d, win, atom("_NET_WM_NAME"), utf8, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(look.title.data()), static_cast<int>(look.title.size()));
  const long pid = getpid();
  XChangeProperty(d, win, atom("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);
  const Atom normal = atom("_NET_WM_WINDOW_TYPE_NORMAL");
  XChangeProperty(d, win, atom("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&normal), 1);
  // A normal window asks the compositor to step aside, as SDL's do.
  const long bypass = 1;
  XChangeProperty(d, win, atom("_NET_WM_BYPASS_COMPOSITOR"), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&bypass), 1);
  Atom protocols[] = {atom("WM_DELETE_WINDOW"), atom("WM_TAKE_FOCUS"), atom("_NET_WM_PING")};
  XSetWMProtocols(d, win, protocols, 3);
  if (look.icon.size() > 2) {
    // The property's items are C longs, whatever their width.
    std::vector<long> icon(look.icon.begin(), look.icon.end());
    XChangeProperty(d, win, atom("_NET_WM_ICON"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(icon.data()), static_cast<int>(icon.size()));
  }

  XMapWindow(d, win);
  XSync(d, False);
  if (gOpenFailed) {
    *why = "the X server refused a request";
    return nullptr;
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
