// The menu pictures: one registration function per picture family. The places on the 800 × 600
// screen that the pictures line up with (where the screens put them, where the mouse hit
// rectangles and the overlaid texts are) come from the game's layout header.
#pragma once

#include "content/layout.h"
#include "tools/art/book.h"

namespace art {

// The two archives as the generator packs them.
Book MenuBook();  // every menu picture
Book MainBook();  // the play pictures plus the exit prompt, which opens over play as well

// Families of menu pictures (menu_*.cpp).
void AddStripPictures(Book& book);        // main-menu items and the studio logo
void AddButtonPictures(Book& book);       // bottom buttons of the help, options and high-score screens
void AddPanelPictures(Book& book);        // submenu panel, high-score rows, country field, cursor bar
void AddPromptPictures(Book& book);       // the exit prompt; skips pictures the book already has
void AddClearPromptPictures(Book& book);  // the question of the high-score clear prompt
void AddNameBoxPictures(Book& book);      // the name box of the game-over screen
void AddBackdropPictures(Book& book);     // splash, menu backdrop, title, game-over screen

// The places of the menu pictures are the game's own (content/layout.h).
namespace layout = ::vh::layout;
}  // namespace art
