// The bottom buttons of the help, options and high-score screens, and their lit twins.
#include <cmath>

#include "tools/art/menu.h"
#include "tools/art/menu_style.h"

namespace art {

namespace {

// Chooses whether a button gets a triangle and on which side; either arrow also pushes the label 8
// pixels away from it.
enum class Arrow { kNone, kLeft, kRight };

// The plaque is inset 2 pixels from the cell, and 5 from its foot, to leave room for its shadow.
// An arrow sits 27 pixels in from its own edge and points outward (dir -1 on the left, +1 on the
// right). The label then centres 8 pixels toward the other side. On a left-arrow button the label
// centre is kButtonW / 2 + 8.
void Button(cairo_t* cr, const std::string& label, Arrow arrow, std::uint32_t seed, bool lit) {
  using namespace layout;
  menu::Plaque(cr, 2, 2, kButtonW - 4, kButtonH - 5, 5, seed, lit);
  const double cy = kButtonH / 2.0 - 1;
  double cx = kButtonW / 2.0;
  if (arrow == Arrow::kLeft) {
    menu::PlaqueArrow(cr, 27, cy, 9, -1, lit);
    cx += 8;
  } else if (arrow == Arrow::kRight) {
    menu::PlaqueArrow(cr, kButtonW - 27, cy, 9, 1, lit);
    cx -= 8;
  }
  menu::PlaqueLabel(cr, label, cx, cy, 17, lit);
}

}  // namespace

// Each Def becomes one kButtonW × kButtonH picture, registered under its name. A lit twin repeats
// the label, arrow and seed of its normal picture, with lit set.
void AddButtonPictures(Book& book) {
  using namespace layout;
  struct Def {
    const char* name;
    const char* label;
    Arrow arrow;
    bool lit;
    std::uint32_t seed;
  };
  // Lit twins share the seed of the picture they lie over, so only the light changes.
  const Def defs[] = {
      {"Help_prev", "PREV", Arrow::kLeft, false, 201},
      {"Help_Up", "PREV", Arrow::kLeft, true, 201},
      {"Help_back_n", "BACK", Arrow::kNone, false, 202},
      {"Help_Back_p", "BACK", Arrow::kNone, true, 202},
      {"Help_next", "NEXT", Arrow::kRight, false, 203},
      {"Help_Down", "NEXT", Arrow::kRight, true, 203},
      {"Options_Back_n", "BACK", Arrow::kNone, false, 202},
      {"HighScore_Clear_n", "CLEAR", Arrow::kNone, false, 211},
      {"HighScore_Clear_d", "CLEAR", Arrow::kNone, true, 211},
      {"HighScore_Back_n", "BACK", Arrow::kNone, false, 202},
      {"HighScore_Back_d", "BACK", Arrow::kNone, true, 202},
      {"HighScore_View_n", "VIEW", Arrow::kRight, false, 213},
      {"HighScore_View_d", "VIEW", Arrow::kRight, true, 213},
  };
  for (const Def& d : defs) {
    const std::string label = d.label;
    const Arrow arrow = d.arrow;
    const bool lit = d.lit;
    const std::uint32_t seed = d.seed;
    // The lambda captures only these copies, by value, so painting it later does not depend on the
    // defs array, which ends with this call.
    book.Add(d.name, kButtonW, kButtonH, 1, [=](cairo_t* cr, int) { Button(cr, label, arrow, seed, lit); });
  }
}

}  // namespace art
