// The real main window on the offscreen platform, driven as a player would.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <functional>
#include <QFile>
#include <QApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <QToolButton>

#include "app/clock_display.h"
#include "app/main_form.h"
#include "app/tool_bar.h"
#include "shared/language.h"
#include "help/help_desk.h"
#include "help/hh.h"
#include "pictures/embedded_assets.h"
#include "puzzle_fixture.h"
#include "puzzles/gripple.h"
#include "puzzles/hexagon.h"
#include "puzzles/wedding.h"

namespace blivo {
namespace {

// Every dialog is replaced by a recorder. The recorder notes its name and, for most, whether the
// form's timer ran while it was open, so tests can check what was asked, in what order and with
// the clock stopped or not.
class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Points the config home at a temporary folder. SettingsFile below looks for the settings
    // there, so each test starts with an empty store.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    dialogs.newGame = [this] { asked.push_back("newGame:" + Timer()); return newGameAnswer; };
    dialogs.endGame = [this] { asked.push_back("endGame:" + Timer()); return endGameAnswer; };
    dialogs.done = [this] { asked.push_back("done"); };
    dialogs.pause = [this] { asked.push_back("pause:" + Timer()); };
    // Notes the list's key and time, and the timer's state while the list is open.
    dialogs.highscore = [this](const std::string& key, std::int32_t t) {
      asked.push_back("highscore " + key + " " + std::to_string(t));
      highscoreTimer = Timer();
    };
    dialogs.tongue = [this] { asked.push_back("tongue:" + Timer()); };
    dialogs.info = [this] { asked.push_back("info:" + Timer()); };
    dialogs.splash = [this] { asked.push_back("splash"); };
    dialogs.errorBox = [this](const std::string& text) { errors.push_back(text); };
  }

  // Also gives "timer off" before any form exists.
  std::string Timer() const { return form && form->timerEnabled() ? "timer on" : "timer off"; }

  std::string SettingsFile() const { return config.filePath("BlivoGames/BlivoTurnix/V1.ini").toStdString(); }

  // "section/key", as the settings file groups them.
  static std::pair<std::string, std::string> Split(const char* path) {
    // Worked: "common/mode" splits into "common" and "mode".
    const std::string p = path;
    return {p.substr(0, p.find('/')), p.substr(p.find('/') + 1)};
  }

  // Writes one setting before the form starts. The assertion makes a failed write stop the test.
  void Store(const char* key, const QString& value) {
    SettingsStore s(SettingsFile());
    const auto [section, name] = Split(key);
    s.writeText(section, name, value.toStdString());
    ASSERT_TRUE(s.flush());
  }

  // Gives "" for a key that is not stored, so tests compare with "" to mean never written.
  QString Stored(const char* key) const {
    const SettingsStore s(SettingsFile());
    const auto [section, name] = Split(key);
    return QString::fromStdString(s.readText(section, name, ""));
  }

  // A program folder holding only the named files of the real game folder.
  std::string Folder(std::initializer_list<const char*> files) {
    // Copies each named file of the real game folder into the temporary program folder. The path
    // it returns ends in a slash.
    for (const char* f : files) QFile::copy(QString::fromStdString(testing::GameFile(f)), programs.filePath(f));
    return programs.path().toStdString() + "/";
  }

  void Start(std::string folder = BLIVO_GAME_DIR) {
    // Builds the main window over the given folder with the recording dialogs.
    form = std::make_unique<TMainForm>(TMainForm::Options{folder, dialogs});
  }

  // The board widget. Click sends mouse clicks to it in its own coordinates.
  QWidget* Box() const { return form->findChild<QWidget*>("box"); }
  void Click(Qt::MouseButton b, int x, int y) { QTest::mouseClick(Box(), b, {}, QPoint(x, y)); }

  QTemporaryDir config;
  QTemporaryDir programs;
  Dialogs dialogs;
  // Both answers default to OK; a test sets Cancel to see a refusal.
  int newGameAnswer = kModalOk;
  int endGameAnswer = kModalOk;
  std::vector<std::string> asked;
  // Filled by the highscore recorder, so a test can check the clock after the list closes.
  std::string highscoreTimer;  // the timer while the list was last open
  std::vector<std::string> errors;
  std::unique_ptr<TMainForm> form;
};

TEST_F(MainWindow, FirstStartWithAnEmptyStore) {
  Start();
  ASSERT_TRUE(form->created());
  EXPECT_EQ(form->windowTitle(), "Blivo Turnix V1.6");
  EXPECT_EQ(form->size(), QSize(500, 366));
  EXPECT_EQ(PuzzleMode, Gripple);
  EXPECT_EQ(GameState[Gripple], Ready);
  EXPECT_EQ(GameState[Hexagon], Untouched);
  EXPECT_EQ(GameState[Oktopus], Untouched);
  EXPECT_EQ(GameState[Wedding], Untouched);
  EXPECT_EQ(HexagonVariant, 1);
  EXPECT_EQ(WeddingVariant, 1);
  EXPECT_TRUE(form->button("soundbtn")->isChecked());
  EXPECT_TRUE(form->button("MidiBtn")->isChecked());
  EXPECT_TRUE(form->button("GrippleBtn")->isChecked());
  EXPECT_FALSE(form->button("OptionBtn")->isEnabled());
  EXPECT_EQ(form->button("MixBtn")->toolTip(), "I start again.");
  EXPECT_EQ(form->button("TongueBtn")->toolTip(), "Ich spreche nicht englisch.");
  EXPECT_EQ(form->timeLabel()->accessibleName(), "Time:");
  EXPECT_EQ(form->timeLabel()->pixmap().toImage(), GlyphPixmap("time-en", 1).toImage());
  EXPECT_EQ(form->rulesShape(), QRect(300, 278, 183, 74));
  EXPECT_TRUE(form->timerEnabled());

  // Two activations: the splash and the language question come only on the first. The question
  // appears because no language is stored.
  form->FormActivate();
  form->FormActivate();
  EXPECT_EQ(asked, (std::vector<std::string>{"splash", "tongue:timer on"})) << "once, and the language while none is chosen";
}

