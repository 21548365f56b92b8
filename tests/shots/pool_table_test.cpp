// The pool list: every pool's kind, size and stage, the stage orders, and the idle state the
// resets leave each kind in.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "platform/crt_random.h"
#include "shots/pools.h"
#include "shots/stage_pool_order.h"

namespace {

// Walks the table in index order, so FindPool returning index i for the i-th name ties each pool's
// position to its PoolId. Because every stage is asserted to lie in 0 to 3, the four counts cover
// the whole table: 2 + 39 + 65 + 84 makes 190 pools, with stage 0 holding the two shared pools.
TEST(PoolTable, HoldsEveryPoolOnceWithItsStage) {
  int perStage[4] = {};
  std::set<std::string_view> names;
  for (int i = 0; i < kPoolCount; ++i) {
    const PoolInfo& p = kPools[i];
    ASSERT_TRUE(names.insert(p.name).second) << p.name;
    ASSERT_EQ(FindPool(p.name), static_cast<PoolId>(i)) << p.name;
    ASSERT_GE(p.stage, 0);
    ASSERT_LE(p.stage, 3);
    // The two ASSERTs above stop the test before an out-of-range stage could index past perStage.
    ++perStage[p.stage];
  }
  EXPECT_EQ(perStage[0], 2);
  EXPECT_EQ(perStage[1], 39);
  EXPECT_EQ(perStage[2], 65);
  EXPECT_EQ(perStage[3], 84);
  // Names absent from the table give an empty optional rather than some fallback id.
  EXPECT_FALSE(FindPool("Stage3AimedLineAC").has_value());
  EXPECT_FALSE(FindPool("").has_value());
}

// One expected row, looked up by name so the test does not depend on table order.
struct PoolCase {
  const char* name;
  ShotKind kind;
  int records;
  int stage;
  MoverFamily mover;
};

// The samples show that kind and mover are separate columns: Lane records run under both the Lane
// and Burst movers, and the shared pools are Line records with their own Shared mover.
TEST(PoolTable, KindsSizesAndMovers) {
  const PoolCase cases[] = {
      {"Stage1AimedLineA", ShotKind::Line, 5, 1, MoverFamily::Line},
      {"Stage3AimedLineAB", ShotKind::Line, 5, 3, MoverFamily::Line},
      {"Stage3SwerveA", ShotKind::Line, 8, 3, MoverFamily::Line},
      {"Stage1FanA", ShotKind::Lane, 35, 1, MoverFamily::Lane},
      {"Stage2DiagonalF", ShotKind::Lane, 20, 2, MoverFamily::Lane},
      {"Stage1BurstC", ShotKind::Lane, 4, 1, MoverFamily::Burst},
      {"Stage2BurstH", ShotKind::Lane, 2, 2, MoverFamily::Burst},
      {"Stage1AngledA", ShotKind::Angled15, 20, 1, MoverFamily::Angled},
      {"Stage1RingA", ShotKind::Angled16, 108, 1, MoverFamily::Angled},
      {"Stage1RingG", ShotKind::Angled16, 36, 1, MoverFamily::Angled},
      {"Stage2SpreadH", ShotKind::Angled14, 200, 2, MoverFamily::Angled},
      {"Stage3SpreadX", ShotKind::Angled14, 72, 3, MoverFamily::Angled},
      {"Stage3SpreadI", ShotKind::Angled16, 75, 3, MoverFamily::Angled},
      {"Stage2CurveB", ShotKind::Curve, 7, 2, MoverFamily::Curve},
      {"Stage3CurlF", ShotKind::Curl, 50, 3, MoverFamily::Curl},
      {"SharedAimedA", ShotKind::Line, 21, 0, MoverFamily::Shared},
      {"SharedAimedLineA", ShotKind::Line, 105, 0, MoverFamily::Shared},
  };
  for (const PoolCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto id = FindPool(c.name);
    ASSERT_TRUE(id.has_value());
    const PoolInfo& p = Pool(*id);
    EXPECT_EQ(p.kind, c.kind);
    EXPECT_EQ(p.records, c.records);
    EXPECT_EQ(p.stage, c.stage);
    EXPECT_EQ(p.mover, c.mover);
  }
  // The typed view of a pool must be the global array itself, so writes through either reach the
  // same records.
  EXPECT_EQ(PoolRecords<LineShot>(PoolId::SharedAimedLineA), SharedAimedLineA);
}

// Each stage frame visits each of its own pools exactly once, and gives a second move only to
// its fan pools.
TEST(StagePoolOrder, VisitsEveryPoolOfItsStageOnce) {
  // The orders array is indexed from zero, so stage s uses entry s - 1.
  for (int stage = 1; stage <= 3; ++stage) {
    SCOPED_TRACE(stage);
    const StagePoolOrder& order = kStagePoolOrders[stage - 1];
    // A multiset keeps duplicates, so a pool listed twice, or listed both in pools and in
    // trailing, makes the comparison fail instead of merging away.
    std::multiset<PoolId> seen(order.pools.begin(), order.pools.end());
    seen.insert(order.trailing.begin(), order.trailing.end());
    std::multiset<PoolId> expected;
    for (int i = 0; i < kPoolCount; ++i) {
      if (kPools[i].stage == stage) expected.insert(static_cast<PoolId>(i));
    }
    EXPECT_EQ(seen, expected);
    // Second moves are not part of the set above. Characters 6 to 8 of a name such as "Stage1FanA"
    // must read "Fan".
    for (PoolId id : order.secondMoves) {
      EXPECT_EQ(Pool(id).stage, stage);
      EXPECT_EQ(Pool(id).name.substr(6, 3), "Fan") << Pool(id).name;
    }
  }
  // These pin single positions in the orders, so a reordering that keeps the same set still fails.
  EXPECT_EQ(kStage1Pools[0], PoolId::Stage1DropD);
  EXPECT_EQ(kStage2Pools[64], PoolId::Stage2CurveB);
  EXPECT_EQ(kStage3Pools[79], PoolId::Stage3CurlF);
  EXPECT_EQ(kStage3TrailingPools[3], PoolId::Stage3CurveD);
}

// Fills every pool with a pattern that no reset writes, so what a reset leaves alone shows.
void Scribble() {
  for (const PoolInfo& p : kPools) {
    // Covers records * RecordSize bytes of each pool, so every 32-bit word of every record holds
    // kScribbledInt.
    std::memset(p.storage, 0x41, static_cast<std::size_t>(p.records) * RecordSize(p.kind));
  }
}

}  // namespace

