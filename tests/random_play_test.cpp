// The real game played at random for a while, one game after another: presses
// of both buttons anywhere on the main window and its dialogs, the keys
// Return, Escape, space and Tab, close requests, the puzzle and variant
// buttons, help, and now and then a solved Oktopus with its list. Each game
// ends through a close request answered with yes and must end with 0.
//   BLIVO_RANDOM_PLAY_SECONDS  how long to play in all (60 by default)
//   BLIVO_RANDOM_PLAY_SEED     the seed of the play; printed, so a run can be had again
#include <chrono>
#include <map>
#include <cstdio>
#include <random>
#include <sstream>

#include "puzzles/board.h"
#include "oktopus_solution.h"
#include "puzzles/oktopus.h"
#include "real_game.h"

namespace blivo {
namespace {

using namespace testing;

constexpr int kButtonY = 16;
// The tool bar's buttons by their left edges, the clock left out.
constexpr int kToolButtons[] = {4, 28, 52, 76, 100, 124, 148, 176, 200, 224, 249, 394, 420, 444, 468};

struct Figures {
  int runs = 0, events = 0, solved = 0, ended = 0, crashes = 0, reports = 0, hangs = 0;
};

long EnvNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

// A window's size, as xdotool reports it.
std::pair<int, int> WindowSize(const std::map<std::string, std::string>& env, const std::string& window) {
  std::istringstream out(Output({"xdotool", "getwindowgeometry", "--shell", window}, env));
  int width = 0, height = 0;
  for (std::string line; std::getline(out, line);) {
    if (line.rfind("WIDTH=", 0) == 0) width = std::atoi(line.c_str() + 6);
    if (line.rfind("HEIGHT=", 0) == 0) height = std::atoi(line.c_str() + 7);
  }
  return {width, height};
}

class RandomPlay : public RealGame {
 protected:
  void SetUp() override {
    RealGame::SetUp();
    // Links go nowhere: no browser or mail program starts while the game is played.
    for (const char* program : {"xdg-open", "xdg-email"}) {
      const QString path = QString::fromStdString(Config() + "/bin/") + program;
      QDir().mkpath(QString::fromStdString(Config() + "/bin"));
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("#!/bin/sh\nexit 0\n");
      f.close();
      f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
  }

  // One game: `events` random things done to it, then the close and yes.
  void PlayOne(std::mt19937& random, int events, Figures& figures) {
    const std::uint32_t seed = random();
    const std::string log = Log("game.log");
    const char* path = std::getenv("PATH");
    Game game(Config(), log,
              {.env = {{"BLIVO_SEED", std::to_string(seed)}, {"PATH", Config() + "/bin:" + (path ? path : "")}}});
    ++figures.runs;
    if (!game.Ready()) {
      ADD_FAILURE() << "game " << figures.runs << " did not come up: " << Bytes(log);
      ++figures.crashes;
      return;
    }
    const std::map<std::string, std::string> env = {{"DISPLAY", Display::Get().name()}};
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // The game starts where the last left off; on Oktopus, a third of the games begin with a solve.
    const std::vector<PlateClick> solve = OktopusSolution(seed, 4);
    if (!solve.empty() && pick(3) == 0 && Bytes().find("\nmode=2") != std::string::npos) {
      for (const PlateClick& c : solve) {
        const BoardPoint corner = OktopusPlateCorner(c.plate);
        game.Click(corner.x + 50, 33 + corner.y + 50, c.button);
      }
      ++figures.solved;
    }
    for (int i = 0; i < events && game.process().running(); ++i) {
      ++figures.events;
      std::vector<std::string> dialogs;
      for (const std::string& w : game.Windows())
        if (w != game.mainWindow()) dialogs.push_back(w);
      switch (pick(10)) {
        case 0: case 1: case 2:  // anywhere on the main window, the board most
          game.Click(pick(500), pick(366), pick(2) ? 1 : 3);
          break;
        case 3: case 4:  // a tool-bar button: puzzles, variants, dialogs, help
          game.Click(kToolButtons[pick(std::size(kToolButtons))] + 12, kButtonY, pick(4) ? 1 : 3);
          break;
        case 5: case 6:  // anywhere on a dialog
          if (!dialogs.empty()) {
            const std::string& w = dialogs[pick(static_cast<int>(dialogs.size()))];
            const auto [width, height] = WindowSize(env, w);
            if (width > 0 && height > 0)
              Output({"xdotool", "mousemove", "--window", w, std::to_string(pick(width)), std::to_string(pick(height)),
                      "click", pick(2) ? "1" : "3"},
                     env);
          }
          break;
        case 7: case 8: {  // a key to whatever has the focus
          const char* keys[] = {"Return", "Escape", "space", "Tab"};
          Output({"xdotool", "key", keys[pick(4)]}, env);
          break;
        }
        case 9:  // the window's close box
          game.RequestClose();
          break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10 + pick(60)));
    }
    if (game.process().running()) {
      End(game, figures);
    } else if (const std::optional<int> status = game.process().wait(0ms);
               status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) {
      ++figures.ended;  // the play itself said yes to ending
    } else {
      ++figures.crashes;
      ADD_FAILURE() << "game " << figures.runs << " (seed " << seed << ") ended during play with status "
                    << status.value_or(-1) << ": " << Bytes(log);
    }
    const std::string said = Bytes(log);
    if (said.find("AddressSanitizer") != std::string::npos || said.find("runtime error:") != std::string::npos ||
        said.find("LeakSanitizer") != std::string::npos) {
      ++figures.reports;
      ADD_FAILURE() << "game " << figures.runs << " (seed " << seed << "):\n" << said;
    }
  }

