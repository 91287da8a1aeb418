// The main window on a scaled screen (the factor comes from QT_SCALE_FACTOR):
// the board is composed from the pictures' painting for the screen and shown
// as composed, a player's own picture without such a painting pixel for
// pixel, and a press on any screen pixel means the board pixel under it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <cmath>

#include "app/board_widgets.h"
#include "app/clock_display.h"
#include "app/tool_bar.h"
#include "app/main_form.h"
#include "dialogs/dialog_set.h"
#include "dialogs/highscore_dialog.h"
#include "pictures/display_scale.h"
#include "pictures/embedded_assets.h"
#include "puzzle_fixture.h"
#include "puzzles/current_puzzle.h"
#include "puzzles/gripple.h"
#include "puzzles/hexagon.h"
#include "puzzles/oktopus.h"
#include "puzzles/wedding.h"
#include "shared/language.h"

namespace blivo {
namespace {

using testing::LoadGamePicture;

// A puzzle and a point on one of its rotors.
struct PuzzleAndRotor {
  int mode;
  BoardPoint rotor;
};
const PuzzleAndRotor kPuzzles[] = {
    {Gripple, GrippleRotorCentre(3)},
    {Hexagon, HexagonRingCentre(1)},
    {Oktopus, OktopusPlateCorner(4) + BoardPoint{50, 50}},
    {Wedding, {249, 100}},
};

class StillHost : public PuzzleHost {
 public:
  void playWave(int) override {}
  void delay(std::uint32_t) override {}
  void puzzleSolved() override {}
};

class ScaledWindow : public ::testing::Test {
 protected:
  void SetUp() override { qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit()); }

  void Start(const std::string& folder = BLIVO_GAME_DIR) {
    form = std::make_unique<TMainForm>(TMainForm::Options{folder, PlaceholderDialogs()});
    ASSERT_TRUE(form->created());
    form->SetGreetingDue(false);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QCoreApplication::processEvents();
    factor = form->devicePixelRatioF();
  }

  // A program folder with the plain pictures only, as a player's own pictures come.
  std::string PlainPicturesOnly() {
    for (const char* f : {"b1.bmp", "b2.bmp", "b3.bmp", "b4.bmp"})
      QFile::copy(QString::fromStdString(testing::GameFile(f)), programs.filePath(f));
    return programs.path().toStdString() + "/";
  }

  QWidget* Box() const { return form->findChild<QWidget*>("box"); }

