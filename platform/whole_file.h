// Writing a whole file so that it is never seen truncated or half written, shared by the
// store's saves, the runner's screenshots and dumps, and the art generator's pictures.
//
// The new contents go to a temporary file beside the target, "<target>.tmp" followed by six
// random letters and digits, created exclusively (so two writers of the same file each write a
// file of their own, and no write goes into or removes a file left under such a name). It is
// flushed to disk and renamed over the target, and the folder is flushed so the rename itself
// lasts. A failure or a crash at any step leaves either the old file or the new one, each
// whole; a crash between creating and renaming leaves the one temporary file behind (the game
// clears such leftovers of its own files at start, store/leftovers.h).
//
// Plain POSIX calls only: the lowest layer, usable from the store and the tools as well.
#pragma once

#include <sys/types.h>
#include <optional>
#include <string>
#include <string_view>

namespace vh {

// The system calls the write makes, one virtual per call, so that a test can fail or "crash"
// any one of them. Each returns what the POSIX call of the same name returns and sets errno the
// same way.
class TFileOps {
 public:
  virtual ~TFileOps() = default;
  virtual int Open(const char* path, int flags, mode_t mode);
  virtual ssize_t Write(int fd, const void* data, size_t size);
  virtual int Fchmod(int fd, mode_t mode);
  virtual int Fsync(int fd);
  virtual int Close(int fd);
  virtual int Rename(const char* from, const char* to);
  // rename that fails with EEXIST instead of replacing an existing `to`.
  virtual int RenameNoReplace(const char* from, const char* to);
  virtual int Unlink(const char* path);
};

// The real calls.
TFileOps& SystemFileOps();

// Between the target's name and the random part of a temporary file's name.
inline constexpr std::string_view TemporaryFileMark = ".tmp";

// How many random names are tried before giving up when each already exists.
inline constexpr int TemporaryNameAttempts = 100;

// The step a write failed at, naming the file it failed on ("cannot write \"a.tmpXy12Ab\""),
// and the system's errno for it.
struct TWriteFailure {
  std::string step;
  int error = 0;
};

// Replaces `target` (a path, not followed if it is a link: the caller decides what to replace)
// with `contents` as described above. The new file is 0600 until it is given `mode` (the bits
// of the file it replaces, or what the caller wants a new file to have); a file system without
// permission bits still gets the file. Returns true once the new file is in place; otherwise
// false with *failure set (when given), the temporary file removed and the target untouched.
bool WriteWholeFileAtomically(const std::string& target, std::string_view contents,
                              std::optional<mode_t> mode, TWriteFailure* failure,
                              TFileOps& ops = SystemFileOps());

}  // namespace vh
