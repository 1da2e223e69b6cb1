/*
 * Reads ZIP archives through minizip and writes new ones deterministically. Opening reads the
 * whole directory into Entry records, kept in archive order and indexed by name. Read, ReadFirst
 * and Open all go through Find and then hand out a Member. Because minizip has a single current
 * file per handle, the Member that is open owns it until Finish, Fail or its destructor closes it.
 * Writing builds the archive in memory through custom minizip file calls and then replaces the
 * target whole.
 */
#include "platform/zip_archive.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/errors.h"
#include "platform/whole_file.h"

namespace vh {

// A saved directory position, so Open can jump straight to the member without scanning the
// directory again.
struct TZipArchive::Entry {
  std::string name;
  unz64_file_pos position{};
  uint64_t size = 0;  // uncompressed, as the directory declares it
  unsigned long method = 0;
  bool encrypted = false;
};

namespace {

unzFile Unz(void* zip) { return static_cast<unzFile>(zip); }

// What a negative minizip or zlib result means, in words.
std::string Reason(int error) {
  switch (error) {
    // A zero errno would give "Success", so a fixed phrase is used instead.
    case UNZ_ERRNO: return errno ? std::strerror(errno) : "the file cannot be read";
    case UNZ_BADZIPFILE: return "its entry is damaged";
    case UNZ_CRCERROR: return "its check sum does not match its bytes";
    case Z_DATA_ERROR: return "its compressed data is damaged";
    case Z_MEM_ERROR: return "out of memory";
    default: return "minizip error " + std::to_string(error);
  }
}

}  // namespace

TZipArchive::TZipArchive(const std::string& path, const std::string& what)
    : path_(path), where_(what + " \"" + path + "\": ") {
  auto fail = [&](const std::string& why) {
    if (zip_) unzClose(Unz(zip_));
    throw PlatformError("cannot read the " + what + " \"" + path + "\": " + why);
  };
  // minizip says only that it failed; the system says why a file cannot be opened.
  if (std::FILE* probe = std::fopen(path.c_str(), "rb")) {
    std::fclose(probe);
  } else {
    fail(std::strerror(errno));
  }
  zip_ = unzOpen64(path.c_str());
  if (!zip_) fail("it is not a ZIP archive, or a damaged one");

  std::string name;
  // Any status other than OK or end of list counts as damage, and fail also closes the handle
  // before throwing.
  for (int at = unzGoToFirstFile(Unz(zip_)); at != UNZ_END_OF_LIST_OF_FILE; at = unzGoToNextFile(Unz(zip_))) {
    unz_file_info64 info{};
    if (at != UNZ_OK ||
        unzGetCurrentFileInfo64(Unz(zip_), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
      fail("its directory is damaged");
    }
    // The first info call gives the length of the name; the second fills a string of exactly that
    // size.
    name.assign(info.size_filename, '\0');
    auto entry = std::make_unique<Entry>();
    if (unzGetCurrentFileInfo64(Unz(zip_), &info, name.data(), name.size(), nullptr, 0, nullptr, 0) !=
            UNZ_OK ||
        unzGetFilePos64(Unz(zip_), &entry->position) != UNZ_OK) {
      fail("its directory is damaged");
    }
    entry->name = name;
    entry->size = info.uncompressed_size;
    entry->method = info.compression_method;
    entry->encrypted = (info.flag & 1) != 0;
    // emplace never overwrites an existing key, so a later member with a repeated name stays
    // reachable only through Names.
    index_.emplace(entry->name, entry.get());
    entries_.push_back(std::move(entry));
  }
}

TZipArchive::~TZipArchive() { unzClose(Unz(zip_)); }

std::vector<std::string> TZipArchive::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : entries_) names.push_back(entry->name);
  return names;
}

// The size check uses the size the directory declares, before any byte is inflated.
const TZipArchive::Entry& TZipArchive::Find(const std::string& member, uint64_t limit) const {
  auto found = index_.find(member);
  if (found == index_.end()) throw PlatformError(where_ + "no member \"" + member + "\"");
  if (found->second->size > limit) throw PlatformError(where_ + "member \"" + member + "\" is too large");
  return *found->second;
}

std::vector<uint8_t> TZipArchive::Read(const std::string& member, uint64_t limit) const {
  Member m = Open(member, limit);
  // A short member stops the loop at 0, and Finish then reports the missing bytes.
  std::vector<uint8_t> data(static_cast<std::size_t>(m.size_));
  std::size_t got = 0;
  while (got < data.size()) {
    const std::size_t n = m.Read(data.data() + got, data.size() - got);
    if (n == 0) break;
    got += n;
  }
  m.Finish();
  return data;
}

