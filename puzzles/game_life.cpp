// The life of each puzzle's game, and its clock.
#include "puzzles/game_life.h"

namespace blivo {

std::uint8_t PuzzleMode = 0;
std::uint8_t GameState[kPuzzleCount] = {Untouched, Untouched, Untouched, Untouched};
std::int32_t PlayTime[kPuzzleCount] = {};

namespace {

// Changed does nothing until WatchGames installs a listener; a later call replaces the earlier
// one.
std::function<void()> watcher;

void Changed() {
  if (watcher) watcher();
}

}  // namespace

void WatchGames(std::function<void()> changed) { watcher = std::move(changed); }

void GamesStart() {
  for (int m = 0; m < kPuzzleCount; ++m) {
    GameState[m] = Untouched;
    PlayTime[m] = 0;
  }
  Changed();
}

void GameDealt() {
  GameState[PuzzleMode] = Ready;
  Changed();
}

void GameTurned() {
  // Only a ready game starts its clock, so later turns of a running game, and turns of an
  // untouched or solved one, change nothing.
  if (GameState[PuzzleMode] != Ready) return;
  GameState[PuzzleMode] = Running;
  Changed();
}

bool GameTick() {
  if (GameState[PuzzleMode] != Running) return false;
  ++PlayTime[PuzzleMode];
  Changed();
  return true;
}

void GameNew() {
  PlayTime[PuzzleMode] = 0;
  // The clock is zeroed first; GameDealt then makes the game ready and reports both changes with
  // one call.
  GameDealt();
}

void GameVariantStepped(bool dealt) {
  PlayTime[PuzzleMode] = 0;
  // At either end of the variants the state stays as it was, yet the clock still goes back to
  // zero.
  if (dealt) GameState[PuzzleMode] = Ready;
  Changed();
}

bool GameSolved() {
  if (GameState[PuzzleMode] == Solved) return false;
  GameState[PuzzleMode] = Solved;
  Changed();
  return true;
}

void GameShown(std::uint8_t mode) {
  PuzzleMode = mode;
  Changed();
}

}  // namespace blivo
