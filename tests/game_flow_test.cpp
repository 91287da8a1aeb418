// The whole game as the entry point puts it together: main window and dialogs.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "app/main_form.h"
#include "shared/language.h"
#include "dialogs/dialog_set.h"
#include "scores/score_list.h"
#include "modal.h"
#include "system/paths.h"
#include "puzzle_fixture.h"
#include "puzzles/gripple.h"

namespace blivo {
namespace {

using testing::WhenDialogShows;

class Game : public ::testing::Test {
 protected:
  void SetUp() override {
    // Setting XDG_CONFIG_HOME before the form is built keeps every settings file this test reads
    // or writes inside the temporary directory.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    // The form comes first, with PlaceholderDialogs, because the DialogSet below needs the form,
    // its dialog background and its settings store.
    form = std::make_unique<TMainForm>(TMainForm::Options{BLIVO_GAME_DIR, PlaceholderDialogs()});
    ASSERT_TRUE(form->created());
    // The callback lets the dialogs make the form apply its language again.
    dialogs = std::make_unique<DialogSet>(form.get(), form->dialogBackground(), form->settingsStore(),
                                          [this] { form->ApplyLanguage(); });
    // From here on, the form's dialogs go through the DialogSet, whose dialogs the WhenDialogShows
    // handlers in the tests answer.
    form->UseDialogs(dialogs->Calls(form->dialogs()));
    // The greeting has a test of its own; elsewhere it would stand in the way.
    form->SetGreetingDue(false);
    // Each test starts with a known language; the first-start test sets -1 itself.
    Language = 0;
  }
  void TearDown() override {
    // The dialogs were built from the form's pointer and store, so they are released before the
    // form.
    dialogs.reset();
    form.reset();
  }

  QTemporaryDir config;
  std::unique_ptr<TMainForm> form;
  std::unique_ptr<DialogSet> dialogs;
};

// A window manager may minimise a modal dialog on its own; the game coming
// back brings the dialog back with it, so it can never be lost.
TEST_F(Game, AMinimisedModalDialogComesBackWithTheGame) {
  form->show();
  bool back = false;
  // The handler runs while the dialog is shown; its done(kModalOk) closes the dialog and lets
  // InfoBtnClick return.
  WhenDialogShows("InfoDialog", [&](QDialog& info) {
    info.showMinimized();
    ASSERT_TRUE(info.isMinimized());
    // A WindowActivate event sent straight to the form acts as the game coming back, which must
    // restore the minimised dialog.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(form.get(), &activate);
    // back is read inside the handler, while the dialog is still open; after done it would not be
    // visible anyway.
    back = !info.isMinimized() && info.isVisible();
    info.done(kModalOk);
  });
  form->InfoBtnClick();
  EXPECT_TRUE(back);
}

TEST_F(Game, SolvingOffersTheTimeAndStoresTheName) {
  form->show();
  // The board is one left turn of plate 1 away from the target, so the right click at plate 1's
  // centre (105,105) below undoes it and solves the running game.
  GrippleBoard = GrippleTarget;
  GrippleTurnLeft(1);
  GameState[Gripple] = Running;
  PlayTime[Gripple] = 321;
  std::vector<std::string> seen;
  // The done dialog's OK click opens the highscore dialog, so that handler is registered inside
  // this one, before the click.
  WhenDialogShows("DoneDlg", [&](QDialog& done) {
    seen.push_back(done.findChild<QLabel*>("Msg")->text().toStdString());
    WhenDialogShows("HighscoreDlg", [&](QDialog& list) {
      auto* editor = list.findChild<QLineEdit*>("Edit1");
      // The editor is read before it is changed: it holds the name offered by default, which
      // becomes the second entry of seen.
      seen.push_back(editor->text().toStdString());
      editor->setText("Clara");
      list.findChild<QPushButton*>("OKBtn")->click();
    });
    done.findChild<QPushButton*>("OKBtn")->click();
  });
  QTest::mouseClick(form->findChild<QWidget*>("box"), Qt::RightButton, {}, QPoint(105, 105));
  EXPECT_EQ(GameState[Gripple], Solved);
  EXPECT_EQ(seen, (std::vector<std::string>{"Hurrah, you did it!", "Mr. Brain"}));
  // A new SettingsStore reads the file back from disk, so these checks see what was saved.
  const SettingsStore store(SettingsFilePath());
  // Entry 0 of Gripple's list must be the name typed in, with the play time 321.
  EXPECT_EQ(LoadScoreList(store, ScoreCipher, "grip")[0], (ScoreEntry{"Clara", 321}));
  EXPECT_EQ(ReadPlayer(store), "Clara");
}

TEST_F(Game, GivingUpCanBeRefusedAndQuittingAsksFirst) {
  form->show();
  GameState[Gripple] = Running;
  PlayTime[Gripple] = 12;
  // Cancel must leave the running game and its clock of 12 untouched.
  WhenDialogShows("NewGameDlg", [](QDialog& d) { d.findChild<QPushButton*>("CancelBtn")->click(); });
  form->MixBtnClick();
  EXPECT_EQ(GameState[Gripple], Running);
  EXPECT_EQ(PlayTime[Gripple], 12);

  WhenDialogShows("EndGameDlg", [](QDialog& d) { d.findChild<QPushButton*>("CancelBtn")->click(); });
  // close() returns false while EndGameDlg is refused and true once it is accepted.
  EXPECT_FALSE(form->close());
  WhenDialogShows("EndGameDlg", [](QDialog& d) { d.findChild<QPushButton*>("OKBtn")->click(); });
  EXPECT_TRUE(form->close());
}

TEST_F(Game, TheFirstStartGreetsAndAsksForTheLanguage) {
  WhenDialogShows("Splash", [](QDialog& splash) {
    WhenDialogShows("TongueDlg", [](QDialog& tongue) { tongue.findChild<QPushButton*>("GermanBtn")->click(); });
    QTest::mouseClick(&splash, Qt::LeftButton);
  });
  // A due greeting and Language -1 make FormActivate show the splash; the click on it leads to the
  // language dialog, answered with the German button.
  form->SetGreetingDue(true);
  Language = -1;
  form->FormActivate();
  EXPECT_EQ(Language, 1);
  // The tool tip shows that the form applied the chosen language, not just stored it.
  EXPECT_EQ(form->button("MixBtn")->toolTip(), "Ich fang neu an.");
}

}  // namespace
}  // namespace blivo
