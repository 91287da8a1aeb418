// However the real game ends (its own close, a signal, a lost display, a
// kill), what the player changed and confirmed before is in the settings
// file, the file is whole, and nothing is left beside it.
#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>

#include <QTest>

#include "scores/chiffre.h"
#include "scores/score_list.h"
#include "storage/settings_store.h"
#include "puzzles/board.h"
#include "oktopus_solution.h"
#include "puzzles/oktopus.h"
#include "real_game.h"

namespace blivo {
namespace {

using namespace testing;

constexpr int kSoundX = 76 + 12, kExitX = 148 + 12, kButtonY = 16;
// Without a window manager the window has no frame: its outer size is its own.
constexpr const char* kSettings =
    "; the player's own\n[common]\ntongue=0\nmode=2\nhmode=1\nwmode=1\nsound=1\nmusic=1\n"
    "MainForm=200,0,1,100,100,600,466\n[elsewhere]\nkeep=me\n";

std::string Placed(int left, int top) {
  return "MainForm=200,0,1," + std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(left + 500) +
         "," + std::to_string(top + 366) + "\n";
}

// The settings file as the player's changes make it: the sound off and the window moved.
std::string Changed(bool moved) {
  std::string text = kSettings;
  text.replace(text.find("sound=1"), 7, "sound=0");
  if (moved) text.replace(text.find("MainForm="), Placed(100, 100).size(), Placed(300, 200));
  return text;
}

class GameEnd : public RealGame {
 protected:
  // Only the file itself may be there: no temporary, no lock.
  void ExpectNothingBesideTheFile() {
    const QStringList entries = QDir(QString::fromStdString(Folder())).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(entries, QStringList{"V1.ini"});
  }
  // The player's change: the sound off, the window moved.
  void Change(Game& game, bool move = true) {
    game.Click(kSoundX, kButtonY);
    if (move) game.MoveTo(300, 200);
  }
};

TEST_F(GameEnd, EachEndingSignalEndsTheGameAsASessionEndAndKeepsTheChange) {
  for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(strsignal(sig));
    Put(kSettings);
    Game game(Config(), Log("signal.log"));
    ASSERT_TRUE(game.Ready()) << Bytes(Log("signal.log"));
    Change(game);
    // Once the game has seen the change, before it could save it by itself.
    ASSERT_TRUE(game.Sync());
    const auto sent = Clock::now();
    kill(game.process().pid(), sig);
    const std::optional<int> status = game.process().wait(10000ms);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent);
    ASSERT_TRUE(status) << "still running 10 s after the signal";
    std::printf("%s: ended %lld ms after the signal\n", strsignal(sig), static_cast<long long>(took.count()));
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
    EXPECT_EQ(Bytes(), Changed(true)) << Bytes(Log("signal.log"));
    ExpectNothingBesideTheFile();
  }
}

TEST_F(GameEnd, ASignalWhileTheQuitQuestionIsOpenEndsWithoutAnAnswer) {
  Put(kSettings);
  Game game(Config(), Log("question.log"));
  ASSERT_TRUE(game.Ready());
  Change(game, false);
  game.Click(kExitX, kButtonY);
  ASSERT_FALSE(game.Dialog().empty());
  kill(game.process().pid(), SIGTERM);
  EXPECT_TRUE(game.EndsCleanly()) << Bytes(Log("question.log"));
  EXPECT_EQ(Bytes(), Changed(false));
}

TEST_F(GameEnd, ACloseRequestWhileTheQuitQuestionIsOpenIsStillOneQuestion) {
  Put(kSettings);
  Game game(Config(), Log("close.log"));
  ASSERT_TRUE(game.Ready());
  Change(game, false);
  for (const char* answer : {"Escape", "Return"}) {
    SCOPED_TRACE(answer);
    game.Click(kExitX, kButtonY);
    const std::string question = game.Dialog();
    ASSERT_FALSE(question.empty());
    ASSERT_TRUE(game.RequestClose());
    ASSERT_TRUE(game.Sync()) << "the request has been handled";
    ASSERT_TRUE(game.process().running()) << "ended unasked";
    std::vector<std::string> others;
    for (const std::string& w : game.Windows())
      if (w != game.mainWindow()) others.push_back(w);
    EXPECT_EQ(others, std::vector<std::string>{question}) << "the one question stays open";
    game.Keys(question, {answer});
    if (std::string(answer) == "Escape") {
      ASSERT_TRUE(game.Sync());
      EXPECT_TRUE(game.process().running()) << "no means no";
    }
  }
  EXPECT_TRUE(game.EndsCleanly()) << Bytes(Log("close.log"));
  EXPECT_EQ(Bytes(), Changed(false));
}

