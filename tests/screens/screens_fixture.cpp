/*
 * Collects the class names of live TMenuGame-derived sprites among the sprite engine's direct
 * children, sorted so tests compare them with fixed lists.
 */
#include "tests/screens/screens_fixture.h"

#include "screens/menu_sprites.h"

namespace vh::test {

std::vector<std::string> ScreensTest::Highlights() const {
  std::vector<std::string> names;
  for (int i = 0; i < form->SpriteEngine.ChildCount(); ++i) {
    TSprite* s = form->SpriteEngine.Child(i);
    if (!s->Dead && dynamic_cast<TMenuGame*>(s)) names.push_back(s->ClassName());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace vh::test
