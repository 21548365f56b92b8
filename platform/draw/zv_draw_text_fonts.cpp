// The font list: every installed font face, recorded at start-up (nothing reads it later).
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "platform/draw/zv_draw.h"
#include "platform/draw/zv_draw_text.h"
#include "platform/media/runtime_library.h"

FontEntry FontTable[kFontTableSize];
int FontCount = 0;
LogFont* LogFontBuffer = nullptr;

namespace {

struct InstalledFace {
  std::string family;
  std::uint8_t charset;
};

// Cuts a UTF-8 name to at most `limit` bytes without splitting a character.
std::size_t Utf8Prefix(const char* s, std::size_t limit) {
  std::size_t n = std::strlen(s);
  if (n <= limit) return n;
  n = limit;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return n;
}

// The font configuration library is opened by the thread that lists the faces, which the
// start-up does beside the window's set-up (runtime_library.h).
#define ZV_FC_FUNCTIONS(X)    \
  X(FcInitLoadConfigAndFonts) \
  X(FcPatternCreate)          \
  X(FcObjectSetBuild)         \
  X(FcFontList)               \
  X(FcLangSetCreate)          \
  X(FcLangSetAdd)             \
  X(FcPatternGetString)       \
  X(FcPatternGetLangSet)      \
  X(FcLangSetContains)        \
  X(FcPatternGetCharSet)      \
  X(FcCharSetHasChar)         \
  X(FcLangSetDestroy)         \
  X(FcFontSetDestroy)         \
  X(FcObjectSetDestroy)       \
  X(FcPatternDestroy)         \
  X(FcConfigDestroy)

// No faces are listed where the library cannot be opened.
ZV_LIBRARY_TABLE(FcLibrary, Fc, ZV_FONTCONFIG_SONAME, ZV_FC_FUNCTIONS,
                 "the list of installed fonts stays empty (nothing in the game shows it)")

// The installed families, in name order (none where the library cannot be opened). The fonts do not
// change while the game runs, so the system is asked once.
const std::vector<InstalledFace>& InstalledFaces() {
  static const std::vector<InstalledFace> faces = [] {
    std::vector<InstalledFace> out;
    const FcLibrary* fc = Fc();
    if (!fc) return out;
    FcConfig* config = fc->FcInitLoadConfigAndFonts();
    if (!config) return out;
    FcPattern* pattern = fc->FcPatternCreate();
    FcObjectSet* objects = fc->FcObjectSetBuild(FC_FAMILY, FC_LANG, FC_CHARSET, nullptr);
    FcFontSet* set = fc->FcFontList(config, pattern, objects);
    FcLangSet* japanese = fc->FcLangSetCreate();
    fc->FcLangSetAdd(japanese, reinterpret_cast<const FcChar8*>("ja"));
    for (int i = 0; set && i < set->nfont; ++i) {
      FcChar8* family = nullptr;
      if (fc->FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch) continue;
      std::uint8_t charset = kAnsiCharset;
      FcLangSet* langs = nullptr;
      FcCharSet* chars = nullptr;
      if (fc->FcPatternGetLangSet(set->fonts[i], FC_LANG, 0, &langs) == FcResultMatch &&
          fc->FcLangSetContains(langs, japanese)) {
        charset = kShiftJisCharset;
      } else if (fc->FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &chars) == FcResultMatch &&
                 !fc->FcCharSetHasChar(chars, 'A')) {
        charset = kSymbolCharset;  // no letters: a font of symbols
      }
      out.push_back({reinterpret_cast<const char*>(family), charset});
    }
    fc->FcLangSetDestroy(japanese);
    if (set) fc->FcFontSetDestroy(set);
    fc->FcObjectSetDestroy(objects);
    fc->FcPatternDestroy(pattern);
    fc->FcConfigDestroy(config);
    // One entry per face name, like a listing of faces rather than of font files.
    std::sort(out.begin(), out.end(), [](const InstalledFace& a, const InstalledFace& b) {
      return a.family != b.family ? a.family < b.family : a.charset > b.charset;
    });
    out.erase(std::unique(out.begin(), out.end(),
                          [](const InstalledFace& a, const InstalledFace& b) {
                            return a.family == b.family;
                          }),
              out.end());
    return out;
  }();
  return faces;
}

// The font being read and the installed faces being listed, each on a worker thread of its own.
std::future<void> gFontRead, gFaceList;

}  // namespace

void StartFontSetUp() {
  // Once in the program: the font and the faces, once read, are kept.
  if (gFontRead.valid()) return;
  gFontRead = std::async(std::launch::async, LoadTextFont);
  gFaceList = std::async(std::launch::async, [] { InstalledFaces(); });
}

void FinishFontRead() {
  if (gFontRead.valid()) gFontRead.wait();
}

int EnumFontCallback(const char* faceName, std::uint8_t charset) {
  if (FontCount >= kFontTableSize) return 0;
  FontEntry& e = FontTable[FontCount];
  const std::size_t n = Utf8Prefix(faceName, 32);
  std::memcpy(e.faceName, faceName, n);
  e.faceName[n] = '\0';
  e.charsetClass = charset == kShiftJisCharset ? 1 : charset == kSymbolCharset ? 3 : 2;
  e.charset = charset;
  ++FontCount;
  return 1;
}

void zvDraw::InitFontList() {
  delete LogFontBuffer;
  LogFontBuffer = new LogFont{};
  for (FontEntry& e : FontTable) e = {"", -1, 0};
  FontCount = 0;
  // The faces are listed on a worker thread from the start-up on (StartFontSetUp); this waits
  // for the list if it is not ready yet.
  for (const InstalledFace& face : InstalledFaces()) {
    if (EnumFontCallback(face.family.c_str(), face.charset) == 0) break;
  }
}

void zvDraw::FreeFontBuffer() {
  delete LogFontBuffer;
  LogFontBuffer = nullptr;
}