TEST_F(GameEnd, ALostDisplayLosesNothingChangedASecondBefore) {
  Display own;
  ASSERT_TRUE(own.ok());
  Put(kSettings);
  Game game(Config(), Log("lost.log"), {.display = &own});
  ASSERT_TRUE(game.Ready()) << Bytes(Log("lost.log"));
  Change(game);
  std::this_thread::sleep_for(1000ms);
  own.Crash();
  const std::optional<int> status = game.process().wait(10000ms);
  ASSERT_TRUE(status) << "still running 10 s after its display went";
  EXPECT_EQ(Bytes(), Changed(true)) << Bytes(Log("lost.log"));
  ExpectNothingBesideTheFile();
}

TEST_F(GameEnd, AKilledGameKeepsWhatWasChangedASecondBeforeAndTouchesNothingElse) {
  for (const bool change : {true, false}) {
    SCOPED_TRACE(change ? "after a change" : "after playing only");
    Put(kSettings);
    {
      Game game(Config(), Log("kill.log"));
      ASSERT_TRUE(game.Ready());
      if (change) {
        Change(game);
      } else {
        // Turns, and the sound off and on again: nothing to keep.
        game.Click(130, 33 + 66);
        game.Click(230, 33 + 166, 3);
        game.Click(kSoundX, kButtonY);
        game.Click(kSoundX, kButtonY);
      }
      std::this_thread::sleep_for(1000ms);
      game.process().killHard();
    }
    EXPECT_EQ(Bytes(), change ? Changed(true) : std::string(kSettings));
    ExpectNothingBesideTheFile();
  }
}

// A seed whose Oktopus the test can solve, and its solution.
std::pair<std::uint32_t, std::vector<PlateClick>> SolvableOktopus() {
  for (std::uint32_t seed = 1; seed <= 1000; ++seed)
    if (std::vector<PlateClick> clicks = OktopusSolution(seed); !clicks.empty()) return {seed, clicks};
  ADD_FAILURE() << "no Oktopus of the first 1000 seeds is solved plate by plate";
  return {};
}

class Scores : public GameEnd {
 protected:
  void SetUp() override {
    GameEnd::SetUp();
    cipher.Setup("", 0);
    std::tie(seed, solution) = SolvableOktopus();
    ASSERT_FALSE(solution.empty());
  }
  GameOptions Seeded() const { return {.env = {{"BLIVO_SEED", std::to_string(seed)}}}; }

  void Solve(Game& game) {
    for (const PlateClick& c : solution) {
      const BoardPoint corner = OktopusPlateCorner(c.plate);
      game.Click(corner.x + 50, 33 + corner.y + 50, c.button);
    }
  }
  // Solves the board and answers the done dialog; the list's dialog is then up.
  std::string SolveUpToTheList(Game& game) {
    Solve(game);
    const std::string done = game.Dialog();
    if (done.empty()) return {};
    game.Keys(done, {"Return"});
    const auto until = Clock::now() + 10s;
    while (Clock::now() < until)
      for (const std::string& w : game.Windows())
        if (game.Name(w) == "Blivo Turnix - Highscore") return w;
    return {};
  }
  ScoreList List() const {
    const SettingsStore store(File());
    return LoadScoreList(store, cipher, "okto");
  }

  TChiffre cipher;
  std::uint32_t seed = 0;
  std::vector<PlateClick> solution;
};

TEST_F(Scores, TwoRealGamesThatEnterTimesIntoOneListKeepBoth) {
  Put(kSettings);
  Game first(Config(), Log("first.log"), Seeded());
  ASSERT_TRUE(first.Ready()) << Bytes(Log("first.log"));
  Game second(Config(), Log("second.log"), Seeded());
  ASSERT_TRUE(second.Ready()) << Bytes(Log("second.log"));
  second.MoveTo(640, 0);
  const std::string firstList = SolveUpToTheList(first);
  ASSERT_FALSE(firstList.empty()) << "the first game offers no place";
  first.Type(firstList, "Anna");
  // The second saves its entry while the first has the list open.
  const std::string secondList = SolveUpToTheList(second);
  ASSERT_FALSE(secondList.empty()) << "the second game offers no place";
  second.Type(secondList, "Bert");
  second.Keys(secondList, {"Return"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return List()[0].time > 0; }, 5000)) << Bytes();
  first.Keys(firstList, {"Return"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return List()[1].time > 0; }, 5000)) << Bytes();
  const ScoreList list = List();
  std::vector<std::string> names = {list[0].name, list[1].name};
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Anna", "Bert"}));
  EXPECT_LE(list[0].time, list[1].time);
  EXPECT_EQ(list[2].time, 0);
  ASSERT_TRUE(first.AskToEnd());
  ASSERT_TRUE(second.AskToEnd());
  EXPECT_TRUE(first.EndsCleanly());
  EXPECT_TRUE(second.EndsCleanly());
  EXPECT_EQ(List()[0], list[0]) << "closing keeps the lists";
}

