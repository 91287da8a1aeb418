// The help viewer as a program of its own beside the game: started on the
// first request, asked again for every later one, gone when the game ends,
// and whatever it meets in a help file stays in its process.
#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cerrno>
#include <functional>

#include "app/main_form.h"
#include "shared/language.h"
#include "chm_fixture.h"
#include "help/help_process.h"
#include "help/hh.h"
#include "puzzle_fixture.h"
#include "puzzles/gripple.h"

namespace blivo {
namespace {

using testing::ChmBytes;

// Runs the help viewer as a separate program and checks that the game starts it on the first
// request, reuses the same process for later requests, and that the viewer ends when the game
// does. ViewerProcess drives HelpViewerProcess directly and reads the lines the viewer appends to
// a report file. HelpInTheGame does the same through the game's help button, so the help library
// must be loaded before the form is built and unloaded after it is destroyed. Damaged help files
// must leave the game running, however the viewer handles them.
const QString kHelpFile = QString::fromStdString(testing::GameFile("tnix.chm"));
const QString kViewer = QString::fromStdString(testing::GameFile("blivoturnix-help"));
const QString kFixtures = QStringLiteral(BLIVO_TEST_SOURCE_DIR "/help_fixtures/");

// Gone, or only a zombie nobody has collected yet.
bool ProcessGone(qint64 pid) {
  // A zero signal only asks whether the pid exists; EPERM means it exists but belongs to someone
  // else, so only ESRCH counts as gone.
  if (::kill(static_cast<pid_t>(pid), 0) != 0) return errno == ESRCH;
  // A process that has exited but not been reaped still answers kill, so its state letter in /proc
  // decides.
  QFile stat(QString("/proc/%1/stat").arg(pid));
  // If the stat file cannot be opened, the process was reaped in the meantime.
  if (!stat.open(QIODevice::ReadOnly)) return true;
  const QByteArray text = stat.readAll();
  // The state follows the last ')' and one space, because the command name in parentheses may
  // itself contain ')'; in "812 (sh) Z 1 ..." the character two past ')' is 'Z'.
  return text.mid(text.lastIndexOf(')') + 2, 1) == "Z";
}

// How long a test waits for the viewer to do what it was asked.
constexpr int kPatience = 10000;

// A report file that does not exist yet reads as no lines; empty parts are skipped so a trailing
// newline adds no line.
QStringList Lines(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

// The script is made executable by its owner only, which is enough for the test to start it as the
// viewer program.
QString Script(QTemporaryDir& dir, const char* name, const char* text) {
  const QString path = dir.filePath(name);
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(text);
  f.close();
  f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

class ViewerProcess : public ::testing::Test {
 protected:
  // The result of the wait is ignored on purpose, so a late or short report fails at the caller's
  // comparison, where the lines actually seen are printed.
  QStringList Reports(int count) {
    // The caller looks at what came, however many lines it is.
    static_cast<void>(QTest::qWaitFor([&] { return Lines(report).size() >= count; }, kPatience));
    return Lines(report);
  }
  // The report path below is built from this directory, so the directory must stay declared above
  // it.
  QTemporaryDir dir;
  const QString report = dir.filePath("report.txt");
};

TEST_F(ViewerProcess, OneViewerAnswersEveryRequestAndClosesPromptly) {
  // A copy of the help file with four zero bytes written into its control data, so the viewer
  // meets a file it cannot read.
  const QString damaged = dir.filePath("damaged.chm");
  {
    ChmBytes c(testing::ReadBytes(kHelpFile));
    c.Put(c.Stored(ChmBytes::kControlData) + 0x14, 4, 0);
    testing::WriteBytes(damaged, c.b);
  }
  HelpViewerProcess viewer(kViewer);
  viewer.setReportFile(report);
  // Context 2 shows the English start page and context 1 the German one, as the report lines show.
  ASSERT_TRUE(viewer.Show(kHelpFile.toStdString(), 2));
  const qint64 pid = viewer.processId();
  ASSERT_NE(pid, 0);
  EXPECT_EQ(Reports(1), QStringList{"page /en/index.html"});
  ASSERT_TRUE(viewer.Show(kHelpFile.toStdString(), 1));
  viewer.Raise();
  ASSERT_TRUE(viewer.Show(damaged.toStdString(), 2));
  ASSERT_TRUE(viewer.Show(kHelpFile.toStdString(), 2));
  // Four lines are expected because Raise sends no page, and the damaged file still produces a
  // "problem" line.
  const QStringList seen = Reports(4);
  ASSERT_EQ(seen.size(), 4);
  EXPECT_EQ(seen[1], "page /de/index.html");
  EXPECT_TRUE(seen[2].startsWith("problem " + damaged)) << seen[2].toStdString();
  EXPECT_EQ(seen[3], "page /en/index.html") << "a damaged file leaves the viewer going";
  EXPECT_EQ(viewer.processId(), pid) << "asked again, not started again";
  // Ended by itself, not by the kill after the grace: a build with the
  // sanitizers takes its time to end, so the grace here is a generous one.
  EXPECT_TRUE(viewer.Close(std::chrono::milliseconds(kPatience))) << "it closes when asked";
  EXPECT_FALSE(viewer.running());
  EXPECT_TRUE(ProcessGone(pid));
}

// The script ignores TERM, HUP and INT, and exec keeps those ignored signals for sleep, so only a
// hard kill can end it.
TEST_F(ViewerProcess, AViewerThatHangsIsEndedAfterItsGrace) {
  // Answers nothing and ignores the polite signals.
  HelpViewerProcess viewer(Script(dir, "hangs", "#!/bin/sh\ntrap '' TERM HUP INT\nexec sleep 600\n"));
  ASSERT_TRUE(viewer.Show(kHelpFile.toStdString(), 2));
  const qint64 pid = viewer.processId();
  ASSERT_NE(pid, 0);
  QElapsedTimer clock;
  clock.start();
  // Close returns false when the grace runs out and the process has to be killed; the whole call
  // must still finish well within three seconds.
  EXPECT_FALSE(viewer.Close(std::chrono::milliseconds(300))) << "it had to be ended";
  EXPECT_LT(clock.elapsed(), 3000);
  EXPECT_TRUE(ProcessGone(pid));
}

TEST_F(ViewerProcess, AViewerThatCrashedIsStartedAgainOnTheNextRequest) {
  // The script kills itself at once, so the first viewer is already gone before the second
  // request.
  HelpViewerProcess viewer(Script(dir, "crashes", "#!/bin/sh\nkill -SEGV $$\n"));
  ASSERT_TRUE(viewer.Show(kHelpFile.toStdString(), 2));
  const qint64 first = viewer.processId();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !viewer.running(); }, kPatience));
  ASSERT_TRUE(viewer.Show(kHelpFile.toStdString(), 2)) << "the game may ask again";
  EXPECT_NE(viewer.processId(), first);
}

TEST_F(ViewerProcess, AViewerThatCannotBeStartedIsNotAsked) {
  HelpViewerProcess viewer(dir.filePath("no-such-viewer"));
  EXPECT_FALSE(viewer.Show(kHelpFile.toStdString(), 2));
  EXPECT_FALSE(viewer.running());
}

TEST_F(ViewerProcess, TheViewerGoesWhenItsGameGoes) {
  // The end of its requests: the game closed the pipe, or died.
  QProcess viewer;
  // In serve mode, requests are read as lines on standard input.
  viewer.start(kViewer, {"--serve"});
  ASSERT_TRUE(viewer.waitForStarted());
  viewer.write(("show 2 " + kHelpFile + "\n").toUtf8());
  // Closing standard input is the end of the requests, and the viewer must exit with code zero.
  viewer.closeWriteChannel();
  EXPECT_TRUE(viewer.waitForFinished(10000));
  EXPECT_EQ(viewer.exitCode(), 0);

  // The game killed outright while the viewer's input stays open elsewhere.
  QProcess game;
  // The shell starts the viewer at the end of a pipeline and prints its pid; sleep keeps the
  // pipe's write end open, so the viewer sees no end of input when the shell is killed.
  game.start("/bin/sh", {"-c", "sleep 30 | \"$1\" --serve & echo $!; wait", "sh", kViewer});
  ASSERT_TRUE(game.waitForReadyRead(10000));
  const qint64 pid = game.readLine().trimmed().toLongLong();
  ASSERT_GT(pid, 0);
  // This gives the viewer time to start, so the check that follows proves it was running before
  // the kill.
  QTest::qWait(300);
  ASSERT_FALSE(ProcessGone(pid));
  game.kill();
  game.waitForFinished();
  EXPECT_TRUE(QTest::qWaitFor([&] { return ProcessGone(pid); }, 5000)) << "no viewer is left behind";
}

// The game's help button, with the real viewer beside the game.
class HelpInTheGame : public ::testing::Test {
 protected:
  void SetUp() override {
    // Points the game's settings at a temporary folder so the tests neither read nor change the
    // user's configuration.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    // Language 0 asks for the English page, as the report of the first press shows.
    Language = 0;
    SetHelpViewerReport(report.toStdString());
  }
  void TearDown() override {
    // The form goes first so that closing the game ends its viewer while the help library is still
    // loaded; then the globals are reset for the next test.
    form.reset();
    UnloadHelpLibrary();
    SetHelpProgramFolder("");
    SetHelpViewerReport("");
  }

