// How closely a move in the real window keeps to the pauses between its
// frames, at the painting the screen gets (QT_SCALE_FACTOR, or Xft.dpi on an
// X server): the time of a whole turn against the sum of its pauses, and the
// longest work between two pauses (composing a frame and putting it on the
// screen). Runs where QT_QPA_PLATFORM says; bench/moves.sh runs it on a
// private X server at the factors 1, 1.5 and 2.
// Usage: move_bench [MOVES]
#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/main_form.h"
#include "puzzles/current_puzzle.h"
#include "puzzles/gripple.h"
#include "puzzles/hexagon.h"
#include "puzzles/oktopus.h"
#include "puzzles/wedding.h"

namespace blivo {
namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Passes every service on to the window and keeps the time of each pause.
class TimingHost : public PuzzleHost {
 public:
  explicit TimingHost(TMainForm& form) : form_(form) {}
  void playWave(int n) override { form_.playWave(n); }
  void delay(std::uint32_t ms) override {
    longestWork = std::max(longestWork, Milliseconds(Clock::now() - workSince));
    nominal += ms;
    form_.delay(ms);
    workSince = Clock::now();
  }
  void puzzleSolved() override {}

  double nominal = 0, longestWork = 0;
  Clock::time_point workSince;

 private:
  TMainForm& form_;
};

struct PuzzleAndRotor {
  const char* name;
  int mode;
  BoardPoint rotor;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

int Run(int moves) {
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  TMainForm form(TMainForm::Options{BLIVO_GAME_DIR});
  if (!form.created()) return 1;
  form.SetGreetingDue(false);
  form.show();
  QApplication::processEvents();
  std::printf("device pixel ratio %.2f, board composed at scale %d\n", form.devicePixelRatioF(),
              BoardScreen.bitmap.scale());
  std::printf("%-8s %6s %10s %10s %8s %12s\n", "puzzle", "moves", "pauses ms", "move ms", "ratio", "work max ms");
  const PuzzleAndRotor puzzles[] = {{"Gripple", Gripple, GrippleRotorCentre(3)},
                                    {"Hexagon", Hexagon, HexagonRingCentre(1)},
                                    {"Oktopus", Oktopus, OktopusPlateCorner(4) + BoardPoint{50, 50}},
                                    {"Wedding", Wedding, {150, 100}}};
  for (const PuzzleAndRotor& p : puzzles) {
    form.SelectPuzzle(p.mode);
    QApplication::processEvents();
    TimingHost host(form);
    SetPuzzleHost(&host);
    std::vector<double> times;
    double nominal = 0;
    for (int i = 0; i < moves; ++i) {
      host.nominal = 0;
      const auto begin = Clock::now();
      host.workSince = begin;
      form.boxMouseDown(i % 2 ? Qt::RightButton : Qt::LeftButton, p.rotor.x, p.rotor.y);
      times.push_back(Milliseconds(Clock::now() - begin));
      nominal = host.nominal;
      QApplication::processEvents();
    }
    SetPuzzleHost(&form);
    const double median = Median(times);
    std::printf("%-8s %6d %10.0f %10.1f %8.3f %12.2f\n", p.name, moves, nominal, median, median / nominal,
                host.longestWork);
  }
  return 0;
}

}  // namespace
}  // namespace blivo

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  return blivo::Run(argc > 1 ? std::max(1, std::atoi(argv[1])) : 20);
}
