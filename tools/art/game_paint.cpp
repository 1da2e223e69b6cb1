/*
 * SoftMask draws a caller's shape into an alpha-only surface and blurs that mask with three rounds
 * of row and column box passes. It then paints a solid colour through the mask onto the caller's
 * context at offset dx, dy. BoxPass keeps a running sum, so each pass costs the same whatever the
 * radius. LoopPhase turns a frame index into a fraction of its loop.
 */
#include "tools/art/game_paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art::game {

// One box-blur pass along rows (dx = 1) or columns, edges clamped.
static void BoxPass(std::vector<float>& v, int w, int h, int r, bool rows) {
  std::vector<float> out(v.size());
  const int n = rows ? w : h, lines = rows ? h : w;
  for (int l = 0; l < lines; ++l) {
    auto at = [&](int i) -> float& {
      i = std::clamp(i, 0, n - 1);
      return rows ? v[l * w + i] : v[i * w + l];
    };
    double acc = 0;
    // Seeds the window centred on pixel 0; clamping repeats the edge pixel for the indices below
    // zero.
    for (int i = -r; i <= r; ++i) acc += at(i);
    for (int i = 0; i < n; ++i) {
      (rows ? out[l * w + i] : out[i * w + l]) = static_cast<float>(acc / (2 * r + 1));
      // Slides the window one step by adding the sample entering on the right and dropping the one
      // leaving on the left.
      acc += at(i + r + 1) - at(i - r);
    }
  }
  v.swap(out);
}

void SoftMask(cairo_t* cr, int w, int h, double dx, double dy, double blur, Rgb c, double alpha,
              const std::function<void(cairo_t*)>& shape) {
  cairo_surface_t* m = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* mc = cairo_create(m);
  cairo_set_source_rgba(mc, 0, 0, 0, 1);
  shape(mc);
  cairo_destroy(mc);
  cairo_surface_flush(m);
  unsigned char* data = cairo_image_surface_get_data(m);
  const int stride = cairo_image_surface_get_stride(m);
  std::vector<float> v(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) v[y * w + x] = data[y * stride + x] / 255.0f;
  // Example: blur 5 gives r = lround(2.94) = 3, a 7-pixel window; blur below 0.85 gives r = 0 and
  // an unblurred mask.
  const int r = std::max(0, static_cast<int>(std::lround(blur / 1.7)));
  if (r > 0) {
    for (int pass = 0; pass < 3; ++pass) {
      BoxPass(v, w, h, r, true);
      BoxPass(v, w, h, r, false);
    }
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      data[y * stride + x] = static_cast<unsigned char>(std::lround(std::clamp(v[y * w + x], 0.0f, 1.0f) * 255));
  cairo_surface_mark_dirty(m);
  SetColour(cr, c, alpha);
  cairo_mask_surface(cr, m, dx, dy);
  cairo_surface_destroy(m);
}

double LoopPhase(int pattern, int positions) {
  // Example: pattern 5 with 4 positions gives 1/4 = 0.25.
  return positions <= 0 ? 0 : static_cast<double>(pattern % positions) / positions;
}

}  // namespace art::game
