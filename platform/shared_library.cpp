#include "platform/shared_library.h"

#include <dlfcn.h>

namespace vh {

namespace {

std::string LastError() {
  const char* text = dlerror();
  return text ? text : "unknown error";
}

}  // namespace

std::unique_ptr<TSharedLibrary> TSharedLibrary::Open(const std::string& name, std::string* error) {
  // Bound now, so a library that lacks a function fails here and not in the middle of a call.
  void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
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

}  // namespace vh