  // The library is unloaded before the folder changes, so the load that follows looks for the
  // viewer in the new folder.
  void UseViewerIn(const std::string& folder) {
    UnloadHelpLibrary();
    SetHelpProgramFolder(folder);
    InitHelpControl();
    LoadHelpLibrary();
  }

  // A program folder with the game's own files and the help file given.
  std::string FolderWithHelp(const QByteArray& help) {
    // QFile::copy does not overwrite existing files, so on later calls the pictures already there
    // are kept.
    for (const char* f : {"b1.bmp", "b2.bmp", "b3.bmp", "b4.bmp"})
      QFile::copy(QString::fromStdString(testing::GameFile(f)), programs.filePath(f));
    // The old help file is removed first so that each call leaves only the bytes given.
    QFile::remove(programs.filePath("tnix.chm"));
    testing::WriteBytes(programs.filePath("tnix.chm"), help);
    return programs.path().toStdString() + "/";
  }

  void Start(const std::string& folder = BLIVO_GAME_DIR) {
    Dialogs dialogs = PlaceholderDialogs();
    // Answering the end-of-game dialog with OK lets close() finish without a user.
    dialogs.endGame = [] { return kModalOk; };
    form = std::make_unique<TMainForm>(TMainForm::Options{folder, dialogs});
    ASSERT_TRUE(form->created());
    form->SetGreetingDue(false);
    form->show();
  }

