// A shared library opened while the program runs rather than at its start, for a library only a
// rare action needs: the process does not map it, nor the libraries it depends on, until then.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace vh {

class TSharedLibrary {
 public:
  // Opens the library by its file name (a soname such as "libcurl.so.4", found the way the
  // dynamic linker finds it). Null, with why in *error, when it cannot be opened.
  static std::unique_ptr<TSharedLibrary> Open(const std::string& name, std::string* error);
  // Opens a library that holds a part of the program itself: the first of `paths` that is a
  // file. Bound lazily and visible to the whole process, like the libraries the program starts
  // with (binding the whole tree of a large library at once costs milliseconds of start-up), and
  // kept mapped until the process ends, so nothing it started (threads, handlers, destructors run at exit)
  // outlives its code. Null, with why in *error (naming the file, or every path when none is there), when it
  // cannot be opened.
  static std::unique_ptr<TSharedLibrary> OpenProgramPart(const std::vector<std::string>& paths,
                                                         std::string* error);
  ~TSharedLibrary();
  TSharedLibrary(const TSharedLibrary&) = delete;
  TSharedLibrary& operator=(const TSharedLibrary&) = delete;

  // The address of a function the library exports; null, with why in *error, when it has none.
  void* Symbol(const char* name, std::string* error) const;

 private:
  static std::unique_ptr<TSharedLibrary> OpenWith(const std::string& name, int mode, std::string* error);
  explicit TSharedLibrary(void* handle) : handle_(handle) {}
  void* handle_;
};

// The folder of the running program's executable, links resolved ("" when the system does not
// say). Reads /proc/self/exe: no library needs starting for it.
std::string RunningProgramFolder();

}  // namespace vh
