// The sprites of the menu screens: highlights over buttons, the boxes and captions of the two
// yes/no prompts, the name box with its send mark, and the blinking text cursor bar. Each knows
// only its picture, its place and its layer; the screens decide when they come and go.
#pragma once

#include <string>

#include "content/layout.h"
#include "world/sprite.h"

namespace vh {

class TScreenContext;
class TPictureList;

// A picture sprite placed at (x, y) on a layer, sized to its picture's pattern.
TImageSprite* AddPicture(TScreenContext& ctx, const char* name, double x, double y, int layer);
TImageSprite* AddPicture(TScreenContext& ctx, const layout::Place& place);
// A 1 x 1 map of the picture repeated over the whole surface, layer 0.
void AddTiledBackdrop(TScreenContext& ctx, const char* name);
// The main-menu strip's six items at x 514, layer 0, and the logo at (x, y), layer 0.
void AddStrip(TScreenContext& ctx);

// Base of every highlight picture: all of them go at every mouse move.
class TMenuGame : public TImageSprite {
 public:
  using TImageSprite::TImageSprite;
  const char* ClassName() const override { return "TMenuGame"; }
};

// Base of the prompt boxes, their captions and the name box: they go when a prompt closes.
class TMenu : public TImageSprite {
 public:
  using TImageSprite::TImageSprite;
  const char* ClassName() const override { return "TMenu"; }
};

enum class THighlightKind {
  Start_Game,
  Options,
  High_Score,
  Help,
  Visit_Web_Site,
  Exit_,
  HelpGame_Down,
  HelpGame_Back,
  HelpGame_Up,
  HighScore_Clear,
  HighScore_Back,
  HighScore_View,
  TMainExit_Yes,
  TMainExit_No,
  kivActive,
};

// A highlight over one button; its class name in dumps is the kind's.
class THighlight final : public TMenuGame {
 public:
  THighlight(TSprite* parent, TPictureList& pictures, THighlightKind kind);
  THighlightKind Kind() const { return kind_; }
  const char* ClassName() const override;

 private:
  THighlightKind kind_;
};

// The highlight of a strip item (0 Start Game .. 5 Exit).
THighlightKind StripHighlight(int item);

enum class TBoxKind { TMainExit, TMainExit_Word, TClearHighScore, TClearHighScore_Word, TEnter_Name };

// A prompt's box or question, or the game-over name box.
class TMenuBox final : public TMenu {
 public:
  TMenuBox(TSprite* parent, TPictureList& pictures, TBoxKind kind);
  TBoxKind Kind() const { return kind_; }
  const char* ClassName() const override;

 private:
  TBoxKind kind_;
};

// The mark in the name box while sending the result is on.
class TEnter_Name_Send final : public TMenu {
 public:
  TEnter_Name_Send(TSprite* parent, TPictureList& pictures);
  const char* ClassName() const override { return "TEnter_Name_Send"; }
};

// Which text the cursor bar stands after.
enum class TCursorPlace { Country, Name };

// The text cursor bar. Each move it measures the country (the options screen's typing limit
// reads that width on both screens) and stands after its text.
class Palka final : public TImageSprite {
 public:
  Palka(TSprite* parent, TScreenContext& ctx, TCursorPlace place);
  void OnMove(int moveCount) override;
  const char* ClassName() const override { return "Palka"; }

 private:
  TScreenContext& ctx_;
  TCursorPlace place_;
};

// Kills every direct child of the engine's root that is a T (or derived from it).
template <class T>
void KillAll(TSprite& root) {
  for (int i = 0; i < root.ChildCount(); ++i) {
    TSprite* child = root.Child(i);
    if (dynamic_cast<T*>(child)) child->Kill();
  }
}

}  // namespace vh
