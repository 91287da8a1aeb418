// The life of a game: every event in every state.
#include <gtest/gtest.h>

#include <string>

#include "puzzles/game_life.h"

namespace blivo {
namespace {

// Failing expectations print state names instead of numbers; any unknown value gives "?".
const char* Name(int state) {
  switch (state) {
    case Untouched: return "untouched";
    case Ready: return "ready";
    case Running: return "running";
    case Solved: return "solved";
  }
  return "?";
}

// An event under test: a label for failure messages and a call that acts on the current puzzle.
struct Event {
  const char* name;
  void (*happen)();
};

// After each event from each state: the state, the clock (from 7) and, for
// the calls that answer, their answer.
struct Row {
  Event event;
  // Indexed in the same order as from[] in EachEventInEachState.
  std::uint8_t after[4];  // from Untouched, Ready, Running, Solved
  int clockAfter[4];
};

class GameLife : public ::testing::Test {
 protected:
  // Each test starts from GamesStart with puzzle 1 current.
  void SetUp() override {
    GamesStart();
    PuzzleMode = 1;
  }
  // Only the current puzzle is set. The clock of 7 makes a tick show as 8 and a reset as 0.
  void Put(std::uint8_t state) {
    GameState[PuzzleMode] = state;
    PlayTime[PuzzleMode] = 7;
  }
};

TEST_F(GameLife, TheProgramStartsWithEveryPuzzleUntouchedAtZero) {
  // Every puzzle is first made Running at 40, so that GamesStart has something to reset.
  for (int m = 0; m < kPuzzleCount; ++m) {
    GameState[m] = Running;
    PlayTime[m] = 40;
  }
  GamesStart();
  for (int m = 0; m < kPuzzleCount; ++m) {
    EXPECT_EQ(GameState[m], Untouched);
    EXPECT_EQ(PlayTime[m], 0);
  }
}

TEST_F(GameLife, EachEventInEachState) {
  const std::uint8_t from[4] = {Untouched, Ready, Running, Solved};
  // Reading the table: only Running moves the clock, from 7 to 8. A new game and a stepped variant
  // deal, giving Ready and clock 0. Solving keeps the clock.
  const Row rows[] = {
      {{"dealt", GameDealt}, {Ready, Ready, Ready, Ready}, {7, 7, 7, 7}},
      {{"turned", GameTurned}, {Untouched, Running, Running, Solved}, {7, 7, 7, 7}},
      {{"tick", [] { GameTick(); }}, {Untouched, Ready, Running, Solved}, {7, 7, 8, 7}},
      {{"new game", GameNew}, {Ready, Ready, Ready, Ready}, {0, 0, 0, 0}},
      {{"variant stepped", [] { GameVariantStepped(true); }}, {Ready, Ready, Ready, Ready}, {0, 0, 0, 0}},
      // At the end of the variants nothing is dealt: the state stays, the clock starts again.
      {{"variant at the end", [] { GameVariantStepped(false); }}, {Untouched, Ready, Running, Solved}, {0, 0, 0, 0}},
      {{"solved", [] { GameSolved(); }}, {Solved, Solved, Solved, Solved}, {7, 7, 7, 7}},
  };
  for (const Row& row : rows)
    for (int s = 0; s < 4; ++s) {
      // Put before each event keeps every row and state independent of the one before.
      Put(from[s]);
      row.event.happen();
      // Names are compared instead of raw values so a mismatch prints readable states, followed by
      // the event and the starting state.
      EXPECT_EQ(Name(GameState[PuzzleMode]), std::string(Name(row.after[s]))) << row.event.name << " when " << Name(from[s]);
      EXPECT_EQ(PlayTime[PuzzleMode], row.clockAfter[s]) << row.event.name << " when " << Name(from[s]);
    }
}

// GameTick and GameRunning answer true only for a running game. GameSolved answers true only the
// first time from Running. GameUntouched answers true until a deal.
TEST_F(GameLife, TheCallsThatAnswerSayWhatHappened) {
  Put(Running);
  EXPECT_TRUE(GameTick());
  EXPECT_TRUE(GameRunning());
  Put(Ready);
  EXPECT_FALSE(GameTick());
  EXPECT_FALSE(GameRunning());
  // The solved sequence runs once: a second solve in a row is refused.
  Put(Running);
  EXPECT_TRUE(GameSolved());
  EXPECT_FALSE(GameSolved());
  Put(Untouched);
  EXPECT_TRUE(GameUntouched());
  GameDealt();
  EXPECT_FALSE(GameUntouched());
}

TEST_F(GameLife, OnlyTheCurrentPuzzleChanges) {
  for (int m = 0; m < kPuzzleCount; ++m) {
    GameState[m] = Running;
    PlayTime[m] = 10 + m;
  }
  // With puzzle 2 current, the events below must leave the others at Running with their own
  // clocks. Puzzle 2 ends Solved because the last event, a variant at the end, keeps the state.
  PuzzleMode = 2;
  GameTick();
  GameNew();
  GameSolved();
  GameVariantStepped(false);
  for (int m : {0, 1, 3}) {
    EXPECT_EQ(GameState[m], Running) << m;
    EXPECT_EQ(PlayTime[m], 10 + m) << m;
  }
  EXPECT_EQ(GameState[2], Solved);
}

// Whoever shows the games is told of every change, and only of changes.
TEST_F(GameLife, EveryChangeIsToldAndNothingElse) {
  int told = 0;
  // told counts the watcher's calls and is reset before each case, so each count covers only that
  // case's event.
  WatchGames([&] { ++told; });
  struct Case {
    const char* what;
    std::uint8_t from;
    void (*happen)();
    int tellings;
  } cases[] = {
      {"dealt", Running, GameDealt, 1},
      {"first turn", Ready, GameTurned, 1},
      {"a turn of a running game", Running, GameTurned, 0},
      {"tick", Running, [] { GameTick(); }, 1},
      {"tick of a ready game", Ready, [] { GameTick(); }, 0},
      {"new game", Running, GameNew, 1},
      {"variant stepped", Running, [] { GameVariantStepped(true); }, 1},
      {"variant at the end", Running, [] { GameVariantStepped(false); }, 1},
      {"solved", Running, [] { GameSolved(); }, 1},
      {"solved again", Solved, [] { GameSolved(); }, 0},
      {"another puzzle shown", Running, [] { GameShown(3); }, 1},
      {"the program starts", Running, GamesStart, 1},
  };
  for (const Case& c : cases) {
    // PuzzleMode is set back to 1 before Put because the GameShown(3) case moves the current
    // puzzle.
    PuzzleMode = 1;
    Put(c.from);
    told = 0;
    c.happen();
    EXPECT_EQ(told, c.tellings) << c.what;
  }
  // After the last case puzzle 1 is current again, so GameShown(2) below is a real change of
  // puzzle.
  EXPECT_EQ(PuzzleMode, 1);
  GameShown(2);
  EXPECT_EQ(PuzzleMode, 2);
  // Clearing the watcher and then ticking checks that an event runs with no watcher set.
  WatchGames(nullptr);
  GameTick();
}

}  // namespace
}  // namespace blivo