std::vector<uint8_t> TZipArchive::ReadFirst(const std::string& member, std::size_t count,
                                            uint64_t limit) const {
  Member m = Open(member, limit);
  // Reads only min(count, size) bytes. The member is never finished: m's destructor closes it.
  std::vector<uint8_t> data(static_cast<std::size_t>(std::min<uint64_t>(count, m.size_)));
  std::size_t got = 0;
  while (got < data.size()) {
    const std::size_t n = m.Read(data.data() + got, data.size() - got);
    if (n == 0) break;
    got += n;
  }
  data.resize(got);
  return data;
}

TZipArchive::Member TZipArchive::Open(const std::string& member, uint64_t limit) const {
  const Entry& entry = Find(member, limit);
  Member m(*this, member, entry.size);
  // Fail throws while open_ is still false, so nothing gets closed.
  if (entry.encrypted) m.Fail("it is encrypted");
  if (entry.method != 0 && entry.method != Z_DEFLATED) {
    m.Fail("it is compressed by method " + std::to_string(entry.method) + ", not stored or deflated");
  }
  unz64_file_pos position = entry.position;
  int status = unzGoToFilePos64(Unz(zip_), &position);
  if (status == UNZ_OK) status = unzOpenCurrentFile(Unz(zip_));
  if (status != UNZ_OK) m.Fail(Reason(status));
  // Set only once minizip has opened the member, so the destructor closes only a file that really
  // is open.
  m.open_ = true;
  return m;
}

TZipArchive::Member::Member(const TZipArchive& archive, const std::string& name, uint64_t size)
    : archive_(&archive), name_(name), size_(size) {}

TZipArchive::Member::Member(Member&& other) noexcept
    : archive_(other.archive_),
      name_(std::move(other.name_)),
      size_(other.size_),
      got_(other.got_),
      open_(other.open_) {
  // After a move, only the new Member closes minizip's current file.
  other.open_ = false;
}

TZipArchive::Member::~Member() {
  if (open_) unzCloseCurrentFile(Unz(archive_->zip_));
}

void TZipArchive::Member::Fail(const std::string& why) {
  if (open_) unzCloseCurrentFile(Unz(archive_->zip_));
  open_ = false;
  throw PlatformError(archive_->where_ + "cannot read \"" + name_ + "\": " + why);
}

std::size_t TZipArchive::Member::Read(void* into, std::size_t n) {
  if (!open_ || n == 0) return 0;
  // minizip never inflates past the size the directory declares.
  const int got = unzReadCurrentFile(Unz(archive_->zip_), into,
                                     static_cast<unsigned>(std::min<std::size_t>(n, 1u << 20)));
  if (got < 0) Fail(Reason(got));
  got_ += static_cast<uint64_t>(got);
  return static_cast<std::size_t>(got);
}

void TZipArchive::Member::Finish() {
  uint8_t rest[4096];
  // Read returns 0 once closed or at the end, so this loop drains whatever the caller left unread.
  while (Read(rest, sizeof rest) != 0) {
  }
  if (!open_) return;
  // Checked only once reading has ended; any inflate error has already thrown inside Read.
  if (got_ != size_) {
    Fail("it holds " + std::to_string(got_) + " bytes, not the " + std::to_string(size_) +
         " its header gives");
  }
  // Closing checks the check sum once every byte has been read.
  const int status = unzCloseCurrentFile(Unz(archive_->zip_));
  open_ = false;
  if (status != UNZ_OK) Fail(Reason(status));
}

// ---- writing -------------------------------------------------------------------------------------

