// The pictures of play ("Data/GraphicsMain.dxg").
#include "tools/art/book.h"
#include "tools/art/game_families.h"

namespace art {

// Fills the book with each play-picture family in turn; MainBook then adds only the exit-prompt
// pictures still missing.
void AddGamePictures(Book& book) {
  game::AddFloors(book);
  game::AddHero(book);
  game::AddMonsters(book);
  game::AddDragon(book);
  game::AddBullets(book);
  game::AddEffects(book);
  game::AddBonuses(book);
  game::AddBoss(book);
  game::AddHud(book);
}

}  // namespace art
