// The menu pictures: one registration function per picture family, and the places on the
// 800 × 600 screen that the pictures are drawn to line up with (where the screens put them,
// where the mouse hit rectangles and the overlaid texts are).
#pragma once

#include "tools/art/book.h"

namespace art {

// The two archives as the generator packs them.
Book MenuBook();  // every menu picture
Book MainBook();  // the play pictures plus the exit prompt, which opens over play as well

// Families of menu pictures (menu_*.cpp).
void AddStripPictures(Book& book);     // main-menu items and the studio logo
void AddButtonPictures(Book& book);    // bottom buttons of the help, options and high-score screens
void AddPanelPictures(Book& book);     // submenu panel, high-score rows, country field, cursor bar
void AddPromptPictures(Book& book);       // the exit prompt; skips pictures the book already has
void AddClearPromptPictures(Book& book);  // the question of the high-score clear prompt
void AddNameBoxPictures(Book& book);   // the name box of the game-over screen
void AddBackdropPictures(Book& book);  // splash, menu backdrop, title, game-over screen

namespace layout {

// Main-menu strip: six items at x 514, y 118 + 70 i.
inline constexpr int kStripX = 514, kStripY = 118, kStripPitch = 70;
inline constexpr int kStripW = 257, kStripH = 55;
// Studio logo.
inline constexpr int kLogoW = 74, kLogoH = 58;
// Bottom buttons of the submenu screens, y 523.
inline constexpr int kButtonW = 137, kButtonH = 32;
inline constexpr int kButtonY = 523;
inline constexpr int kButtonX[3] = {38, 187, 336};
// Submenu panel.
inline constexpr int kPanelX = 17, kPanelY = 117, kPanelW = 475, kPanelH = 446;
// High-score table.
inline constexpr int kTableX = 42, kTableHeadY = 168, kTableRowY = 198, kTableRowPitch = 30;
inline constexpr int kTableW = 430, kTableRowH = 28;
inline constexpr int kTableColumns[3] = {85, 160, 362};  // number, name, score (screen x)
// Options: the country field frame and its text.
inline constexpr int kCountryX = 266, kCountryY = 340, kCountryW = 204, kCountryH = 33;
// Prompt box, centred as the prompt classes place it.
inline constexpr int kPromptW = 460, kPromptH = 280;
inline constexpr int kPromptX = (800 - kPromptW) / 2 - 4, kPromptY = (600 - kPromptH) / 2 - 9;
inline constexpr int kExitWordX = 235, kExitWordY = 220, kExitWordW = 330, kExitWordH = 100;
inline constexpr int kClearWordX = 205, kClearWordY = 210, kClearWordW = 390, kClearWordH = 110;
// Yes and No: hit rectangles (inclusive) and the lit pictures drawn over them.
inline constexpr int kYesX0 = 240, kYesX1 = 386, kNoX0 = 414, kNoX1 = 560, kYesNoY0 = 340, kYesNoY1 = 396;
inline constexpr int kYesLitX = 236, kNoLitX = 411, kYesNoLitY = 336;
inline constexpr int kYesLitW = 155, kNoLitW = 153, kYesNoLitH = 65;
// Name box of the game-over screen, centred.
inline constexpr int kNameBoxW = 460, kNameBoxH = 320;
inline constexpr int kNameBoxX = (800 - kNameBoxW) / 2, kNameBoxY = (600 - kNameBoxH) / 2;
inline constexpr int kNameFieldX0 = 213, kNameFieldX1 = 587, kNameFieldY0 = 312, kNameFieldY1 = 339;
inline constexpr int kSendX0 = 200, kSendX1 = 282, kSendY0 = 364, kSendY1 = 424;
inline constexpr int kSendMarkX = 201, kSendMarkY = 358, kSendMarkW = 80, kSendMarkH = 66;
// Splash title.
inline constexpr int kTitleX = 150, kTitleY = 250, kTitleW = 500, kTitleH = 100;

}  // namespace layout
}  // namespace art
