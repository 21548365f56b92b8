// The 60 Hz timer that paces the program where no display's blank does, driven by a clock the
// test sets: which clock value each wait waits until.
#include "platform/host/timer_ticks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr std::uint64_t kPeriod = 1000;

struct Wait {
  std::uint64_t askedAt;  // the clock when the wait is asked for
  std::uint64_t tick;     // the clock it waits until (at or before askedAt: no wait)
};

// Runs the waits in order on one timer that has not waited yet.
void ExpectTicks(const std::vector<Wait>& waits) {
  std::uint64_t next = 0;
  for (std::size_t i = 0; i < waits.size(); ++i) {
    EXPECT_EQ(zv::NextTimerTick(next, waits[i].askedAt, kPeriod), waits[i].tick)
        << "wait " << i << ", asked at " << waits[i].askedAt;
  }
}

TEST(TimerTicksTest, TheFirstWaitIsATickAndTheNextOnesComeAPeriodApart) {
  ExpectTicks({{5000, 5000}, {5300, 6000}, {6999, 7000}, {7000, 8000}, {8100, 9000}});
}

TEST(TimerTicksTest, AFrameLateByLessThanAPeriodDoesNotWaitAndTheCadenceHolds) {
  ExpectTicks({{5000, 5000}, {5200, 6000}, {6900, 7000}, {7000, 8000}, {8100, 9000}});
  // 600 late for the tick at 6000: no wait, and the tick after it stays at 7000.
  ExpectTicks({{5000, 5000}, {6600, 6000}, {6700, 7000}, {7100, 8000}});
}

TEST(TimerTicksTest, AfterAStallTheNextPictureComesAtOnceAndTheTicksCountOnFromThere) {
  // The tick due at 7000 is asked for at 12345, five periods late: it is 12345 itself, then
  // the count goes on a period apart from there.
  ExpectTicks({{5000, 5000},
               {5100, 6000},
               {6100, 7000},
               {12345, 12345},
               {12400, 13345},
               {13400, 14345},
               {14345, 15345}});
  // A second stall, right after the first.
  ExpectTicks({{5000, 5000}, {9000, 9000}, {9100, 10000}, {20000, 20000}, {20001, 21000}});
}

TEST(TimerTicksTest, ATimerStartedAnewCountsFromItsNextWait) {
  std::uint64_t next = 0;
  EXPECT_EQ(zv::NextTimerTick(next, 5000, kPeriod), 5000u);
  EXPECT_EQ(zv::NextTimerTick(next, 5100, kPeriod), 6000u);
  next = 0;  // the host starts the count anew (a new window, the vsync given up)
  EXPECT_EQ(zv::NextTimerTick(next, 5500, kPeriod), 5500u);
  EXPECT_EQ(zv::NextTimerTick(next, 5600, kPeriod), 6500u);
}

}  // namespace