// The tool bar as laid out: buttons in a row left to right in their designed
// order, inside the bar, side by side (neighbours share at most an edge
// pixel), the clock between the puzzles and the language button.
TEST_F(MainWindow, ToolBarButtonsStandInARowInsideTheBar) {
  Start();
  const QRect bar(0, 0, 500, 33);
  const QRect clock = form->findChild<QWidget*>("timbox")->geometry();
  // The design's places, left edge and top, every button 25 pixels square
  // but the last, which is 29 wide.
  const struct {
    const char* name;
    int x, y;
  } order[] = {{"MixBtn", 4, 4},       {"OptionBtn", 28, 4},   {"PauseBtn", 52, 4},    {"soundbtn", 76, 4},
               {"MidiBtn", 100, 4},    {"HighScoreBtn", 124, 4}, {"ExitBtn", 148, 4},  {"GrippleBtn", 176, 4},
               {"HexagonBtn", 200, 4}, {"OktopusBtn", 224, 4}, {"WeddingBtn", 249, 2}, {"TongueBtn", 394, 4},
               {"HelpBtn", 420, 4},    {"InfoBtn", 444, 4},    {"BlivoBtn", 468, 4}};
  // The table names every button in ToolButtons(), no more and no fewer.
  ASSERT_EQ(std::size(order), ToolButtons().size()) << "every button of the bar is one of these";
  QRect previous;
  for (std::size_t i = 0; i < std::size(order); ++i) {
    QToolButton* b = form->button(order[i].name);
    ASSERT_TRUE(b) << order[i].name;
    // Only the last button, BlivoBtn, is 29 wide.
    const int width = i + 1 == std::size(order) ? 29 : 25;
    EXPECT_EQ(b->geometry(), QRect(order[i].x, order[i].y, width, 25)) << order[i].name;
    EXPECT_TRUE(bar.contains(b->geometry())) << order[i].name;
    EXPECT_EQ(b->height(), 25) << order[i].name;
    if (i > 0) {
      EXPECT_GT(b->x(), previous.x()) << order[i].name << " stands right of " << order[i - 1].name;
      // An overlap of at most one pixel column lets neighbours share an edge pixel.
      EXPECT_LE(previous.intersected(b->geometry()).width(), 1) << order[i].name << " and " << order[i - 1].name;
    }
    EXPECT_FALSE(b->geometry().intersects(clock)) << order[i].name;
    EXPECT_FALSE(b->icon().isNull()) << order[i].name << " has its glyph";
    EXPECT_FALSE(b->toolTip().isEmpty()) << order[i].name;
    previous = b->geometry();
  }
  // The clock lies after WeddingBtn and before TongueBtn.
  EXPECT_LT(form->button("WeddingBtn")->geometry().right(), clock.left());
  EXPECT_GT(form->button("TongueBtn")->geometry().left(), clock.right());
  // Wedding's y of 2 against 4 for the others.
  EXPECT_EQ(form->button("WeddingBtn")->y(), form->button("OktopusBtn")->y() - 2) << "Wedding stands two pixels higher";
  // The board fills the window below the 33-pixel bar: 333 + 33 = 366, the window height.
  EXPECT_EQ(Box()->geometry(), QRect(0, 33, 500, 333));
}

// A screen reader reads each tool-bar button by its hint, in the chosen language.
TEST_F(MainWindow, ToolBarButtonsAreNamedByTheirHintsInTheLanguage) {
  Start();
  // English and German in turn. Both must give every button a hint that doubles as its accessible
  // name and description.
  for (int language : {0, 1}) {
    Language = language;
    form->ApplyLanguage();
    for (const ToolButtonEntry& entry : ToolButtons()) {
      QToolButton* b = form->button(entry.name);
      EXPECT_FALSE(b->toolTip().isEmpty()) << entry.name;
      EXPECT_EQ(b->accessibleName(), b->toolTip()) << entry.name;
      EXPECT_EQ(b->accessibleDescription(), b->toolTip()) << entry.name;
    }
  }
  // The loop left Language at 1, where the tongue button offers English.
  EXPECT_EQ(form->button("TongueBtn")->accessibleName(), "I don't speak german.");
  form->button("soundbtn")->click();
  // Clicking the sound switch changes its hint, and the accessible name follows.
  EXPECT_EQ(form->button("soundbtn")->accessibleName(), form->button("soundbtn")->toolTip()) << "follows the switch";
}

TEST_F(MainWindow, TurnsStartTheClockAndOnlyTheRunningPuzzleCounts) {
  Start();
  form->show();
  // The middle button, like a click off any plate, leaves the game Ready.
  Click(Qt::LeftButton, 50, 50);  // no plate there
  EXPECT_EQ(GameState[Gripple], Ready);
  Click(Qt::MiddleButton, 165, 165);
  EXPECT_EQ(GameState[Gripple], Ready);
  // A tick while the game is Ready adds no time.
  form->TimerTimer();
  EXPECT_EQ(PlayTime[Gripple], 0);

  // A board whose middle plate holds four colours, so the turn shows.
  GrippleBoard = {{{1, 2, 3, 4}, {2, 3, 4, 1}, {3, 4, 1, 2}, {4, 1, 2, 3}}};
  const GrippleGrid board = GrippleBoard;
  // The left click at (165, 165) turns the middle plate and starts the game.
  Click(Qt::LeftButton, 165, 165);
  EXPECT_EQ(GameState[Gripple], Running);
  EXPECT_NE(GrippleBoard, board);
  // Three ticks of a running game make 3.
  for (int i = 0; i < 3; ++i) form->TimerTimer();
  EXPECT_EQ(PlayTime[Gripple], 3);
  // The clock shows the counter: its last cell is the digit 3.
  const Bitmap strip = EmbeddedBitmap("digits");
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 11; ++x) ASSERT_EQ(form->clockBitmap().pixel(65 + x, y), strip.pixel(33 + x, y));

  // A right click on the same plate turns it back.
  Click(Qt::RightButton, 165, 165);
  EXPECT_EQ(GrippleBoard, board);
}

// Counts the paints a widget gets while something runs.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    paints += e->type() == QEvent::Paint;
    return false;
  }
};

TEST_F(MainWindow, EveryFrameOfAMoveReachesTheScreenAtOnce) {
  Start();
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  // Clears the window's first paints so only the move's are counted.
  QCoreApplication::processEvents();
  PaintCounter counter;
  Box()->installEventFilter(&counter);
  Click(Qt::LeftButton, 105, 105);
  // Five turning frames and the rest frame, painted before the click returns:
  // the event loop never ran in between.
  EXPECT_GE(counter.paints, 6);
  // Removed before counter goes out of scope at the end of the test.
  Box()->removeEventFilter(&counter);
}

TEST_F(MainWindow, TheRulesShowAsTheTipOfTheirRectangle) {
  Start();
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  // The box lies 33 pixels down the window, so (310, 250) in the box is (310, 283) in the window.
  // That point falls inside the rules rectangle (300, 278, 183, 74).
  QHelpEvent inside(QEvent::ToolTip, QPoint(310, 250), Box()->mapToGlobal(QPoint(310, 250)));
  QCoreApplication::sendEvent(Box(), &inside);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), "Rotate the black GRIPPLE-plates.\nTry to build the pattern shown right.");
  QToolTip::hideText();
  // The stored hint separates its lines with \r, while the tip shows \n.
  EXPECT_EQ(form->rulesHint(), "Rotate the black GRIPPLE-plates.\rTry to build the pattern shown right.");
  form->SelectPuzzle(Wedding);
  EXPECT_EQ(form->rulesShape(), QRect(335, 321, 152, 36));
  EXPECT_TRUE(form->rulesHint().startsWith("Roll the balls in the WEDDING-rings."));
}

