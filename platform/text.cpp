// The text canvas. The screens' layouts were measured with a font renderer that placed glyphs
// at whole-pixel advances and did not kern, so this canvas measures and draws the same way:
// glyph by glyph, each in its own box (font_face.h), at whole-pixel advances. Each drawn text
// becomes one texture, kept in a small LRU cache so a text drawn every frame is rasterised once.
#include <SDL.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <list>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/display.h"
#include "platform/errors.h"
#include "platform/font_face.h"
#include "platform/sdl_display.h"

namespace vh {
namespace {

constexpr size_t kTextCacheSize = 256;
constexpr const char* kFontDir = "/usr/share/fonts/truetype/liberation/";

// Decodes UTF-8; a byte that does not start a valid sequence stands for itself (Latin-1), so
// no text can make the canvas fail.
std::vector<uint32_t> Codepoints(const std::string& text) {
  std::vector<uint32_t> out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  size_t n = text.size();
  for (size_t i = 0; i < n;) {
    unsigned char c = s[i];
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    uint32_t cp = c;
    bool ok = len > 0 && i + len <= n;
    if (ok && len > 1) {
      cp = c & (0x7F >> len);
      for (int k = 1; k < len; ++k) {
        if ((s[i + k] & 0xC0) != 0x80) {
          ok = false;
          break;
        }
        cp = (cp << 6) | (s[i + k] & 0x3F);
      }
    }
    if (!ok) {
      out.push_back(c);
      ++i;
    } else {
      out.push_back(cp);
      i += len;
    }
  }
  return out;
}

// "Arial", the game's one face, is served by Liberation Sans, which has Arial's metrics.
std::string FontPath(bool bold) {
  std::string name = bold ? "LiberationSans-Bold.ttf" : "LiberationSans-Regular.ttf";
  std::string path = kFontDir + name;
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) return path;

  // Installed somewhere else: ask fontconfig, but accept only Liberation Sans itself, since
  // another face would break every measured layout.
  std::string found;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(bold ? "Liberation Sans:style=Bold"
                                                                         : "Liberation Sans:style=Regular"));
  if (pattern) {
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match) {
      FcChar8* family = nullptr;
      FcChar8* file = nullptr;
      if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
          FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
          std::string(reinterpret_cast<const char*>(family)) == "Liberation Sans") {
        found = reinterpret_cast<const char*>(file);
      }
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
  }
  if (!found.empty()) return found;
  throw PlatformError("the font file \"" + path +
                      "\" is missing; install the Debian package fonts-liberation");
}

struct OpenFont {
  FontFile::Sized* face = nullptr;
  int id = 0;
  int height = 0;
  std::unordered_map<uint32_t, int> advances;

  int Advance(uint32_t cp) {
    auto it = advances.find(cp);
    if (it != advances.end()) return it->second;
    return advances.emplace(cp, face->Advance(cp)).first->second;
  }
};

struct RenderedText {
  std::string key;
  SharedTexture texture;  // white glyphs; the colour comes from the colour modulation
  int width = 0, height = 0;
};

class SdlTextCanvas final : public TextCanvas {
 public:
  SdlTextCanvas(Display& display, SDL_Renderer* renderer) : display_(display), renderer_(renderer) {}

  void TextOut(int x, int y, const std::string& text) override {
    if (text.empty() || !display_.Drawing()) return;
    OpenFont& font = Current();
    RenderedText* t = Rendered(font, text);
    if (!t || !t->texture) return;
    DrawOp op;
    op.kind = DrawOp::Kind::Copy;
    op.blend = true;
    op.color = Font.Color & 0xFFFFFF;
    op.texture = t->texture;
    op.src = SDL_Rect{0, 0, t->width, t->height};
    op.dst = SDL_Rect{x, y, t->width, t->height};
    QueueDraw(display_, renderer_, std::move(op));
  }

  int TextWidth(const std::string& text) override {
    OpenFont& font = Current();
    int width = 0;
    for (uint32_t cp : Codepoints(text)) width += font.Advance(cp);
    return width;
  }

  int TextHeight(const std::string&) override { return Current().height; }

