#include "platform/shared_library.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vh {

namespace {

std::string LastError() {
  const char* text = dlerror();
  return text ? text : "unknown error";
}

}  // namespace

std::unique_ptr<TSharedLibrary> TSharedLibrary::Open(const std::string& name, std::string* error) {
  // Bound now, so a library that lacks a function fails here and not in the middle of a call.
  return OpenWith(name, RTLD_NOW | RTLD_LOCAL, error);
}

std::unique_ptr<TSharedLibrary> TSharedLibrary::OpenProgramPart(const std::vector<std::string>& paths,
                                                                std::string* error) {
  std::string tried;
  for (const std::string& path : paths) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
      tried += (tried.empty() ? "\"" : ", \"") + path + "\"";
      continue;
    }
    std::string why;
    // Global, as if the program were linked to it: its libraries join the program's own, so a
    // preloaded tool that wraps a function of SDL's (RTLD_NEXT) still finds SDL's.
    auto library = OpenWith(path, RTLD_LAZY | RTLD_GLOBAL | RTLD_NODELETE, &why);
    if (!library && error) *error = "cannot open \"" + path + "\": " + why;
    return library;
  }
  if (error) *error = "no such file: " + tried;
  return nullptr;
}

std::unique_ptr<TSharedLibrary> TSharedLibrary::OpenWith(const std::string& name, int mode,
                                                         std::string* error) {
  void* handle = dlopen(name.c_str(), mode);
  if (!handle) {
    if (error) *error = LastError();
    return nullptr;
  }
  return std::unique_ptr<TSharedLibrary>(new TSharedLibrary(handle));
}

TSharedLibrary::~TSharedLibrary() { dlclose(handle_); }

void* TSharedLibrary::Symbol(const char* name, std::string* error) const {
  dlerror();
  void* address = dlsym(handle_, name);
  if (!address && error) *error = std::string("no ") + name + ": " + LastError();
  return address;
}

std::string RunningProgramFolder() {
  std::vector<char> path(4096);
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length < 0) return {};
    if (static_cast<size_t>(length) < path.size()) {
      std::string file(path.data(), static_cast<size_t>(length));
      const size_t slash = file.rfind('/');
      if (slash == std::string::npos) return {};
      return slash == 0 ? "/" : file.substr(0, slash);
    }
    // Cut short: a longer path than the buffer.
    if (path.size() >= (1u << 20)) return {};
    path.resize(path.size() * 2);
  }
}

}  // namespace vh
