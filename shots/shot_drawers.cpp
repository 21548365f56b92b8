/*
 * Draws the stage pools and the two shared popcorn pools. Each stage pool is mapped through
 * kDrawers to a ShotLook that names its picture slot, source rectangle and frame rule. kLookOf
 * turns that list into an array indexed by pool id. DrawShotPool picks the record type from the
 * pool table, and DrawRecords walks the records, choosing each record's source rectangle by the
 * look's rule. Records drawn by the Strip rule, and the small shared shots, advance their own
 * counter on every draw. Drawing therefore changes record state, and two draws in one frame step
 * the animation twice. The shared pools are drawn per record or per group, and a style number
 * chooses the picture.
 */
#include "shots/shot_drawers.h"

#include <array>
#include <cstdint>

#include "game/load_assets.h"
#include "platform/crt_math.h"
#include "platform/draw/zv_draw.h"

namespace {

// A rule decides only the slot and source rectangle; in DrawRecords the screen position always
// comes from the record's x and y.
enum class DrawRule {
  Static,        // the same rectangle for every record
  FrameByIndex,  // record i shows frame i mod frames of a row of frames
  PairFrames,    // even records show one cell, odd records another
  Strip,         // each record shows its own animation frame, which steps every call
  CurvePair,     // the first six records show the first picture, the seventh the second
};

// These values fill ShotLook::inFlightOnly. With kEveryRecord, records whose active flag is 0 are
// drawn too, at whatever position they hold.
constexpr bool kInFlightOnly = true;
constexpr bool kEveryRecord = false;

// How a pool's shots look. For the static rule (left, top)-(right, bottom) is the source
// rectangle; for the framed rules it is one frame at the row's start, frames side by side.
struct ShotLook {
  // These point at the image slot variables and are dereferenced at draw time, so a slot given its
  // value after this table is built is still picked up.
  const int* slot;
  // Only the CurvePair rule reads this pointer; it is null in every other look.
  const int* secondSlot;
  DrawRule rule;
  // FrameByIndex and Strip use only the width and height, and their frames start at x 0 and y 0
  // whatever left and top hold. PairFrames ignores the rectangle entirely.
  int left, top, right, bottom;
  // This is the frame count for FrameByIndex and Strip. It is 0 in every other look, where it is
  // never read.
  int frames;
  bool inFlightOnly;  // skip records whose active flag is 0
};

// A pool with no row keeps a null look, and DrawShotPool draws nothing for it.
struct DrawerRow {
  PoolId pool;
  const ShotLook* look;
};

// The pair shots: the even records drift left, the odd ones right, each with its own cell.
constexpr int kEvenPairLeft = 80, kOddPairLeft = 160, kPairCell = 40;
// In a curve stream the last of the seven shots is drawn with the second picture.
constexpr int kCurveLeadCount = 6;

// clang-format off
constexpr ShotLook kRay4 = {&ImgRAY4, nullptr, DrawRule::Static, 0, 0, 30, 30, 0, kInFlightOnly};
constexpr ShotLook kRay5 = {&ImgRAY5, nullptr, DrawRule::Static, 0, 0, 40, 40, 0, kInFlightOnly};
constexpr ShotLook kRay6 = {&ImgRAY6, nullptr, DrawRule::Static, 0, 0, 50, 50, 0, kInFlightOnly};
constexpr ShotLook kVal201 = {&ImgVAL201, nullptr, DrawRule::Strip, 0, 0, 20, 20, 7, kEveryRecord};
constexpr ShotLook kVall301 = {&ImgVALL301, nullptr, DrawRule::Static, 0, 0, 30, 30, 0, kEveryRecord};
constexpr ShotLook kVall302 = {&ImgVALL302, nullptr, DrawRule::Static, 0, 0, 30, 30, 0, kEveryRecord};
constexpr ShotLook kVall3011 = {&ImgVALL3011, nullptr, DrawRule::Static, 0, 0, 30, 30, 0, kEveryRecord};
constexpr ShotLook kVal404 = {&ImgVAL404, nullptr, DrawRule::FrameByIndex, 0, 0, 40, 40, 7, kEveryRecord};
constexpr ShotLook kVal402 = {&ImgVAL402, nullptr, DrawRule::FrameByIndex, 0, 0, 40, 40, 5, kEveryRecord};
constexpr ShotLook kVal405Pairs = {&ImgVAL405, nullptr, DrawRule::PairFrames, 0, 0, 40, 40, 0, kEveryRecord};
// This look cuts the 40 x 40 cell at x 120 out of the same picture the pair look uses; the pair
// rule itself shows only the cells at 80 and 160.
constexpr ShotLook kVal405Drop = {&ImgVAL405, nullptr, DrawRule::Static, 120, 0, 160, 40, 0, kEveryRecord};
constexpr ShotLook kVall20 = {&ImgVALL20, nullptr, DrawRule::Static, 0, 0, 20, 20, 0, kEveryRecord};
// This is the same picture and rectangle as kVall20, but records with active 0 are skipped.
constexpr ShotLook kVall20InFlight = {&ImgVALL20, nullptr, DrawRule::Static, 0, 0, 20, 20, 0, kInFlightOnly};
constexpr ShotLook kVal20241 = {&ImgVAL20241, nullptr, DrawRule::Strip, 0, 0, 20, 20, 24, kEveryRecord};
constexpr ShotLook kVal40L = {&ImgVAL40L, nullptr, DrawRule::Static, 0, 0, 39, 39, 0, kEveryRecord};
constexpr ShotLook kVal40L2 = {&ImgVAL40L2, nullptr, DrawRule::Static, 0, 0, 39, 39, 0, kEveryRecord};
constexpr ShotLook kVal40L1 = {&ImgVAL40L1, nullptr, DrawRule::Static, 0, 0, 39, 39, 0, kEveryRecord};
// With this look, records 0 to 5 draw ImgVAL3017A, and record 6 and any record after it draw
// ImgVAL3015A.
constexpr ShotLook kVal3017A = {&ImgVAL3017A, &ImgVAL3015A, DrawRule::CurvePair, 0, 0, 30, 30, 0, kInFlightOnly};
constexpr ShotLook kVal3018A = {&ImgVAL3018A, &ImgVAL3016A, DrawRule::CurvePair, 0, 0, 30, 30, 0, kInFlightOnly};
constexpr ShotLook kValarm11 = {&ImgVALARM11, nullptr, DrawRule::Static, 0, 0, 150, 180, 0, kEveryRecord};
constexpr ShotLook kValarm12 = {&ImgVALARM12, nullptr, DrawRule::Static, 0, 0, 150, 180, 0, kEveryRecord};
constexpr ShotLook kValarm70 = {&ImgVALARM70, nullptr, DrawRule::Static, 0, 0, 120, 120, 0, kEveryRecord};
constexpr ShotLook kValarm71 = {&ImgVALARM71, nullptr, DrawRule::Static, 0, 0, 120, 120, 0, kEveryRecord};
constexpr ShotLook kValarm72 = {&ImgVALARM72, nullptr, DrawRule::Static, 0, 0, 120, 120, 0, kEveryRecord};
constexpr ShotLook kValarm73 = {&ImgVALARM73, nullptr, DrawRule::Static, 0, 0, 60, 120, 0, kEveryRecord};
constexpr ShotLook kValarm74 = {&ImgVALARM74, nullptr, DrawRule::Static, 0, 0, 60, 60, 0, kEveryRecord};
constexpr ShotLook kValarm75 = {&ImgVALARM75, nullptr, DrawRule::Static, 0, 0, 60, 60, 0, kEveryRecord};
constexpr ShotLook kVal12 = {&ImgVAL12, nullptr, DrawRule::Static, 0, 0, 16, 16, 0, kEveryRecord};
constexpr ShotLook kVal13 = {&ImgVAL13, nullptr, DrawRule::Static, 0, 0, 16, 16, 0, kEveryRecord};
// This is a 16-frame strip of 16 x 16 frames, so each record's counter wraps from 15 back to 0.
constexpr ShotLook kVal1 = {&ImgVAL1, nullptr, DrawRule::Strip, 0, 0, 16, 16, 16, kEveryRecord};

// Pools of different record kinds can share one look because DrawRecords is a template. A pool
// listed twice would take the later row's look, since kLookOf assigns in list order.
constexpr DrawerRow kDrawers[] = {
    {PoolId::Stage3CurlA, &kRay4},
    {PoolId::Stage3CurlB, &kRay4},
    {PoolId::Stage3CurlC, &kRay5},
    {PoolId::Stage3CurlD, &kRay5},
    {PoolId::Stage3CurlE, &kRay6},
    {PoolId::Stage3CurlF, &kRay6},
    {PoolId::Stage1AimedLineA, &kVal201},
    {PoolId::Stage1AimedLineI, &kVal201},
    {PoolId::Stage1AimedLineB, &kVall301},
    {PoolId::Stage1AimedLineC, &kVall301},
    {PoolId::Stage1AimedLineD, &kVall301},
    {PoolId::Stage1AimedLineE, &kVall301},
    {PoolId::Stage1AimedLineF, &kVall301},
    {PoolId::Stage1AimedLineG, &kVall301},
    {PoolId::Stage1AimedLineH, &kVall301},
    {PoolId::Stage1AimedLineJ, &kVall301},
    {PoolId::Stage2AimedLineB, &kVall301},
    {PoolId::Stage2AimedLineC, &kVall301},
    {PoolId::Stage2AimedLineD, &kVall301},
    {PoolId::Stage2AimedLineE, &kVall301},
    {PoolId::Stage2AimedLineF, &kVall301},
    {PoolId::Stage2AimedLineH, &kVall301},
    {PoolId::Stage2AimedLineI, &kVall301},
    {PoolId::Stage2AimedLineJ, &kVall301},
    {PoolId::Stage2AimedLineK, &kVall301},
    {PoolId::Stage2AimedLineL, &kVall301},
    {PoolId::Stage2AimedLineA, &kVall302},
    {PoolId::Stage2AimedLineG, &kVall302},
    {PoolId::Stage3AimedLineA, &kVall3011},
    {PoolId::Stage3AimedLineB, &kVall3011},
    {PoolId::Stage3AimedLineC, &kVall3011},
    {PoolId::Stage3AimedLineD, &kVall3011},
    {PoolId::Stage3AimedLineE, &kVall3011},
    {PoolId::Stage3AimedLineF, &kVall3011},
    {PoolId::Stage3AimedLineG, &kVall3011},
    {PoolId::Stage3AimedLineH, &kVall3011},
    {PoolId::Stage3AimedLineI, &kVall3011},
    {PoolId::Stage3AimedLineJ, &kVall3011},
    {PoolId::Stage3AimedLineK, &kVall3011},
    {PoolId::Stage3AimedLineL, &kVall3011},
    {PoolId::Stage3AimedLineM, &kVall3011},
    {PoolId::Stage3AimedLineN, &kVall3011},
    {PoolId::Stage3AimedLineO, &kVall3011},
    {PoolId::Stage3AimedLineP, &kVall3011},
    {PoolId::Stage3AimedLineQ, &kVall3011},
    {PoolId::Stage3AimedLineR, &kVall3011},
    {PoolId::Stage3AimedLineS, &kVall3011},
    {PoolId::Stage3AimedLineT, &kVall3011},
    {PoolId::Stage3AimedLineU, &kVall3011},
    {PoolId::Stage3AimedLineV, &kVall3011},
    {PoolId::Stage3AimedLineW, &kVall3011},
    {PoolId::Stage3AimedLineX, &kVall3011},
    {PoolId::Stage3AimedLineY, &kVall3011},
    {PoolId::Stage3AimedLineZ, &kVall3011},
    {PoolId::Stage3AimedLineAA, &kVall3011},
    {PoolId::Stage3AimedLineAB, &kVall3011},
    {PoolId::Stage3SwerveA, &kVall3011},
    {PoolId::Stage3SwerveB, &kVall3011},
    {PoolId::Stage1FanA, &kVal404},
    {PoolId::Stage2FanG, &kVal402},
    {PoolId::Stage2FanH, &kVal402},
    {PoolId::Stage2FanI, &kVal402},
    {PoolId::Stage2FanJ, &kVal402},
    {PoolId::Stage1PairA, &kVal405Pairs},
    {PoolId::Stage2PairA, &kVal405Pairs},
    {PoolId::Stage1DropA, &kVal405Drop},
    {PoolId::Stage2DropA, &kVal405Drop},
    {PoolId::Stage2DropB, &kVal405Drop},
    {PoolId::Stage2DropC, &kVal405Drop},
    {PoolId::Stage3DropA, &kVal405Drop},
    {PoolId::Stage3DropB, &kVal405Drop},
    {PoolId::Stage3PairA, &kVal405Drop},
    {PoolId::Stage1DropB, &kVall20},
    {PoolId::Stage1DropC, &kVall20},
    {PoolId::Stage1FanB, &kVall20},
    {PoolId::Stage1FanC, &kVall20},
    {PoolId::Stage2FanD, &kVall20},
    {PoolId::Stage2FanE, &kVall20},
    {PoolId::Stage3FanA, &kVall20},
    {PoolId::Stage3FanD, &kVall20},
    {PoolId::Stage3FanE, &kVall20},
    {PoolId::Stage3FanF, &kVall20},
    {PoolId::Stage3FanG, &kVall20},
    {PoolId::Stage1SpreadA, &kVall20},
    {PoolId::Stage1AngledA, &kVall20InFlight},
    {PoolId::Stage2FanA, &kVal20241},
    {PoolId::Stage2FanB, &kVal20241},
    {PoolId::Stage2FanC, &kVal20241},
    {PoolId::Stage2FanF, &kVal20241},
    {PoolId::Stage2FanK, &kVal20241},
    {PoolId::Stage2FanL, &kVal20241},
    {PoolId::Stage3FanB, &kVal20241},
    {PoolId::Stage3FanC, &kVal20241},
    {PoolId::Stage1SpreadB, &kVal20241},
    {PoolId::Stage1SpreadC, &kVal20241},
    {PoolId::Stage2SpreadH, &kVal20241},
    {PoolId::Stage2SpreadI, &kVal20241},
    {PoolId::Stage2SpreadJ, &kVal20241},
    {PoolId::Stage3SpreadV, &kVal20241},
    {PoolId::Stage3SpreadW, &kVal20241},
    {PoolId::Stage3SpreadX, &kVal20241},
    {PoolId::Stage3SpreadY, &kVal20241},
    {PoolId::Stage1RingA, &kVal20241},
    {PoolId::Stage1RingB, &kVal20241},
    {PoolId::Stage1RingC, &kVal20241},
    {PoolId::Stage1RingD, &kVal20241},
    {PoolId::Stage1RingE, &kVal20241},
    {PoolId::Stage1RingF, &kVal20241},
    {PoolId::Stage1RingG, &kVal20241},
    {PoolId::Stage1RingH, &kVal20241},
    {PoolId::Stage1RingI, &kVal20241},
    {PoolId::Stage1RingJ, &kVal20241},
    {PoolId::Stage1RingK, &kVal20241},
    {PoolId::Stage1RingL, &kVal20241},
    {PoolId::Stage1SpreadD, &kVal40L},
    {PoolId::Stage2SpreadA, &kVal40L2},
    {PoolId::Stage2SpreadB, &kVal40L2},
    {PoolId::Stage2SpreadC, &kVal40L2},
    {PoolId::Stage2SpreadD, &kVal40L2},
    {PoolId::Stage2SpreadE, &kVal40L2},
    {PoolId::Stage2SpreadF, &kVal40L2},
    {PoolId::Stage2SpreadG, &kVal40L2},
    {PoolId::Stage3SpreadA, &kVal40L1},
    {PoolId::Stage3SpreadB, &kVal40L1},
    {PoolId::Stage3SpreadC, &kVal40L1},
    {PoolId::Stage3SpreadD, &kVal40L1},
    {PoolId::Stage3SpreadE, &kVal40L1},
    {PoolId::Stage3SpreadF, &kVal40L1},
    {PoolId::Stage3SpreadG, &kVal40L1},
    {PoolId::Stage3SpreadH, &kVal40L1},
    {PoolId::Stage3SpreadI, &kVal40L1},
    {PoolId::Stage3SpreadJ, &kVal40L1},
    {PoolId::Stage3SpreadK, &kVal40L1},
    {PoolId::Stage3SpreadL, &kVal40L1},
    {PoolId::Stage3SpreadM, &kVal40L1},
    {PoolId::Stage3SpreadN, &kVal40L1},
    {PoolId::Stage3SpreadO, &kVal40L1},
    {PoolId::Stage3SpreadP, &kVal40L1},
    {PoolId::Stage3SpreadQ, &kVal40L1},
    {PoolId::Stage3SpreadR, &kVal40L1},
    {PoolId::Stage3SpreadS, &kVal40L1},
    {PoolId::Stage3SpreadT, &kVal40L1},
    {PoolId::Stage3SpreadU, &kVal40L1},
    {PoolId::Stage2CurveA, &kVal3017A},
    {PoolId::Stage3CurveA, &kVal3017A},
    {PoolId::Stage3CurveC, &kVal3017A},
    {PoolId::Stage2CurveB, &kVal3018A},
    {PoolId::Stage3CurveB, &kVal3018A},
    {PoolId::Stage3CurveD, &kVal3018A},
    {PoolId::Stage1DropD, &kValarm11},
    {PoolId::Stage1DropE, &kValarm12},
    {PoolId::Stage2DropD, &kValarm70},
    {PoolId::Stage2DiagonalA, &kValarm71},
    {PoolId::Stage2DiagonalB, &kValarm72},
    {PoolId::Stage2DropE, &kValarm73},
    {PoolId::Stage2DropF, &kValarm73},
    {PoolId::Stage2DiagonalC, &kValarm74},
    {PoolId::Stage2DiagonalE, &kValarm74},
    {PoolId::Stage2DiagonalD, &kValarm75},
    {PoolId::Stage2DiagonalF, &kValarm75},
    {PoolId::Stage1BurstA, &kVal12},
    {PoolId::Stage1BurstB, &kVal12},
    {PoolId::Stage1BurstC, &kVal12},
    {PoolId::Stage2BurstA, &kVal12},
    {PoolId::Stage2BurstB, &kVal12},
    {PoolId::Stage2BurstC, &kVal12},
    {PoolId::Stage2BurstD, &kVal12},
    {PoolId::Stage2BurstE, &kVal12},
    {PoolId::Stage2BurstF, &kVal12},
    {PoolId::Stage2BurstG, &kVal12},
    {PoolId::Stage3BurstA, &kVal13},
    {PoolId::Stage3BurstB, &kVal13},
    {PoolId::Stage3BurstC, &kVal13},
    {PoolId::Stage3BurstD, &kVal13},
    {PoolId::Stage3BurstE, &kVal13},
    {PoolId::Stage3BurstF, &kVal13},
    {PoolId::Stage3BurstG, &kVal13},
    {PoolId::Stage3BurstH, &kVal13},
    {PoolId::Stage3BurstI, &kVal13},
    {PoolId::Stage2BurstH, &kVal1},
    {PoolId::Stage2BurstI, &kVal1},
    {PoolId::Stage2BurstJ, &kVal1},
    {PoolId::Stage2BurstK, &kVal1},
    {PoolId::Stage2BurstL, &kVal1},
    {PoolId::Stage2BurstM, &kVal1},
    {PoolId::Stage2BurstN, &kVal1},
    {PoolId::Stage2BurstO, &kVal1},
    {PoolId::Stage2BurstP, &kVal1},
};
// clang-format on

constexpr auto kLookOf = [] {
  // The array is value-initialized, so every pool without a row stays null.
  std::array<const ShotLook*, kPoolCount> looks{};
  // Indexing by the id's integer value works because PoolId counts up from 0 in table order.
  for (const DrawerRow& row : kDrawers) looks[static_cast<int>(row.pool)] = row.look;
  return looks;
}();

// Float positions are truncated toward zero; curl shots already keep whole pixels.
int ToPixel(float v) {
  return Px(v);
}
// The overload is chosen by the type of the record's x and y, so the conversion follows the field
// type with no other edit.
int ToPixel(std::int32_t v) {
  return v;
}

// This is the rectangle actually drawn. It starts as the look's own rectangle, and each rule may
// replace it.
struct Source {
  int slot, left, top, right, bottom;
};

template <class Record>
void DrawRecords(Record* records, int count, const ShotLook& look) {
  // These are the width and height of one frame (for example 20 and 20 for kVal20241).
  // FrameByIndex and Strip use them to step along the row.
  const int w = look.right - look.left;
  const int h = look.bottom - look.top;
  for (int i = 0; i < count; ++i) {
    Record& r = records[i];
    // A skipped record also skips the counter step below, so the counters of inactive records
    // under an in-flight-only look stay where they are.
    if (look.inFlightOnly && r.active == 0) continue;
    Source src{*look.slot, look.left, look.top, look.right, look.bottom};
    bool visible = true;
    switch (look.rule) {
      case DrawRule::Static:
        break;
      case DrawRule::FrameByIndex: {
        // Example: with kVal402 (5 frames of 40 x 40), record 7 shows frame 7 mod 5 = 2, which is
        // the source rectangle 80,0 to 120,40.
        const int k = i % look.frames;
        src = {*look.slot, w * k, 0, w * k + w, h};
        break;
      }
      case DrawRule::PairFrames: {
        // The cells are fixed at x 80 and x 160, 40 pixels square, whatever the look's rectangle
        // holds. Record 3 is odd and shows 160,0 to 200,40.
        const int left = i % 2 == 0 ? kEvenPairLeft : kOddPairLeft;
        src = {*look.slot, left, 0, left + kPairCell, kPairCell};
        break;
      }
      case DrawRule::Strip:
        // This is compiled only for record types that have an anim member. For a type without one,
        // the Strip rule keeps the look's static rectangle and draws it.
        if constexpr (requires { r.anim; }) {
          // Example: kVal20241 is 20 wide, so counter 3 gives the source rectangle 60,0 to 80,20.
          const int f = r.anim;
          src = {*look.slot, w * f, 0, w * f + w, h};
          // A counter beyond the strip (the reset can leave one there) names no frame of
          // the picture: that record shows nothing this call.
          visible = f >= 0 && f < look.frames;
        }
        break;
      case DrawRule::CurvePair:
        // Only the slot changes; the rectangle stays the look's 30 x 30.
        if (i >= kCurveLeadCount) src.slot = *look.secondSlot;
        break;
    }
    if (visible) {
      zvDraw::DrawObject(ToPixel(r.x), ToPixel(r.y), src.slot, src.left, src.top, src.right,
                         src.bottom);
    }
    // The counter steps even when the frame was not drawn. Example: with 7 frames, a counter of 8
    // draws nothing, then becomes 9, which is at least 7, so it is 0 on the next call. A counter
    // of 6 wraps to 0 the same way after its frame is shown.
    if constexpr (requires { r.anim; }) {
      if (look.rule == DrawRule::Strip) {
        r.anim = r.anim + 1;
        if (r.anim >= look.frames) r.anim = 0;
      }
    }
  }
}

}  // namespace

