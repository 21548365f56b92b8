#include "game/load_assets.h"

#include "game/game_state.h"
#include "platform/build_config.h"
#include "platform/draw/zv_draw.h"
#include "platform/platform_state.h"
#include "platform/sound/zv_sound.h"

#define ZV_DEFINE_ASSET_GLOBAL(prefix, name, path) int prefix##name;
ZV_ASSET_LOADS(ZV_DEFINE_ASSET_GLOBAL)
#undef ZV_DEFINE_ASSET_GLOBAL

namespace {

constexpr AssetKind kAssetKindImg = AssetKind::Picture;
constexpr AssetKind kAssetKindSnd = AssetKind::Sound;

// Pictures go to video-or-system memory; each sound keeps a single buffer copy.
constexpr int kPictureMemory = 2;
constexpr int kSoundCopies = 1;

}  // namespace

#define ZV_ASSET_ROW(prefix, name, path) {kAssetKind##prefix, path, &prefix##name},
const AssetLoad kAssetLoads[] = {ZV_ASSET_LOADS(ZV_ASSET_ROW)};
#undef ZV_ASSET_ROW
const int kAssetLoadCount = static_cast<int>(sizeof(kAssetLoads) / sizeof(kAssetLoads[0]));

void StartLoadingAssets() {
  // The pictures are decoded on worker threads while the window, the screen, the sound device
  // and the font are set up; each load in LoadAssets takes its own.
  std::vector<std::string> pictures;
  for (const AssetLoad& load : kAssetLoads)
    if (load.kind == AssetKind::Picture) pictures.emplace_back(load.path);
  StartDecodingPicturesAhead(std::move(pictures));
}

void LoadAssets() {
  StartLoadingAssets();
  // A failing set-up or load shows its own error box; the game goes on with what it has, and
  // a picture that failed to load keeps slot 0, which draws nothing.
  // The screen of this build; the view is the field, so whatever lies beside it stays black.
  zvDraw::Screen(kClientWidth, kClientHeight, 1);
  zvDraw::SetViewRect(FieldLeft, 0, FieldLeft + kFieldWidth, ScreenHeight);

  for (const AssetLoad& load : kAssetLoads) {
    *load.global = load.kind == AssetKind::Picture ? zvDraw::LoadObject(load.path, kPictureMemory)
                                                   : zvSound::LoadObject(load.path, kSoundCopies);
  }
  EndDecodingPicturesAhead();

  HiScore = 500;
  ResetGameState();
  SceneNumber = 1;
  PrevScene = 0;
}
