// A shared library opened while the program runs rather than at its start, for a library only a
// rare action needs: the process does not map it, nor the libraries it depends on, until then.
#pragma once

#include <memory>
#include <string>

namespace vh {

class TSharedLibrary {
 public:
  // Opens the library by its file name (a soname such as "libcurl.so.4", found the way the
  // dynamic linker finds it). Null, with why in *error, when it cannot be opened.
  static std::unique_ptr<TSharedLibrary> Open(const std::string& name, std::string* error);
  ~TSharedLibrary();
  TSharedLibrary(const TSharedLibrary&) = delete;
  TSharedLibrary& operator=(const TSharedLibrary&) = delete;

  // The address of a function the library exports; null, with why in *error, when it has none.
  void* Symbol(const char* name, std::string* error) const;

 private:
  explicit TSharedLibrary(void* handle) : handle_(handle) {}
  void* handle_;
};

}  // namespace vh
