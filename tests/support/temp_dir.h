// A temporary folder of the test's own, removed with everything in it when the test ends.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace vh::test {

class TempDir {
 public:
  // subfolder: made inside at once ("Data" for a run folder); "" for none.
  explicit TempDir(const std::string& subfolder = "") {
    std::string pattern = (std::filesystem::temp_directory_path() / "vexhollow-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temp folder from " + pattern);
    path_ = pattern;
    if (!subfolder.empty()) std::filesystem::create_directories(path_ / subfolder);
  }
  ~TempDir() {
    std::error_code ignored;
    // A test may have taken the folder's write permission away to make a save fail.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string File(const std::string& relative) const { return (path_ / relative).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace vh::test
