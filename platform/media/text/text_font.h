#pragma once
// Text drawn straight onto a picture: a TrueType font with Japanese glyphs rendered at a
// requested cell height, then laid onto the picture pixel by pixel.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Rendered text: 0xAARRGGBB pixels, alpha being how much of each pixel the text covers (the
// whole box when drawn over an opaque background).
struct TextImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;
};

struct TextStyle {
  int height = 0;  // > 0: cell height in pixels; < 0: character (em) height; 0: default
  int weight = 0;  // 700 and above bold
  bool italic = false;
  bool underline = false;
};

// The installed Gothic font that every face name of the game maps to; "" when there is none.
std::string FindGothicFontPath();

// One font file held in memory and opened at the sizes asked for.
class TextFontCache {
 public:
  TextFontCache() = default;
  TextFontCache(const TextFontCache&) = delete;
  TextFontCache& operator=(const TextFontCache&) = delete;
  ~TextFontCache() { Clear(); }

  bool Load(const std::string& path);
  bool Loaded() const { return !file_.empty(); }
  void Clear();

  // Renders UTF-8 text; opaque fills the text's whole cell box with the background first.
  // False for empty text or when no font is loaded.
  bool Render(const TextStyle& style, const char* utf8, std::uint32_t textRgb,
              std::uint32_t backgroundRgb, bool opaque, TextImage& out);

 private:
  struct Opened;
  Opened* FontFor(int height);

  std::vector<std::uint8_t> file_;
  std::map<int, Opened*> fonts_;  // by requested height
};

// Lays `image` onto `target` with its top-left corner at (x, y), turned counter-clockwise
// about that corner by `escapementTenths` tenths of a degree, cut at the target's edges.
// Target provides width, height, GetRgb(x, y) and SetRgb(x, y, rgb) in 0x00RRGGBB.
template <class Target>
void DrawTextImage(Target& target, const TextImage& image, int x, int y, int escapementTenths);

#include "platform/media/text/text_font_draw.inl"