// OK saves before the dialog is gone: nothing that comes after can take the entry back.
TEST_F(Scores, AConfirmedEntryIsOnDiskAtOnceAndStaysThroughAKill) {
  Put(kSettings);
  Game game(Config(), Log("confirmed.log"), Seeded());
  ASSERT_TRUE(game.Ready()) << Bytes(Log("confirmed.log"));
  const std::string list = SolveUpToTheList(game);
  ASSERT_FALSE(list.empty()) << "no place offered";
  game.Type(list, "Carla");
  game.Keys(list, {"Return"});
  // Once the game has handled the key, and without a moment more.
  ASSERT_TRUE(game.Sync());
  game.process().killHard();
  const ScoreList after = List();
  EXPECT_EQ(after[0].name, "Carla");
  EXPECT_GT(after[0].time, 0);
  EXPECT_EQ(after[1].time, 0);
  const SettingsStore store(File());
  EXPECT_EQ(ReadPlayer(store), "Carla");
  EXPECT_NE(Bytes().find("[elsewhere]\nkeep=me\n"), std::string::npos) << "the rest of the file stands";
  ExpectNothingBesideTheFile();
}

// A save that fails at OK (here a full disk) waits for the next one; a lost
// display is the last chance the game gets to make it.
TEST_F(Scores, AnEntryWhoseSaveFailedIsSavedWhenTheDisplayIsLost) {
  Display own;
  ASSERT_TRUE(own.ok());
  const std::string old = kSettings + ("; " + std::string(64 * 1024, 'f') + "\n");
  Put(old);
  GameOptions options = Seeded();
  options.display = &own;
  options.fileSizeLimit = 16 * 1024;
  Game game(Config(), Log("failed.log"), options);
  ASSERT_TRUE(game.Ready()) << Bytes(Log("failed.log"));
  const std::string list = SolveUpToTheList(game);
  ASSERT_FALSE(list.empty()) << "no place offered";
  game.Type(list, "Dora");
  game.Keys(list, {"Return"});
  ASSERT_TRUE(game.Sync());
  ASSERT_TRUE(Bytes() == old) << "the save at OK failed, the old file stands";
  // Room on the disk again.
  const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
  ASSERT_EQ(prlimit(game.process().pid(), RLIMIT_FSIZE, &unlimited, nullptr), 0) << std::strerror(errno);
  own.Crash();
  ASSERT_TRUE(game.process().wait(10000ms)) << "still running 10 s after its display went";
  EXPECT_EQ(List()[0].name, "Dora") << Bytes(Log("failed.log"));
  EXPECT_NE(Bytes().find("[elsewhere]\nkeep=me\n"), std::string::npos) << "the rest of the file stands";
  ExpectNothingBesideTheFile();
}

TEST_F(Scores, AnEntryNotYetConfirmedIsNotWrittenHoweverTheGameEnds) {
  struct Ending {
    const char* what;
    bool atTheList;  // else while the done dialog shows
    int signal;
  };
  for (const Ending& e : {Ending{"a signal at the list", true, SIGTERM}, Ending{"a kill at the list", true, SIGKILL},
                          Ending{"a kill while it says solved", false, SIGKILL}}) {
    SCOPED_TRACE(e.what);
    Put(kSettings);
    Game game(Config(), Log("entry.log"), Seeded());
    ASSERT_TRUE(game.Ready());
    if (e.atTheList) {
      ASSERT_FALSE(SolveUpToTheList(game).empty());
    } else {
      Solve(game);
      ASSERT_FALSE(game.Dialog().empty());
    }
    kill(game.process().pid(), e.signal);
    ASSERT_TRUE(game.process().wait(10000ms));
    EXPECT_EQ(Bytes(), kSettings);
    ExpectNothingBesideTheFile();
  }
}

}  // namespace
}  // namespace blivo
