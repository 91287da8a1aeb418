// The real game as a player starts it, on a virtual display, driven with the
// mouse and the keyboard: two games side by side, a game killed while it
// saves, a game whose disk is full.
#include <dirent.h>

#include <algorithm>

#include "real_game.h"

namespace blivo {
namespace {

using namespace testing;

// Tool bar places in the window: the sound button and Hexagon's.
constexpr int kSoundX = 76 + 12, kHexagonX = 200 + 12, kButtonY = 16;

// Whether `done` comes true within a few seconds: a change is saved within one.
template <class Done>
bool WaitFor(Done done) {
  const auto until = Clock::now() + 5s;
  while (!done()) {
    if (Clock::now() > until) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

// Tool bar places of Gripple's and Wedding's buttons.
constexpr int kGrippleX = 176 + 12, kWeddingX = 249 + 12;

TEST_F(RealGame, TwoGamesThatCloseOneAfterTheOtherLoseNothingTheOtherDidNotChange) {
  Put("; kept by hand\n[common]\ntongue=0\nmode=0\nhmode=1\nwmode=1\nsound=1\nmusic=1\n"
      "MainForm=200,0,1,40,40,540,406\n[elsewhere]\nkeep=me\n");
  Game first(Config(), Log("first.log"));
  ASSERT_TRUE(first.Ready()) << Bytes(Log("first.log"));
  Game second(Config(), Log("second.log"));
  ASSERT_TRUE(second.Ready()) << Bytes(Log("second.log"));
  second.MoveTo(600, 300);  // side by side, not over each other
  first.Click(kSoundX, kButtonY);     // sound off in the first
  second.Click(kHexagonX, kButtonY);  // Hexagon in the second
  ASSERT_TRUE(WaitFor([&] { return Bytes().find("mode=1\n") != std::string::npos; })) << "saved as it changed";
  ASSERT_TRUE(first.AskToEnd());
  ASSERT_TRUE(first.EndsCleanly()) << Bytes(Log("first.log"));
  EXPECT_NE(Bytes().find("sound=0\n"), std::string::npos) << Bytes();
  EXPECT_NE(Bytes().find("mode=1\n"), std::string::npos) << "the second's puzzle stands\n" << Bytes();
  ASSERT_TRUE(second.AskToEnd());
  ASSERT_TRUE(second.EndsCleanly()) << Bytes(Log("second.log"));

  EXPECT_EQ(Bytes(),
            "; kept by hand\n[common]\ntongue=0\nmode=1\nhmode=1\nwmode=1\nsound=1\nmusic=1\n"
            "MainForm=200,0,1,600,300,1100,666\n[elsewhere]\nkeep=me\n")
      << "closed last, the second leaves its own settings and place; the rest of the file stays\n"
      << Bytes(Log("first.log")) << Bytes(Log("second.log"));
}

TEST_F(RealGame, TheGameClosedLastLeavesItsPuzzleThoughItSavedItBeforeTheOther) {
  Put("[common]\ntongue=0\nmode=1\nhmode=1\nwmode=1\nsound=1\nmusic=1\nMainForm=200,0,1,40,40,540,406\n");
  Game a(Config(), Log("a.log"));
  ASSERT_TRUE(a.Ready()) << Bytes(Log("a.log"));
  Game b(Config(), Log("b.log"));
  ASSERT_TRUE(b.Ready()) << Bytes(Log("b.log"));
  b.MoveTo(600, 300);
  a.Click(kWeddingX, kButtonY);
  ASSERT_TRUE(WaitFor([&] { return Bytes().find("mode=3\n") != std::string::npos; })) << Bytes();
  b.Click(kGrippleX, kButtonY);
  ASSERT_TRUE(WaitFor([&] { return Bytes().find("mode=0\n") != std::string::npos; })) << Bytes();
  ASSERT_TRUE(b.AskToEnd());
  ASSERT_TRUE(b.EndsCleanly()) << Bytes(Log("b.log"));
  ASSERT_TRUE(a.AskToEnd());
  ASSERT_TRUE(a.EndsCleanly()) << Bytes(Log("a.log"));
  EXPECT_EQ(Bytes(), "[common]\ntongue=0\nmode=3\nhmode=1\nwmode=1\nsound=1\nmusic=1\nMainForm=200,0,1,40,40,540,406\n")
      << "Wedding and the place of A, closed last\n" << Bytes(Log("a.log")) << Bytes(Log("b.log"));
}

// Whether the process has a file open in the folder other than the settings
// file itself and its lock: the new file being written.
bool WritingIn(pid_t pid, const std::string& folder, const std::string& file) {
  const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
  DIR* dir = opendir(fds.c_str());
  if (!dir) return false;
  bool writing = false;
  char target[4096];
  while (dirent* e = readdir(dir)) {
    const std::string link = fds + "/" + e->d_name;
    const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
    if (n <= 0) continue;
    const std::string to(target, static_cast<std::size_t>(n));
    if (to.rfind(folder + "/", 0) == 0 && to != file && to != file + ".lock") writing = true;
  }
  closedir(dir);
  return writing;
}

struct SaveWatch {
  bool saving = false;   // the kill came while the save held its lock
  bool writing = false;  // ... and had the new file open
  std::chrono::microseconds held{0};  // without a kill: how long the save held the lock
};

TEST_F(RealGame, KilledWhileSavingItLeavesTheOldFileOrTheNew) {
  // Big enough that saving it takes a while; the window stands where the
  // file says, so its place needs no second save.
  std::string old = "[common]\ntongue=0\nmode=0\nhmode=1\nwmode=1\nsound=1\nmusic=1\nMainForm=200,0,1,100,100,600,466\n";
  for (int i = 0; i < 70000; ++i) old += "; line " + std::to_string(i) + " of what someone keeps here\n";
  std::string saved = old;
  saved.replace(saved.find("sound=1"), 7, "sound=0");
  const std::string lock = File() + ".lock";

  // One game that switches the sound off, which it saves by itself soon
  // after; killed `after` that save took its lock, or else ended through its
  // question once the save is over.
  const auto play = [&](std::optional<std::chrono::microseconds> after) {
    SaveWatch seen;
    Put(old);
    Game game(Config(), Log("killed.log"));
    if (!game.Ready()) {
      ADD_FAILURE() << "the game did not come up: " << Bytes(Log("killed.log"));
      return seen;
    }
    // A lock that a game killed before left behind does not count.
    timespec since{};
    clock_gettime(CLOCK_REALTIME, &since);
    const auto locked = [&] {
      struct stat st {};
      return stat(lock.c_str(), &st) == 0 && (st.st_mtim.tv_sec > since.tv_sec ||
                                              (st.st_mtim.tv_sec == since.tv_sec && st.st_mtim.tv_nsec >= since.tv_nsec));
    };
    // The watch starts before the click, so that it misses no save however quick.
    const pid_t pid = game.process().pid();
    bool watched = false;
    std::thread watch([&] {
      const auto until = Clock::now() + 20s;
      while (Clock::now() < until && !locked()) {
      }
      if (!locked()) return;
      watched = true;
      const auto from = Clock::now();
      if (!after) {
        while (locked()) {
        }
        seen.held = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - from);
        return;
      }
      while (Clock::now() < from + *after) {
      }
      seen.writing = WritingIn(pid, Folder(), File());
      seen.saving = locked();
      kill(pid, SIGKILL);
    });
    game.Click(kSoundX, kButtonY);
    watch.join();
    EXPECT_TRUE(watched) << "the change was not saved by itself: " << Bytes(Log("killed.log"));
    if (after) game.process().wait(5000ms);
    if (game.process().running()) {
      EXPECT_TRUE(game.AskToEnd());
      EXPECT_TRUE(game.EndsCleanly());
    }
    return seen;
  };

  // How long a save takes here (the quicker of two); the kills spread over that time.
  SaveWatch measured = play(std::nullopt);
  ASSERT_EQ(Bytes(), saved);
  measured.held = std::min(measured.held, play(std::nullopt).held);
  ASSERT_GT(measured.held.count(), 0);
  // Kills spread over the save's time until enough of them have landed inside
  // it: a busy machine makes a save slower than measured, or quicker, and
  // only moves more of them before or after it.
  int killedWhileSaving = 0, killedWhileWriting = 0, oldFiles = 0, newFiles = 0, tries = 0;
  constexpr int kSpread = 30, kInside = 10, kMostTries = 90;
  for (; tries < kMostTries && (tries < kSpread || killedWhileSaving < kInside); ++tries) {
    SCOPED_TRACE("try " + std::to_string(tries + 1));
    const SaveWatch seen = play(measured.held * (tries % kSpread + 1) / kSpread);
    killedWhileSaving += seen.saving;
    killedWhileWriting += seen.saving && seen.writing;
    const std::string now = Bytes();
    EXPECT_TRUE(now == old || now == saved) << now.substr(0, 200) << "... (" << now.size() << " bytes)";
    oldFiles += now == old;
    newFiles += now == saved;
    // A kill between naming the new bytes and moving them over the file
    // leaves that one name; the next save takes it back.
    for (const QString& entry : QDir(QString::fromStdString(Folder())).entryList(QDir::Files | QDir::Hidden))
      EXPECT_TRUE(entry == "V1.ini" || entry == "V1.ini.lock" || entry == "V1.ini.saving")
          << "left behind: " << entry.toStdString();
  }
  std::printf("a save here holds its lock %lld us; %d of %d tries were killed while saving, %d of them while "
              "writing the new file; %d left the old file, %d the new\n",
              static_cast<long long>(measured.held.count()), killedWhileSaving, tries, killedWhileWriting, oldFiles,
              newFiles);
  EXPECT_GE(killedWhileSaving, kInside) << "too few kills landed inside the save to prove anything";

  // The lock of a killed game does not stop the next one from saving.
  play(std::nullopt);
  EXPECT_EQ(Bytes(), saved) << Bytes(Log("killed.log"));
  EXPECT_EQ(QDir(QString::fromStdString(Folder())).entryList(QDir::Files | QDir::Hidden), QStringList{"V1.ini"});
}

TEST_F(RealGame, AFullDiskKeepsTheOldFileAndTheGameEndsAsUsual) {
  std::string old = "[common]\ntongue=0\nmode=0\nhmode=1\nwmode=1\nsound=1\nmusic=1\nMainForm=200,0,1,100,100,600,466\n";
  old += "; " + std::string(64 * 1024, 'f') + "\n";
  Put(old);
  {
    Game game(Config(), Log("full.log"), {.fileSizeLimit = 16 * 1024});
    ASSERT_TRUE(game.Ready()) << Bytes(Log("killed.log"));
    game.Click(kSoundX, kButtonY);
    ASSERT_TRUE(game.AskToEnd());
    EXPECT_TRUE(game.EndsCleanly()) << Bytes(Log("full.log"));
  }
  EXPECT_TRUE(Bytes() == old) << "the old file, whole";
  const std::string said = Bytes(Log("full.log"));
  EXPECT_NE(said.find("blivoturnix: cannot save the settings to " + File() + ": only "), std::string::npos) << said;

  // With room again, the next close saves.
  Game again(Config(), Log("again.log"));
  ASSERT_TRUE(again.Ready());
  again.Click(kSoundX, kButtonY);
  ASSERT_TRUE(again.AskToEnd());
  ASSERT_TRUE(again.EndsCleanly()) << Bytes(Log("again.log"));
  EXPECT_NE(Bytes().find("sound=0\n"), std::string::npos);
}

}  // namespace
}  // namespace blivo
