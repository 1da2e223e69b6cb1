// Every text the game draws must come out pixel for pixel as the screens were laid out with.
// The fingerprints below were taken from the renderer the layouts were measured with; each case
// draws a text twice (white on black, and a colour on a colour, so both the coverage and the
// colour handling count) and hashes every pixel of its box and a margin around it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "tests/platform/fixtures.h"

namespace vh {
namespace {

struct TextCase {
  int size;
  bool bold;
  const char* text;
  const char* fingerprint;  // width x height : hash of both drawings
};

// The screens' sizes (help 10/11/16/20, HUD 12/16/30, options 18, table 19, game over 20),
// their kinds of text, every Latin-1 letter name entry takes, and bytes that are not UTF-8.
const TextCase kCases[] = {
    {20, false, "HELP", "71x30:b0fd284035bb83fa"},
    {16, false, "GAME OVERVIEW AND OBJECTIVES", "368x24:925a9c0fe28d092a"},
    {11, false, "Shoot the monsters, find the portal, beat the boss.", "323x17:dfe60092ef43b7e9"},
    {10, false, "(c) All rights reserved. www.example.org", "234x15:ffe2879ba90f021a"},
    {12, false, "Vexhollow v.2.0", "113x18:88aeecf1530a7a93"},
    {18, false, "DISPLAY: WINDOW \\ FULL SCREEN", "406x27:fb571c8226c1f631"},
    {18, false, "MUSIC: ON \\ OFF", "197x27:0d139d165186903a"},
    {19, false, "10 Player_One 1234567", "273x29:92ba0a6a6404f607"},
    {20, false, "Enter your name: Zoë", "264x30:9162293990d46112"},
    {12, false, "0123456789 inf. 100 42", "168x18:e79935d59e59d322"},
    {16, false, "WRONG WAY", "136x24:b974442e17bd09c6"},
    {30, false, "Level 12", "150x45:be643e34a35dd69b"},
    {30, false, "PAUSE", "137x45:cab199cba0756948"},
    {12, false, "!\"#$%&'()*+,-./:;<=>?@[]^_`{|}~", "211x18:242f142fd7aff02e"},
    {19, false, "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz", "773x29:522e1f6def15bb71"},
    {19, false,
     "\xC2\xA0\xC2\xA1\xC2\xBF\xC3\x80\xC3\x81\xC3\x82\xC3\x83\xC3\x84\xC3\x85\xC3\x86\xC3\x87"
     "\xC3\x88\xC3\x89\xC3\x8A\xC3\x8B\xC3\x8C\xC3\x8D\xC3\x8E\xC3\x8F\xC3\x90\xC3\x91",
     "307x29:f949aad7fa70181d"},
    {19, false,
     "\xC3\x92\xC3\x93\xC3\x94\xC3\x95\xC3\x96\xC3\x98\xC3\x99\xC3\x9A\xC3\x9B\xC3\x9C\xC3\x9D"
     "\xC3\x9E\xC3\x9F\xC3\xA0\xC3\xA1\xC3\xA2\xC3\xA3\xC3\xA4\xC3\xA5\xC3\xA6\xC3\xA7",
     "354x29:3aa13c259ffbabb0"},
    {20, false,
     "\xC3\xA8\xC3\xA9\xC3\xAA\xC3\xAB\xC3\xAC\xC3\xAD\xC3\xAE\xC3\xAF\xC3\xB0\xC3\xB1\xC3\xB2"
     "\xC3\xB3\xC3\xB4\xC3\xB5\xC3\xB6\xC3\xB7\xC3\xB8\xC3\xB9\xC3\xBA\xC3\xBB\xC3\xBC\xC3\xBD"
     "\xC3\xBE\xC3\xBF",
     "332x30:0c256ac401bd81f0"},
    {20, false,
     "\xC2\xA2\xC2\xA3\xC2\xA5\xC2\xA7\xC2\xA9\xC2\xAB\xC2\xB0\xC2\xB1\xC2\xB2\xC2\xB5\xC2\xBB"
     "\xE2\x82\xAC\xE2\x80\x94\xE2\x80\xA6",
     "230x30:b243a563b77170a7"},
    {12, false, "caf\xE9 \xFF na\xEFve \x80\xC3",
     "106x18:759f0d2fa87068de"},  // Latin-1 bytes stand for themselves
    {16, false, "\xED\xA0\x80 \xF4\x90\x80\x80 \xEF\xBF\xBF",
     "36x24:ac5294ec386b86cd"},  // surrogate, beyond U+10FFFF
    {11, false, "jgpqy QJ fi fl \xC3\x85\xC3\x87",
     "106x17:a44e6df2facd524d"},  // reaching below and above the box
    {12, true, "Vexhollow 0123456789", "173x18:f348d4cd3713a691"},
    {20, true, "AVAWA Tj \xC3\x85\xC3\x89\xC3\xB1", "199x30:7dedbfea06e4ff8d"},
    {8, false, "tiny 8pt", "35x12:353593299aa02977"},
    {40, false, "Wg\xC3\x85", "114x60:b45c844ed3a80e6c"},
};

uint64_t HashBox(const Display& display, int w, int h, uint64_t hash) {
  for (int y = 0; y < h + 8; ++y) {
    for (int x = 0; x < w + 8; ++x) {
      hash = (hash ^ display.PixelAt(x, y)) * 1099511628211ull;
    }
  }
  return hash;
}

TEST(TextPixels, EveryTextDrawsAsTheLayoutsWereMeasured) {
  auto display = test::HeadlessDisplay();
  TextCanvas& canvas = display->Canvas();
  canvas.SetBrushClear();
  for (const TextCase& c : kCases) {
    SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.size) + (c.bold ? " bold" : ""));
    canvas.Font = TFont{"Arial", c.size, 0xFFFFFF, c.bold};
    const int w = canvas.TextWidth(c.text), h = canvas.TextHeight(c.text);
    uint64_t hash = 14695981039346656037ull;
    display->Fill(0x000000);
    canvas.TextOut(4, 4, c.text);
    hash = HashBox(*display, w, h, hash);
    display->Fill(0x204060);
    canvas.Font.Color = 0xE0A030;
    canvas.TextOut(4, 4, c.text);
    hash = HashBox(*display, w, h, hash);
    char got[64];
    std::snprintf(got, sizeof got, "%dx%d:%016llx", w, h, static_cast<unsigned long long>(hash));
    EXPECT_STREQ(got, c.fingerprint);
  }
}

}  // namespace
}  // namespace vh