TEST_F(MainWindow, MixAsksOnlyDuringARunningGameAndResetsTheClock) {
  Start();
  // A Ready game mixes without asking.
  form->MixBtnClick();
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(GameState[Gripple], Ready);

  GameState[Gripple] = Running;
  PlayTime[Gripple] = 42;
  newGameAnswer = kModalCancel;
  const GrippleGrid target = GrippleTarget;
  form->MixBtnClick();
  // The question is asked with the clock stopped.
  EXPECT_EQ(asked, std::vector<std::string>{"newGame:timer off"});
  EXPECT_EQ(GameState[Gripple], Running);
  EXPECT_EQ(PlayTime[Gripple], 42);
  EXPECT_EQ(GrippleTarget, target);
  // Cancel keeps the game, its time and its target, and the clock runs again.
  EXPECT_TRUE(form->timerEnabled());

  newGameAnswer = kModalOk;
  form->MixBtnClick();
  // OK starts afresh: Ready and time 0.
  EXPECT_EQ(GameState[Gripple], Ready);
  EXPECT_EQ(PlayTime[Gripple], 0);
  EXPECT_TRUE(form->timerEnabled());

  GameState[Gripple] = Solved;
  PlayTime[Gripple] = 9;
  asked.clear();
  // A solved game mixes again without asking.
  form->MixBtnClick();
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(GameState[Gripple], Ready);
  EXPECT_EQ(PlayTime[Gripple], 0);
}

TEST_F(MainWindow, SwitchingPuzzlesKeepsEachPuzzlesStateAndTime) {
  Start();
  form->show();
  GameState[Gripple] = Running;
  PlayTime[Gripple] = 17;
  const GrippleGrid board = GrippleBoard;

  form->button("HexagonBtn")->click();
  EXPECT_EQ(PuzzleMode, Hexagon);
  EXPECT_EQ(GameState[Hexagon], Ready);
  EXPECT_TRUE(form->button("OptionBtn")->isEnabled());
  // Hexagon has its own rules rectangle, and OptionBtn is enabled for it.
  EXPECT_EQ(form->rulesShape(), QRect(415, 43, 70, 310));
  const auto hexagon = HexagonBoard;
  // The tick counts for Hexagon, the current puzzle, and leaves Gripple's 17 alone.
  form->TimerTimer();
  EXPECT_EQ(PlayTime[Gripple], 17) << "a puzzle that is not current does not count";

  form->button("GrippleBtn")->click();
  EXPECT_EQ(PuzzleMode, Gripple);
  EXPECT_EQ(GameState[Gripple], Running);
  EXPECT_EQ(GrippleBoard, board);
  form->TimerTimer();
  // Back in Gripple the running game counts on from 17.
  EXPECT_EQ(PlayTime[Gripple], 18);

  form->SelectPuzzle(Hexagon);
  EXPECT_EQ(HexagonBoard, hexagon) << "set up once, then resumed";
  // Choosing the current puzzle again keeps it.
  form->SelectPuzzle(Hexagon);
  EXPECT_EQ(PuzzleMode, Hexagon);
}

TEST_F(MainWindow, TheOptionButtonsDiagonalChoosesTheDirection) {
  // Stored mode 1 starts in Hexagon; the later tests store 2 for Oktopus and 3 for Wedding.
  Store("common/mode", "1");
  Start();
  ASSERT_EQ(PuzzleMode, Hexagon);
  QToolButton* option = form->button("OptionBtn");
  ASSERT_TRUE(option->isEnabled());
  struct Case {
    QPoint at;
    int variant;
  } cases[] = {{{20, 5}, 2}, {{24, 0}, 3}, {{20, 5}, 3}, {{5, 20}, 2}, {{12, 12}, 1}, {{3, 20}, 1}};
  for (const Case& c : cases) {
    PlayTime[Hexagon] = 5;
    QTest::mousePress(option, Qt::LeftButton, {}, c.at);
    QTest::mouseRelease(option, Qt::LeftButton, {}, c.at);
    EXPECT_EQ(HexagonVariant, c.variant) << c.at.x() << "," << c.at.y();
    EXPECT_EQ(PlayTime[Hexagon], 0);
  }
  // At the end of the range a running game keeps running with its clock at zero.
  GameState[Hexagon] = Running;
  const auto board = HexagonBoard;
  form->OptionBtnMouseDown(3, 20);
  EXPECT_EQ(GameState[Hexagon], Running);
  EXPECT_EQ(HexagonBoard, board);
  // The one question came from this last press, the only one made while running. OK here still
  // keeps the game and its board.
  EXPECT_EQ(asked, std::vector<std::string>{"newGame:timer off"});
}

TEST_F(MainWindow, WeddingShowsTheTargetOfItsVariantAlsoAfterASwitch) {
  Start();
  form->SelectPuzzle(Wedding);
  form->OptionBtnMouseDown(20, 3);
  // Two steps up from variant 1 reach 3.
  form->OptionBtnMouseDown(20, 3);
  ASSERT_EQ(WeddingVariant, 3);
  form->SelectPuzzle(Gripple);
  form->SelectPuzzle(Wedding);
  for (int y = 0; y < 45; ++y)
    for (int x = 0; x < 72; ++x)
      ASSERT_EQ(BackgroundBitmap.pixel(420 + x, 8 + y), BackgroundBitmap.pixel(500 + x, 90 + y)) << x << "," << y;
  form->show();
  EXPECT_TRUE(form->close());
  // Closing saves the Wedding variant.
  EXPECT_EQ(Stored("common/wmode"), "3");
}

TEST_F(MainWindow, TheSolvedSequenceOffersTheTimeInTheRightList) {
  Store("common/mode", "3");
  // Wedding (mode 3) in variant 4. The list key is the short name plus the variant.
  Store("common/wmode", "4");
  Start();
  form->HighScoreBtnClick();
  EXPECT_EQ(asked.back(), "highscore wedd4 0");
  // The clock was stopped while the list was open and runs again after.
  EXPECT_EQ(highscoreTimer, "timer off") << "the clock stands while the list is shown";
  EXPECT_TRUE(form->timerEnabled());
  form->SelectPuzzle(Gripple);
  GrippleBoard = GrippleTarget;
  // Target, then a right turn of plate 5: the left click at (225, 225) turns it back and solves.
  GrippleTurnRight(5);
  GameState[Gripple] = Running;
  PlayTime[Gripple] = 420;
  asked.clear();
  Click(Qt::LeftButton, 225, 225);
  EXPECT_EQ(GameState[Gripple], Solved);
  // The solve asks "done" first, then offers the time to Gripple's list.
  EXPECT_EQ(asked, (std::vector<std::string>{"done", "highscore grip 420"}));
  form->TimerTimer();
  // A solved game's clock no longer counts.
  EXPECT_EQ(PlayTime[Gripple], 420) << "a solved puzzle's clock stands";
  asked.clear();
  Click(Qt::LeftButton, 225, 225);
  Click(Qt::RightButton, 225, 225);
  // Turning the solved board and back offers no second list.
  EXPECT_TRUE(asked.empty()) << "no second offer until mixed again";
}

