// Every picture the menu screens ask for, each one opaque colour at the size the layout was made
// for, so a test can tell from a pixel which picture lies on top.
#pragma once

#include <string>
#include <vector>

#include "content/layout.h"
#include "tests/support/picture_fixtures.h"

namespace vh::test {

// Colours a test may look for.
inline constexpr uint32_t kSplashBackdropColour = 0x102030, kSplashTitleColour = 0xC08020;
// The pictures below that use literal colours also differ from one another in their low byte, so
// any one of them can be told apart by a pixel as well.
inline constexpr uint32_t kMenuBackdropColour = 0x203040;
// Item i of the strip: normal 0x808080 + i, lit 0xE0E000 + i.
inline constexpr uint32_t kStripColour = 0x808080, kStripLitColour = 0xE0E000;
inline constexpr uint32_t kLogoColour = 0x40A040, kLogoLitColour = 0x60FF60;
inline constexpr uint32_t kPanelColour = 0x303030;
// These two differ only in the blue byte, which is enough to tell a lit Yes from a lit No.
inline constexpr uint32_t kYesLitColour = 0x00FF01, kNoLitColour = 0x00FF02;
inline constexpr uint32_t kPromptBoxColour = 0x505050, kCursorColour = 0xFFFFFE;

// Each picture is one opaque pattern (alpha 0xFF) sized from the layout constants. The exceptions
// are the two backdrops, which are 64 by 64, and the cursor bar, which is 2 by 20. The game-over
// picture covers the whole screen.
inline std::vector<PictureImage> MenuPictures() {
  using namespace layout;
  std::vector<PictureImage> p = {
      SolidPicture(kSplashBackdrop, 64, 64, kSplashBackdropColour),
      SolidPicture(kSplashTitle.picture, kTitleW, kTitleH, kSplashTitleColour),
      SolidPicture(kMenuBackdrop, 64, 64, kMenuBackdropColour),
      SolidPicture(kLogoPicture, kLogoW, kLogoH, kLogoColour),
      SolidPicture(kLogoLit, kLogoW, kLogoH, kLogoLitColour),
      SolidPicture(kPanel.picture, kPanelW, kPanelH, kPanelColour),
      SolidPicture(kHelpPrev.picture, kButtonW, kButtonH, 0x404001),
      SolidPicture(kHelpBack.picture, kButtonW, kButtonH, 0x404002),
      SolidPicture(kHelpNext.picture, kButtonW, kButtonH, 0x404003),
      SolidPicture(kHelpPrevLit.picture, kButtonW, kButtonH, 0xA0A001),
      SolidPicture(kBackLit.picture, kButtonW, kButtonH, 0xA0A002),
      SolidPicture(kHelpNextLit.picture, kButtonW, kButtonH, 0xA0A003),
      SolidPicture(kCountryFrame.picture, kCountryW, kCountryH, 0x202020),
      SolidPicture(kOptionsBack.picture, kButtonW, kButtonH, 0x404004),
      SolidPicture(kTableHead.picture, kTableW, kTableRowH, 0x101011),
      SolidPicture(kTableRow, kTableW, kTableRowH, 0x101012),
      SolidPicture(kHighScoreClear.picture, kButtonW, kButtonH, 0x404005),
      SolidPicture(kHighScoreBack.picture, kButtonW, kButtonH, 0x404006),
      SolidPicture(kHighScoreView.picture, kButtonW, kButtonH, 0x404007),
      SolidPicture(kHighScoreClearLit.picture, kButtonW, kButtonH, 0xA0A005),
      SolidPicture(kHighScoreBackLit.picture, kButtonW, kButtonH, 0xA0A006),
      SolidPicture(kHighScoreViewLit.picture, kButtonW, kButtonH, 0xA0A007),
      SolidPicture(kPromptBox, kPromptW, kPromptH, kPromptBoxColour),
      SolidPicture(kExitWord, kExitWordW, kExitWordH, 0x606061),
      SolidPicture(kClearWord, kClearWordW, kClearWordH, 0x606062),
      SolidPicture(kYesLit.picture, kYesLitW, kYesNoLitH, kYesLitColour),
      SolidPicture(kNoLit.picture, kNoLitW, kYesNoLitH, kNoLitColour),
      SolidPicture(kGameOverPicture.picture, kScreenW, kScreenH, 0x700000),
      SolidPicture(kNameBox, kNameBoxW, kNameBoxH, 0xD0D0D0),
      SolidPicture(kSendMark.picture, kSendMarkW, kSendMarkH, 0x0000F0),
      SolidPicture(kCursorBar, 2, 20, kCursorColour),
  };
  // Each strip item gets a normal and a lit picture. The index is added to the blue byte, so item
  // 3 is 0x808083 normally and 0xE0E003 when lit.
  for (int i = 0; i < kStripCount; ++i) {
    p.push_back(SolidPicture(kStripPicture[i], kStripW, kStripH, kStripColour + i));
    p.push_back(SolidPicture(kStripLit[i], kStripW, kStripH, kStripLitColour + i));
  }
  // The strip pictures come after all the fixed ones, in item order with normal before lit.
  return p;
}

}  // namespace vh::test
