#include "app/main_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QLabel>
#include <QToolButton>
#include <QWindow>
#include <utility>

#include "app/board_widgets.h"
#include "app/clock_display.h"
#include "app/common_settings.h"
#include "app/game_seed.h"
#include "app/main_texts.h"
#include "app/timer_guard.h"
#include "app/tool_bar.h"
#include "app/window_placement.h"
#include "help/help_desk.h"
#include "help/pages/help.h"
#include "pictures/display_scale.h"
#include "pictures/embedded_assets.h"
#include "system/fonts.h"
#include "system/open_link.h"
#include "system/paths.h"
#include "pictures/picture_file.h"
#include "system/report.h"
#include "system/ticks.h"
#include "puzzles/current_puzzle.h"
#include "shared/identity.h"
#include "shared/language.h"

namespace blivo {

namespace {

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.c_str()); }

}  // namespace

TMainForm::TMainForm(Options options) : options_(std::move(options)) {
  setObjectName("MainForm");
  setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowTitleHint);
  setFont(SansFont(13));
  setFixedSize(kBoardWidth, kToolBarHeight + kBoardHeight);
  timer_.setInterval(200);
  connect(&timer_, &QTimer::timeout, this, [this] { TimerTimer(); });
  toolBar_ = std::make_unique<ToolBar>(this, board_.clock(), [this](int x, int y) { OptionBtnMouseDown(x, y); });
  BoardBox* box = board_.box();
  box->onPaint = [this] { boxPaint(); };
  box->onMouseDown = [this](Qt::MouseButton b, int x, int y) { boxMouseDown(b, x, y); };
  box->tipAt = [this](QPoint p) {
    if (!rulesShape_.contains(p + QPoint(0, kToolBarHeight))) return QString();
    return QString(rulesHint_).replace('\r', '\n');
  };
  ConnectToolBar();
  FormCreate();
}

TMainForm::~TMainForm() {
  timer_.stop();
  if (keeper_) keeper_->Stop();
  if (life_.reached(WindowLife::Phase::Made)) {
    if (life_.reached(WindowLife::Phase::Placed))
      if (const auto placement = MainWindowPlacement(*this)) {
        store_->writeText("common", "MainForm", *placement, SettingsStore::Write::Over);
        store_->flush();
      }
    FormDestroy();
  }
  BoardScreen.shown = nullptr;
  SetPuzzleHost(nullptr);
  WatchGames(nullptr);
}

void TMainForm::FormCreate() {
  programFolder_ = ProgramFolderPath(options_.programFolder);
  store_ = std::make_unique<SettingsStore>(SettingsFilePath());
  const CommonSettings settings = ReadCommonSettings(*store_);
  Language = settings.tongue;
  PuzzleMode = static_cast<std::uint8_t>(settings.mode);
  for (int mode = 0; mode < kPuzzleCount; ++mode)
    if (int* variant = PuzzleRowOf(mode).variant) *variant = settings.variants[mode];
  audio_.SetSwitches(settings.sound, settings.music);
  // Read while the help layer and the buttons are set up.
  board_.Start(programFolder_, PaintedScaleFor(devicePixelRatioF()), PuzzleMode);
  Randomize(GameSeed());
  const std::string helpFile = ProgramFilePath(programFolder_, "tnix.chm");
  help_ = options_.help ? options_.help(helpFile) : GameHelp(helpFile);

  button("soundbtn")->setChecked(audio_.soundOn());
  button("MidiBtn")->setChecked(audio_.musicOn());

  std::string error;
  if (!board_.Load(PuzzleMode, error)) {
    ReportProblem(error);
    options_.dialogs.errorBox(German() ? "Zuwenig Speicher! Programm wird beendet." : "Not enough memory! Program aborted.");
    return;
  }
  BoardScreen.shown = [this](const Rect& r) { board_.box()->showPart(r); };
  SetPuzzleHost(this);
  // The clock shows whatever the games do, told of every change.
  WatchGames([this] { timboxPaint(); });

  toolBar_->puzzleButton(PuzzleMode)->setChecked(true);
  GamesStart();
  PuzzleInit();
  PlaceRulesShape();
  button("OptionBtn")->setEnabled(CurrentPuzzle().option != nullptr);
  GameDealt();
  life_.OweGreeting(true);
  FindMusic();
  ApplyLanguage();
  setWindowTitle(kCaption);
  life_.Reach(WindowLife::Phase::Made);
  timer_.start();
  keeper_ = std::make_unique<SettingsKeeper>(
      *store_, settings,
      SettingsKeeper::Sources{[this] { return CurrentSettings(); },
                              [this]() -> std::optional<std::string> {
                                if (!life_.reached(WindowLife::Phase::Placed)) return std::nullopt;
                                return MainWindowPlacement(*this);
                              }});
}