// Every puzzle and variant keeps its own list: a solve opens the list named by
// the puzzle and, for Hexagon and Wedding, the variant it was solved in.
TEST_F(MainWindow, ASolveOpensTheListOfItsPuzzleAndVariant) {
  Start();
  struct Case {
    int mode, variant;
    const char* list;
  } cases[] = {{Gripple, 1, "grip"},  {Hexagon, 1, "hexa1"}, {Hexagon, 2, "hexa2"}, {Hexagon, 3, "hexa3"},
               {Oktopus, 1, "okto"},  {Wedding, 1, "wedd1"}, {Wedding, 2, "wedd2"}, {Wedding, 3, "wedd3"},
               {Wedding, 4, "wedd4"}};
  for (const Case& c : cases) {
    // Each case switches puzzle and sets its variant by hand before the solve.
    form->SelectPuzzle(c.mode);
    if (c.mode == Hexagon) HexagonVariant = c.variant;
    if (c.mode == Wedding) WeddingVariant = c.variant;
    GameState[c.mode] = Running;
    PlayTime[c.mode] = 42;
    asked.clear();
    // Calls the solve directly, so no board has to be built.
    form->puzzleSolved();
    EXPECT_EQ(asked, (std::vector<std::string>{"done", std::string("highscore ") + c.list + " 42"})) << c.list;
  }
}

// The solve plays the solved sound, which cuts off the turn's own; with the
// sound switched off it is silent.
TEST_F(MainWindow, ASolvePlaysTheSolvedSoundOnlyWithTheSoundOn) {
  Start();
  form->TimerTimer();  // the sound output is open
  ASSERT_EQ(form->soundsLoaded(), 5);
  GrippleBoard = GrippleTarget;
  GrippleTurnRight(5);
  GameState[Gripple] = Running;
  Click(Qt::LeftButton, 225, 225);
  ASSERT_EQ(GameState[Gripple], Solved);
  // Playing the solved sound replaces the turn's sound 4.
  EXPECT_EQ(form->soundPlaying(), 1) << "the solved sound, after the turn's sound 4";

  // A turn sounds 4; then, with the sound off, a solve starts nothing.
  GrippleBoard = {{{1, 2, 3, 4}, {2, 3, 4, 1}, {3, 4, 1, 2}, {4, 1, 2, 3}}};
  Click(Qt::LeftButton, 225, 225);
  ASSERT_EQ(form->soundPlaying(), 4);
  form->button("soundbtn")->click();
  GameState[Gripple] = Running;
  // With the sound off, a solve changes the state but starts no sound.
  form->puzzleSolved();
  EXPECT_EQ(GameState[Gripple], Solved);
  EXPECT_EQ(form->soundPlaying(), 4) << "the turn's sound plays on; no solved sound started";
}

// The help the window is given: the topic of the language shown, and every
// help window closed when the game closes.
class RecordedHelp : public HelpDesk {
 public:
  // Keeps a reference to the test's log, so the log must outlive this object.
  explicit RecordedHelp(std::vector<std::string>& log) : log_(log) {}
  void ShowTopic(int contextId) override { log_.push_back("topic " + std::to_string(contextId)); }
  void CloseAll() override { log_.push_back("close all"); }

 private:
  std::vector<std::string>& log_;
};

TEST_F(MainWindow, TheHelpItIsGivenShowsTheTopicOfTheLanguageAndClosesWithTheGame) {
  std::vector<std::string> help;
  std::string file;
  // The third option makes the help. It gets the help file's path and returns the recorder.
  form = std::make_unique<TMainForm>(TMainForm::Options{BLIVO_GAME_DIR, dialogs, [&](const std::string& chm) {
                                                          file = chm;
                                                          return std::make_unique<RecordedHelp>(help);
                                                        }});
  // The help file is looked for in the program folder.
  EXPECT_EQ(file, std::string(BLIVO_GAME_DIR) + "tnix.chm");
  Language = 0;
  form->HelpBtnClick();
  Language = 1;
  form->HelpBtnClick();
  form->FormClose();
  // Language 0 shows topic 2, language 1 topic 1, and closing the game closes all help.
  EXPECT_EQ(help, (std::vector<std::string>{"topic 2", "topic 1", "close all"}));
}

TEST_F(MainWindow, DialogsStopTheClockExceptTheLanguageChoice) {
  Start();
  // The help button asks the program's help system, which the main window set up.
  const HelpHandler windows = ApplicationHelpHandler();
  ASSERT_TRUE(windows);
  // Notes each help command, its data and the timer state, and reports it handled.
  SetApplicationHelpHandler([this](int command, std::intptr_t data, bool&) {
    asked.push_back("help " + std::to_string(command) + "/" + std::to_string(data) + ":" + Timer());
    return true;
  });
  form->cClick();
  // Pause asks only while a game runs.
  EXPECT_TRUE(asked.empty()) << "pause only while running";
  GameState[Gripple] = Running;
  form->cClick();
  form->InfoBtnClick();
  form->HelpBtnClick();
  form->TongueBtnClick();
  Language = 1;
  form->HelpBtnClick();
  // Every dialog but the language choice runs with the clock stopped. Help gets command 1 with the
  // topic as its data.
  EXPECT_EQ(asked, (std::vector<std::string>{"pause:timer off", "info:timer off", "help 1/2:timer off",
                                             "tongue:timer on", "help 1/1:timer off"}));
  SetApplicationHelpHandler(windows);
  // After all of them the clock runs again.
  EXPECT_TRUE(form->timerEnabled());
  form->ApplyLanguage();
  // After ApplyLanguage, the time label's name and picture follow German.
  EXPECT_EQ(form->timeLabel()->accessibleName(), "Zeit:");
  EXPECT_EQ(form->timeLabel()->pixmap().toImage(), GlyphPixmap("time-de", 1).toImage());
  EXPECT_EQ(form->button("TongueBtn")->toolTip(), "I don't speak german.");
}

TEST_F(MainWindow, SoundAndMusicHintsFollowTheButtons) {
  Start();
  form->button("soundbtn")->click();
  EXPECT_FALSE(form->button("soundbtn")->isChecked());
  // Each hint names the switch's other choice: off offers sound, on offers silence.
  EXPECT_EQ(form->button("soundbtn")->toolTip(), "Without sound ist is boring.");
  form->button("soundbtn")->click();
  EXPECT_EQ(form->button("soundbtn")->toolTip(), "I like it without sound-effects.");
}