 private:
  OpenFont& Current() {
    int size = std::max(1, Font.Size < 0 ? -Font.Size : Font.Size);
    auto key = std::make_pair(size, Font.Bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return *it->second;

    std::unique_ptr<FontFile>& file = files_[Font.Bold ? 1 : 0];
    if (!file) {
      try {
        file = std::make_unique<FontFile>(FontPath(Font.Bold));
      } catch (const PlatformError& e) {
        throw PlatformError(std::string(e.what()) + " (it comes with the Debian package fonts-liberation)");
      }
    }
    auto open = std::make_unique<OpenFont>();
    open->face = &file->AtSize(size);
    open->id = static_cast<int>(fonts_.size());
    open->height = open->face->Height();
    return *fonts_.emplace(key, std::move(open)).first->second;
  }

  RenderedText* Rendered(OpenFont& font, const std::string& text) {
    std::string key = std::to_string(font.id) + '\n' + text;
    auto found = lookup_.find(key);
    if (found != lookup_.end()) {
      texts_.splice(texts_.begin(), texts_, found->second);
      return &*found->second;
    }

    RenderedText made;
    made.key = key;
    Rasterise(font, text, made);
    texts_.push_front(std::move(made));
    lookup_[key] = texts_.begin();
    if (texts_.size() > kTextCacheSize) {
      lookup_.erase(texts_.back().key);
      texts_.pop_back();
    }
    return &texts_.front();
  }

  void Rasterise(OpenFont& font, const std::string& text, RenderedText& out) {
    struct Placed {
      GlyphBox glyph;
      int x;
    };
    std::vector<Placed> glyphs;
    int pen = 0, right = 0;
    for (uint32_t cp : Codepoints(text)) {
      GlyphBox g;
      if (font.face->Draw(cp, g)) {
        // A glyph that reaches left of its origin is shifted into its box.
        int x = pen - std::max(0, -font.face->Left(cp));
        right = std::max(right, x + g.width);
        glyphs.push_back({std::move(g), x});
      }
      pen += font.Advance(cp);
    }
    int width = std::max(pen, right), height = font.height;
    out.width = width;
    out.height = height;
    if (width <= 0 || height <= 0) return;

    SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!canvas) return;
    SDL_FillRect(canvas.get(), nullptr, 0);
    auto* dst = static_cast<uint8_t*>(canvas->pixels);
    for (auto& p : glyphs) {
      const GlyphBox& g = p.glyph;
      int rows = std::min(g.height, height);
      for (int yy = 0; yy < rows; ++yy) {
        const uint8_t* srow = &g.coverage[static_cast<size_t>(yy) * g.width];
        auto* drow = reinterpret_cast<uint32_t*>(dst + yy * canvas->pitch);
        for (int xx = 0; xx < g.width; ++xx) {
          int tx = p.x + xx;
          if (tx < 0 || tx >= width) continue;
          uint32_t a = srow[xx];
          uint32_t have = drow[tx] >> 24;
          // Neighbouring glyphs' boxes may overlap; the stronger coverage wins.
          if (a > have) drow[tx] = (a << 24) | 0xFFFFFF;
        }
      }
    }
    if (!IsSoftwareRenderer(renderer_)) {
      out.texture = ShareTexture(SDL_CreateTextureFromSurface(renderer_, canvas.get()));
      return;
    }
    // On the software renderer a streaming texture, as the pictures have there: its pixels
    // can be read, so the display keeps a text drawn again and again run-length encoded in
    // its colour.
    TexturePtr t(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height));
    if (!t || SDL_UpdateTexture(t.get(), nullptr, canvas->pixels, canvas->pitch) != 0) return;
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    out.texture = ShareTexture(t.release());
  }

  Display& display_;
  SDL_Renderer* renderer_;
  std::unique_ptr<FontFile> files_[2];  // regular, bold: opened when first used
  std::map<std::pair<int, bool>, std::unique_ptr<OpenFont>> fonts_;
  std::list<RenderedText> texts_;  // most recently used first
  std::unordered_map<std::string, std::list<RenderedText>::iterator> lookup_;
};

}  // namespace

std::unique_ptr<TextCanvas> CreateSdlTextCanvas(Display& display, SDL_Renderer* renderer) {
  return std::make_unique<SdlTextCanvas>(display, renderer);
}

}  // namespace vh