void TMainForm::ConnectToolBar() {
  connect(toolBar_->puzzleGroup(), &QButtonGroup::idClicked, this, [this](int m) { SelectPuzzle(m); });
  const std::pair<const char*, void (TMainForm::*)()> clicks[] = {
      {"MixBtn", &TMainForm::MixBtnClick},     {"PauseBtn", &TMainForm::cClick},
      {"soundbtn", &TMainForm::SoundBtnClick}, {"MidiBtn", &TMainForm::MidiBtnClick},
      {"HighScoreBtn", &TMainForm::HighScoreBtnClick}, {"ExitBtn", &TMainForm::ExitBtnClick},
      {"TongueBtn", &TMainForm::TongueBtnClick}, {"HelpBtn", &TMainForm::HelpBtnClick},
      {"InfoBtn", &TMainForm::InfoBtnClick},   {"BlivoBtn", &TMainForm::BlivoBtnClick},
  };
  for (const auto& [name, handler] : clicks)
    connect(button(name), &QToolButton::clicked, this, [this, handler = handler] { (this->*handler)(); });
}

void TMainForm::UseDialogs(const Dialogs& dialogs) {
  const auto errorBox = options_.dialogs.errorBox;
  options_.dialogs = dialogs;
  options_.dialogs.errorBox = errorBox;
}

const QImage& TMainForm::dialogBackground() {
  // Read when the dialogs are made, after the board is on the screen.
  if (dialogBackground_.isNull()) dialogBackground_ = EmbeddedPicture("dialog", board_.scale());
  return dialogBackground_;
}

void TMainForm::FormDestroy() { board_.Free(); }

void TMainForm::UsePaintedScale(int scale) {
  if (!life_.reached(WindowLife::Phase::Made) || scale == board_.scale()) return;
  board_.SetScale(scale);
  std::string error;
  if (board_.Load(PuzzleMode, error)) {
    PuzzlePictureReloaded();
  } else {
    // The picture was there a moment ago; the board stays as it is shown.
    ReportProblem(error);
  }
  toolBar_->UsePaintedScale(scale);
  // The dialogs show the ground they were given, this very image; one that is
  // open shows it anew.
  if (!dialogBackground_.isNull()) dialogBackground_ = EmbeddedPicture("dialog", scale);
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window != this && window->isVisible()) window->update();
  ApplyLanguage();  // the clock's caption, drawn for the screen
  board_.box()->update();
  timboxPaint();
}

void TMainForm::ShowForScreen() { UsePaintedScale(PaintedScaleFor(devicePixelRatioF())); }

QToolButton* TMainForm::button(const char* name) const { return toolBar_->button(name); }

QLabel* TMainForm::timeLabel() const { return toolBar_->timeLabel(); }

void TMainForm::PlaceRulesShape() {
  // The rules are the tip of the puzzle's name on its board.
  const Rect title = CurrentPuzzle().title;
  rulesShape_ = QRect(title.x, title.y + kToolBarHeight, title.w, title.h);
}

void TMainForm::SelectPuzzle(int mode) {
  if (mode < 0 || mode >= kPuzzleCount || mode == PuzzleMode) return;
  // Load first, so that a picture that fails leaves the game on the puzzle it had.
  const std::uint8_t previous = PuzzleMode;
  Bitmap kept = std::move(BackgroundBitmap);
  std::string error;
  if (!board_.Load(mode, error)) {
    BackgroundBitmap = std::move(kept);
    ReportProblem(error);
    toolBar_->puzzleButton(previous)->setChecked(true);
    options_.dialogs.errorBox(error);
    return;
  }
  GameShown(static_cast<std::uint8_t>(mode));
  toolBar_->puzzleButton(mode)->setChecked(true);
  PlaceRulesShape();
  if (GameUntouched()) {
    PuzzleInit();
    GameDealt();
  } else {
    PuzzlePictureReloaded();
  }
  button("OptionBtn")->setEnabled(CurrentPuzzle().option != nullptr);
  ApplyLanguage();
  update();
  board_.box()->repaint();
}

