// Paints the pictures of the help pages with the puzzles' own drawing: each
// board as the window shows it, mixed and solved, a turn either way, the
// variants, and the sequences the pages teach, before and after. The boards
// are composed from the pictures' finer paintings. Every picture of the whole
// board comes twice: NAME.jpg at half the board's size for the page, and
// NAME@2x.jpg at the board's size, for scaled screens (marbled grounds take a
// third of the room as JPEG they take as PNG). Hexagon's small pills are
// shown in a close-up of its field instead, at the board's own size (NAME.png)
// and at twice it (NAME@2x.png).
// Usage: make_help_pictures GAME_FOLDER OUTPUT_FOLDER PROJECT_FILE
// The project file (the help compiler's .hhp) gets every picture in its
// list of files, as a path from its own folder.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <string>
#include <vector>

#include "help/pictures/help_moves.h"
#include "pictures/board_picture.h"
#include "puzzles/board.h"
#include "puzzles/current_puzzle.h"
#include "puzzles/gripple.h"
#include "puzzles/hexagon.h"
#include "puzzles/oktopus.h"
#include "puzzles/wedding.h"

namespace blivo {
namespace {

// The puzzles call for sounds and pauses while they turn; a picture needs neither.
class StillHost : public PuzzleHost {
 public:
  void playWave(int) override {}
  void delay(std::uint32_t) override {}
  void puzzleSolved() override {}
};

struct Mark {
  BoardPoint centre;
  int radius;
};

const char* const kNames[kPuzzleCount] = {"gripple", "hexagon", "oktopus", "wedding"};

BoardPoint Shifted(BoardPoint p, int dx, int dy) { return {p.x + dx, p.y + dy}; }

// Where a piece of cell `cell` lies on the board, and how big it is.
Mark PieceMark(int puzzle, int cell) {
  switch (puzzle) {
    case Gripple: return {GripplePieceCentre((cell - 1) / 4 + 1, (cell - 1) % 4 + 1), 27};
    case Hexagon:
      for (int r = 1; r <= HexagonVariants(HexagonVariant).rings; ++r)
        for (int p = 0; p < 6; ++p)
          if (HexagonRingCell(r, p) == cell) return {HexagonRingCentre(r) + HexagonFrameOffset(0, p), 12};
      break;
    case Wedding:
      for (int r = 1; r <= 2; ++r)
        for (int j = 0; j < WeddingVariants(WeddingVariant).ballsPerRing; ++j)
          if (WeddingRings[r - 1][j] == cell)
            return {WeddingBallCentre(r, kWeddingFirstAngle + j * static_cast<double>(WeddingVariants(WeddingVariant).stepAngle)), 24};
      break;
  }
  return {{0, 0}, 0};
}

Mark RotorMark(int puzzle, int rotor) {
  switch (puzzle) {
    case Gripple: return {GrippleRotorCentre(rotor), 66};
    case Hexagon: return {HexagonRingCentre(rotor), 31};
    case Oktopus: return {Shifted(OktopusPlateCorner(rotor), 50, 50), 53};
    case Wedding: return {kWeddingRingCentres[rotor - 1], kWeddingRadius + 20};
  }
  return {{0, 0}, 0};
}

class Painter {
 public:
  explicit Painter(QDir output) : output_(std::move(output)) {}