TEST_F(MainWindow, ClosingWritesTheSettingsOnlyWithConsent) {
  Start();
  form->show();
  form->SelectPuzzle(Oktopus);
  form->button("soundbtn")->click();
  endGameAnswer = kModalCancel;
  // Cancel refuses the close: the window stays, the clock runs again, and no settings file
  // appears.
  EXPECT_FALSE(form->close());
  EXPECT_EQ(asked.back(), "endGame:timer off") << "the clock stands during the question";
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(form->timerEnabled());
  EXPECT_FALSE(QFile::exists(QString::fromStdString(SettingsFile())));

  endGameAnswer = kModalOk;
  EXPECT_TRUE(form->close());
  // Oktopus is stored as mode 2. The tongue stays -1, as no language was chosen.
  EXPECT_EQ(Stored("common/mode"), "2");
  EXPECT_EQ(Stored("common/hmode"), "1");
  EXPECT_EQ(Stored("common/wmode"), "1");
  EXPECT_EQ(Stored("common/sound"), "0");
  EXPECT_EQ(Stored("common/music"), "1");
  EXPECT_EQ(Stored("common/tongue"), "-1");
  // The window's place is in the file after the form is destroyed.
  form.reset();
  EXPECT_TRUE(Stored("common/MainForm").startsWith("200,0,1,"));

  Start();
  // A new start reads it back: Oktopus Ready, Gripple not touched, sound off.
  EXPECT_EQ(PuzzleMode, Oktopus);
  EXPECT_EQ(GameState[Oktopus], Ready);
  EXPECT_EQ(GameState[Gripple], Untouched);
  EXPECT_FALSE(form->button("soundbtn")->isChecked());
}

// What a player changes is in the file soon after, with no close at all.
TEST_F(MainWindow, EveryChangedSettingIsSavedWithinASecondWithoutAClose) {
  Store("common/tongue", "0");
  Start();
  form->show();
  struct Change {
    const char* what;
    std::function<void()> make;
    const char* key;
    const char* value;
  };
  // Each change is made in turn, and its key must reach the file before the next change. Language
  // is set directly, with no button at all.
  const Change changes[] = {
      {"sound off", [&] { form->button("soundbtn")->click(); }, "common/sound", "0"},
      {"Wedding", [&] { form->button("WeddingBtn")->click(); }, "common/mode", "3"},
      {"Wedding's next variant", [&] { form->OptionBtnMouseDown(20, 5); }, "common/wmode", "2"},
      {"German", [&] { Language = 1; }, "common/tongue", "1"},
      {"Hexagon", [&] { form->button("HexagonBtn")->click(); }, "common/mode", "1"},
      {"Hexagon's next variant", [&] { form->OptionBtnMouseDown(20, 5); }, "common/hmode", "2"},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.make();
    QElapsedTimer waited;
    waited.start();
    // Waits up to five seconds, but asks for under one, so a slow save fails on the time rather
    // than hanging.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Stored(c.key) == c.value; }, 5000));
    EXPECT_LT(waited.elapsed(), 1000);
  }
  // The music switch only counts where there is music.
  if (form->button("MidiBtn")->isEnabled()) {
    form->button("MidiBtn")->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Stored("common/music") == "0"; }, 1000));
  }
  // Nothing but the start's splash was asked; the stored language kept the question away.
  EXPECT_EQ(asked, (std::vector<std::string>{"splash"})) << "nothing asked on the way";
}

// A save that fails is tried again by itself: the change is on disk within a
// few seconds after the file can be written again, with nothing else changed.
TEST_F(MainWindow, ASaveThatFailedIsTriedAgainUntilItIsOnDisk) {
  Store("common/tongue", "0");
  Start();
  form->show();
  // A file where the settings' folder must be: no save can make the folder.
  const QString folder = config.filePath("BlivoGames/BlivoTurnix");
  // A plain file takes the settings folder's place, so making the folder fails.
  ASSERT_TRUE(QDir(folder).removeRecursively());
  QFile blocker(folder);
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  ::testing::internal::CaptureStderr();
  form->button("soundbtn")->click();
  // Two look periods give the keeper time to try and log the failure.
  QTest::qWait(2 * SettingsKeeper::kLookMs);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("cannot make the folder"), std::string::npos) << said;

  // With the blocking file gone the folder can be made again. The retry must land within
  // kRetryLooks + 4 looks.
  ASSERT_TRUE(QFile::remove(folder));
  QElapsedTimer waited;
  waited.start();
  EXPECT_TRUE(QTest::qWaitFor([&] { return Stored("common/sound") == "0"; }, 10000));
  EXPECT_LE(waited.elapsed(), (SettingsKeeper::kRetryLooks + 4) * SettingsKeeper::kLookMs);
}

TEST_F(MainWindow, ARunThatChangesNothingLeavesTheFileAsItWas) {
  Store("common/tongue", "0");
  Store("common/hmode", "7");  // read as 3, kept as written
  Start();
  form->show();
  // Waits for any save at the start to finish before the file is read.
  QTest::qWait(200);
  const QByteArray before = [&] {
    QFile f(QString::fromStdString(SettingsFile()));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  const QDateTime stamp = QFileInfo(QString::fromStdString(SettingsFile())).lastModified();
  form->button("soundbtn")->click();
  // Sound off and back on leaves nothing changed.
  form->button("soundbtn")->click();  // and back
  Click(Qt::LeftButton, 100, 100);  // a game played is no setting
  // Waits past three looks and the rest time, so a save, had one been due, would have come.
  QTest::qWait(3 * SettingsKeeper::kLookMs + SettingsKeeper::kRestMs);
  QFile f(QString::fromStdString(SettingsFile()));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), before);
  // Same bytes and same modified time: the file was not written again.
  EXPECT_EQ(QFileInfo(QString::fromStdString(SettingsFile())).lastModified(), stamp) << "not even rewritten";
}

TEST_F(MainWindow, AMovedWindowsPlaceIsSavedOnceItStandsStill) {
  // The seeded place 40,50,540,416 spans 500 by 366, the window's own size.
  Store("common/MainForm", "200,0,1,40,50,540,416");
  Start();
  form->show();
  // Waits past the rest time: showing the window at its stored place does not count as a move.
  QTest::qWait(SettingsKeeper::kRestMs + 200);
  EXPECT_EQ(Stored("common/MainForm"), "200,0,1,40,50,540,416") << "its own placing is no move";
  for (int x = 100; x <= 300; x += 50) {
    form->move(x, 70);
    // Each move comes within a fifth of kRestMs, so the window never stands still long enough to
    // be saved.
    QTest::qWait(SettingsKeeper::kRestMs / 5);
  }
  EXPECT_EQ(Stored("common/MainForm"), "200,0,1,40,50,540,416") << "not while it moves";
  const QSize outer = form->frameGeometry().size();
  // Format of the place: the first three stored fields, then left, top, right and bottom of the
  // outer frame.
  const QString moved = QString("200,0,1,300,70,%1,%2").arg(300 + outer.width()).arg(70 + outer.height());
  EXPECT_TRUE(QTest::qWaitFor([&] { return Stored("common/MainForm") == moved; }, 2000))
      << Stored("common/MainForm").toStdString();
}

