/*
 * Builds a fresh program state for the game's suites and drives it one frame at a time without the
 * program's own loop. GameProgram records itself in file-scope state that the free functions use,
 * so one must be alive while frames are stepped, and the constructor clears the message queues and
 * the quit flag it shares with them. Key functions only queue messages; StepFrame drains that
 * queue through the window procedure, then the messages the program posted to itself, and only
 * then runs a scene frame, stopping for good once a quit message is taken. Test assets are built
 * in memory as WAV and BMP resources.
 */
#include "support/frame_stepper.h"

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <iterator>

#include "game/backgrounds.h"
#include "game/beam_anchors.h"
#include "game/coins.h"
#include "game/ending.h"
#include "game/game_state.h"
#include "game/load_assets.h"
#include "game/player_weapons.h"
#include "game/popcorn_enemies.h"
#include "game/power_item.h"
#include "game/ship.h"
#include "game/ship_explosion.h"
#include "game/sparks.h"
#include "game/stage_pickups.h"
#include "game/title.h"
#include "platform/build_config.h"
#include "platform/crt_random.h"
#include "platform/platform_state.h"
#include "platform/system/frame_loop.h"
#include "platform/system/game_entry.h"
#include "platform/system/message_queue.h"
#include "platform/system/win_main.h"
#include "platform/system/zv_system.h"

