// The life of each puzzle's game, and its clock.
#include "puzzles/game_life.h"

namespace blivo {

std::uint8_t PuzzleMode = 0;
std::uint8_t GameState[kPuzzleCount] = {Untouched, Untouched, Untouched, Untouched};
std::int32_t PlayTime[kPuzzleCount] = {};

void GamesStart() {
  for (int m = 0; m < kPuzzleCount; ++m) {
    GameState[m] = Untouched;
    PlayTime[m] = 0;
  }
}

void GameDealt() { GameState[PuzzleMode] = Ready; }

void GameTurned() {
  if (GameState[PuzzleMode] == Ready) GameState[PuzzleMode] = Running;
}

bool GameTick() {
  if (GameState[PuzzleMode] != Running) return false;
  ++PlayTime[PuzzleMode];
  return true;
}

void GameNew() {
  PlayTime[PuzzleMode] = 0;
  GameDealt();
}

void GameVariantStepped() { PlayTime[PuzzleMode] = 0; }

bool GameSolved() {
  if (GameState[PuzzleMode] == Solved) return false;
  GameState[PuzzleMode] = Solved;
  return true;
}

}  // namespace blivo