void TMainForm::boxMouseDown(Qt::MouseButton b, int x, int y) {
  if (b != Qt::LeftButton && b != Qt::RightButton) return;
  // A click beside every part of the board does nothing; one that turns a
  // part starts a ready game's clock before the turn, which may solve it.
  if (!PuzzleTurnsAt(x, y)) return;
  GameTurned();
  if (b == Qt::LeftButton) PuzzleMouseLeft(x, y);
  if (b == Qt::RightButton) PuzzleMouseRight(x, y);
}

void TMainForm::boxPaint() {
  PuzzleDraw();
  timboxPaint();
  if (life_.Reach(WindowLife::Phase::FirstPaint)) {
    // The board is on the screen before anything else is started or shown;
    // only then is the start ready for the greeting.
    QTimer::singleShot(0, this, [this] {
      setWindowIcon(GameIcon());
      if (afterFirstPaint_) std::exchange(afterFirstPaint_, nullptr)();
      life_.Reach(WindowLife::Phase::Painted);
      FirstActivationWhenReady();
      audio_.Start();
    });
  }
}

void TMainForm::timboxPaint() {
  board_.ShowTime(PlayTime[PuzzleMode]);
  // Inside the board's paint the clock joins that paint; a second paint
  // started from within one would tear the window's drawing surface.
  toolBar_->timbox()->showClock(board_.box()->painting());
}

void TMainForm::TimerTimer() {
  audio_.Upkeep();
  GameTick();
}

bool TMainForm::AskToGiveUpRunningGame() {
  if (!GameRunning()) return true;
  return options_.dialogs.newGame() != kModalCancel;
}

void TMainForm::MixBtnClick() {
  const TimerStopped stopped(timer_);
  if (!AskToGiveUpRunningGame()) return;
  PuzzleMix();
  PuzzleDrawAfterMix();
  GameNew();
}

void TMainForm::OptionBtnMouseDown(int x, int y) {
  const TimerStopped stopped(timer_);
  if (!AskToGiveUpRunningGame()) return;
  // A press above the diagonal from top-left to bottom-right asks for the next variant.
  const VariantStep step = PuzzleOption(x > y);
  if (step == VariantStep::NoVariants) return;
  GameVariantStepped(step == VariantStep::Stepped);
}

void TMainForm::cClick() {
  // The pause button: only a running game has a clock to stop.
  if (!GameRunning()) return;
  const TimerStopped stopped(timer_);
  options_.dialogs.pause();
}

void TMainForm::SoundBtnClick() {
  audio_.SwitchSound(button("soundbtn")->isChecked());
  ApplyLanguage();
}

void TMainForm::MidiBtnClick() {
  if (!button("MidiBtn")->isEnabled() || !audio_.musicAvailable()) return;
  audio_.SwitchMusic(button("MidiBtn")->isChecked());
  ApplyLanguage();
}

void TMainForm::FindMusic() { button("MidiBtn")->setEnabled(audio_.FindMusic(programFolder_)); }

void TMainForm::HighScoreBtnClick() {
  const TimerStopped stopped(timer_);
  options_.dialogs.highscore(PuzzleScoreKey(PuzzleMode), 0);
}

void TMainForm::ExitBtnClick() { close(); }

void TMainForm::InfoBtnClick() {
  const TimerStopped stopped(timer_);
  options_.dialogs.info();
}

void TMainForm::TongueBtnClick() {
  // The clock keeps counting while the language is chosen.
  options_.dialogs.tongue();
  ApplyLanguage();
}

void TMainForm::HelpBtnClick() {
  const TimerStopped stopped(timer_);
  help_->ShowTopic(German() ? IDH_GERMAN : IDH_ENGLISH);
}

void TMainForm::BlivoBtnClick() { OpenLink(kMakerSite); }

void TMainForm::ApplyLanguage() {
  const MainTexts t = MainWindowTexts(German(), PuzzleMode, audio_.soundOn(), audio_.musicOn());
  toolBar_->ApplyHints(t);
  toolBar_->ShowTimeCaption(t, German());
  rulesHint_ = FromUtf8(t.rules);
  setWindowTitle(FromUtf8(t.caption));
}

void TMainForm::playWave(int n) { audio_.PlayWave(n); }

void TMainForm::delay(std::uint32_t ms) { BlockingDelay(ms); }

void TMainForm::puzzleSolved() {
  if (!GameSolved()) return;
  PlayWave(kSolvedWave);
  options_.dialogs.done();
  options_.dialogs.highscore(PuzzleScoreKey(PuzzleMode), PlayTime[PuzzleMode]);
  ApplyLanguage();
}