// A logout or a signal: nothing is asked, everything is kept, the loop ends with 0.
TEST_F(MainWindow, ASessionEndAsksNothingAndKeepsEverything) {
  Start();
  form->show();
  form->SelectPuzzle(Oktopus);
  form->button("soundbtn")->click();
  form->move(120, 80);
  int exitCode = -1;
  // Inside a dialog's own loop, as when the session ends during a question.
  dialogs.pause = [&] {
    asked.push_back("pause");
    QTimer::singleShot(0, [&] { form->EndSession(); });
    QEventLoop dialogLoop;
    EXPECT_EQ(dialogLoop.exec(), 0) << "the dialog's loop ends too";
  };
  // The form takes the changed dialogs.
  form->UseDialogs(dialogs);
  // This click starts the game, so cClick asks the pause.
  Click(Qt::LeftButton, 100, 100);
  // Runs after QApplication::exec has started, so the session ends inside both loops.
  QTimer::singleShot(0, [&] { form->cClick(); });
  exitCode = QApplication::exec();
  EXPECT_EQ(exitCode, 0);
  // Only the pause was asked; ending the session asked nothing.
  EXPECT_EQ(asked, (std::vector<std::string>{"pause"})) << "no question whether to end";
  EXPECT_EQ(Stored("common/mode"), "2");
  EXPECT_EQ(Stored("common/sound"), "0");
  const QSize outer = form->frameGeometry().size();
  EXPECT_EQ(Stored("common/MainForm"), QString("200,0,1,120,80,%1,%2").arg(120 + outer.width()).arg(80 + outer.height()));
}

TEST_F(MainWindow, ASessionManagersCommitRequestSavesAtOnceAndTheGameGoesOn) {
  Start();
  form->show();
  form->button("soundbtn")->click();
  form->move(140, 90);
  // A commit request saves at once and leaves the window running with its clock.
  form->CommitData();
  EXPECT_EQ(Stored("common/sound"), "0") << "saved at the request, not a moment later";
  EXPECT_TRUE(Stored("common/MainForm").startsWith("200,0,1,140,90,"));
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(form->timerEnabled());
  EXPECT_EQ(asked, (std::vector<std::string>{})) << "nothing asked";
}

TEST_F(MainWindow, ACloseRequestWhileTheQuestionIsOpenLeavesTheAnswerToThePlayer) {
  Start();
  form->show();
  form->button("soundbtn")->click();
  // Once with no to the question, then with yes.
  for (const int answer : {kModalCancel, kModalOk}) {
    bool closeAccepted = true;
    int questions = 0;
    dialogs.endGame = [&] {
      ++questions;
      // The window's close box, or a desktop's close request, while the question is open.
      QCloseEvent request;
      QCoreApplication::sendEvent(form->windowHandle(), &request);
      // The close request made during the question is refused. The player's answer decides.
      closeAccepted = request.isAccepted();
      EXPECT_TRUE(form->isVisible());
      return answer;
    };
    form->UseDialogs(dialogs);
    // Each press of Exit asks one question.
    form->button("ExitBtn")->click();
    EXPECT_FALSE(closeAccepted);
    EXPECT_EQ(questions, 1) << "one question, not two";
    // The window stays only after no.
    EXPECT_EQ(form->isVisible(), answer == kModalCancel);
  }
  // Saving happens on the yes, through the window's own close.
  EXPECT_EQ(Stored("common/sound"), "0") << "yes ends the game as always, through the close";
}

TEST_F(MainWindow, APictureCutInHalfEndsTheStartAsAMissingOneDoes) {
  const std::string folder = Folder({"b2.bmp", "digits.bmp", "dialog.bmp"});
  QFile whole(QString::fromStdString(testing::GameFile("b1.bmp")));
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  const QByteArray bytes = whole.readAll();
  QFile cut(programs.filePath("b1.bmp"));
  ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
  // Keeps only the first half of b1.bmp's bytes.
  cut.write(bytes.left(bytes.size() / 2));
  cut.close();
  ::testing::internal::CaptureStderr();
  Start(folder);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(form->created());
  // The start fails with the message in English, since no language is stored.
  EXPECT_EQ(errors, std::vector<std::string>{"Not enough memory! Program aborted."});
  // The log names the cut file and the reason.
  EXPECT_NE(said.find(programs.filePath("b1.bmp").toStdString() + ": it is cut short"), std::string::npos) << said;
  form.reset();
  // A failed start writes no settings.
  EXPECT_EQ(Stored("common/mode"), "");
}

TEST_F(MainWindow, AMissingPictureEndsTheStartWithTheMessageAndWritesNothing) {
  Store("common/tongue", "1");
  Start(Folder({"b2.bmp"}));
  EXPECT_FALSE(form->created());
  // With German stored, the message is in German.
  EXPECT_EQ(errors, std::vector<std::string>{"Zuwenig Speicher! Programm wird beendet."});
  form.reset();
  EXPECT_EQ(Stored("common/mode"), "");
  EXPECT_EQ(Stored("common/MainForm"), "");
}

TEST_F(MainWindow, APictureTooSmallCountsAsMissing) {
  // A whole picture of 500 by 333 still counts as missing, like none at all.
  QImage small(500, 333, QImage::Format_RGB32);
  small.fill(Qt::black);
  small.save(programs.filePath("b1.bmp"));
  Start(programs.path().toStdString());
  EXPECT_FALSE(form->created());
  EXPECT_EQ(errors, std::vector<std::string>{"Not enough memory! Program aborted."});
}

