// A library opened at run time that cannot be used leaves the game without what it gives, and
// the player is told once which library, or which function of it, and what they go without.
#include "platform/media/runtime_library.h"

#include <gtest/gtest.h>

#include <string>

#include "stand_in_library/stand_in_library.h"

namespace {

constexpr const char* kNowhere = "libzv-nowhere.so.7";

// The stand-in has what the complete table asks for; the others ask for functions it lacks, or
// for a library that is not there at all.
#define ZV_COMPLETE_FUNCTIONS(X) X(zv_stand_in_present)
#define ZV_ONE_MISSING_FUNCTIONS(X) X(zv_stand_in_present) X(zv_stand_in_absent)
#define ZV_TWO_MISSING_FUNCTIONS(X) \
  X(zv_stand_in_also_absent) X(zv_stand_in_present) X(zv_stand_in_absent)
// The complete table is the program's own kind, with an accessor that keeps it for the run; the
// others are opened afresh by each test, so that each test hears what its library says.
ZV_LIBRARY_TABLE(CompleteTable, Complete, ZV_STAND_IN_LIBRARY, ZV_COMPLETE_FUNCTIONS,
                 "nothing is lost")
ZV_LIBRARY_FUNCTIONS(OneMissingTable, ZV_ONE_MISSING_FUNCTIONS)
ZV_LIBRARY_FUNCTIONS(TwoMissingTable, ZV_TWO_MISSING_FUNCTIONS)
ZV_LIBRARY_FUNCTIONS(NowhereTable, ZV_COMPLETE_FUNCTIONS)

// What the library said on standard error over three asks for its table, and whether every ask
// gave null.
template <class Table>
std::string SaidOverThreeCalls(zv::OpenedLibrary<Table>& opened, bool& allNull) {
  testing::internal::CaptureStderr();
  const Table* first = opened.Get();
  const Table* second = opened.Get();
  const Table* third = opened.Get();
  allNull = first == nullptr && second == nullptr && third == nullptr;
  return testing::internal::GetCapturedStderr();
}

TEST(RuntimeLibraryTest, ALibraryWithEveryFunctionGivesItsTableAndSaysNothing) {
  testing::internal::CaptureStderr();
  const CompleteTable* table = Complete();
  const CompleteTable* again = Complete();
  const std::string said = testing::internal::GetCapturedStderr();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(again, table);
  EXPECT_EQ(table->zv_stand_in_present(41), 42);
  EXPECT_EQ(said, "");
}

TEST(RuntimeLibraryTest, ALibraryLackingAFunctionNamesItAndWhatIsLostOnce) {
  zv::OpenedLibrary<OneMissingTable> opened(ZV_STAND_IN_LIBRARY,
                                            "the game plays without the stand-in");
  bool allNull = false;
  const std::string said = SaidOverThreeCalls(opened, allNull);
  EXPECT_TRUE(allNull) << "a table with a function missing is not used at all";
  EXPECT_EQ(said, std::string(ZV_STAND_IN_LIBRARY) +
                      " has no function zv_stand_in_absent: the game plays without the stand-in\n");
}

TEST(RuntimeLibraryTest, ALibraryLackingSeveralFunctionsNamesTheFirstAndCountsTheOthersOnce) {
  zv::OpenedLibrary<TwoMissingTable> opened(ZV_STAND_IN_LIBRARY,
                                            "the game plays without the stand-in");
  bool allNull = false;
  const std::string said = SaidOverThreeCalls(opened, allNull);
  EXPECT_TRUE(allNull);
  EXPECT_EQ(said, std::string(ZV_STAND_IN_LIBRARY) +
                      " has no function zv_stand_in_also_absent (nor 1 more that the game "
                      "calls): the game plays without the stand-in\n");
}

TEST(RuntimeLibraryTest, AMissingLibraryIsNamedWithTheSystemsReasonAndWhatIsLostOnce) {
  zv::OpenedLibrary<NowhereTable> opened(kNowhere, "the game plays without music");
  bool allNull = false;
  const std::string said = SaidOverThreeCalls(opened, allNull);
  EXPECT_TRUE(allNull);
  // The reason is the system's own words, without the name repeated.
  const std::string start = std::string(kNowhere) + " cannot be opened (";
  const std::string end = "): the game plays without music\n";
  ASSERT_GT(said.size(), start.size() + end.size()) << said;
  EXPECT_EQ(said.substr(0, start.size()), start) << said;
  EXPECT_EQ(said.substr(said.size() - end.size()), end) << said;
  EXPECT_EQ(said.find(kNowhere, start.size()), std::string::npos) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
}

}  // namespace