void TMainForm::FormActivate() {
  if (!life_.Greet()) return;
  options_.dialogs.splash();
  if (Language == -1) options_.dialogs.tongue();
  ApplyLanguage();
}

void TMainForm::FirstActivationWhenReady() {
  // The greeting comes over a painted board: the first activation waits for it.
  if (life_.reached(WindowLife::Phase::Painted)) FormActivate();
}

bool TMainForm::FormCloseQuery() {
  const TimerStopped stopped(timer_);
  life_.Ask();
  const bool yes = options_.dialogs.endGame() == kModalOk;
  life_.Answered();
  return yes;
}

CommonSettings TMainForm::CurrentSettings() const {
  CommonSettings s;
  s.mode = PuzzleMode;
  for (int mode = 0; mode < kPuzzleCount; ++mode)
    if (const int* variant = PuzzleRowOf(mode).variant) s.variants[mode] = *variant;
  s.sound = audio_.soundOn();
  s.music = audio_.musicOn();
  s.tongue = Language;
  return s;
}

void TMainForm::FormClose() {
  timer_.stop();
  help_->CloseAll();
  // The game closed last leaves its settings, whatever another game saved
  // meanwhile; a file that holds them already is not touched.
  WriteCommonSettings(*store_, CurrentSettings(), SettingsStore::Write::Over);
  store_->flush();
  life_.Reach(WindowLife::Phase::Closed);
  if (keeper_) keeper_->Stop();
}

void TMainForm::EndSession() {
  if (!life_.reached(WindowLife::Phase::Made) || life_.reached(WindowLife::Phase::Closed)) return;
  if (keeper_) keeper_->SaveNow();  // the window's place, while the display is there
  FormClose();
  // Every loop ends, a dialog's too: whatever it would have asked is not asked.
  QCoreApplication::exit(0);
}

void TMainForm::CommitData() {
  if (life_.reached(WindowLife::Phase::Made) && !life_.reached(WindowLife::Phase::Closed) && keeper_)
    keeper_->SaveNow();
}

void TMainForm::BringBackModalDialog() {
  // A window manager may minimise a modal dialog on its own; when the game
  // comes back, so does the dialog that holds it.
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || modal == this || !modal->isMinimized()) return;
  modal->showNormal();
  modal->raise();
  modal->activateWindow();
}

bool TMainForm::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) {
    // The greeting's dialogs open once the activation itself is over.
    if (life_.reached(WindowLife::Phase::Made) && life_.greetingOwed())
      QTimer::singleShot(0, this, [this] { FirstActivationWhenReady(); });
    BringBackModalDialog();
  }
  return QWidget::event(e);
}

void TMainForm::changeEvent(QEvent* e) {
  if (e->type() == QEvent::WindowStateChange && !isMinimized()) BringBackModalDialog();
  QWidget::changeEvent(e);
}

void TMainForm::showEvent(QShowEvent* e) {
  if (life_.phase() == WindowLife::Phase::Made) {
    // A close request that comes while the question whether to end is open
    // reaches the window before the widget; the toolkit would take it as
    // done and end the game unasked.
    if (QWindow* window = windowHandle()) {
      window->installEventFilter(this);
      connect(window, &QWindow::screenChanged, this, [this] { ShowForScreen(); });
    }
    PlaceMainWindow(*this, store_->readText("common", "MainForm", ""));
    life_.Reach(WindowLife::Phase::Placed);
    // Without a window manager no activation may ever come; the first showing counts.
    QTimer::singleShot(0, this, [this] { FirstActivationWhenReady(); });
  }
  QWidget::showEvent(e);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::Close && watched == windowHandle() && life_.asking()) {
    // The question is open: the player's answer to it decides.
    e->ignore();
    return true;
  }
  return QWidget::eventFilter(watched, e);
}

void TMainForm::moveEvent(QMoveEvent* e) {
  if (life_.reached(WindowLife::Phase::Placed) && keeper_) keeper_->WindowMoved();
  QWidget::moveEvent(e);
}

void TMainForm::closeEvent(QCloseEvent* e) {
  if (!life_.reached(WindowLife::Phase::Made)) {
    e->accept();
    return;
  }
  if (!FormCloseQuery()) {
    e->ignore();
    return;
  }
  FormClose();
  e->accept();
}

}  // namespace blivo
