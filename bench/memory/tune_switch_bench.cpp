// How long the music is silent when it moves from one tune to the next: from
// the switch (the music switched on again, or the upkeep finding a tune over)
// to the next tune's first sound heard, with the sound font SDL_SOUNDFONTS
// names. The synthesizer and its font stay; only the tune's instruments are read.
// Usage: tune_switch_bench GAME_FOLDER   (with SDL_AUDIODRIVER=disk or a sound card)
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "app/music_rotation.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Milliseconds from since to the current tune's first sound, -1 if none came within 3 s.
double UntilFirstSound(const blivo::MusicRotation& music, Clock::time_point since) {
  const auto until = Clock::now() + 3s;
  while (Clock::now() < until) {
    if (const auto heard = music.firstSound()) return std::chrono::duration<double, std::milli>(*heard - since).count();
    std::this_thread::sleep_for(1ms);
  }
  return -1;
}

void Print(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  std::printf("%s: median %.1f ms, most %.1f ms (%zu switches; goal: under 100 ms)\n", what, ms[ms.size() / 2],
              ms.back(), ms.size());
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: tune_switch_bench GAME_FOLDER\n");
    return 2;
  }
  blivo::MusicRotation music;
  if (!music.Find(argv[1])) return 1;
  music.Upkeep();
  if (!music.playing()) return 1;
  std::vector<double> switches;
  for (int i = 0; i < 6; ++i) {
    std::this_thread::sleep_for(1500ms);
    music.SwitchedOff();
    const auto on = Clock::now();
    music.SwitchedOn();
    switches.push_back(UntilFirstSound(music, on));
  }
  Print("the music switched on, the game's tunes in turn", switches);

  // A tune of one second with its own instrument: the upkeep that finds it over starts it again.
  QTemporaryDir dir;
  QFile tune(dir.filePath("short.mid"));
  const char bytes[] = "MThd\0\0\0\6\0\0\0\1\1\xE0MTrk\0\0\0\x11\0\xC0\x30\0\x90\x3C\x64\x83\x60\x80\x3C\0\x83\x60\xFF\x2F\0";
  if (!tune.open(QIODevice::WriteOnly) || tune.write(bytes, sizeof bytes - 1) != sizeof bytes - 1) return 1;
  tune.close();
  blivo::MusicRotation once;
  once.Find(dir.path().toStdString());
  once.Upkeep();
  std::vector<double> ends;
  for (int i = 0; i < 5; ++i) {
    while (once.playing()) std::this_thread::sleep_for(1ms);
    const auto over = Clock::now();
    once.Upkeep();
    ends.push_back(UntilFirstSound(once, over));
  }
  Print("a tune's end to its first sound again", ends);
  return 0;
}