TEST_F(MainWindow, APictureThatFailsWhenSwitchingKeepsThePuzzleItHad) {
  // b2.bmp missing, cut short in its pixels, or a whole picture too small for its sprites.
  const std::function<void(const QString&)> spoil[] = {
      [](const QString&) {},
      [](const QString& path) {
        QFile whole(QString::fromStdString(testing::GameFile("b2.bmp")));
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        QFile cut(path);
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(bytes.left(bytes.size() / 2));
      },
      [](const QString& path) {
        QImage small(500, 333, QImage::Format_RGB32);
        small.fill(Qt::black);
        ASSERT_TRUE(small.save(path, "BMP"));
      },
  };
  for (const auto& make : spoil) {
    errors.clear();
    // Removes what the last case left, so each spoil starts from no file.
    QFile::remove(programs.filePath("b2.bmp"));
    make(programs.filePath("b2.bmp"));
    ::testing::internal::CaptureStderr();
    // Only b1.bmp is copied fresh, so Gripple starts and the failure comes at the switch.
    Start(Folder({"b1.bmp"}));
    ASSERT_TRUE(form->created());
    form->button("HexagonBtn")->click();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(PuzzleMode, Gripple);
    EXPECT_TRUE(form->button("GrippleBtn")->isChecked());
    EXPECT_FALSE(form->button("HexagonBtn")->isChecked());
    EXPECT_EQ(GameState[Hexagon], Untouched);
    // One error box names b2.bmp, and the log names it too.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("b2.bmp"), std::string::npos) << errors[0];
    EXPECT_NE(said.find("b2.bmp"), std::string::npos) << "the reason goes to the log too: " << said;
    EXPECT_EQ(BackgroundBitmap.width(), 500) << "the Gripple picture is still there";
    Click(Qt::LeftButton, 105, 105);
    EXPECT_EQ(GameState[Gripple], Running);
    // Destroys the form before the next case starts a new one.
    form.reset();
  }
}

TEST_F(MainWindow, NoMusicFileDisablesTheMusicButtonAndKeepsItsSetting) {
  Store("common/music", "0");
  Start(Folder({"b1.bmp"}));
  // With no tune the button is disabled, and it shows the stored off.
  EXPECT_FALSE(form->button("MidiBtn")->isEnabled());
  EXPECT_FALSE(form->button("MidiBtn")->isChecked());
  form->show();
  EXPECT_TRUE(form->close());
  // The stored off is written back unchanged.
  EXPECT_EQ(Stored("common/music"), "0");
}

TEST_F(MainWindow, MusicFilesAreFoundAndTakenInTurn) {
  // Empty files: only the two .mid files count as music.
  for (const char* name : {"a.mid", "b.mid", "notes.txt"}) {
    QFile f(programs.filePath(name));
    f.open(QIODevice::WriteOnly);
  }
  Start(Folder({"b1.bmp"}));
  EXPECT_TRUE(form->button("MidiBtn")->isEnabled());
  ASSERT_EQ(form->music().files().size(), 2u);
  EXPECT_EQ(form->music().current(), 0u);
  // Switching off keeps the current tune; switching on moves to the next, wrapping after the last.
  form->button("MidiBtn")->click();  // off
  EXPECT_EQ(form->music().current(), 0u);
  form->button("MidiBtn")->click();  // on: the next file
  EXPECT_EQ(form->music().current(), 1u);
  form->button("MidiBtn")->click();
  form->button("MidiBtn")->click();
  EXPECT_EQ(form->music().current(), 0u) << "after the last file the first again";
}

// Beside the program lie only the board pictures, the tunes, the help file and
// its viewer; everything else the game shows or plays is built into it.
TEST_F(MainWindow, TheGameRunsAndSoundsWithOnlyItsOwnFilesBesideIt) {
  const QStringList beside = QDir(BLIVO_GAME_DIR).entryList(QDir::Files);
  for (const QString& file : beside)
    EXPECT_TRUE(QRegularExpression(R"(^(b[1-4](@2x)?\.bmp|.*\.mid|tnix\.chm|blivoturnix|blivoturnix-help)$)").match(file).hasMatch())
        << file.toStdString() << " lies beside the program";
  // Only one picture, one tune and the help file are given, yet all sounds, glyphs and pictures
  // load.
  Start(Folder({"b1.bmp", "turnix1.mid", "tnix.chm"}));
  ASSERT_TRUE(form->created());
  form->TimerTimer();
  EXPECT_EQ(form->soundsLoaded(), 5);
  EXPECT_EQ(form->music().files().size(), 1u);
  for (const ToolButtonEntry& entry : ToolButtons()) EXPECT_FALSE(form->button(entry.name)->icon().isNull()) << entry.name;
  EXPECT_FALSE(form->timeLabel()->pixmap().isNull());
  EXPECT_FALSE(form->dialogBackground().isNull());
  // The clock's last cell shows the digit 0 of the built-in strip.
  form->timboxPaint();
  const Bitmap strip = EmbeddedBitmap("digits");
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 11; ++x) ASSERT_EQ(form->clockBitmap().pixel(65 + x, y), strip.pixel(x, y));
}

// With the music off the synthesizer's sound font is never read: no tune is opened.
TEST_F(MainWindow, MusicOffOpensNoTune) {
  Store("common/music", "0");
  Start();
  ASSERT_TRUE(form->button("MidiBtn")->isEnabled());
  for (int i = 0; i < 3; ++i) form->TimerTimer();
  // Three ticks with the music off leave no tune opened.
  EXPECT_FALSE(form->music().opened());
  form->button("MidiBtn")->click();
  // Switching the music on opens the next tune.
  EXPECT_TRUE(form->music().opened()) << "switching the music on opens the next tune";
}

TEST_F(MainWindow, TheGamesOwnTunesPlayFromTheFirstTickAndPauseWhenSwitchedOff) {
  Start();
  // The real folder holds at least three tunes.
  ASSERT_GE(form->music().files().size(), 3u);
  EXPECT_FALSE(form->music().playing()) << "not started at start-up";
  EXPECT_FALSE(form->music().opened()) << "nor opened before it plays";
  form->TimerTimer();
  EXPECT_EQ(form->soundsLoaded(), 5) << "the sounds are there by the first tick";
  // The first tick loads the sounds and starts the music.
  EXPECT_TRUE(form->music().playing());
  form->button("MidiBtn")->click();
  EXPECT_FALSE(form->music().playing());
  EXPECT_EQ(form->button("MidiBtn")->toolTip(), "Ich like the music.");
  form->TimerTimer();
  // Ticks do not restart music that was switched off.
  EXPECT_FALSE(form->music().playing()) << "the upkeep leaves switched-off music alone";
  form->button("MidiBtn")->click();
  EXPECT_TRUE(form->music().playing());
  // On again plays the next tune, index 1.
  EXPECT_EQ(form->music().current(), 1u);
}

TEST_F(MainWindow, AStoredPlaceIsUsedOnlyWhereItCanBeSeen) {
  Store("common/MainForm", "200,0,1,40,50,540,416");
  Start();
  form->show();
  // A visible stored place is used as it stands.
  EXPECT_EQ(form->frameGeometry().topLeft(), QPoint(40, 50));
  form.reset();

  // A place far off every screen is not used; the window is placed on the primary screen instead.
  Store("common/MainForm", "200,0,1,30000,-9000,30500,-8600");
  Start();
  form->show();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(screen.contains(form->frameGeometry().topLeft())) << "placed where it can be seen";
}