namespace {

constexpr std::int32_t kScribbledInt = 0x41414141;
// memcpy gives the float with the same bytes as a scribbled word, for fields whose type is float.
float ScribbledFloat() {
  float f;
  std::memcpy(&f, &kScribbledInt, sizeof f);
  return f;
}

// Checks the parked position, angle, zero speed and inactive flag that the Line, Curve and Angled
// kinds share. The angle can be overridden for the slanted pools.
void ExpectParkedCommon(float x, float y, float angle, float speed, std::int32_t active,
                        float expectedAngle = kParkAngle) {
  EXPECT_EQ(x, kParkX);
  EXPECT_EQ(y, kParkY);
  EXPECT_EQ(angle, expectedAngle);
  EXPECT_EQ(speed, 0.0f);
  EXPECT_EQ(active, 0);
}

// Checks one record against its kind's idle state, including the words the reset must leave
// alone (still scribbled).
void ExpectIdle(const PoolInfo& p, int i) {
  // Labels failures with the pool and index, for example "Stage1AimedLineA[3]".
  SCOPED_TRACE(std::string(p.name) + "[" + std::to_string(i) + "]");
  const float junk = ScribbledFloat();
  // Each case reads the storage as its own kind's record type, since layouts differ.
  switch (p.kind) {
    case ShotKind::Curl: {
      const CurlShot& r = static_cast<CurlShot*>(p.storage)[i];
      EXPECT_EQ(r.x, -500);
      EXPECT_EQ(r.y, 500);
      EXPECT_EQ(r.phase, 0.0f);
      EXPECT_EQ(r.active, 0);
      // The curl reset leaves step as scribbled and draws no counter, matching the draw count
      // below.
      EXPECT_EQ(r.step, kScribbledInt);
      break;
    }
    case ShotKind::Lane: {
      const LaneShot& r = static_cast<LaneShot*>(p.storage)[i];
      // Lane, Line and Curve counters must be in 0 to 9; the Angled16 and Angled15 kinds must be
      // in 0 to 6.
      EXPECT_GE(r.anim, 0);
      EXPECT_LT(r.anim, 10);
      EXPECT_EQ(r.wave, 0);
      EXPECT_EQ(r.x, kParkX);
      EXPECT_EQ(r.y, kParkY);
      EXPECT_EQ(r.vx, 0.0f);
      EXPECT_EQ(r.vy, 0.0f);
      EXPECT_EQ(r.spare0, 0.0f);
      EXPECT_EQ(r.active, 0);
      break;
    }
    case ShotKind::Line: {
      const LineShot& r = static_cast<LineShot*>(p.storage)[i];
      EXPECT_GE(r.anim, 0);
      EXPECT_LT(r.anim, 10);
      ExpectParkedCommon(r.x, r.y, r.angle, r.speed, r.active);
      EXPECT_EQ(r.spare1, 0.0f);
      EXPECT_EQ(r.spare2, 0.0f);
      EXPECT_EQ(r.aimX + r.aimY + r.originX + r.originY, 0.0f);
      EXPECT_EQ(r.swerve, junk);  // the launch sets the swerve timer, not the reset
      break;
    }
    case ShotKind::Curve: {
      const CurveShot& r = static_cast<CurveShot*>(p.storage)[i];
      EXPECT_GE(r.anim, 0);
      EXPECT_LT(r.anim, 10);
      ExpectParkedCommon(r.x, r.y, r.angle, r.speed, r.active);
      EXPECT_EQ(r.spare1 + r.spare2 + r.spare3 + r.spare4, 0.0f);
      EXPECT_EQ(r.driftX, 0.0f);
      EXPECT_EQ(r.driftY, 0.0f);
      EXPECT_EQ(r.turnTimer, 0.0f);
      break;
    }
    case ShotKind::Angled16: {
      const AngledShot<16>& r = static_cast<AngledShot<16>*>(p.storage)[i];
      EXPECT_GE(r.anim, 0);
      EXPECT_LT(r.anim, 7);
      EXPECT_EQ(r.wave, 0);
      ExpectParkedCommon(r.x, r.y, r.angle, r.speed, r.active);
      EXPECT_EQ(r.aimX + r.aimY + r.originX + r.originY, 0.0f);
      // Only pools marked KeepSpare keep this word as scribbled; the others must zero it.
      EXPECT_EQ(r.spareBeforeX, p.idle == IdleForm::KeepSpare ? kScribbledInt : 0);
      break;
    }
    case ShotKind::Angled14: {
      const AngledShot<14>& r = static_cast<AngledShot<14>*>(p.storage)[i];
      // Slanted Angled14 pools differ in three ways: a counter range of 0 to 6, a fixed small
      // negative park angle, and spare3 left as scribbled.
      const bool slanted = p.idle == IdleForm::Slanted;
      EXPECT_GE(r.anim, 0);
      EXPECT_LT(r.anim, slanted ? 7 : 10);
      EXPECT_EQ(r.wave, 0);
      ExpectParkedCommon(r.x, r.y, r.angle, r.speed, r.active, slanted ? -0.0162496f : kParkAngle);
      EXPECT_EQ(r.spare1 + r.spare2, 0.0f);
      EXPECT_EQ(r.spare3, slanted ? junk : 0.0f);
      EXPECT_EQ(r.aimX + r.aimY + r.originX + r.originY, 0.0f);
      break;
    }
    case ShotKind::Angled15: {
      const AngledShot<15>& r = static_cast<AngledShot<15>*>(p.storage)[i];
      EXPECT_GE(r.anim, 0);
      EXPECT_LT(r.anim, 7);
      EXPECT_EQ(r.wave, 0);
      ExpectParkedCommon(r.x, r.y, r.angle, r.speed, r.active);
      break;
    }
  }
}

// Scribbling first makes any word the reset skips visible. Stage-0 pools are left out here because
// a separate reset handles them.
TEST(PoolReset, StagePoolsReturnToTheirKindsIdleState) {
  Scribble();
  ParkEnemyShotPools();
  for (const PoolInfo& p : kPools) {
    if (p.stage == 0) continue;
    for (int i = 0; i < p.records; ++i) ExpectIdle(p, i);
  }
  // The shared pools belong to the run reset and are left as they were.
  EXPECT_EQ(SharedAimedA[0].active, kScribbledInt);
  EXPECT_EQ(SharedAimedLineA[104].active, kScribbledInt);
  // Counts every pool, shared pools included, by idle form; the array is indexed by the enum's
  // value.
  int idleForms[3] = {};
  for (const PoolInfo& p : kPools) ++idleForms[static_cast<int>(p.idle)];
  EXPECT_EQ(idleForms[static_cast<int>(IdleForm::KeepSpare)], 15);
  EXPECT_EQ(idleForms[static_cast<int>(IdleForm::Slanted)], 2);
}

// The shared reset must not touch stage pools, so a stage record keeps its scribble.
TEST(PoolReset, SharedPoolsAreParkedByTheirOwnReset) {
  Scribble();
  ParkSharedShotPools();
  for (PoolId id : {PoolId::SharedAimedA, PoolId::SharedAimedLineA}) {
    for (int i = 0; i < Pool(id).records; ++i) ExpectIdle(Pool(id), i);
  }
  EXPECT_EQ(Stage1AimedLineA[0].active, kScribbledInt);
}

// The reset draws one animation counter per record from the game's one generator, pool by
// pool in list order; curl shots have none. The number of draws decides every later random
// choice of the stage.
TEST(PoolReset, DrawsOneRandomNumberPerAnimatedRecord) {
  // One draw per record of each stage pool except curl pools.
  int draws = 0;
  for (const PoolInfo& p : kPools) {
    if (p.stage != 0 && p.kind != ShotKind::Curl) draws += p.records;
  }
  // Running a generator with the same seed through that many draws gives the value the reset
  // should leave next.
  SeedRand(1234);
  for (int i = 0; i < draws; ++i) Rand();
  const int expectedNext = Rand();

  SeedRand(1234);
  // The first draw, taken mod 10, must land in Stage1AimedLineA[0], so that record is the first to
  // get a counter.
  const int firstAnim = Rand() % 10;
  SeedRand(1234);
  ParkEnemyShotPools();
  // This matches only if the reset drew exactly `draws` numbers, no more and no fewer.
  EXPECT_EQ(Rand(), expectedNext);
  EXPECT_EQ(Stage1AimedLineA[0].anim, firstAnim);
}

}  // namespace
