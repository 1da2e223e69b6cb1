// Rectangles of the drawing surface. Half-open: a rectangle holds left <= x < right,
// top <= y < bottom, so two rectangles that only touch at an edge do not overlap.
#pragma once

namespace vh {

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool operator==(const TRect&) const = default;
};

inline bool OverlapRect(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

}  // namespace vh
