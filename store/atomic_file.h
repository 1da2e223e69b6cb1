// Replacing a player's file so that it is never seen truncated or half written:
// platform/whole_file.h writes it (a temporary file beside it, flushed and
// renamed over it); this decides what may be replaced and with which bits.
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

// TFileOps, SystemFileOps, TemporaryFileMark: the write itself is the platform's.
#include "platform/whole_file.h"

namespace vh {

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