namespace {

// minizip's file calls over a growing string, which the archive is written into.
struct TMemoryOut {
  std::string bytes;
  std::size_t at = 0;
};

zlib_filefunc64_def MemoryFile(TMemoryOut& out) {
  zlib_filefunc64_def f{};
  f.opaque = &out;
  // The path is ignored: the stream handed to every later call is the TMemoryOut itself.
  f.zopen64_file = [](voidpf opaque, const void*, int) -> voidpf { return opaque; };
  f.zread_file = [](voidpf, voidpf stream, void* buf, uLong size) -> uLong {
    auto* o = static_cast<TMemoryOut*>(stream);
    const std::size_t n = o->at < o->bytes.size() ? std::min<std::size_t>(size, o->bytes.size() - o->at) : 0;
    std::memcpy(buf, o->bytes.data() + o->at, n);
    o->at += n;
    return n;
  };
  f.zwrite_file = [](voidpf, voidpf stream, const void* buf, uLong size) -> uLong {
    auto* o = static_cast<TMemoryOut*>(stream);
    // After a seek back, a write overwrites bytes in place; the string grows only past its end.
    if (o->bytes.size() < o->at + size) o->bytes.resize(o->at + size);
    std::memcpy(o->bytes.data() + o->at, buf, size);
    o->at += size;
    return size;
  };
  f.ztell64_file = [](voidpf, voidpf stream) -> ZPOS64_T { return static_cast<TMemoryOut*>(stream)->at; };
  f.zseek64_file = [](voidpf, voidpf stream, ZPOS64_T offset, int origin) -> long {
    auto* o = static_cast<TMemoryOut*>(stream);
    const uint64_t base = origin == ZLIB_FILEFUNC_SEEK_CUR   ? o->at
                          : origin == ZLIB_FILEFUNC_SEEK_END ? o->bytes.size()
                                                             : 0;
    // A seek beyond the bytes written so far is refused.
    if (base + offset > o->bytes.size()) return -1;
    o->at = static_cast<std::size_t>(base + offset);
    return 0;
  };
  f.zclose_file = [](voidpf, voidpf) -> int { return 0; };
  f.zerror_file = [](voidpf, voidpf) -> int { return 0; };
  return f;
}

// DOS date in the high 16 bits: day 1 in bits 0-4, month 1 from bit 5, zero years past 1980 from
// bit 9. The time in the low 16 bits is zero.
constexpr uLong kDosDate1980 = ((0u << 9) | (1u << 5) | 1u) << 16;  // 1980-01-01, 00:00:00
// Unix stores the file type and mode in the high 16 bits of the external attributes.
constexpr uLong kUnixFile0644 = 0100644u << 16;
// High byte 3 names Unix; the low byte 20 means version 2.0.
constexpr uLong kMadeOnUnix = (3u << 8) | 20u;  // Unix, ZIP 2.0
constexpr uLong kUtf8Names = 1u << 11;

}  // namespace

void WriteZipArchive(const std::string& path, const TZipMembers& members) {
  const std::string where = "cannot write \"" + path + "\": ";
  TMemoryOut out;
  zlib_filefunc64_def file = MemoryFile(out);
  // The path only reaches zopen64_file, which ignores it, so nothing touches the disk until the
  // final write.
  zipFile zip = zipOpen2_64(path.c_str(), APPEND_STATUS_CREATE, nullptr, &file);
  if (!zip) throw PlatformError(where + "minizip cannot start an archive");
  auto fail = [&](const std::string& why) {
    zipClose(zip, nullptr);
    throw PlatformError(where + why);
  };
  for (const auto& [name, bytes] : members) {
    zip_fileinfo info{};
    info.dosDate = kDosDate1980;
    info.external_fa = kUnixFile0644;
    // Names made only of ASCII bytes leave the UTF-8 flag clear; any byte with the top bit set
    // turns it on.
    const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return (c & 0x80) == 0; });
    // Level 9, raw deflate (negative window bits), no password and no extra fields, so the output
    // depends only on the members.
    if (zipOpenNewFileInZip4_64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9, 0,
                                -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, kMadeOnUnix,
                                ascii ? 0 : kUtf8Names, 0) != ZIP_OK) {
      fail("cannot add \"" + name + "\"");
    }
    // zipWriteInFileInZip takes an unsigned count: large members go in pieces.
    for (std::size_t done = 0; done < bytes.size();) {
      // A 3 MiB member, for example, goes in as three pieces of 1 MiB.
      const unsigned piece = static_cast<unsigned>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
      if (zipWriteInFileInZip(zip, bytes.data() + done, piece) != ZIP_OK) fail("cannot add \"" + name + "\"");
      done += piece;
    }
    if (zipCloseFileInZip(zip) != ZIP_OK) fail("cannot add \"" + name + "\"");
  }
  if (zipClose(zip, nullptr) != ZIP_OK) throw PlatformError(where + "minizip cannot finish the archive");

  // Readable by everyone, as any new file the user's mask allows.
  const mode_t mask = umask(0);
  umask(mask);
  TWriteFailure failure;
  if (!WriteWholeFileAtomically(path, out.bytes, 0666 & ~mask, &failure)) {
    throw PlatformError(where + std::strerror(failure.error));
  }
}

}  // namespace vh
