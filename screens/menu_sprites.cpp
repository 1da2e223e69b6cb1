/*
 * Creates the menu sprites from fixed tables. A THighlight or TMenuBox gets its picture, place,
 * layer and dump class name by indexing kHighlights or kBoxes with the value of its kind, so each
 * table must stay in its enum's order. Place sets the picture, size, position and layer of every
 * sprite made here. On each move, Palka places itself again after the text it follows.
 */
#include "screens/menu_sprites.h"

#include "screens/game_over.h"
#include "screens/options.h"
#include "shell/screen_context.h"

namespace vh {

namespace {

// Picture, place, layer: the constructor of every menu sprite.
void Place(TImageSprite& sprite, TPictureList& pictures, const char* picture, double x, double y, int layer) {
  // The name must be in the list, because the result is dereferenced for the size straight away.
  sprite.Picture = pictures.FindPicture(picture);
  sprite.Width = sprite.Picture->PatternWidth();
  sprite.Height = sprite.Picture->PatternHeight();
  sprite.PosX = x;
  sprite.PosY = y;
  sprite.SetLayer(layer);
}

// Pairs a class name for dumps with where the highlight's picture goes.
struct THighlightRow {
  const char* className;
  layout::Place place;
};

// In THighlightKind's order.
constexpr THighlightRow kHighlights[] = {
    {"Start_Game", {layout::kStripLit[0], layout::kStripX, layout::StripItemY(0), 1}},
    {"Options", {layout::kStripLit[1], layout::kStripX, layout::StripItemY(1), 1}},
    {"High_Score", {layout::kStripLit[2], layout::kStripX, layout::StripItemY(2), 1}},
    {"Help", {layout::kStripLit[3], layout::kStripX, layout::StripItemY(3), 1}},
    {"Visit_Web_Site", {layout::kStripLit[4], layout::kStripX, layout::StripItemY(4), 1}},
    {"Exit_", {layout::kStripLit[5], layout::kStripX, layout::StripItemY(5), 1}},
    {"HelpGame_Down", layout::kHelpPrevLit},
    {"HelpGame_Back", layout::kBackLit},
    {"HelpGame_Up", layout::kHelpNextLit},
    {"HighScore_Clear", layout::kHighScoreClearLit},
    {"HighScore_Back", layout::kHighScoreBackLit},
    {"HighScore_View", layout::kHighScoreViewLit},
    {"TMainExit_Yes", layout::kYesLit},
    {"TMainExit_No", layout::kNoLit},
    {"kivActive", {layout::kLogoLit, layout::kLogoMenuX, layout::kLogoMenuY, 802}},
};

// The lookup indexes by the enum's value: HelpGame_Back is 7 and reads kHighlights[7].
const THighlightRow& Row(THighlightKind kind) { return kHighlights[static_cast<int>(kind)]; }

struct TBoxRow {
  const char* className;
  const char* picture;
  bool centred;   // placed by the picture's size instead of x, y
  double dx, dy;  // centred: offsets from the centre; otherwise the place
  int layer;
};

// In TBoxKind's order. The prompt boxes stand 4 left and 9 up of the centre.
constexpr TBoxRow kBoxes[] = {
    {"TMainExit", layout::kPromptBox, true, -4, -9, layout::kExitBoxLayer},
    {"TMainExit_Word", layout::kExitWord, false, layout::kExitWordX, layout::kExitWordY,
     layout::kExitWordLayer},
    {"TClearHighScore", layout::kPromptBox, true, -4, -9, layout::kClearBoxLayer},
    {"TClearHighScore_Word", layout::kClearWord, false, layout::kClearWordX, layout::kClearWordY,
     layout::kClearWordLayer},
    {"TEnter_Name", layout::kNameBox, true, 0, 0, 0},
};

}  // namespace

TImageSprite* AddPicture(TScreenContext& ctx, const char* name, double x, double y, int layer) {
  auto* sprite = new TImageSprite(&ctx.SpriteEngine);
  Place(*sprite, ctx.ImageList, name, x, y, layer);
  return sprite;
}

TImageSprite* AddPicture(TScreenContext& ctx, const layout::Place& place) {
  return AddPicture(ctx, place.picture, place.x, place.y, place.layer);
}

void AddTiledBackdrop(TScreenContext& ctx, const char* name) {
  auto* backdrop = new TBackgroundSprite(&ctx.SpriteEngine);
  backdrop->SetMapSize(1, 1);
  backdrop->Picture = ctx.ImageList.FindPicture(name);
  backdrop->Wrap = true;
}

void AddStrip(TScreenContext& ctx) {
  for (int i = 0; i < layout::kStripCount; ++i) {
    AddPicture(ctx, layout::kStripPicture[i], layout::kStripX, layout::StripItemY(i), 0);
  }
}

THighlight::THighlight(TSprite* parent, TPictureList& pictures, THighlightKind kind)
    : TMenuGame(parent), kind_(kind) {
  const layout::Place& p = Row(kind).place;
  Place(*this, pictures, p.picture, p.x, p.y, p.layer);
}

const char* THighlight::ClassName() const { return Row(kind_).className; }

// The mapping relies on the first six kinds following the strip's order, 0..5.
THighlightKind StripHighlight(int item) { return static_cast<THighlightKind>(item); }

TMenuBox::TMenuBox(TSprite* parent, TPictureList& pictures, TBoxKind kind) : TMenu(parent), kind_(kind) {
  const TBoxRow& row = kBoxes[static_cast<int>(kind)];
  TPicture* picture = pictures.FindPicture(row.picture);
  // Rows that are not centred use dx and dy as the place itself.
  double x = row.dx, y = row.dy;
  if (row.centred) {
    // Kept unrounded, as the box's own size puts it.
    x = (layout::kScreenW - picture->PatternWidth()) / 2.0 + row.dx;
    y = (layout::kScreenH - picture->PatternHeight()) / 2.0 + row.dy;
  }
  Place(*this, pictures, row.picture, x, y, row.layer);
}

const char* TMenuBox::ClassName() const { return kBoxes[static_cast<int>(kind_)].className; }

TEnter_Name_Send::TEnter_Name_Send(TSprite* parent, TPictureList& pictures) : TMenu(parent) {
  const layout::Place& p = layout::kSendMark;
  Place(*this, pictures, p.picture, p.x, p.y, p.layer);
}

Palka::Palka(TSprite* parent, TScreenContext& ctx, TCursorPlace place)
    : TImageSprite(parent), ctx_(ctx), place_(place) {
  // The bar starts at 0, 0; OnMove sets its real place on every move.
  Place(*this, ctx.ImageList, layout::kCursorBar, 0, 0, layout::kCursorBarLayer);
}

void Palka::OnMove(int moveCount) {
  TImageSprite::OnMove(moveCount);
  TextCanvas& canvas = ctx_.DXDraw.Canvas();
  canvas.SetBrushClear();
  // The font is set before measuring, so TextWidth uses the options text size.
  canvas.Font = TFont{ctx_.TextFontName(), layout::kOptionsTextSize};
  // Measured on both screens: the country's typing limit reads it.
  TOptionsState& options = ctx_.State<TOptionsState>();
  // The width is stored on every move, even for the name bar, so CountryTextWidth stays current
  // while either screen blinks.
  options.CountryTextWidth = canvas.TextWidth(options.PlayerCountry);
  if (place_ == TCursorPlace::Country) {
    // The country's bar follows the full width of the text.
    PosX = options.CountryTextWidth + layout::kCountryCursorDX;
    PosY = layout::kCountryCursorY;
  }
  if (place_ == TCursorPlace::Name) {
    canvas.Font = TFont{ctx_.TextFontName(), layout::kGameOverTextSize};
    const int w = canvas.TextWidth(ctx_.State<TGameOverState>().PlayerName);
    // The name is drawn centred, so its bar stands after half the width: a width of 120 gives 60
    // plus kNameCursorDX.
    PosX = RoundHalfEven(w / 2.0) + layout::kNameCursorDX;
    PosY = layout::kNameCursorY;
  }
}

}  // namespace vh
