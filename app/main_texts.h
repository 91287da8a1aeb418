// Every hint and caption of the main window, in German and English.
#pragma once

#include <array>
#include <string>

#include "puzzles/game_life.h"

namespace blivo {

struct MainTexts {
  std::string mix, option, pause, sound, midi, highscore, exit;
  std::array<std::string, kPuzzleCount> puzzles;  // the puzzle buttons', by puzzle
  std::string timeLabel, tongue, help, info, blivo;
  std::string rules;  // lines separated by a carriage return
  std::string caption;
};

MainTexts MainWindowTexts(bool german, int puzzleMode, bool soundOn, bool musicOn);

}  // namespace blivo
