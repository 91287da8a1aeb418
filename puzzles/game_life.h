// The life of each puzzle's game, and its clock. GameState and PlayTime are
// read everywhere but change only through the calls below.
//
//   event            untouched   ready       running        solved
//   dealt            ready       ready       ready          ready
//   first turn       -           running     -              -
//   clock tick       -           -           +1 count       -
//   new game         ready, 0    ready, 0    ready, 0       ready, 0
//   variant stepped  ready, 0    ready, 0    ready, 0       ready, 0
//   ... at the end   -, 0        -, 0        -, 0           -, 0
//   solved           solved      solved      solved         - (once only)
//
// The puzzles deal, turn and draw; the main window tells these calls what
// happened, and is told of every change, so that its clock shows it.
#pragma once

#include <cstdint>
#include <functional>

namespace blivo {

constexpr int kPuzzleCount = 4;

// Values of GameState.
enum : std::uint8_t { Ready = 0, Running = 1, Untouched = 2, Solved = 3 };

extern std::uint8_t PuzzleMode;
extern std::uint8_t GameState[kPuzzleCount];
extern std::int32_t PlayTime[kPuzzleCount];  // counts of the clock, five a second

// The program starts: no puzzle has been shown, every clock stands at zero.
void GamesStart();
// The current puzzle has a fresh mix: ready for its first turn.
void GameDealt();
// A click has turned part of the board: the clock of a ready game starts.
void GameTurned();
// One count of the clock; true if the current game is running and counted it.
bool GameTick();
// The mix button: a fresh mix on the clock's zero.
void GameNew();
// The option button has been pressed (and a running game given up). The
// clock goes back to zero even where the variant could not step further: the
// player has agreed to give up the time so far. A variant that changed was
// dealt afresh; at either end board and state stay as they were.
void GameVariantStepped(bool dealt);
// The board has been solved; false if the game was solved already, so the
// solved sequence runs once.
bool GameSolved();

// Another puzzle is shown, with its own game and clock.
void GameShown(std::uint8_t mode);

// Called after every change of a game's state or clock, or of the puzzle shown.
void WatchGames(std::function<void()> changed);

inline bool GameRunning() { return GameState[PuzzleMode] == Running; }
inline bool GameUntouched() { return GameState[PuzzleMode] == Untouched; }

}  // namespace blivo
