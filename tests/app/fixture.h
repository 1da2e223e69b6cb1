// A headless game in a temporary run folder, with a picture archive made by the test.
#pragma once

#include "tests/support/menu_pictures.h"
#include "tests/support/temp_dir.h"

namespace vh::testing {

// A run folder: Data/ exists, the rest is the test's to write.
class TempDir : public vh::test::TempDir {
 public:
  TempDir() : vh::test::TempDir("Data") {}
};

inline std::vector<PictureImage> MenuFixturePictures() { return vh::test::MenuPictures(); }

}  // namespace vh::testing
