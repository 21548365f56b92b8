#include "platform/media/text/text_font.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "platform/media/media_file.h"
#include "platform/media/media_limits.h"
#include "platform/media/runtime_library.h"

namespace {

// Where the Debian Japanese Gothic font package installs itself.
constexpr const char* kGothicFontPaths[] = {
    "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf",
    "/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf",
};

// The cell height used when the caller asks for the default size.
constexpr int kDefaultCellHeight = 16;

// The font library is opened by the thread that first reads a font, which the start-up does
// beside the window's set-up (runtime_library.h).
#define ZV_TTF_FUNCTIONS(X) \
  X(TTF_WasInit)            \
  X(TTF_Init)               \
  X(TTF_OpenFontRW)         \
  X(TTF_CloseFont)          \
  X(TTF_FontHeight)         \
  X(TTF_SetFontSize)        \
  X(TTF_GetFontStyle)       \
  X(TTF_SetFontStyle)       \
  X(TTF_RenderUTF8_Blended)

// Without the library the game draws no text, as it does without a font.
ZV_LIBRARY_TABLE(TtfLibrary, Ttf, ZV_SDL2_TTF_SONAME, ZV_TTF_FUNCTIONS,
                 "the game draws no text, so the ending shows no credits")

bool TtfReady() {
  static const bool ready =
      Ttf() != nullptr && (Ttf()->TTF_WasInit() > 0 || Ttf()->TTF_Init() == 0);
  return ready;
}

}  // namespace

struct TextFontCache::Opened {
  TTF_Font* font = nullptr;
  int cellHeight = 0;  // the box height of one line
};

std::string FindGothicFontPath() {
  std::error_code ec;
  for (const char* path : kGothicFontPaths) {
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
  return "";
}

bool TextFontCache::Load(const std::string& path) {
  Clear();
  if (path.empty() || !TtfReady()) return false;
  // The whole font in one read; something that cannot be read whole is no font.
  std::optional<std::vector<std::uint8_t>> bytes = zv::ReadMediaFile(path, zv::kMaxFontFileBytes);
  if (!bytes) return false;
  file_ = std::move(*bytes);
  // Make sure it really is a font we can open.
  if (!FontFor(kDefaultCellHeight)) {
    Clear();
    return false;
  }
  return true;
}

void TextFontCache::Clear() {
  for (auto& [height, opened] : fonts_) {
    if (opened->font) Ttf()->TTF_CloseFont(opened->font);
    delete opened;
  }
  fonts_.clear();
  file_.clear();
}

TextFontCache::Opened* TextFontCache::FontFor(int height) {
  if (file_.empty()) return nullptr;
  if (height == 0) height = kDefaultCellHeight;
  if (auto it = fonts_.find(height); it != fonts_.end()) return it->second;

  auto open = [&](int size) {
    return Ttf()->TTF_OpenFontRW(SDL_RWFromConstMem(file_.data(), static_cast<int>(file_.size())),
                                 1, size);
  };
  auto* opened = new Opened;
  if (height < 0) {
    // A character height: the font's em square is that many pixels.
    opened->font = open(-height);
    if (opened->font) opened->cellHeight = Ttf()->TTF_FontHeight(opened->font);
  } else {
    // A cell height: the largest size whose line height fits in it.
    opened->font = open(height);
    if (opened->font) {
      int size = height;
      const int natural = Ttf()->TTF_FontHeight(opened->font);
      if (natural > height) size = std::max(1, height * height / natural);
      Ttf()->TTF_SetFontSize(opened->font, size);
      while (size > 1 && Ttf()->TTF_FontHeight(opened->font) > height)
        Ttf()->TTF_SetFontSize(opened->font, --size);
    }
    opened->cellHeight = height;
  }
  if (!opened->font) {
    delete opened;
    return nullptr;
  }
  fonts_[height] = opened;
  return opened;
}

bool TextFontCache::Render(const TextStyle& style, const char* utf8, std::uint32_t textRgb,
                           std::uint32_t backgroundRgb, bool opaque, TextImage& out) {
  out = {};
  if (utf8 == nullptr || utf8[0] == '\0') return false;
  Opened* opened = FontFor(style.height);
  if (!opened) return false;
  TTF_Font* font = opened->font;
  int fontStyle = TTF_STYLE_NORMAL;
  if (style.weight >= 700) fontStyle |= TTF_STYLE_BOLD;
  if (style.italic) fontStyle |= TTF_STYLE_ITALIC;
  if (style.underline) fontStyle |= TTF_STYLE_UNDERLINE;
  if (Ttf()->TTF_GetFontStyle(font) != fontStyle) Ttf()->TTF_SetFontStyle(font, fontStyle);

  const SDL_Color colour{static_cast<Uint8>(textRgb >> 16), static_cast<Uint8>(textRgb >> 8),
                         static_cast<Uint8>(textRgb), 255};
  // Smoothed edges: at 12 pixels this font's curves break up badly when drawn in whole pixels.
  SDL_Surface* rendered = Ttf()->TTF_RenderUTF8_Blended(font, utf8, colour);
  if (!rendered) return false;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!argb) return false;

  // The text's box is its cell: whatever the renderer puts below it is left out.
  out.width = argb->w;
  out.height = opened->cellHeight;
  const std::uint32_t box = opaque ? 0xFF000000u | (backgroundRgb & 0xFFFFFF) : 0;
  out.argb.assign(static_cast<std::size_t>(out.width) * out.height, box);
  SDL_LockSurface(argb);
  for (int y = 0; y < std::min(argb->h, out.height); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::size_t>(y) * argb->pitch);
    for (int x = 0; x < argb->w; ++x) {
      std::uint32_t& dst = out.argb[static_cast<std::size_t>(y) * out.width + x];
      const std::uint32_t coverage = row[x] >> 24;
      if (opaque) {
        dst = 0xFF000000u |
              text_detail::Blend(backgroundRgb & 0xFFFFFF, coverage << 24 | (textRgb & 0xFFFFFF));
      } else {
        dst = coverage << 24 | (textRgb & 0xFFFFFF);
      }
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return true;
}