void DrawShotPool(PoolId id) {
  // Pools without a row in kDrawers, such as the two shared pools, return here without drawing.
  const ShotLook* look = kLookOf[static_cast<int>(id)];
  if (look == nullptr) return;
  const PoolInfo& pool = Pool(id);
  // The kind picks the record type, so each pool's storage is read with its own layout before it
  // reaches the shared template.
  switch (pool.kind) {
    case ShotKind::Curl:
      return DrawRecords(PoolRecords<CurlShot>(id), pool.records, *look);
    case ShotKind::Lane:
      return DrawRecords(PoolRecords<LaneShot>(id), pool.records, *look);
    case ShotKind::Line:
      return DrawRecords(PoolRecords<LineShot>(id), pool.records, *look);
    case ShotKind::Curve:
      return DrawRecords(PoolRecords<CurveShot>(id), pool.records, *look);
    case ShotKind::Angled16:
      return DrawRecords(PoolRecords<AngledShot<16>>(id), pool.records, *look);
    case ShotKind::Angled14:
      return DrawRecords(PoolRecords<AngledShot<14>>(id), pool.records, *look);
    case ShotKind::Angled15:
      return DrawRecords(PoolRecords<AngledShot<15>>(id), pool.records, *look);
  }
}

namespace {

// The small animated shot of the popcorn enemies: a strip of 24 frames of 16 x 16.
constexpr int kSmallShotSize = 16, kSmallShotFrames = 24;
// The large round shots are 30 x 30 and drawn 5 pixels up and left of the record.
constexpr int kRoundShotSize = 30, kRoundShotInset = 5;

// dx moves the picture the same number of pixels right and down. The group drawer passes 2, the
// single-record drawer 0.
void DrawSmallShot(LineShot& r, int dx) {
  const int f = r.anim;
  // A counter outside 0 to 23 draws nothing this call, as in the Strip rule.
  if (f >= 0 && f < kSmallShotFrames) {
    zvDraw::DrawObject(Px(r.x + static_cast<float>(dx)), Px(r.y + static_cast<float>(dx)),
                       ImgVAL16241, kSmallShotSize * f, 0, kSmallShotSize * f + kSmallShotSize,
                       kSmallShotSize);
  }
  // The counter advances whether or not a frame was shown, so a counter that is out of range but
  // not negative falls back to 0 after one call.
  r.anim = r.anim + 1;
  if (r.anim >= kSmallShotFrames) r.anim = 0;
}

// Draws the whole 30 x 30 picture of the given slot. The record has no counter to step here, so it
// stays const.
void DrawRoundShot(const LineShot& r, int slot) {
  const float inset = static_cast<float>(kRoundShotInset);
  zvDraw::DrawObject(Px(r.x - inset), Px(r.y - inset), slot, 0, 0, kRoundShotSize, kRoundShotSize);
}

}  // namespace

// style 0 draws the animated small shot and style 1 the round ImgVALL302; any other value draws
// nothing. Inactive records return early, so their counters do not advance.
void DrawSharedAimedA(int index, int style) {
  LineShot& r = SharedAimedA[index];
  if (r.active == 0) return;
  if (style == 0) DrawSmallShot(r, 0);
  if (style == 1) DrawRoundShot(r, ImgVALL302);
}

// Group g covers records g*5 to g*5+4; for example, group 2 draws records 10 to 14. style 0 is the
// small shot moved 2 pixels, 1 is ImgVALL301 and 2 is ImgVALL302. Each inactive shot is skipped on
// its own, so a group whose shots are partly inactive still draws the rest.
void DrawSharedAimedLineA(int group, int style) {
  for (int k = 0; k < kAimedGroupSize; ++k) {
    LineShot& r = SharedAimedLineA[group * kAimedGroupSize + k];
    if (r.active == 0) continue;
    if (style == 0) DrawSmallShot(r, 2);
    if (style == 1) DrawRoundShot(r, ImgVALL301);
    if (style == 2) DrawRoundShot(r, ImgVALL302);
  }
}