  // The window as it paints itself for the screen, in device pixels.
  QImage OnScreen() const { return form->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  // The current puzzle's board as its routines compose it from the painting
  // at scale, away from the window, for the state it is in now.
  Bitmap Composed(int scale) const {
    Bitmap background = std::move(BackgroundBitmap), board = std::move(BoardBitmap);
    Screen screen;
    std::swap(screen.bitmap, BoardScreen.bitmap);
    std::swap(screen.shown, BoardScreen.shown);
    StillHost still;
    SetPuzzleHost(&still);
    BackgroundBitmap = LoadGamePicture(PuzzleRowOf(PuzzleMode).pictureFile, scale);
    PuzzlePictureReloaded();
    BoardBitmap = Bitmap(kBoardWidth, kBoardHeight, 0, scale);
    BoardScreen.bitmap = Bitmap(kBoardWidth, kBoardHeight, 0x123456, scale);
    PuzzleDraw();
    Bitmap composed = std::move(BoardScreen.bitmap);
    BackgroundBitmap = std::move(background);
    BoardBitmap = std::move(board);
    std::swap(screen.bitmap, BoardScreen.bitmap);
    std::swap(screen.shown, BoardScreen.shown);
    SetPuzzleHost(form.get());
    return composed;
  }

  // The board drawn by a window of this factor from `board`, in device pixels.
  QImage AsShown(const Bitmap& board) const {
    QImage window(OnScreen().size(), QImage::Format_RGB32);
    window.setDevicePixelRatio(factor);
    window.fill(Qt::black);
    QPainter p(&window);
    p.translate(0, kToolBarHeight);
    PaintBitmap(p, board);
    p.end();
    return window;
  }

  int BoardTop() const { return static_cast<int>(std::lround(kToolBarHeight * factor)); }

  // Every screen pixel of the board is the device pixel of `board` under it:
  // a block of factor / scale pixels for each.
  ::testing::AssertionResult ShowsPixelForPixel(const Bitmap& board) const {
    const QImage shot = OnScreen();
    const double block = factor / board.scale();
    for (int dy = 0; dy < static_cast<int>(kBoardHeight * factor); ++dy)
      for (int dx = 0; dx < static_cast<int>(kBoardWidth * factor); ++dx) {
        const int sx = std::min(static_cast<int>(dx / block), board.width() - 1);
        const int sy = std::min(static_cast<int>(dy / block), board.height() - 1);
        if ((shot.pixel(dx, BoardTop() + dy) & 0xFFFFFF) != board.pixel(sx, sy))
          return ::testing::AssertionFailure() << "screen pixel " << dx << "," << dy << " is not device pixel " << sx
                                               << "," << sy << " of the board at scale " << board.scale();
      }
    return ::testing::AssertionSuccess();
  }

  // Every screen pixel of the board shows a pixel of the board bitmap: at an
  // integer factor exactly the one under it, at any other one of its
  // neighbours, and never a colour mixed from them.
  ::testing::AssertionResult BoardShownCrisply() const {
    if (std::abs(factor - std::round(factor)) < 1e-9) return ShowsPixelForPixel(BoardScreen.bitmap);
    const QImage shot = OnScreen();
    const Bitmap& board = BoardScreen.bitmap;
    for (int dy = 0; dy < static_cast<int>(333 * factor); ++dy)
      for (int dx = 0; dx < static_cast<int>(500 * factor); ++dx) {
        const QRgb shown = shot.pixel(dx, BoardTop() + dy) & 0xFFFFFF;
        const int sx = std::min(static_cast<int>(dx / factor), 499), sy = std::min(static_cast<int>(dy / factor), 332);
        bool found = false;
        for (int ny = std::max(sy - 1, 0); ny <= std::min(sy + 1, 332) && !found; ++ny)
          for (int nx = std::max(sx - 1, 0); nx <= std::min(sx + 1, 499) && !found; ++nx)
            found = shown == board.pixel(nx, ny);
        if (!found) return ::testing::AssertionFailure() << "screen pixel " << dx << "," << dy << " is a mixed colour";
      }
    return ::testing::AssertionSuccess();
  }

  // The share of the board's screen pixels (its whole rows of them) that
  // differ from the board as `expected` shows it by more than a trace in a colour.
  double DifferingShare(const QImage& expected) const {
    const QImage shot = OnScreen();
    long long differing = 0, pixels = 0;
    for (int y = BoardTop() + 1; y < BoardTop() + static_cast<int>(kBoardHeight * factor) - 1; ++y)
      for (int x = 0; x < static_cast<int>(kBoardWidth * factor); ++x, ++pixels) {
        const QRgb a = shot.pixel(x, y), b = expected.pixel(x, y);
        differing += std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                               std::abs(qBlue(a) - qBlue(b))}) > 6;
      }
    return static_cast<double>(differing) / pixels;
  }

  // The board as the screen must show it: the composition at the painting
  // for the screen, pixel for pixel at a whole factor, reduced smoothly at one between.
  void ExpectTheComposition(const std::string& when) {
    const int scale = PaintedScaleFor(factor);
    ASSERT_EQ(BoardScreen.bitmap.scale(), scale) << when;
    const Bitmap composed = Composed(scale);
    // What the puzzle put on show, frame by frame, ends as the composition of its state ...
    EXPECT_EQ(testing::Difference(BoardScreen.bitmap, composed), Rect{}) << when;
    // ... and the window shows that as the screen needs it.
    // A copy of the plain composition with each pixel doubled is another picture.
    Bitmap doubled(kBoardWidth, kBoardHeight, 0, scale);
    BlockCopy(doubled, 0, 0, kBoardWidth, kBoardHeight, Composed(1), 0, 0, RasterOp::Copy);
    if (ShownSmoothly(scale, factor)) {
      EXPECT_LT(DifferingShare(AsShown(composed)), 0.001) << when << ": the screen shows the composition reduced";
      EXPECT_GT(DifferingShare(AsShown(doubled)), 0.02) << when << ": and not the plain one";
      return;
    }
    EXPECT_TRUE(ShowsPixelForPixel(composed)) << when;
    if (scale > 1) {
      EXPECT_FALSE(ShowsPixelForPixel(doubled)) << when << ": the plain picture doubled passes too";
    }
  }

