// The ZIP container of the game's archives (docs/archive-format.md, docs/sound-format.md), read
// and written through minizip, which needs nothing but zlib. A small library of its own below
// the platform, so the generators in tools/ write with the very code the game reads with.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vh {

// An archive open for reading. Its directory is read once when opened; members are found by
// their exact name (the first of a name counts) and read on demand, from the one open file.
class TZipArchive {
 public:
  // Opens `path`. Throws PlatformError "cannot read the <what> "<path>": <reason>" when the
  // file cannot be opened or is not a ZIP archive.
  TZipArchive(const std::string& path, const std::string& what);
  ~TZipArchive();
  TZipArchive(const TZipArchive&) = delete;
  TZipArchive& operator=(const TZipArchive&) = delete;

  const std::string& Path() const { return path_; }
  // Every member's name in the archive's order.
  std::vector<std::string> Names() const;
  bool Has(const std::string& member) const { return index_.count(member) != 0; }

  // The member whole. Throws PlatformError starting "<what> "<path>": " and naming the member
  // when there is none of that name, when its directory entry declares more than `limit`
  // bytes (nothing is read then, so a small archive cannot make it take gigabytes), or when it
  // cannot be read: a method other than stored or deflated, encryption, damaged data, fewer
  // bytes than declared or a wrong check sum.
  std::vector<uint8_t> Read(const std::string& member, uint64_t limit) const;
  // At most the member's first `count` bytes (fewer when it is shorter); the same faults.
  std::vector<uint8_t> ReadFirst(const std::string& member, std::size_t count, uint64_t limit) const;

  // A member read piece by piece, for a decoder that takes a stream: nothing of it is held but
  // minizip's own small buffer. One member of an archive is open at a time; it closes when the
  // reader goes.
  class Member {
   public:
    ~Member();
    Member(Member&& other) noexcept;
    Member& operator=(Member&&) = delete;
    // Up to `n` bytes into `into`; 0 at the end. Throws PlatformError as Read does.
    std::size_t Read(void* into, std::size_t n);
    // Reads what is left and checks the length and the check sum; throws PlatformError as Read.
    void Finish();

   private:
    friend class TZipArchive;
    Member(const TZipArchive& archive, const std::string& name, uint64_t size);
    [[noreturn]] void Fail(const std::string& why);

    const TZipArchive* archive_;
    std::string name_;
    uint64_t size_ = 0, got_ = 0;
    bool open_ = false;
  };
  // The same checks as Read before anything is read.
  Member Open(const std::string& member, uint64_t limit) const;

 private:
  struct Entry;
  const Entry& Find(const std::string& member, uint64_t limit) const;

  std::string path_;
  std::string where_;    // "<what> "<path>": ", the start of every fault's message
  void* zip_ = nullptr;  // minizip's unzFile
  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<std::string, const Entry*> index_;
};

using TZipMembers = std::vector<std::pair<std::string, std::vector<uint8_t>>>;

// Writes `members` in their order to `path` so that its bytes depend on them alone: each is
// deflated at level 9 and dated 1980-01-01 00:00 (the earliest a ZIP entry can carry), with
// Unix mode 0644. The archive is made in memory and the file replaced whole, or not at all
// (platform/whole_file.h). Throws PlatformError "cannot write "<path>": <reason>".
void WriteZipArchive(const std::string& path, const TZipMembers& members);

}  // namespace vh
