// How much memory the game holds 2 s after its first painted board, with its
// music on (each sound font), with it off, and a bare Qt window of its size,
// side by side. Each program stops itself then (BLIVO_STOP_AFTER_FIRST_PAINT);
// its resident memory is read from /proc/PID/status and it is ended.
// Usage: memory_bench GAME BARE [RUNS]   on the display in DISPLAY
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../median.h"

namespace {

constexpr const char* kWait = "2000";

struct Setup {
  const char* name;
  bool game;
  const char* music;      // the "music" setting
  const char* soundFont;  // SDL_SOUNDFONTS; null for the system's default
};

// Resident memory in KiB, or -1 when the program did not get to its stop.
long ResidentAfterFirstPaint(const std::string& program, const std::string& config, const char* soundFont) {
  const pid_t child = fork();
  if (child == 0) {
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("BLIVO_STOP_AFTER_FIRST_PAINT", kWait, 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // The sound is rendered and mixed as on a sound card, and thrown away.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    if (soundFont) setenv("SDL_SOUNDFONTS", soundFont, 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    std::_Exit(127);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, WUNTRACED) != child || !WIFSTOPPED(status)) return -1;
  long kib = -1;
  std::ifstream proc("/proc/" + std::to_string(child) + "/status");
  for (std::string line; std::getline(proc, line);)
    if (line.rfind("VmRSS:", 0) == 0) kib = std::atol(line.c_str() + 6);
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  return kib;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: memory_bench GAME BARE [RUNS]\n");
    return 2;
  }
  const std::string game = argv[1], bare = argv[2];
  const int runs = std::max(1, argc > 3 ? std::atoi(argv[3]) : 3);
  // Where the fonts lie; TIMGM6MB and FLUIDR3_GM name other places.
  const auto font = [](const char* variable, const char* path) {
    const char* chosen = std::getenv(variable);
    return std::string(chosen && *chosen ? chosen : path);
  };
  const std::string timgm = font("TIMGM6MB", "/usr/share/sounds/sf2/TimGM6mb.sf2");
  const std::string fluid = font("FLUIDR3_GM", "/usr/share/sounds/sf2/FluidR3_GM.sf2");
  const Setup setups[] = {
      {"music on, TimGM6mb", true, "1", timgm.c_str()},
      {"music on, FluidR3_GM", true, "1", fluid.c_str()},
      {"music off", true, "0", nullptr},
      {"bare Qt window", false, "0", nullptr},
  };
  const std::string root = std::filesystem::temp_directory_path() / ("memory-bench-" + std::to_string(getpid()));
  std::vector<std::vector<double>> mib(std::size(setups));
  for (int run = 0; run < runs; ++run)
    for (std::size_t i = 0; i < std::size(setups); ++i) {
      const Setup& s = setups[i];
      if (s.soundFont && !std::filesystem::exists(s.soundFont)) continue;
      // A fresh settings folder each time: nothing of one run carries into the next.
      const std::string config = root + "/" + std::to_string(run) + "-" + std::to_string(i);
      std::filesystem::create_directories(config + "/BlivoGames/BlivoTurnix");
      std::ofstream(config + "/BlivoGames/BlivoTurnix/V1.ini") << "[common]\ntongue=0\nmusic=" << s.music << "\n";
      const long kib = ResidentAfterFirstPaint(s.game ? game : bare, config, s.soundFont);
      if (kib < 0) {
        std::fprintf(stderr, "memory_bench: %s did not get to its first paint\n", s.name);
        return 1;
      }
      mib[i].push_back(kib / 1024.0);
    }
  std::filesystem::remove_all(root);
  std::printf("resident memory %s ms after the first paint (median of %d runs):\n", kWait, runs);
  double off = 0;
  for (std::size_t i = 0; i < std::size(setups); ++i)
    if (std::string(setups[i].name) == "music off") off = Median(mib[i]);
  for (std::size_t i = 0; i < std::size(setups); ++i) {
    if (mib[i].empty()) {
      std::printf("  %-22s  (%s not installed)\n", setups[i].name, setups[i].soundFont);
      continue;
    }
    const double m = Median(mib[i]);
    std::printf("  %-22s %7.1f MiB", setups[i].name, m);
    if (setups[i].soundFont) std::printf("   %+6.1f MiB over music off (goal: at most +8)", m - off);
    std::printf("\n");
  }
  return 0;
}
