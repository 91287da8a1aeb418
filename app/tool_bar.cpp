/*
 * Builds the tool bar from one shared table: the game's buttons, then one button per puzzle from
 * its row, then the language, help, info and blivo buttons. The constructor creates one button per
 * table entry in the same order, so buttons_[i] belongs to ToolButtons()[i]; lookup by name and
 * ApplyHints both rely on that pairing. The clock's frame, ground, caption and timbox are placed
 * just right of the puzzle buttons. The ground picture and the hints can be applied again later
 * for another scale or language.
 */
#include "app/tool_bar.h"

#include <QButtonGroup>
#include <algorithm>
#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <cstring>

#include "app/board_widgets.h"
#include "app/clock_display.h"
#include "pictures/display_scale.h"
#include "pictures/embedded_assets.h"
#include "puzzles/puzzle_rows.h"

namespace blivo {

// The table is built on the first call by a static local initializer and shared afterwards; its
// order is the order of the buttons.
const std::vector<ToolButtonEntry>& ToolButtons() {
  static const std::vector<ToolButtonEntry> buttons = [] {
    std::vector<ToolButtonEntry> all = {
        {"MixBtn", "mix", {4, 4, 25, 25}, ToolKind::Push, &MainTexts::mix},
        {"OptionBtn", "option", {28, 4, 25, 25}, ToolKind::ActsOnPress, &MainTexts::option},
        {"PauseBtn", "pause", {52, 4, 25, 25}, ToolKind::Push, &MainTexts::pause},
        {"soundbtn", "sound", {76, 4, 25, 25}, ToolKind::Toggle, &MainTexts::sound},
        {"MidiBtn", "music", {100, 4, 25, 25}, ToolKind::Toggle, &MainTexts::midi},
        {"HighScoreBtn", "highscore", {124, 4, 25, 25}, ToolKind::Push, &MainTexts::highscore},
        {"ExitBtn", "exit", {148, 4, 25, 25}, ToolKind::Push, &MainTexts::exit},
    };
    // Puzzle entries have no hint member and carry their mode, so HintIn reads texts.puzzles[mode]
    // for them.
    for (int mode = 0; mode < kPuzzleCount; ++mode) {
      const PuzzleRow& row = PuzzleRowOf(mode);
      const Rect r = row.button;
      all.push_back({row.buttonName, row.glyph, QRect(r.x, r.y, r.w, r.h), ToolKind::Puzzle, nullptr, mode});
    }
    const ToolButtonEntry rest[] = {
        {"TongueBtn", "tongue", {394, 4, 25, 25}, ToolKind::Push, &MainTexts::tongue},
        {"HelpBtn", "help", {420, 4, 25, 25}, ToolKind::Push, &MainTexts::help},
        {"InfoBtn", "info", {444, 4, 25, 25}, ToolKind::Push, &MainTexts::info},
        {"BlivoBtn", "blivo", {468, 4, 29, 25}, ToolKind::Push, &MainTexts::blivo},
    };
    all.insert(all.end(), std::begin(rest), std::end(rest));
    return all;
  }();
  return buttons;
}

ClockPlaces ClockPlacesInBar() {
  int left = 0;
  // left ends one pixel past the rightmost puzzle button. For example, a button at x 300 with
  // width 25 gives 326: the bevel at 326, the ground at 327, the label at 331 and the timbox at
  // 363.
  for (const ToolButtonEntry& entry : ToolButtons())
    if (entry.kind == ToolKind::Puzzle) left = std::max(left, entry.place.x() + entry.place.width() + 1);
  return {{left, 4, 120, 26}, {left + 1, 5, 117, 24}, {left + 5, 12, 33, 16}, {left + 37, 7, kTimboxWidth, kTimboxHeight}};
}

ToolBar::ToolBar(QWidget* window, const Bitmap& clock, std::function<void(int x, int y)> pressedAt) {
  panel_ = new QWidget(window);
  panel_->setObjectName("ToolPanel");
  panel_->setGeometry(0, 0, window->width(), kToolBarHeight);
  panel_->setAutoFillBackground(true);
  // The first ground picture's scale comes from the window's device pixel ratio now;
  // UsePaintedScale replaces it when the scale changes.
  UsePaintedScale(PaintedScaleFor(window->devicePixelRatioF()));

  puzzleGroup_ = new QButtonGroup(window);
  // Exclusive group: checking one puzzle button unchecks the others. Its ids are the puzzle modes,
  // which puzzleButton looks up.
  puzzleGroup_->setExclusive(true);
  for (const ToolButtonEntry& entry : ToolButtons()) {
    QToolButton* b = nullptr;
    // Only a press-acting entry becomes a PressButton, which receives pressedAt; every other entry
    // is a plain QToolButton.
    if (entry.kind == ToolKind::ActsOnPress) {
      auto* press = new PressButton(panel_);
      press->onPress = pressedAt;
      b = press;
    } else {
      b = new QToolButton(panel_);
    }
    b->setObjectName(entry.name);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setGeometry(entry.place);
    const QIcon glyph = GlyphIcon(entry.glyph);
    b->setIcon(glyph);
    b->setIconSize(GlyphSize(entry.glyph));
    // Toggles and puzzle buttons are checkable; only the puzzle buttons are also bound together by
    // the exclusive group.
    if (entry.kind == ToolKind::Toggle || entry.kind == ToolKind::Puzzle) b->setCheckable(true);
    if (entry.kind == ToolKind::Puzzle) puzzleGroup_->addButton(b, entry.puzzle);
    // Pushed in table order, keeping index i paired with ToolButtons()[i].
    buttons_.push_back(b);
  }

  auto* bevel = new QFrame(panel_);
  bevel->setObjectName("Bevel1");
  bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  const ClockPlaces places = ClockPlacesInBar();
  bevel->setGeometry(places.bevel);
  auto* tim = new QFrame(panel_);
  tim->setObjectName("tim");
  tim->setGeometry(places.ground);
  tim->setAutoFillBackground(true);
  QPalette black = tim->palette();
  black.setColor(QPalette::Window, Qt::black);
  // The clock's ground is filled black through its palette, behind the caption and the timbox.
  tim->setPalette(black);
  timeLabel_ = new QLabel(panel_);
  timeLabel_->setObjectName("TimeLabel");
  timeLabel_->setGeometry(places.label);
  // The caption is translucent so the black ground shows around its picture.
  timeLabel_->setAttribute(Qt::WA_TranslucentBackground);
  timbox_ = new TimBox(panel_, clock);
  timbox_->setObjectName("timbox");
  timbox_->setGeometry(places.timbox);
}

void ToolBar::UsePaintedScale(int scale) {
  QPalette ground = panel_->palette();
  // The panel's Window brush holds the embedded tool bar picture; autoFillBackground, set in the
  // constructor, makes the panel paint it.
  ground.setBrush(QPalette::Window, QPixmap::fromImage(EmbeddedPicture("toolbar", scale)));
  panel_->setPalette(ground);
}

QToolButton* ToolBar::button(const char* name) const {
  // A linear search by name through the table, returning the button at the same index; an unknown
  // name gives nullptr.
  for (std::size_t i = 0; i < ToolButtons().size(); ++i)
    if (std::strcmp(ToolButtons()[i].name, name) == 0) return buttons_[i];
  return nullptr;
}

// The group returns a QAbstractButton, but every button added to it was made as a QToolButton; a
// mode not in the group gives nullptr.
QToolButton* ToolBar::puzzleButton(int mode) const { return static_cast<QToolButton*>(puzzleGroup_->button(mode)); }

void ToolBar::ShowTimeCaption(const MainTexts& texts, bool german) {
  // The caption is drawn as a picture at the label's pixel ratio; its text goes only into the
  // accessible name.
  timeLabel_->setPixmap(GlyphPixmap(german ? "time-de" : "time-en", timeLabel_->devicePixelRatioF()));
  timeLabel_->setAccessibleName(QString::fromStdString(texts.timeLabel));
}

void ToolBar::ApplyHints(const MainTexts& texts) {
  for (std::size_t i = 0; i < ToolButtons().size(); ++i) {
    // One hint per button, read through the same index pairing, serves as the tooltip, the
    // accessible name and the accessible description.
    const QString hint = QString::fromStdString(ToolButtons()[i].HintIn(texts));
    buttons_[i]->setToolTip(hint);
    buttons_[i]->setAccessibleName(hint);
    buttons_[i]->setAccessibleDescription(hint);
  }
}

}  // namespace blivo
