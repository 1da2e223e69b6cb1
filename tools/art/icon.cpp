#include "tools/art/icon.h"

#include <cmath>
#include <memory>

#include "tools/art/pack.h"
#include "tools/art/paint.h"

namespace art {

namespace {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// Drawn once large and scaled down for every size, so all sizes are the same picture.
constexpr int kMaster = 512;

// The doorway: straight jambs and a round arch, in master pixels.
constexpr double kDoorL = 150, kDoorR = 362, kDoorTop = 150, kDoorBottom = 446;

void DoorPath(cairo_t* cr, double inset) {
  const double l = kDoorL + inset, r = kDoorR - inset, bottom = kDoorBottom - inset;
  const double cx = (kDoorL + kDoorR) / 2, radius = (r - l) / 2;
  const double springLine = kDoorTop + (kDoorR - kDoorL) / 2;
  cairo_new_path(cr);
  cairo_move_to(cr, l, bottom);
  cairo_line_to(cr, l, springLine);
  cairo_arc(cr, cx, springLine, radius, M_PI, 2 * M_PI);
  cairo_line_to(cr, r, bottom);
  cairo_close_path(cr);
}

void TilePath(cairo_t* cr) { RoundedRect(cr, 24, 24, kMaster - 48, kMaster - 48, 72); }

void DrawMaster(cairo_t* cr) {
  // The stone tile.
  cairo_save(cr);
  TilePath(cr);
  cairo_clip(cr);
  MasonryStyle wall;
  wall.stone.base = palette::kStone;
  wall.stone.scale = 40;
  wall.stone.seed = 71;
  wall.blockW = 128;
  wall.blockH = 64;
  wall.mortar = 6;
  wall.bevel = 0.8;
  Masonry(cr, 0, 0, kMaster, kMaster, wall);
  // Torchlight from below the doorway, darkness at the corners.
  RadialGlow(cr, 256, 420, 300, palette::kAmber, 0.35);
  cairo_pattern_t* vignette = cairo_pattern_create_radial(256, 256, 150, 256, 256, 380);
  cairo_pattern_add_color_stop_rgba(vignette, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(vignette, 1, 0, 0, 0, 0.75);
  cairo_set_source(cr, vignette);
  cairo_paint(cr);
  cairo_pattern_destroy(vignette);

  // The doorway's dressed frame, then the dark opening.
  DropShadow(
      cr, [](cairo_t* c) { DoorPath(c, -26); }, 8, 10, 12, 0.7);
  DoorPath(cr, -26);
  FillLinear(cr, 0, kDoorTop - 26, palette::kStoneLight, 0, kDoorBottom, palette::kStoneDeep);
  DoorPath(cr, 0);
  SetColour(cr, palette::kVoid);
  cairo_fill(cr);

  // The portal: a ring of cyan and violet light filling the opening.
  cairo_save(cr);
  DoorPath(cr, 0);
  cairo_clip(cr);
  const double cx = 256, cy = 318;
  RadialGlow(cr, cx, cy, 150, palette::kMagicViolet, 0.9);
  RadialGlow(cr, cx, cy, 90, palette::kMagicCyan, 0.8);
  Glow(
      cr,
      [&](cairo_t* c) {
        cairo_new_path(c);
        Ellipse(c, cx, cy, 78, 104);
        cairo_set_line_width(c, 26);
        cairo_stroke(c);
      },
      palette::kMagicCyan, 18, 1.2);
  cairo_new_path(cr);
  Ellipse(cr, cx, cy, 78, 104);
  cairo_set_line_width(cr, 18);
  SetColour(cr, Mix(palette::kMagicCyan, Hex(0xffffff), 0.55));
  cairo_stroke(cr);
  RadialGlow(cr, cx, cy, 40, Hex(0xffffff), 0.9);
  cairo_restore(cr);

  // A keystone over the arch.
  cairo_new_path(cr);
  cairo_move_to(cr, 232, 110);
  cairo_line_to(cr, 280, 110);
  cairo_line_to(cr, 272, 160);
  cairo_line_to(cr, 240, 160);
  cairo_close_path(cr);
  FillLinear(cr, 0, 110, palette::kBoneDark, 0, 160, palette::kStone);
  cairo_restore(cr);

  // The tile's iron rim.
  MetalRim(cr, 24, 24, kMaster - 48, kMaster - 48, 72, 18, palette::kIron, 0.7);
}

}  // namespace

void WriteIcon(int size, const std::string& path) {
  if (size < 16 || size > 1024) throw ArtError("icon size " + std::to_string(size) + " is not in 16..1024");
  Surface master(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kMaster, kMaster));
  {
    Context cr(cairo_create(master.get()));
    DrawMaster(cr.get());
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
      throw ArtError(std::string("cannot draw the icon: ") + cairo_status_to_string(cairo_status(cr.get())));
  }
  Surface icon(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size));
  {
    Context cr(cairo_create(icon.get()));
    const double k = static_cast<double>(size) / kMaster;
    cairo_scale(cr.get(), k, k);
    cairo_set_source_surface(cr.get(), master.get(), 0, 0);
    // A proper average of the master's pixels when shrinking, so small icons do not shimmer.
    cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_GOOD);
    cairo_paint(cr.get());
  }
  cairo_surface_flush(icon.get());
  WritePngFile(icon.get(), path);
}

}  // namespace art
