// The ending scene and its debris movers.
#include "game/ending.h"

#include "game/backgrounds.h"
#include "game/game_state.h"
#include "game/hits.h"
#include "game/hud.h"
#include "game/load_assets.h"
#include "game/player_shots.h"
#include "game/power_beams.h"
#include "game/ranking.h"
#include "game/scene_dissolve.h"
#include "game/ship.h"
#include "platform/build_config.h"
#include "platform/crt_math.h"
#include "platform/draw/zv_draw.h"
#include "platform/platform_state.h"
#include "platform/sound/zv_sound.h"
#include "platform/system/sleep.h"
#include "platform/system/win_messages.h"

EndingDebris EndingDebrisLeft[kEndingDebrisCount];
EndingDebris EndingDebrisRight[kEndingDebrisCount];

const char* const kCreditLines[kCreditLineCount] = {
    // The game's own copyright line and the author line carry the year of its edition.
    zvbuild::kEarlierEdition ? "2000 ZORVANT  (C) ORBENTH SOFTWORKS"
                             : "2001 ZORVANT  (C) ORBENTH SOFTWORKS",
    "1995 OSKAVEL STRIKE",
    "1996 PRUNDAR WING",
    "1997 KALDERION",
    "1998 VELTHUNE RAID",
    "1999 NOCTRIX ZERO",
    zvbuild::kEarlierEdition ? "PROGRAM AND ART  ORBENTH SOFTWORKS 2000"
                             : "PROGRAM AND ART  ORBENTH SOFTWORKS 2001",
};

namespace {

// The ending's clock runs at 18 units a second; its sections, both ends included.
constexpr float kEndingClockRate = 18;
constexpr float kFlightEnd = 300;
constexpr float kRankingFrom = 301, kRankingTo = 500;
constexpr float kCreditsFrom = 501, kCreditsTo = 700;
constexpr float kFirstPictureFrom = 701, kFirstPictureTo = 900;
constexpr float kSecondPictureFrom = 901, kSecondPictureTo = 1100;
constexpr float kBackToTitleAt = 1101;

constexpr int kStageFrameCountWrap = 100999999;
constexpr int kBackToTitleTransitionSteps = 60;

// The closing pictures sit at the bottom of the screen.
constexpr int kEndingPictureY = 120 - kBottomAnchorRaise;

constexpr float kTurnStep = static_cast<float>(kPiD / 30);

bool Within(float from, float to) {
  return StageClock >= from && StageClock <= to;
}

void BackToTitle() {
  ResetRunState();
  ResetObjectPools();
  ResetGameState();
  DissolveToScene(1, kBackToTitleTransitionSteps);
}

// Both pools fly along their heading; what differs is how the heading turns.
enum class DebrisTurn { kLeft, kRight };

void MoveDebris(EndingDebris* pool, DebrisTurn turn) {
  const float dt = FrameSeconds;
  for (int i = 0; i < kEndingDebrisCount; ++i) {
    EndingDebris& d = pool[i];
    if (d.active == 0) continue;
    d.y += SinF(d.angle) * d.speed * dt;
    d.x += CosF(d.angle) * d.speed * dt;
    if (turn == DebrisTurn::kLeft) {
      if (d.angle >= 4.712389f) {
        d.angle = 4.8869219f;
      } else {
        d.angle += kTurnStep;
      }
    } else {
      if (d.y < DebrisAnchor.y + 30) {
        d.angle = 4.5378561f;
      } else {
        d.angle -= kTurnStep;
      }
    }
    if (d.y < -20) {
      d.active = 0;
      d.x = 0;
      d.y = 0;
    }
  }
}

void FlightDemo() {
  DrawBombShots(0);
  DrawPlayerShots();
  UpdatePowerBeams();
  UpdatePlayerShip();
  DrawHud();
  zvDraw::DrawObject(FieldLeft + 30, 100, ImgMYGOODN, 0, 0, 300, 100);
  MovePlayer();
  UpdatePlayerWeapons();
  MoveEndingDebrisLeft();
  MoveEndingDebrisRight();
  MoveBombShots();
}

}  // namespace

void ResetEndingDebris() {
  // Only the first 20 of each pool's 30 records are parked; the rest keep what they hold.
  for (int i = 0; i < 20; ++i) {
    for (EndingDebris* pool : {EndingDebrisLeft, EndingDebrisRight}) {
      pool[i].x = -500;
      pool[i].y = 2500;
      pool[i].angle = static_cast<float>(kPiD / 2);
      pool[i].speed = 0;
      pool[i].active = 0;
    }
  }
}

void MoveEndingDebrisLeft() {
  MoveDebris(EndingDebrisLeft, DebrisTurn::kLeft);
}
void MoveEndingDebrisRight() {
  MoveDebris(EndingDebrisRight, DebrisTurn::kRight);
}

void EndingFrame() {
  if (SceneEntered) StageClock = 0;

  StageFrameCount += 1;
  if (StageFrameCount == 1) zvSound::PlayMidi("MIDI/MBGM19.MID", 1);
  if (StageFrameCount >= kStageFrameCountWrap) StageFrameCount = 0;

  zvDraw::ClearScreen();
  StageClock += kEndingClockRate * FrameSeconds;
  UpdateStarfield(80, 80);

  if (Within(0, kFlightEnd)) FlightDemo();
  if (Within(kRankingFrom, kRankingTo)) DrawRanking();
  if (Within(kCreditsFrom, kCreditsTo)) {
    for (int i = 0; i < kCreditLineCount; ++i) {
      zvDraw::PutTextLine(FieldLeft + 60, 180 + 20 * i, kCreditLines[i]);
    }
  }
  if (Within(kFirstPictureFrom, kFirstPictureTo)) {
    zvDraw::DrawObject(FieldLeft, kEndingPictureY, ImgTEPX1, 0, 0, 360, 480);
  }
  if (Within(kSecondPictureFrom, kSecondPictureTo)) {
    zvDraw::DrawObject(FieldLeft, kEndingPictureY, ImgTEPX2, 0, 0, 360, 480);
  }
  zvDraw::SetVSync(1);
  zvDraw::Present();
  if (zvbuild::kEdition.endingSleepMs > 0) Sleep(zvbuild::kEdition.endingSleepMs);

  if (StageClock >= kBackToTitleAt) BackToTitle();
  // Space returns too, even in the frame the clock has just done so: the resets and the
  // capture simply run again.
  if (LastKey == VK_SPACE) BackToTitle();
}