  QTemporaryDir config, programs, dir;
  // Built from dir, which is declared before it in the list above.
  const QString report = dir.filePath("report.txt");
  std::unique_ptr<TMainForm> form;
};

TEST_F(HelpInTheGame, TheHelpButtonShowsTheTopicOfTheLanguageAndTheViewerEndsWithTheGame) {
  UseViewerIn(BLIVO_GAME_DIR);
  ASSERT_TRUE(_hhInstalled);
  Start();
  form->button("HelpBtn")->click();
  const qint64 pid = HelpViewerProcessId();
  ASSERT_NE(pid, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Lines(report).size() >= 1; }, kPatience));
  Language = 1;
  // Calling the slot directly after the language change must reach the same viewer, which then
  // reports the German page.
  form->HelpBtnClick();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Lines(report).size() >= 2; }, kPatience));
  EXPECT_EQ(Lines(report), (QStringList{"page /en/index.html", "page /de/index.html"}));
  EXPECT_EQ(HelpViewerProcessId(), pid);
  // The game's timer keeps running while help is shown.
  EXPECT_TRUE(form->timerEnabled());
  EXPECT_TRUE(form->close());
  // Closing the form ends the viewer and clears its recorded pid.
  EXPECT_EQ(HelpViewerProcessId(), 0);
  EXPECT_TRUE(ProcessGone(pid)) << "the help windows are gone when the game ends";
}

TEST_F(HelpInTheGame, AViewerKilledDuringTheGameIsReportedAndTheNextPressStartsANewOne) {
  UseViewerIn(BLIVO_GAME_DIR);
  ASSERT_TRUE(_hhInstalled);
  Start();
  form->button("HelpBtn")->click();
  const qint64 first = HelpViewerProcessId();
  ASSERT_NE(first, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Lines(report).size() >= 1; }, kPatience));
  ::testing::internal::CaptureStderr();
  // Stderr is captured before the kill so the game's message cannot be missed.
  ASSERT_EQ(::kill(static_cast<pid_t>(first), SIGKILL), 0);
  // The game hears of it while it goes on.
  const bool noticed = QTest::qWaitFor([&] { return HelpViewerProcessId() == 0; }, kPatience);
  // The capture is ended before any assertion, because a failing ASSERT would return and leave
  // stderr captured.
  const std::string said = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(noticed);
  EXPECT_NE(said.find("the help viewer stopped unexpectedly"), std::string::npos) << said;
  // The next press must start a new viewer rather than ask the dead one.
  form->button("HelpBtn")->click();
  const qint64 second = HelpViewerProcessId();
  EXPECT_NE(second, 0);
  EXPECT_NE(second, first);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Lines(report).size() >= 2; }, kPatience));
  EXPECT_EQ(Lines(report).back(), "page /en/index.html");
  EXPECT_TRUE(form->close());
  EXPECT_TRUE(ProcessGone(second));
}

