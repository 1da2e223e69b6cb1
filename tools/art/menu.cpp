#include "tools/art/menu.h"

namespace art {

void AddMenuPictures(Book& book) {
  AddBackdropPictures(book);
  AddStripPictures(book);
  AddPanelPictures(book);
  AddButtonPictures(book);
  AddPromptPictures(book);
  AddClearPromptPictures(book);
  AddNameBoxPictures(book);
}

Book MenuBook() {
  Book book;
  AddMenuPictures(book);
  return book;
}

Book MainBook() {
  Book book;
  AddGamePictures(book);
  // The exit prompt opens over play too, and play has only its own archive loaded. The
  // play pictures may bring their own prompt; whatever they lack comes from the menus.
  AddPromptPictures(book);
  return book;
}

}  // namespace art
