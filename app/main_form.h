// The main window: tool bar, board and clock, and the game flow behind them.
#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "app/board_view.h"
#include "app/game_audio.h"
#include "app/settings_keeper.h"
#include "app/window_life.h"
#include "dialogs/dialogs.h"
#include "raster/raster.h"
#include "storage/settings_store.h"
#include "puzzles/board.h"

class QLabel;
class QToolButton;

namespace blivo {

class BoardBox;
class HelpDesk;
class ToolBar;

class TMainForm : public QWidget, public PuzzleHost {
 public:
  struct Options {
    std::string programFolder;  // empty: the executable's folder
    Dialogs dialogs = PlaceholderDialogs();
    // The help for the help file at the path given; empty: the game's own.
    std::function<std::unique_ptr<HelpDesk>(const std::string& chmFile)> help;
  };

  explicit TMainForm(Options options);
  ~TMainForm() override;

  // False when start-up failed; the program then ends without showing the window.
  bool created() const { return life_.reached(WindowLife::Phase::Made); }
  WindowLife::Phase phase() const { return life_.phase(); }

  // The dialogs, once they exist; the error box stays the one the form had.
  void UseDialogs(const Dialogs& dialogs);
  // Runs once the board has been painted the first time, before the first
  // activation's greeting: what the start does not need on the screen.
  void AfterFirstPaint(std::function<void()> work) { afterFirstPaint_ = std::move(work); }
  const Dialogs& dialogs() const { return options_.dialogs; }
  // The marbled ground of the dialogs, painted again in place when the window
  // moves to a screen of another scale.
  const QImage& dialogBackground();
  // The one settings store of the run; the high-score dialog keeps its lists there.
  SettingsStore& settingsStore() { return *store_; }

  // Handlers.
  void FormActivate();
  // Whether the next activation greets the player (the first one does).
  void SetGreetingDue(bool due) { life_.OweGreeting(due); }
  bool FormCloseQuery();
  void FormClose();
  // The session ends (a logout, a signal): nothing is asked, what the player
  // changed is kept, the help is closed and the event loop ends with 0.
  void EndSession();
  // A session manager asks for the game's data before the session ends.
  void CommitData();
  void PlaceRulesShape();
  void SelectPuzzle(int mode);
  // Shows the board and the clock from their paintings at `scale` (1 or 2,
  // pictures/display_scale.h), the board from the plain picture where its
  // file has no painting at that scale. The window picks the scale for its
  // screen when it is made and when it moves to another screen.
  void UsePaintedScale(int scale);
  int paintedScale() const { return board_.scale(); }
  void boxMouseDown(Qt::MouseButton button, int x, int y);
  void boxPaint();
  void timboxPaint();
  void TimerTimer();
  void MixBtnClick();
  void OptionBtnMouseDown(int x, int y);
  void cClick();
  void SoundBtnClick();
  void MidiBtnClick();
  void HighScoreBtnClick();
  void ExitBtnClick();
  void InfoBtnClick();
  void TongueBtnClick();
  void HelpBtnClick();
  void BlivoBtnClick();
  void ApplyLanguage();

  // Services for the puzzles.
  void playWave(int n) override;
  void delay(std::uint32_t ms) override;
  void puzzleSolved() override;

  // For whoever looks inside: tests and the tool bar's own wiring.
  QToolButton* button(const char* name) const;
  QRect rulesShape() const { return rulesShape_; }
  QString rulesHint() const { return rulesHint_; }
  QLabel* timeLabel() const;
  const Bitmap& clockBitmap() const { return board_.clock(); }
  bool timerEnabled() const { return timer_.isActive(); }
  bool soundOn() const { return audio_.soundOn(); }
  bool musicOn() const { return audio_.musicOn(); }
  const MusicRotation& music() const { return audio_.music(); }
  int soundsLoaded() const { return audio_.soundsLoaded(); }
  int soundPlaying() const { return audio_.soundPlaying(); }

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void FormDestroy();
  void ConnectToolBar();
  void ShowForScreen();
  void FirstActivationWhenReady();
  void FindMusic();
  bool AskToGiveUpRunningGame();
  CommonSettings CurrentSettings() const;
  void BringBackModalDialog();

  Options options_;
  std::function<void()> afterFirstPaint_;
  WindowLife life_;
  std::string programFolder_;  // where the game's files are read, with a trailing separator
  std::unique_ptr<SettingsStore> store_;
  std::unique_ptr<HelpDesk> help_;
  QTimer timer_;

  BoardView board_{this};
  std::unique_ptr<ToolBar> toolBar_;
  QRect rulesShape_;
  QString rulesHint_;

  QImage dialogBackground_;

  GameAudio audio_;
  std::unique_ptr<SettingsKeeper> keeper_;  // last: it reads the members above
};

}  // namespace blivo