  // Whatever dialogs are open are answered first, since the toolkit gives no
  // close request to a window that a modal dialog holds; then a close
  // request, and yes to the question it brings. A request that comes while a
  // dialog is just opening is dropped by the toolkit, as it would be for a
  // player, so it is made again; a hang is a yes that ends nothing, or a game
  // whose dialogs cannot be answered.
  // What a hang leaves to look at: the screen (beside the test, as a picture),
  // the windows the display has, and where the game's threads stand.
  std::string Diagnosis(Game& game, int run) {
    const std::string shot = "random_play_hang_" + std::to_string(run) + ".png";
    Screenshot(Display::Get().name()).save(QString::fromStdString(shot));
    std::string said = "\nthe screen: " + shot + "\nthe windows:\n" +
                       Output({"xwininfo", "-root", "-children"}, {{"DISPLAY", Display::Get().name()}});
    said += "\nthe game's threads:\n" +
            Output({"gdb", "-p", std::to_string(game.process().pid()), "-batch", "-ex", "thread apply all bt 25"}, {});
    return said;
  }

  void End(Game& game, Figures& figures) {
    const auto ended = [&](const char* when) {
      const std::optional<int> status = game.process().wait(0ms);
      if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
        ++figures.crashes;
        ADD_FAILURE() << "game " << figures.runs << " ended " << when << " with status " << status.value_or(-1)
                      << ": " << Bytes(Log("game.log"));
      }
    };
    const auto dialogs = [&] {
      std::vector<std::string> open;
      for (const std::string& w : game.Windows())
        if (w != game.mainWindow()) open.push_back(w);
      return open;
    };
    const auto names = [&](const std::vector<std::string>& windows) {
      std::string said;
      for (const std::string& w : windows) said += " \"" + game.Name(w) + "\"";
      return said;
    };
    // Each dialog is answered in turn by Return (OK, continue, yes: to ending,
    // too, and the game then ends as asked), then by its close box, then by
    // Escape, since the focus may stand on a link or a second button. Only the
    // dialog that holds the focus is answered: a dialog under another modal one
    // takes no input, and answers spent on it would keep a dialog whose Return
    // opens a second one (the info dialog's language button) open for ever.
    std::map<std::string, int> answers;
    for (int request = 0; request < 5; ++request) {
      game.Sync();
      for (int tries = 0; tries < 30 && game.process().running(); ++tries) {
        const std::vector<std::string> open = dialogs();
        if (open.empty()) break;
        const std::string focus = game.Focus();
        const std::string& w = std::find(open.begin(), open.end(), focus) != open.end() ? focus : open.back();
        switch (answers[w]++ % 3) {
          case 0: game.Answer(w, "Return"); break;
          case 1: Game::SendDeleteWindow(Display::Get().name(), std::stoul(w)); break;
          default: game.Answer(w, "Escape"); break;
        }
        game.Sync();
        std::this_thread::sleep_for(100ms);
      }
      if (!game.process().running()) return ended("while its dialogs were answered");
      if (const std::vector<std::string> open = dialogs(); !open.empty()) {
        ++figures.hangs;
        ADD_FAILURE() << "game " << figures.runs << ": dialogs stay open after 30 answers:" << names(open)
                      << Diagnosis(game, figures.runs);
        return;
      }
      game.RequestClose();
      game.Sync();
      const std::string question = game.Dialog(2000ms);
      if (question.empty()) continue;
      // Yes, pressed with the mouse: a key could meet a button the focus has moved to.
      game.ClickIn(question, 92 + 35, 88 + 13);
      const std::optional<int> status = game.process().wait(10000ms);
      if (status) return ended("after yes");
      const std::vector<std::string> open = dialogs();
      if (std::find(open.begin(), open.end(), question) != open.end()) continue;  // the click met no question
      ++figures.hangs;
      ADD_FAILURE() << "game " << figures.runs << " still runs 10 s after yes; open:" << names(open)
                    << Diagnosis(game, figures.runs);
      return;
    }
    if (!game.process().running()) return ended("at a close request");
    ++figures.hangs;
    ADD_FAILURE() << "game " << figures.runs << ": five close requests brought no question that ended it; open:"
                  << names(game.Windows()) << "; the game said: " << Bytes(Log("game.log"))
                  << Diagnosis(game, figures.runs);
  }
};

TEST_F(RandomPlay, GamesPlayedAtRandomEndAsAskedWithoutCrashReportOrHang) {
  const long seconds = EnvNumber("BLIVO_RANDOM_PLAY_SECONDS", 60);
  const auto seed = static_cast<std::uint32_t>(
      EnvNumber("BLIVO_RANDOM_PLAY_SEED", std::chrono::system_clock::now().time_since_epoch().count() & 0x7fffffff));
  std::printf("random play: seed %u (BLIVO_RANDOM_PLAY_SEED=%u plays it again), %ld s\n", seed, seed, seconds);
  std::fflush(stdout);
  std::mt19937 random(seed);
  Put("[common]\ntongue=0\nmode=2\nmusic=1\n");  // played with its music on
  Figures figures;
  const auto until = Clock::now() + std::chrono::seconds(seconds);
  while (Clock::now() < until && figures.crashes + figures.hangs < 3)
    PlayOne(random, 40 + static_cast<int>(random() % 80), figures);
  std::printf("random play: %d games, %d events, %d solved Oktopus, %d ended by the play's own yes, %d crashes, "
              "%d sanitizer reports, %d hangs\n",
              figures.runs, figures.events, figures.solved, figures.ended, figures.crashes, figures.reports,
              figures.hangs);
  EXPECT_EQ(figures.crashes + figures.reports + figures.hangs, 0);
}

}  // namespace
}  // namespace blivo
