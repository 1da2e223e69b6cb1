// Replacing a file so that it is never seen truncated or half written.
//
// The new contents go to a temporary file beside the target, are flushed to
// disk, and the temporary file is then renamed over the target. A failure or a
// crash at any step leaves either the old file or the new one, each whole.
//
// The temporary file is "<name>.tmp" followed by six random letters and
// digits, created exclusively, so two programs saving the same file at once
// each write a file of their own (the last rename wins, whole), and no save
// writes into or removes a file left under such a name. A crash between
// creating and renaming leaves that one file behind; it is never reused, and
// the game's next start clears such leftovers (store/leftovers.h).
//
// Everything the game creates this way is readable by the player alone (0600):
// the files hold the player's name, scores and settings. A file already there
// keeps the permission bits its owner gave it, as an editor keeps them.
//
// A symbolic link in place of the file (a player keeping settings elsewhere) is
// followed only to a regular file the player owns: that file is replaced and
// the link stays. A link to anything else (another user's file, a device, a
// folder, /proc, nothing at all) is refused with a message and left alone, as
// is a FIFO, device or folder under the file's own name.
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

namespace vh {

// The system calls the replacement makes, one virtual per call, so that a
// test can fail or "crash" any one of them. Each returns what the POSIX call
// of the same name returns and sets errno the same way.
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

// Between the target's name and the random part of a temporary file's name.
inline constexpr std::string_view TemporaryFileMark = ".tmp";

// How many random names are tried before giving up when each already exists.
inline constexpr int TemporaryNameAttempts = 100;

// The real calls.
TFileOps& SystemFileOps();

// Why the file at `path` may not be used through a link: "" when `path` is no
// symbolic link, or one to a regular file the player owns; otherwise the
// reason ("a link to \"/etc/passwd\", which is not a file of yours").
std::string LinkRefusal(const std::string& path);

// Replaces the file at `path` with `contents`. A symbolic link at `path` to a
// regular file the player owns is followed, so that file is replaced and the
// link stays; any other link, and anything at `path` that is not a regular
// file, is refused. An existing file keeps its permission bits; a new one is
// 0600. Returns true once the new file is
// in place. On failure returns false, sets `*error` (when given) to a one-line
// message naming the file, the step and the system's reason, removes the
// temporary file and leaves the old file untouched.
bool ReplaceFileContents(const std::string& path, std::string_view contents, std::string* error,
                         TFileOps& ops = SystemFileOps());

}  // namespace vh