namespace zvtest {
namespace {

// Set by the constructor and cleared by the destructor; StepFrame reaches the host through it.
GameProgram* gProgram = nullptr;
std::deque<zv::Message> gQueued;
// Keys tapped for the coming frame; after that frame runs they become key-up messages, taken
// before the frame that follows.
std::vector<int> gReleaseAfterFrame;
// Once true, StepFrame runs no more frames until a new GameProgram clears it.
bool gQuitTaken = false;

// The game's own globals as they are when the program starts: all zero.
void ClearGameGlobals() {
  StageClock = 0;
  StageFrameCount = Score = HiScore = LifeCounter = 0;
  PlayerX = PlayerY = PlayerVX = PlayerVY = 0;
  PlayerAlive = PlayerRespawning = RespawnCounter = FlameFrame = 0;
  Paused = ContinuePrompt = ClearShots = CountdownMode = CountdownSeconds = InputLock = 0;
  TimeoutAccumulator = 0;
  Level = DifficultyMode = DoubleSpeedMode = ShipType = 0;
  MouseSteering = KeySteering = Invincible = ExplosionStyle = OverlayTranslucent = 0;
  AutoFire = PowerUp = PowerLevel = 0;
  for (int& r : RankingTable) r = 0;
  DebrisAnchor = {0, 0};

  // These pools are filled through plain pointers, so their length of 78 is written out instead of
  // taken from an array type.
  for (PlayerShot* pool : {MainShots, WideShots}) std::fill(pool, pool + 78, PlayerShot{});
  std::fill(std::begin(FanShots), std::end(FanShots), PlayerShot{});
  std::fill(std::begin(Missiles), std::end(Missiles), CurlShot{});
  std::fill(std::begin(BombShots), std::end(BombShots), BombShot{});
  MainShotBeat = WideShotBeat = FanShotBeat = MissileBeat = BombBeat = 0;
  MainShotFlash = WideShotFlash = FanShotFlash = 0;
  std::fill(std::begin(PopcornEnemies), std::end(PopcornEnemies), PopcornEnemy{});
  std::fill(std::begin(Coins), std::end(Coins), Coin{});
  for (Coin* pool : {Stage1Pickups, Stage2Pickups, Stage3Pickups})
    std::fill(pool, pool + kStagePickupCount, Coin{});
  PowerItem = {};
  for (auto* array : {&Stage1SparksC, &Stage2SparksC, &Stage3SparksC})
    for (auto& row : *array) std::fill(std::begin(row), std::end(row), Spark{});
  for (auto* array : {&Stage1SparksA, &Stage1SparksB, &Stage2SparksA, &Stage2SparksB,
                      &Stage3SparksA, &Stage3SparksB})
    for (auto& row : *array) std::fill(std::begin(row), std::end(row), Spark{});
  std::fill(std::begin(BeamAnchors), std::end(BeamAnchors), BeamAnchor{});
  BeamCounter = 0;

  std::fill(std::begin(PlayerFragments), std::end(PlayerFragments), ExplosionFragment{});
  std::fill(std::begin(GameKeyStates), std::end(GameKeyStates), 0);
  for (BackgroundTile* strip : {Stage1Strip, Stage2Strip, Stage3Strip, OverlayStrip})
    std::fill(strip, strip + kStripTileCount, BackgroundTile{});
  Stage1Backdrop = {};
  std::fill(std::begin(Stars), std::end(Stars), Star{});
  for (EndingDebris* pool : {EndingDebrisLeft, EndingDebrisRight})
    std::fill(pool, pool + kEndingDebrisCount, EndingDebris{});
}

// The quit message never reaches the window procedure: it only sets the flag that ends stepping.
void Dispatch(const zv::Message& m) {
  if (m.id == WM_QUIT) {
    gQuitTaken = true;
    return;
  }
  WindowProc(m.id, m.wParam, m.lParam);
}

// Appends the low `bytes` bytes of value, least significant first; for example 0x1234 with 2 gives
// 0x34 then 0x12.
void PutLE(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

GameProgram::GameProgram() {
  gProgram = this;
  gQueued.clear();
  gReleaseAfterFrame.clear();
  gQuitTaken = false;
  // The host is made current before the platform reset and the start-up steps below that follow
  // it.
  zv::SetCurrentHost(&host_);
  ResetPlatformState();
  ClearGameGlobals();
  // As the program has it when it loads: the window open and the state of its start-up.
  host_.CreateMainWindow(kWindowTitle, kClientWidth, kClientHeight);
  MainWindow = 1;
  // Seeds the game's random numbers from the host's wall clock, as the program does at start.
  SeedRand(host_.WallClockSeconds());
}

GameProgram::~GameProgram() {
  // The program's own end: sounds, surfaces and the music go while their host still exists,
  // so the next program in the same process starts clean.
  zvSystem::Shutdown();
  zv::SetCurrentHost(nullptr);
  gProgram = nullptr;
}

void GameProgram::LoadAssets() {
  ::LoadAssets();
  zvSystem::ResetFrameClock();
}

void GameProgram::AddSound(const char* name) {
  // A canonical 44-byte header: PCM, mono, 22050 Hz, 16 bits, then 100 silent samples.
  constexpr std::uint32_t kDataBytes = 200;
  std::vector<std::uint8_t> out;
  for (char c : {'R', 'I', 'F', 'F'}) out.push_back(static_cast<std::uint8_t>(c));
  // The RIFF size counts everything after its own eight bytes: the 36 header bytes that follow
  // plus 200 data bytes, 236 in all.
  PutLE(out, 36 + kDataBytes, 4);
  for (char c : {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '})
    out.push_back(static_cast<std::uint8_t>(c));
  PutLE(out, 16, 4);
  PutLE(out, 1, 2);
  PutLE(out, 1, 2);
  PutLE(out, 22050, 4);
  // Byte rate: 22050 samples a second times 2 bytes a sample gives 44100; the block align of 2
  // follows.
  PutLE(out, 44100, 4);
  PutLE(out, 2, 2);
  PutLE(out, 16, 2);
  for (char c : {'d', 'a', 't', 'a'}) out.push_back(static_cast<std::uint8_t>(c));
  PutLE(out, kDataBytes, 4);
  // Appends 200 zero bytes, which are 100 silent 16-bit samples.
  out.resize(out.size() + kDataBytes, 0);
  host_.AddResource(name, "WAVE", std::move(out));
}

void GameProgram::AddAllAssets(std::initializer_list<std::string_view> missing) {
  for (int i = 0; i < kAssetLoadCount; ++i) {
    const AssetLoad& load = kAssetLoads[i];
    // A name listed in `missing` gets no resource, so a test can load with just those assets
    // absent.
    if (std::find(missing.begin(), missing.end(), load.path) != missing.end()) continue;
    if (load.kind == AssetKind::Sound) {
      AddSound(load.path);
    } else {
      // Each picture gets its own colour from its table index, for example index 5 gives 0x203045,
      // so pictures can be told apart.
      const std::uint32_t colour = 0x203040u + static_cast<std::uint32_t>(i);
      AddPicture(load.path, 8, 8, [&](int, int) { return colour; });
    }
  }
}

bool GameProgram::QuitTaken() const {
  return gQuitTaken;
}

std::vector<std::uint8_t> GameProgram::EncodeBmp24(const std::vector<std::uint32_t>& pixels,
                                                   int width, int height) {
  // BMP rows are padded to a multiple of four bytes: width 8 gives 24 bytes, width 5 gives 15
  // rounded up to 16.
  const int rowBytes = (width * 3 + 3) & ~3;
  const std::uint32_t imageBytes = static_cast<std::uint32_t>(rowBytes) * height;
  std::vector<std::uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  // File size is the 14-byte file header plus the 40-byte info header, 54 in all, then the pixel
  // bytes.
  PutLE(out, 54 + imageBytes, 4);
  PutLE(out, 0, 4);
  PutLE(out, 54, 4);
  PutLE(out, 40, 4);
  PutLE(out, static_cast<std::uint32_t>(width), 4);
  PutLE(out, static_cast<std::uint32_t>(height), 4);  // bottom-up rows
  PutLE(out, 1, 2);
  PutLE(out, 24, 2);
  PutLE(out, 0, 4);
  PutLE(out, imageBytes, 4);
  // 2835 pixels per metre is about 72 dots per inch.
  PutLE(out, 2835, 4);
  PutLE(out, 2835, 4);
  PutLE(out, 0, 4);
  PutLE(out, 0, 4);
  // A positive height means bottom-up rows, so the last picture row is written first.
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
      // Pixels come as 0x00RRGGBB and BMP stores each as blue, green, red.
      out.push_back(static_cast<std::uint8_t>(p));
      out.push_back(static_cast<std::uint8_t>(p >> 8));
      out.push_back(static_cast<std::uint8_t>(p >> 16));
    }
    for (int pad = width * 3; pad < rowBytes; ++pad) out.push_back(0);
  }
  return out;
}

void EnterScene(int scene) {
  SceneNumber = scene;
  PrevScene = 0;
}

// Unlike EnterScene alone, resets the game first and fixes the steering and explosion modes, so
// each test starts play the same way.
void StartNewGameAt(int scene) {
  ResetForNewGame();
  KeySteering = 1;
  MouseSteering = 0;
  ExplosionStyle = 1;
  EnterScene(scene);
}

void PressKey(int virtualKey) {
  gQueued.push_back(zv::ScriptHost::KeyDown(virtualKey));
}

void ReleaseKey(int virtualKey) {
  gQueued.push_back(zv::ScriptHost::KeyUp(virtualKey));
}

void TapKey(int virtualKey) {
  PressKey(virtualKey);
  // The release is queued only after the next frame runs, so the key is held for exactly that one
  // frame.
  gReleaseAfterFrame.push_back(virtualKey);
}

void StepFrame(float seconds) {
  zv::ScriptHost& host = gProgram->host();
  // After the quit nothing is taken from the queue and no frame runs.
  if (gQuitTaken) return;
  while (!gQueued.empty()) {
    const zv::Message m = gQueued.front();
    gQueued.pop_front();
    // The host's key state changes before the window procedure sees the message, so a key poll
    // made from the handler already agrees with it.
    if (m.id == WM_KEYDOWN) host.SetKeyDown(static_cast<int>(m.wParam), true);
    if (m.id == WM_KEYUP) host.SetKeyDown(static_cast<int>(m.wParam), false);
    Dispatch(m);
  }
  // Messages the program posted to itself (the close and quit of Esc, the music's notice).
  zv::Message m;
  while (PeekAppMessage(m)) Dispatch(m);

  // The loop ends with the quit message: no frame after it.
  if (gQuitTaken) return;
  // FrameSeconds is set here instead of coming from a millisecond clock, so steps such as 1/64 s
  // add up exactly.
  FrameSeconds = seconds;
  RunSceneFrame();

  // These releases land in gQueued and are taken at the start of the next StepFrame, before that
  // frame runs.
  for (int vk : gReleaseAfterFrame) ReleaseKey(vk);
  gReleaseAfterFrame.clear();
}

void StepFrames(int count, float seconds) {
  for (int i = 0; i < count; ++i) StepFrame(seconds);
}

}  // namespace zvtest
