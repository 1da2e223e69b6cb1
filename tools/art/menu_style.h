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

// Warm light falling from a torch at (x, y): an additive-looking radial wash.
void TorchLight(cairo_t* cr, double x, double y, double radius, double strength);

// A wall torch (iron sconce, flame and its glow) with the flame's base at (x, y).
void Torch(cairo_t* cr, double x, double y, double scale, std::uint32_t seed);

}  // namespace art::menu