TEST_F(HelpInTheGame, ADamagedHelpFileLeavesTheGamePlaying) {
  UseViewerIn(BLIVO_GAME_DIR);
  std::vector<std::pair<std::string, QByteArray>> damaged;
  // Each fuzz fixture becomes one case, named after its file.
  for (const QString& name : QDir(kFixtures).entryList({"fuzz_*.chm"}))
    damaged.emplace_back(name.toStdString(), testing::ReadBytes(kFixtures + name));
  {
    // Compressed data the decompressor chokes on, reached through a sound directory.
    ChmBytes c(testing::ReadBytes(kHelpFile));
    const qsizetype content = c.DataOffset() + static_cast<qsizetype>(c.Find("::DataSpace/Storage/MSCompressed/Content").start);
    // Flips bits in every seventh byte of the compressed content's first four thousand bytes,
    // skipping its first sixteen.
    for (qsizetype at = content + 16; at < content + 4000; at += 7) c.b[at] = static_cast<char>(c.b[at] ^ 0x5a);
    damaged.emplace_back("scrambled compressed data", c.b);
  }
  // At least two fixtures must have been found besides the scrambled copy, so an empty fixture
  // folder cannot pass unnoticed.
  ASSERT_GE(damaged.size(), 3u);
  for (const auto& [what, bytes] : damaged) {
    SCOPED_TRACE(what);
    // The old report is removed so lines from the previous case cannot satisfy this case's wait.
    QFile::remove(report);
    Start(FolderWithHelp(bytes));
    // The wait below accepts a report line or a viewer that has already stopped, because a damaged
    // file may lead to either.
    form->button("HelpBtn")->click();
    // The viewer shows its "cannot be read" page, or shows what it could, or stops.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Lines(report).isEmpty() || HelpViewerProcessId() == 0; }, kPatience));
    // No two neighbours alike, so any quarter turn of a plate shows.
    GrippleBoard = {{{1, 2, 3, 4}, {2, 3, 4, 1}, {3, 4, 1, 2}, {4, 1, 2, 3}}};
    // Each row of the board above is the previous one shifted by one, so no two neighbours are
    // equal and any turn changes the grid.
    const GrippleGrid before = GrippleBoard;
    // A click near the middle of the board must still turn a plate after the help request.
    QTest::mouseClick(form->findChild<QWidget*>("box"), Qt::LeftButton, {}, QPoint(105, 105));
    EXPECT_EQ(GameState[Gripple], Running) << "the game goes on";
    EXPECT_NE(GrippleBoard, before) << "and the plate turned";
    // The pid is read before the form closes, because closing clears it; zero means the viewer had
    // already stopped.
    const qint64 pid = HelpViewerProcessId();
    EXPECT_TRUE(form->close());
    // The form is destroyed so the next case starts a fresh game in its own folder.
    form.reset();
    if (pid != 0) {
      EXPECT_TRUE(ProcessGone(pid));
    }
  }
}

TEST_F(HelpInTheGame, WithoutTheViewerTheHelpButtonSaysItIsNotInstalled) {
  QTemporaryDir empty;
  UseViewerIn(empty.path().toStdString());
  EXPECT_FALSE(_hhInstalled);
  Start();
  QString title, text;
  // The message box is modal, so the click below blocks; a timer polling every five milliseconds
  // finds the visible box, records it and presses OK to let the click return.
  auto* watch = new QTimer;
  QObject::connect(watch, &QTimer::timeout, [&, watch] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box || !box->isVisible()) continue;
      watch->stop();
      watch->deleteLater();
      title = box->windowTitle();
      text = box->text();
      box->button(QMessageBox::Ok)->click();
      return;
    }
  });
  watch->start(5);
  // This click returns only after the timer has closed the message box, so text and title are
  // already set when it does.
  form->button("HelpBtn")->click();
  EXPECT_EQ(text, "MS Html Help is not installed on this PC.");
  EXPECT_EQ(title, QApplication::applicationName());
  EXPECT_EQ(HelpViewerProcessId(), 0) << "nothing was started";
  EXPECT_TRUE(form->timerEnabled());
}

}  // namespace
}  // namespace blivo
