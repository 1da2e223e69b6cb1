// The look shared by the menu pictures: carved stone plaques with metal rims, their labels,
// and the lit state that highlights show.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "tools/art/paint.h"

namespace art::menu {

// A stone plaque with a metal rim filling (x, y, w, h). Lit plaques are washed with torch
// light, their rim is polished gold and their end studs glow.
void Plaque(cairo_t* cr, double x, double y, double w, double h, double radius, std::uint32_t seed, bool lit);

// A plaque's label centred on (cx, cy): cut into the stone, or burning amber when lit.
void PlaqueLabel(cairo_t* cr, const std::string& text, double cx, double cy, double size, bool lit,
                 const char* font = kLabelFont);

// A small carved (or lit) triangle pointing left (dir -1) or right (dir +1).
void PlaqueArrow(cairo_t* cr, double cx, double cy, double size, int dir, bool lit);

// A dark recessed stone field, e.g. behind text the game draws.
void DarkField(cairo_t* cr, double x, double y, double w, double h, double radius, std::uint32_t seed);

// A slab of dressed stone: masonry `stone` (laid from the picture's origin over w × h)
// inside the path `slab` adds, over the slab's soft shadow moved by (dx, dy). `shade`, when
// given, paints over the masonry while it is clipped to the slab.
struct SlabShadow {
  double dx, dy, blur, alpha;
};
void StoneSlab(cairo_t* cr, const Shape& slab, SlabShadow shadow, const MasonryStyle& stone, int w, int h,
               const Shape& shade = nullptr);

// Torch light over a whole slab: `warm` amber at (x, y) from radius r0, darkening to black at
// `dark` alpha by radius r1.
void SlabLight(cairo_t* cr, double x, double y, double r0, double r1, double warm, double dark);

// Warm light falling from a torch at (x, y): an additive-looking radial wash.
void TorchLight(cairo_t* cr, double x, double y, double radius, double strength);

// A wall torch (iron sconce, flame and its glow) with the flame's base at (x, y).
void Torch(cairo_t* cr, double x, double y, double scale, std::uint32_t seed);

}  // namespace art::menu