  // The board as it is on the screen now, with its marks, in both sizes; or
  // the part `closeUp` of it at the board's own size, and at twice that as
  // NAME@2x.png where the board is composed from the finer painting.
  void Save(const std::string& name, const std::vector<Mark>& marks = {}, const QRect& closeUp = {}) {
    const Bitmap& shown = BoardScreen.bitmap;
    const int scale = shown.scale();
    QImage board(shown.width(), shown.height(), QImage::Format_RGB32);
    for (int y = 0; y < shown.height(); ++y)
      std::copy_n(shown.scanLine(y), shown.width(), reinterpret_cast<std::uint32_t*>(board.scanLine(y)));
    board.setDevicePixelRatio(scale);
    {
      QPainter p(&board);
      p.setRenderHint(QPainter::Antialiasing);
      for (const Mark& m : marks) {
        // A gold ring with a dark edge shows on every ground.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(30, 20, 0), 6));
        p.drawEllipse(QPointF(m.centre.x, m.centre.y), m.radius, m.radius);
        p.setPen(QPen(QColor(255, 210, 60), 3));
        p.drawEllipse(QPointF(m.centre.x, m.centre.y), m.radius, m.radius);
      }
    }
    board.setDevicePixelRatio(1);
    const auto reduced = [](const QImage& image, int width, int height) {
      return image.size() == QSize(width, height)
                 ? image
                 : image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    if (!closeUp.isNull()) {
      const QImage fine = board.copy(closeUp.x() * scale, closeUp.y() * scale, closeUp.width() * scale,
                                     closeUp.height() * scale);
      Write(reduced(fine, closeUp.width(), closeUp.height()), name + ".png");
      if (scale == 2) Write(fine, name + "@2x.png");
      return;
    }
    Write(reduced(board, kBoardWidth, kBoardHeight), name + "@2x.jpg");
    Write(reduced(board, kBoardWidth / 2, (kBoardHeight + 1) / 2), name + ".jpg");
  }

  bool ok() const { return ok_; }
  const QStringList& written() const { return written_; }

 private:
  void Write(const QImage& image, const std::string& file) {
    const QString path = output_.filePath(QString::fromStdString(file));
    if (!image.save(path, nullptr, file.ends_with(".jpg") ? 90 : -1)) {
      std::fprintf(stderr, "make_help_pictures: cannot write %s\n", path.toLocal8Bit().constData());
      ok_ = false;
    }
    written_ << path;
  }

  QDir output_;
  bool ok_ = true;
  QStringList written_;
};

void Solve(int puzzle) {
  switch (puzzle) {
    case Gripple: GrippleBoard = GrippleTarget; break;
    case Hexagon:
      for (int c = 1; c <= 96; ++c) HexagonBoard[c] = static_cast<std::uint8_t>(HexagonTarget(c));
      break;
    case Oktopus:
      for (const auto& [first, second] : OktopusPairs())
        OktopusPlates[first.plate][first.slot] = OktopusPlates[second.plate][second.slot];
      break;
    case Wedding:
      for (int c = 1; c <= 46; ++c) WeddingBoard[c] = static_cast<std::uint8_t>(WeddingTarget(WeddingVariant, c));
      break;
  }
}

void Turn(int puzzle, int rotor, bool left) {
  switch (puzzle) {
    case Gripple: left ? GrippleTurnLeft(rotor) : GrippleTurnRight(rotor); break;
    case Hexagon: left ? HexagonTurnLeft(rotor) : HexagonTurnRight(rotor); break;
    case Oktopus: left ? OktopusShiftLeft(rotor) : OktopusShiftRight(rotor); break;
    case Wedding: left ? WeddingStepForward(rotor) : WeddingStepBack(rotor); break;
  }
}

// A fresh game of the puzzle in its variant, the same at every build; another
// attempt deals another game.
void Deal(int puzzle, int variant, int attempt = 0) {
  PuzzleMode = static_cast<std::uint8_t>(puzzle);
  HexagonVariant = puzzle == Hexagon ? variant : 1;
  WeddingVariant = puzzle == Wedding ? variant : 1;
  GripplePatternNo = 0;
  Randomize(static_cast<std::uint32_t>(1996 + 10 * puzzle + variant + 1000 * attempt));
  PuzzleInit();
}

// The colour on a cell of the puzzle, in the cell numbers of the sequences.
int ColourAt(int puzzle, int cell) {
  switch (puzzle) {
    case Gripple: return GrippleBoard[(cell - 1) / 4][(cell - 1) % 4];
    case Hexagon: return HexagonBoard[cell];
    case Wedding: return WeddingBoard[cell];
  }
  return 0;
}

// True when every piece the sequence moves lands where another colour stood:
// its pictures then show each move it makes, not only some of them.
bool EveryTravelShows(const HelpSequence& s) {
  for (const auto& [from, to] : s.travels)
    if (ColourAt(s.puzzle, from) == ColourAt(s.puzzle, to)) return false;
  return true;
}

bool Paint(const QString& gameFolder, Painter& painter) {
  StillHost host;
  SetPuzzleHost(&host);
  const int turned[kPuzzleCount] = {3, 4, 4, 1};  // the middle plate or ring, Wedding's left ring
  // Hexagon's first variant, with room for the marks.
  const QRect field(100, 80, 185, 170);
  for (int puzzle = 0; puzzle < kPuzzleCount; ++puzzle) {
    const std::string name = kNames[puzzle];
    // Composed from the finer painting, as a screen scaled by 2 shows the board.
    std::string error, passedOver;
    if (!LoadBoardPicture((gameFolder + PuzzleRowOf(puzzle).pictureFile).toStdString(), 2, BackgroundBitmap, error,
                          passedOver) ||
        BackgroundBitmap.scale() != 2) {
      std::fprintf(stderr, "make_help_pictures: %s%s\n", error.c_str(), passedOver.c_str());
      return false;
    }
    BoardBitmap = Bitmap(kBoardWidth, kBoardHeight, 0, 2);
    BoardScreen.bitmap = Bitmap(kBoardWidth, kBoardHeight, 0, 2);
    Deal(puzzle, 1);
    PuzzleDraw();
    painter.Save(name + "-board");
    const Mark rotor = RotorMark(puzzle, turned[puzzle]);
    const QRect closeUp = puzzle == Hexagon ? field : QRect();
    painter.Save(name + "-turn-before", {rotor}, closeUp);
    for (const bool left : {true, false}) {
      Turn(puzzle, turned[puzzle], left);
      PuzzleDraw();
      painter.Save(name + (left ? "-turn-left" : "-turn-right"), {rotor}, closeUp);
      Turn(puzzle, turned[puzzle], !left);
    }
    Solve(puzzle);
    PuzzleDraw();
    painter.Save(name + "-solved");

    for (int v = 1; v <= PuzzleRowOf(puzzle).variantCount; ++v) {
      Deal(puzzle, v);
      PuzzleDraw();
      painter.Save(name + "-variant-" + std::to_string(v));
    }

    for (const HelpSequence& s : HelpSequences()) {
      if (s.puzzle != puzzle) continue;
      Deal(puzzle, s.variant);
      for (int attempt = 1; attempt < 100 && !EveryTravelShows(s); ++attempt) Deal(puzzle, s.variant, attempt);
      std::vector<Mark> marks;
      for (const auto& [from, to] : s.travels) marks.push_back(PieceMark(puzzle, from));
      PuzzleDraw();
      const QRect closeUp = puzzle == Hexagon ? field : QRect();
      painter.Save(std::string(s.name) + "-before", marks, closeUp);
      PlayHelpSequence(s);
      PuzzleDraw();
      painter.Save(std::string(s.name) + "-after", marks, closeUp);
    }
  }
  SetPuzzleHost(nullptr);
  return painter.ok();
}

// Puts the pictures into the project's [FILES] list.
bool ListInProject(const QString& project, const QStringList& pictures) {
  QFile file(project);
  if (!file.open(QIODevice::ReadOnly)) return false;
  QString text = QString::fromUtf8(file.readAll());
  file.close();
  const qsizetype files = text.indexOf("[FILES]\n");
  if (files < 0) return false;
  const QDir base = QFileInfo(project).dir();
  QString lines;
  for (const QString& p : pictures) lines += base.relativeFilePath(p) + "\n";
  text.insert(files + 8, lines);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return file.write(text.toUtf8()) >= 0;
}

}  // namespace
}  // namespace blivo

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_help_pictures GAME_FOLDER OUTPUT_FOLDER PROJECT_FILE\n");
    return 2;
  }
  const QString gameFolder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + "/";
  const QDir output(QString::fromLocal8Bit(argv[2]));
  if (!output.mkpath(".")) {
    std::fprintf(stderr, "make_help_pictures: cannot make %s\n", argv[2]);
    return 1;
  }
  blivo::Painter painter(output);
  if (!blivo::Paint(gameFolder, painter)) return 1;
  if (!blivo::ListInProject(QString::fromLocal8Bit(argv[3]), painter.written())) {
    std::fprintf(stderr, "make_help_pictures: cannot list the pictures in %s\n", argv[3]);
    return 1;
  }
  return 0;
}
