// Stands in for the play pictures until their sources are listed in game_sources.cmake.
// The game archive is then nearly empty, and the archive tests say so.
#include "tools/art/book.h"

namespace art {

void AddGamePictures(Book&) {}

}  // namespace art
