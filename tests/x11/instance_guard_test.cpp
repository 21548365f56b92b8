// The single-instance guard against another user on the same machine: whatever that user does
// with the guard's names (takes them, lets them go, knocks at them as fast as they can), only
// a copy of our own user's game sends a copy away, only our own copies' knocks bring the window
// to the front, no two copies of ours run together, and the knocks never hold the game up.
#include "platform/host/instance_guard.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "instance_guard_fixture.h"

namespace {

// What the other user does with a name.
enum class Squat {
  kBind,           // names a socket and never listens
  kListenFull,     // listens, takes no knocks, and has filled its queue itself
  kListenAndTake,  // listens with room in its queue
  kKnock,          // knocks at the name, as a later copy would
};

bool Do(const std::string& name, Squat squat) {
  if (squat == Squat::kKnock) return KnockAbstract(name) >= 0;
  const int backlog = squat == Squat::kBind ? -1 : squat == Squat::kListenFull ? 0 : 16;
  if (BindAbstract(name, backlog) < 0) return false;
  // A queue of no length still takes one knock; that one fills it.
  return squat != Squat::kListenFull || KnockAbstract(name) >= 0;
}

// The other user does the same to each name given.
std::function<bool()> DoToEach(std::vector<std::string> names, Squat squat) {
  return [names, squat] {
    for (const std::string& name : names)
      if (!Do(name, squat)) return false;
    return true;
  };
}

TEST_P(GuardTest, ANameTakenByAnotherUserDoesNotSendTheGameAway) {
  const struct {
    const char* name;
    Squat squat;
  } cases[] = {
      {"bound, not listening", Squat::kBind},
      {"listening with a full queue", Squat::kListenFull},
      {"listening", Squat::kListenAndTake},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OtherUser other(DoToEach({Place(0)}, c.squat));
    ASSERT_TRUE(other.Ok());
    EXPECT_TRUE(first->Claim(kName)) << "the game did not start";
    EXPECT_GE(first->Socket(), 0) << "the game runs without a guard";
    // A later copy of ours still finds the first and asks it to come to the front.
    EXPECT_FALSE(later->Claim(kName));
    EXPECT_TRUE(first->TakeKnocks());
    first->Release();
  }
}

TEST_P(GuardTest, WithEveryNameTakenByAnotherUserTheGameRunsUnguarded) {
  std::vector<std::string> names;
  for (int place = 0; place < zv::kInstanceGuardPlaces; ++place) names.push_back(Place(place));
  OtherUser other(DoToEach(names, Squat::kBind));
  ASSERT_TRUE(other.Ok());
  EXPECT_TRUE(first->Claim(kName));
  EXPECT_EQ(first->Socket(), -1);
}

TEST_P(GuardTest, OnlyOurOwnCopiesBringTheWindowToTheFront) {
  ASSERT_TRUE(first->Claim(kName));
  {
    OtherUser other(DoToEach({Place(0)}, Squat::kKnock));
    ASSERT_TRUE(other.Ok());
    EXPECT_FALSE(first->TakeKnocks());
  }
  EXPECT_FALSE(later->Claim(kName));
  EXPECT_TRUE(first->TakeKnocks());
}

// The other user holds the first names while the first copy starts, which so runs at a later
// place, and then lets them go: a copy started next takes the first name, and must still find
// the first copy there.
TEST_P(GuardTest, NamesAnotherUserLetsGoDoNotLetASecondCopyRun) {
  const struct {
    const char* name;
    Squat squat;
    int placesHeld;
  } cases[] = {
      {"one name bound", Squat::kBind, 1},
      {"two names listening with full queues", Squat::kListenFull, 2},
      {"three names listening", Squat::kListenAndTake, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> names;
    for (int place = 0; place < c.placesHeld; ++place) names.push_back(Place(place));
    OtherUser other(DoToEach(names, c.squat));
    ASSERT_TRUE(other.Ok());
    ASSERT_TRUE(first->Claim(kName));
    ASSERT_GE(first->Socket(), 0);
    other.LetGo();
    EXPECT_FALSE(later->Claim(kName)) << "a second copy runs beside the first";
    EXPECT_EQ(later->Socket(), -1);
    EXPECT_TRUE(first->TakeKnocks()) << "the first copy was not asked to come to the front";
    first->Release();
  }
}

// Another user has queued many knocks, and a later copy of ours knocks behind them. Each look
// takes only its share of the queue, so a look costs the game a bounded time however many
// knocks wait; our knock is still found, by the look that reaches it.
TEST_P(GuardTest, AFloodOfKnocksIsTakenAShareALook) {
  constexpr int kFlood = 3 * zv::kKnocksPerLook + 10;
  ASSERT_TRUE(first->Claim(kName));
  OtherUser other([name = Place(0)] {
    for (int i = 0; i < kFlood; ++i) {
      const int knock = KnockAbstract(name);
      if (knock < 0) return false;
      close(knock);  // the knock stays queued all the same
    }
    return true;
  });
  ASSERT_TRUE(other.Ok());
  EXPECT_FALSE(later->Claim(kName));
  int looks = 0;
  while (!first->TakeKnocks()) {
    ++looks;
    ASSERT_LE(looks, kFlood) << "our knock was lost";
  }
  // Every look before the one that found our knock took a full share, and no more.
  EXPECT_EQ(looks, kFlood / zv::kKnocksPerLook);
  EXPECT_FALSE(first->TakeKnocks()) << "the queue should be empty now";
}

// Another user fills the first copy's queue with knocks, so that no knock finds room: a later
// copy can knock nowhere, and must still see that a copy of ours runs. (Where knocks alone
// tell, it cannot: a full queue hides its owner.)
TEST_P(ListedGuardTest, AQueueFilledByAnotherUserDoesNotLetASecondCopyRun) {
  ASSERT_TRUE(first->Claim(kName));
  OtherUser other([name = Place(0)] {
    // A full queue refuses the next knock at once.
    for (int i = 0; i < 1 << 20; ++i) {
      const int knock = KnockAbstract(name);
      if (knock < 0) return errno == EAGAIN;
      close(knock);
    }
    return false;
  });
  ASSERT_TRUE(other.Ok());
  EXPECT_FALSE(later->Claim(kName)) << "a second copy runs beside the first";
  EXPECT_EQ(later->Socket(), -1);
  EXPECT_FALSE(first->TakeKnocks());
}

}  // namespace