// Whether the clock's picture shows the time v, every pixel of it.
bool ClockShows(const TMainForm& form, std::int32_t v) {
  // Builds the clock the form should show for v, at the form's own scale, and compares every
  // pixel. A different size counts as no match.
  const Bitmap strip = EmbeddedBitmap("digits", form.clockBitmap().scale());
  Bitmap expected(kTimboxWidth, kTimboxHeight, 0, strip.scale());
  ComposeClock(expected, strip, v);
  if (expected.width() != form.clockBitmap().width() || expected.height() != form.clockBitmap().height()) return false;
  for (int y = 0; y < expected.height(); ++y)
    for (int x = 0; x < expected.width(); ++x)
      if (expected.pixel(x, y) != form.clockBitmap().pixel(x, y)) return false;
  return true;
}

TEST_F(MainWindow, ItsLifeGoesFromMadeToPlacedPaintedAndClosed) {
  Start();
  // Made, then Placed on show, then Painted after the first paint. Sounds load only once the board
  // has been painted.
  EXPECT_EQ(form->phase(), WindowLife::Phase::Made);
  EXPECT_EQ(form->soundsLoaded(), 0) << "no sound before the board is on the screen";
  form->show();
  EXPECT_EQ(form->phase(), WindowLife::Phase::Placed);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->phase() == WindowLife::Phase::Painted; }, 5000));
  EXPECT_GT(form->soundsLoaded(), 0) << "what follows the first paint";
  // The greeting comes over the painted board.
  EXPECT_EQ(asked, (std::vector<std::string>{"splash", "tongue:timer on"})) << "the greeting over the painted board";
  endGameAnswer = kModalCancel;
  dialogs.endGame = [&] {
    // Notes whether the question is asked in the AskingToClose phase.
    asked.push_back(form->phase() == WindowLife::Phase::AskingToClose ? "asking" : "?");
    return endGameAnswer;
  };
  form->UseDialogs(dialogs);
  EXPECT_FALSE(form->close());
  EXPECT_EQ(asked.back(), "asking");
  // No returns the window to Painted; yes ends in Closed.
  EXPECT_EQ(form->phase(), WindowLife::Phase::Painted) << "no: back where it was";
  endGameAnswer = kModalOk;
  EXPECT_TRUE(form->close());
  EXPECT_EQ(form->phase(), WindowLife::Phase::Closed);
}

TEST_F(MainWindow, TheClockShowsTheTimeOfThePuzzleShownAfterEveryChange) {
  Start();
  form->show();
  // A running Gripple at 123, then New game.
  GameTurned();
  PlayTime[Gripple] = 122;
  // One tick takes 122 to 123.
  form->TimerTimer();
  ASSERT_TRUE(ClockShows(*form, 123));
  form->MixBtnClick();
  ASSERT_EQ(PlayTime[Gripple], 0);
  // New game shows 0 at once, with no tick needed.
  EXPECT_TRUE(ClockShows(*form, 0)) << "after New game";

  // Hexagon running at 57, then the next variant.
  form->button("HexagonBtn")->click();
  ASSERT_EQ(PuzzleMode, Hexagon);
  GameTurned();
  PlayTime[Hexagon] = 56;
  form->TimerTimer();
  ASSERT_TRUE(ClockShows(*form, 57));
  // A step to the next variant sets the time to 0 and shows it.
  form->OptionBtnMouseDown(20, 5);
  ASSERT_EQ(PlayTime[Hexagon], 0);
  EXPECT_TRUE(ClockShows(*form, 0)) << "after a variant step";

  // Back to Gripple and to Hexagon again: each puzzle shows its own time.
  PlayTime[Hexagon] = 42;
  form->button("GrippleBtn")->click();
  // Each switch shows the chosen puzzle's own time: Gripple's 0, then Hexagon's 42.
  EXPECT_TRUE(ClockShows(*form, 0)) << "Gripple's time after the switch";
  form->button("HexagonBtn")->click();
  EXPECT_TRUE(ClockShows(*form, 42)) << "Hexagon's time after the switch back";
}

// The timer's ticks, each seen between two readings of the clock a few
// milliseconds apart: the typical time from one to the next is the timer's
// interval. A busy machine makes some ticks late, and the one after such a
// tick early; the median is neither.
TEST_F(MainWindow, TheTimerTicksEvery200Milliseconds) {
  Start();
  form->show();
  GameTurned();
  ASSERT_TRUE(GameRunning());
  using Clock = std::chrono::steady_clock;
  std::vector<double> seen;  // ms, the middle of the readings around each tick
  std::int32_t last = PlayTime[PuzzleMode];
  const auto start = Clock::now();
  auto before = start;
  while (before < start + std::chrono::milliseconds(3000)) {
    // Polls every 2 ms and marks a tick when the count changes.
    QTest::qWait(2);
    const auto after = Clock::now();
    if (PlayTime[PuzzleMode] != last) {
      last = PlayTime[PuzzleMode];
      // The tick lies between the two readings, so it is stamped at their middle.
      seen.push_back(std::chrono::duration<double, std::milli>(before + (after - before) / 2 - start).count());
    }
    before = after;
  }
  // Six ticks in three seconds at least.
  ASSERT_GE(seen.size(), 6u) << "a tick at least every half second";
  std::vector<double> gaps;
  for (std::size_t i = 1; i < seen.size(); ++i) gaps.push_back(seen[i] - seen[i - 1]);
  // nth_element puts the middle gap in place without a full sort.
  std::nth_element(gaps.begin(), gaps.begin() + static_cast<std::ptrdiff_t>(gaps.size() / 2), gaps.end());
  const double median = gaps[gaps.size() / 2];
  // 170 to 235 ms brackets the 200 ms interval.
  EXPECT_GT(median, 170);
  EXPECT_LT(median, 235);
}

TEST_F(MainWindow, TheClockCountsFiveTimesASecond) {
  Start();
  form->show();
  GameTurned();
  ASSERT_TRUE(GameRunning());
  // The counts are read between clock readings: whatever the machine does,
  // the clock ran at least from `inner` to `innerEnd` and at most from
  // `outer` to `outerEnd`.
  using Clock = std::chrono::steady_clock;
  const auto outer = Clock::now();
  const std::int32_t first = PlayTime[PuzzleMode];
  const auto inner = Clock::now();
  QTest::qWait(2000);
  const auto innerEnd = Clock::now();
  const std::int32_t last = PlayTime[PuzzleMode];
  const auto outerEnd = Clock::now();
  const auto ms = [](auto d) { return std::chrono::duration_cast<std::chrono::milliseconds>(d).count(); };
  const long counted = last - first;
  // At most one count per 200 ms, and one more for the count that may come
  // at the very start; a late timer may drop counts, but never half of them.
  EXPECT_LE(counted, ms(outerEnd - outer) / 200 + 1);
  // Worked: a 2000 ms wait gives at most 2000 / 200 + 1 = 11 counts and at least 2000 / 400 = 5.
  EXPECT_GE(counted, ms(innerEnd - inner) / 400);
}

}  // namespace
}  // namespace blivo