  // Presses at the centre of one screen pixel of the board.
  void PressAtDevicePixel(Qt::MouseButton button, int dx, int dy) {
    const QPointF local((dx + 0.5) / factor, (dy + 0.5) / factor);
    QMouseEvent press(QEvent::MouseButtonPress, local, Box()->mapToGlobal(local), button, button, Qt::NoModifier);
    QApplication::sendEvent(Box(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, Box()->mapToGlobal(local), button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(Box(), &release);
  }

  // The first screen pixel whose centre lies in board column x (or row).
  int FirstDevicePixelOf(int x) const { return static_cast<int>(std::ceil(x * factor - 0.5)); }

  void ShowPuzzle(int mode) {
    form->SelectPuzzle(mode);
    form->repaint();
    QCoreApplication::processEvents();
  }

  QTemporaryDir config;
  QTemporaryDir programs;
  std::unique_ptr<TMainForm> form;
  qreal factor = 1;
};

TEST_F(ScaledWindow, TheWholeWindowGrowsByTheFactor) {
  Start();
  EXPECT_GT(factor, 1.0) << "run with QT_SCALE_FACTOR above 1";
  EXPECT_EQ(form->size(), QSize(500, 366)) << "the layout keeps the game's own pixels";
  const QImage shot = OnScreen();
  EXPECT_NEAR(shot.width(), 500 * factor, 1.0);
  EXPECT_NEAR(shot.height(), 366 * factor, 1.0);
  EXPECT_EQ(form->button("BlivoBtn")->geometry(), QRect(468, 4, 29, 25));
}

TEST_F(ScaledWindow, EveryPuzzleShowsItsPaintingForTheScreenAlsoAfterAMove) {
  Start();
  EXPECT_EQ(form->paintedScale(), PaintedScaleFor(factor));
  for (const PuzzleAndRotor& p : kPuzzles) {
    ShowPuzzle(p.mode);
    const std::string name = PuzzleRowOf(p.mode).pictureFile;
    ExpectTheComposition(name + " after the first paint");
    PressAtDevicePixel(Qt::LeftButton, FirstDevicePixelOf(p.rotor.x), FirstDevicePixelOf(p.rotor.y));
    EXPECT_EQ(GameState[p.mode], Running) << name << ": the press turned a rotor";
    ExpectTheComposition(name + " after a move drawn frame by frame");
  }
}

TEST_F(ScaledWindow, TheClockShowsItsPaintingForTheScreen) {
  Start();
  EXPECT_EQ(form->clockBitmap().scale(), PaintedScaleFor(factor));
  PlayTime[Gripple] = 1234;
  form->timboxPaint();
  // Each cell of the clock is the strip's cell of its digit, at the clock's scale.
  const Bitmap strip = EmbeddedBitmap("digits", form->clockBitmap().scale());
  const Bitmap& clock = form->clockBitmap();
  const int s = clock.scale();
  const int digits[6] = {-1, -1, 1, 2, 3, 4};
  for (int cell = 2; cell < 6; ++cell)
    for (int y = 0; y < kClockCellHeight * s; ++y)
      for (int x = 0; x < kClockCellWidth * s; ++x)
        ASSERT_EQ(clock.pixel(kClockPitch * cell * s + x, y), strip.pixel(kClockCellWidth * digits[cell] * s + x, y))
            << "cell " << cell;
}

TEST_F(ScaledWindow, APlayersOwnPictureWithoutAFinerPaintingIsShownPixelForPixel) {
  Start(PlainPicturesOnly());
  EXPECT_EQ(BoardScreen.bitmap.scale(), 1) << "composed from the plain picture";
  EXPECT_TRUE(BoardShownCrisply()) << "after the first paint";
  GrippleBoard = {{{1, 2, 3, 4}, {2, 3, 4, 1}, {3, 4, 1, 2}, {4, 1, 2, 3}}};
  form->update();
  QCoreApplication::processEvents();
  const BoardPoint centre = GrippleRotorCentre(3);
  PressAtDevicePixel(Qt::LeftButton, FirstDevicePixelOf(centre.x), FirstDevicePixelOf(centre.y));
  EXPECT_EQ(GameState[Gripple], Running) << "the press turned the middle plate";
  EXPECT_TRUE(BoardShownCrisply()) << "after a move drawn piece by piece";
}

TEST_F(ScaledWindow, AScreenOfAnotherScaleGetsItsOwnPainting) {
  Start();
  ShowPuzzle(Wedding);
  const int own = form->paintedScale();
  const QImage& dialogGround = form->dialogBackground();
  DialogSet dialogs(form.get(), dialogGround, form->settingsStore(), [] {});
  const auto dialogShown = [&] { return dialogs.highscore().grab().toImage(); };
  const QImage dialogBefore = dialogShown();
  const QWidget* panel = form->findChild<QWidget*>("ToolPanel");
  ASSERT_NE(panel, nullptr);
  const auto groundScale = [&] { return panel->palette().brush(QPalette::Window).texture().devicePixelRatio(); };
  EXPECT_EQ(dialogGround.devicePixelRatio(), own);
  EXPECT_EQ(groundScale(), own);
  EXPECT_EQ(dialogShown(), dialogBefore);
  form->UsePaintedScale(own == 1 ? 2 : 1);
  form->repaint();
  QCoreApplication::processEvents();
  EXPECT_EQ(BoardScreen.bitmap.scale(), own == 1 ? 2 : 1);
  EXPECT_EQ(form->clockBitmap().scale(), own == 1 ? 2 : 1);
  EXPECT_EQ(dialogGround.devicePixelRatio(), own == 1 ? 2 : 1) << "the dialogs' ground, which they show as it is";
  EXPECT_EQ(groundScale(), own == 1 ? 2 : 1) << "the tool bar's ground";
  EXPECT_NE(dialogShown(), dialogBefore) << "a dialog shows the other painting of its ground";
  const Bitmap composed = Composed(BoardScreen.bitmap.scale());
  EXPECT_EQ(testing::Difference(composed, BoardScreen.bitmap), Rect{}) << "the target of the variant is back too";
  form->UsePaintedScale(own);
  form->repaint();
  QCoreApplication::processEvents();
  ExpectTheComposition("back on the first screen");
  EXPECT_EQ(dialogGround.devicePixelRatio(), own);
  EXPECT_EQ(groundScale(), own);
}

TEST_F(ScaledWindow, APressMeansTheBoardPixelUnderIt) {
  Start();
  // Gripple's plates take presses strictly inside centre +- 20.
  const BoardPoint centre = GrippleRotorCentre(1);
  const int lastInside = FirstDevicePixelOf(centre.x + 20) - 1;
  PressAtDevicePixel(Qt::LeftButton, FirstDevicePixelOf(centre.x + 20), FirstDevicePixelOf(centre.y));
  EXPECT_EQ(GameState[Gripple], Ready) << "the first screen pixel of board column " << centre.x + 20 << " is outside";
  PressAtDevicePixel(Qt::LeftButton, lastInside, FirstDevicePixelOf(centre.y));
  EXPECT_EQ(GameState[Gripple], Running) << "the last screen pixel of board column " << centre.x + 19 << " is inside";

  // Wedding: board column 249 turns the left ring, 250 the right one.
  form->SelectPuzzle(Wedding);
  for (const auto& [column, ring] : {std::pair{249, 1}, std::pair{250, 2}}) {
    for (int edge : {FirstDevicePixelOf(column), FirstDevicePixelOf(column + 1) - 1}) {
      const auto before = WeddingBoard;
      PressAtDevicePixel(Qt::LeftButton, edge, FirstDevicePixelOf(100));
      int leftChanged = 0, rightChanged = 0;
      for (int j = 0; j < WeddingVariants(WeddingVariant).ballsPerRing; ++j) {
        leftChanged += before[WeddingRings[0][j]] != WeddingBoard[WeddingRings[0][j]];
        rightChanged += before[WeddingRings[1][j]] != WeddingBoard[WeddingRings[1][j]];
      }
      // A turn moves the balls of its own ring; the other ring changes at most at the crossings.
      if (ring == 1)
        EXPECT_GT(leftChanged, rightChanged) << "screen pixel " << edge << " of column " << column;
      else
        EXPECT_GT(rightChanged, leftChanged) << "screen pixel " << edge << " of column " << column;
    }
  }
}

TEST_F(ScaledWindow, TheOptionButtonReadsItsDiagonalInTheGamesPixels) {
  Start();
  form->SelectPuzzle(Hexagon);
  HexagonVariant = 1;
  QWidget* option = form->button("OptionBtn");
  // Just above the diagonal at (12, 12): the next variant.
  const QPointF above(12.9, 12.1);
  QMouseEvent press(QEvent::MouseButtonPress, above, option->mapToGlobal(above), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(option, &press);
  EXPECT_EQ(HexagonVariant, 1) << "12.9, 12.1 lies on the diagonal's pixel (12, 12): previous, and 1 stays";
  const QPointF right(13.1, 12.9);
  QMouseEvent again(QEvent::MouseButtonPress, right, option->mapToGlobal(right), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(option, &again);
  EXPECT_EQ(HexagonVariant, 2) << "pixel (13, 12) is above the diagonal";
}

}  // namespace
}  // namespace blivo
