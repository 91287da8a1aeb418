// The dialogs on the offscreen platform: texts, answers and what they store.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <functional>
#include <string_view>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "pictures/embedded_assets.h"
#include "shared/language.h"
#include "scores/chiffre.h"
#include "dialogs/dialogs.h"
#include "dialogs/highscore_dialog.h"
#include "dialogs/info_dialog.h"
#include "dialogs/message_dialogs.h"
#include "scores/score_list.h"
#include "dialogs/splash.h"
#include "dialogs/tongue_dialog.h"
#include "system/paths.h"
#include "modal.h"
#include "puzzle_fixture.h"

namespace blivo {
namespace {

using testing::WhenShown;

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Settings the tested code finds through XDG_CONFIG_HOME go into this temporary folder, which
    // is removed with the fixture, so every test starts without stored scores or a stored player.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    // -1 is the unchosen language: the language test expects it back after the choice is closed
    // without an answer, and tests set Language before FormActivate to pick the texts.
    Language = -1;
    // The message-dialog test centres its expected position on this window's frame, so its place
    // and size feed straight into that expectation.
    main.setGeometry(100, 100, 500, 366);
    main.show();
    // Converted to RGB32 so its pixels compare one to one with a dialog grab that is converted the
    // same way.
    background = EmbeddedPicture("dialog").convertToFormat(QImage::Format_RGB32);
  }

  QTemporaryDir config;
  QWidget main;
  QImage background;
};

// The columns of a button, in its own logical pixels, where a part of it shows:
// where the button with that part differs from the same button without it.
struct Columns {
  // -1 means no differing column was found; both stay -1 when the two images are alike.
  double left = -1, right = -1;
};
// Scans column by column and stops a column at its first differing pixel: left is set once, and
// right moves to one past each differing column. Dividing by devicePixelRatio gives logical
// pixels, e.g. at ratio 2 device columns 10..19 give left 5 and right 10. The two images must have
// the same size.
Columns Differing(const QImage& with, const QImage& without) {
  Columns c;
  for (int x = 0; x < with.width(); ++x)
    for (int y = 0; y < with.height(); ++y)
      if (with.pixel(x, y) != without.pixel(x, y)) {
        if (c.left < 0) c.left = x / with.devicePixelRatio();
        c.right = (x + 1) / with.devicePixelRatio();
        break;
      }
  return c;
}

// The first column of a glyph's own picture that shows anything.
double GlyphInk(const QPushButton& button, qreal ratio) {
  // Renders the icon at the button's icon size and ratio and returns its first column with any
  // alpha, in logical pixels, or 0 if nothing shows. The glyph test adds this, because the icon's
  // own transparent edge would otherwise look like extra margin.
  const QImage glyph = button.icon().pixmap(button.iconSize(), ratio).toImage();
  for (int x = 0; x < glyph.width(); ++x)
    for (int y = 0; y < glyph.height(); ++y)
      if (qAlpha(glyph.pixel(x, y)) > 0) return x / ratio;
  return 0;
}

// Run at the screen's own scale and at 1.5 and 2 (QT_SCALE_FACTOR).
TEST_F(DialogTest, AMessageButtonsGlyphStandsItsMarginFromTheEdgeAndItsCaptionInTheRest) {
  TNewGameDlg newGame(&main, background);
  TEndGameDlg endGame(&main, background);
  TPauseDlg pause(&main, background);
  struct Case {
    const char* what;
    QPushButton* button;
    int margin;
  } cases[] = {{"give up: yes", newGame.okButton(), 5}, {"give up: no", newGame.cancelButton(), 2},
               {"end: yes", endGame.okButton(), 5},     {"end: no", endGame.cancelButton(), 2},
               {"pause: continue", pause.okButton(), 5}};
  // FormActivate sets the texts and glyphs; without it the buttons would be grabbed before they
  // are labelled.
  for (TMessageDlg* dialog : {static_cast<TMessageDlg*>(&newGame), static_cast<TMessageDlg*>(&endGame),
                              static_cast<TMessageDlg*>(&pause)})
    dialog->FormActivate();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.button);
    const qreal ratio = c.button->devicePixelRatioF();
    const QImage shown = c.button->grab().toImage();
    const QString caption = c.button->text();
    const QIcon glyph = c.button->icon();
    // Three grabs of one button (whole, glyph only, bare) isolate each part; the caption and glyph
    // are put back after the grabs.
    c.button->setText(QString());
    const QImage glyphOnly = c.button->grab().toImage();
    c.button->setIcon(QIcon());
    const QImage bare = c.button->grab().toImage();
    c.button->setIcon(glyph);
    c.button->setText(caption);

    // Where the glyph alone adds pixels to the bare button.
    const Columns g = Differing(glyphOnly, bare);
    // The glyph's first ink should sit at margin plus the icon's transparent lead, within one
    // device pixel, e.g. margin 5 with ink starting 2 into the icon gives 7.
    EXPECT_NEAR(g.left, c.margin + GlyphInk(*c.button, ratio), 1 / ratio) << "the glyph's margin";
    // Where the caption adds pixels to the glyph-only picture.
    const Columns t = Differing(shown, glyphOnly);
    ASSERT_GT(t.left, g.right) << "the caption right of the glyph";
    // The caption is centred in the space right of the icon box: with margin 5, a 16-wide icon and
    // a 100-wide button, its centre should be (21 + 100) / 2 = 60.5, give or take 1.5.
    const double rest = c.margin + c.button->iconSize().width();
    EXPECT_NEAR((t.left + t.right) / 2, (rest + c.button->width()) / 2, 1.5) << "centred in the rest";
  }
}

// The same dialog objects are relabelled by each FormActivate, so the cases also check that a
// change of Language replaces earlier texts. Languages -1, 0 and 7 all expect the English texts
// here.
TEST_F(DialogTest, MessageDialogsSpeakTheChosenLanguage) {
  TNewGameDlg newGame(&main, background);
  TEndGameDlg endGame(&main, background);
  TDoneDlg done(&main, background);
  TPauseDlg pause(&main, background);
  struct Case {
    TMessageDlg* dialog;
    int language;
    const char *message, *ok;
  } cases[] = {
      {&newGame, -1, "Do you really want to giveup the puzzle?", "Yes"},
      {&newGame, 1, "Willst Du das Rätsel wirklich aufgeben?", "Ja"},
      {&endGame, 0, "Do you really want to end the game?", "Yes"},
      {&endGame, 1, "Willst Du das Spiel wirklich beenden?", "Ja"},
      {&done, 1, "Hurra, geschafft!", "OK"},
      {&done, 0, "Hurrah, you did it!", "OK"},
      {&pause, 1, "Spiel angehalten!", "Fortsetzen"},
      {&pause, 7, "Game paused!", "Continue"},
  };
  for (const Case& c : cases) {
    Language = c.language;
    c.dialog->FormActivate();
    EXPECT_EQ(c.dialog->message()->text(), QString::fromUtf8(c.message));
    EXPECT_EQ(c.dialog->okButton()->text(), QString::fromUtf8(c.ok));
    // Only dialogs that return a cancel button are checked for its text.
    if (c.dialog->cancelButton()) {
      EXPECT_EQ(c.dialog->cancelButton()->text(), c.language == 1 ? "Nein" : "No");
    }
  }
  // The centring test relies on this fixed 250 by 125 size.
  EXPECT_EQ(newGame.size(), QSize(250, 125));
  EXPECT_TRUE(endGame.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(newGame.windowFlags() & Qt::WindowStaysOnTopHint);
}

// One dialog runs two modal loops in turn: Escape gives kModalCancel, and Return on the focused
// widget gives kModalOk.
TEST_F(DialogTest, EnterSaysYesEscapeSaysNoAndANoticeIgnoresEscape) {
  TNewGameDlg newGame(&main, background);
  WhenShown(newGame, [&] { QTest::keyClick(&newGame, Qt::Key_Escape); });
  EXPECT_EQ(newGame.exec(), kModalCancel);
  WhenShown(newGame, [&] { QTest::keyClick(newGame.focusWidget(), Qt::Key_Return); });
  EXPECT_EQ(newGame.exec(), kModalOk);

  TPauseDlg pause(&main, background);
  // Escape must leave the pause notice open, so the test ends it with its OK button; otherwise
  // exec would not return.
  WhenShown(pause, [&] {
    QTest::keyClick(&pause, Qt::Key_Escape);
    EXPECT_TRUE(pause.isVisible()) << "Escape does not close the pause notice";
    pause.okButton()->click();
  });
  EXPECT_EQ(pause.exec(), kModalOk);
}

TEST_F(DialogTest, MessageDialogsShowTheLowerLeftOfTheMarbleCentredOnTheWindow) {
  TDoneDlg done(&main, background);
  WhenShown(done, [&] {
    const QImage shot = done.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Rows 75 to 199 of the picture; away from the labels, buttons and outlines.
    for (const QPoint p : {QPoint(3, 70), QPoint(120, 60), QPoint(20, 120)})
      EXPECT_EQ(shot.pixel(p), background.pixel(p.x(), p.y() + 75)) << p.x() << "," << p.y();
    // The top-left pixel belongs to the black outline, not to the picture.
    EXPECT_EQ(shot.pixel(0, 0), qRgb(0, 0, 0)) << "the outline";
    const QRect outer = main.frameGeometry();
    // With the frame at 100,100 and 500 by 366, the expected position is (100 + 125, 100 + 120) =
    // (225, 220).
    EXPECT_EQ(done.pos(), QPoint(outer.left() + (outer.width() - 250) / 2, outer.top() + (outer.height() - 125) / 2));
    done.okButton()->click();
  });
  done.exec();
}

// One language dialog is run three times; Language shows what each way of ending it chose.
TEST_F(DialogTest, TheLanguageChoiceSetsTheLanguageOrLeavesItUnchosen) {
  TTongueDlg tongue(&main);
  WhenShown(tongue, [&] { tongue.germanButton()->click(); });
  EXPECT_EQ(tongue.exec(), kModalOk);
  EXPECT_EQ(Language, 1);
  WhenShown(tongue, [&] { QTest::keyClick(tongue.focusWidget(), Qt::Key_Return); });
  tongue.exec();
  EXPECT_EQ(Language, 0) << "Enter presses the English button, which has the focus";
  // Reset so that the third run can show that rejecting leaves the language unchanged.
  Language = -1;
  WhenShown(tongue, [&] { tongue.reject(); });
  tongue.exec();
  EXPECT_EQ(Language, -1) << "closed without a choice";
  EXPECT_EQ(tongue.englishButton()->text(), "I speak english.");
  EXPECT_EQ(tongue.germanButton()->text(), "Ich spreche deutsch.");
}

TEST_F(DialogTest, TheSplashGoesAfterItsTimeOrAtAClick) {
  TSplash quick(&main, 40);
  QElapsedTimer clock;
  clock.start();
  quick.exec();
  EXPECT_TRUE(quick.timedOut());
  // 30 rather than 40 allows for timer slack.
  EXPECT_GE(clock.elapsed(), 30);

  TSplash slow(&main, 60000);
  // The 60 s splash can only end early through the click, so timedOut must be false.
  WhenShown(slow, [&] { QTest::mouseClick(&slow, Qt::LeftButton, {}, QPoint(100, 75)); });
  slow.exec();
  EXPECT_FALSE(slow.timedOut());
}

// Showing a greeting lets the toolkit handle pending events before the
// dialog's own loop runs; a greeting whose time is up by then must still end
// that loop, not leave the game waiting on a hidden dialog.
TEST_F(DialogTest, ASplashWhoseTimeIsUpBeforeItsLoopRunsStillEnds) {
  // Each case's function runs between construction and exec. The first two use a zero time, the
  // first also waits 20 ms, and the third schedules a Click for the first pass of the event loop.
  const std::pair<const char*, std::function<void(TSplash&)>> cases[] = {
      {"time up before the showing", [](TSplash&) { QTest::qWait(20); }},
      {"time up while it is shown", [](TSplash&) {}},
      {"clicked while it is shown", [](TSplash& s) { QTimer::singleShot(0, &s, [&s] { s.Click(); }); }},
  };
  for (const auto& [what, before] : cases) {
    TSplash splash(&main, std::string_view(what).starts_with("clicked") ? 60000 : 0);
    before(splash);
    bool rescued = false;
    // If the loop has not ended in 3 s, the watchdog ends it with Rejected and sets rescued, so a
    // failure shows up as a failed expectation instead of a hung test.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
      rescued = true;
      splash.show();  // a hidden dialog's loop cannot be ended by hiding it again
      splash.done(QDialog::Rejected);
    });
    watchdog.start(3000);
    EXPECT_EQ(splash.exec(), QDialog::Accepted) << what;
    EXPECT_FALSE(rescued) << what << ": the greeting's loop did not end on its own";
    EXPECT_FALSE(splash.isVisible()) << what;
  }
}

// Escape belongs to dialogs with a cancel button; the greeting, the info page
// and the language question end only as they are meant to.
TEST_F(DialogTest, EscapeClosesNoDialogWithoutACancelButton) {
  // The long time keeps the splash from ending on its own during the Escape check.
  TSplash splash(&main, 60000);
  TTongueDlg tongue(&main);
  TInfoDialog info(&main, {}, {});
  struct Case {
    QDialog* dialog;
    std::function<void()> end;
    int result;
  } cases[] = {
      {&splash, [&] { splash.Click(); }, QDialog::Accepted},
      {&tongue, [&] { tongue.englishButton()->click(); }, kModalOk},
      {&info, [&] { info.okButton()->click(); }, kModalOk},
  };
  for (Case& c : cases) {
    WhenShown(*c.dialog, [&] {
      QTest::keyClick(c.dialog, Qt::Key_Escape);
      // Lets any close that the Escape might have queued happen before visibility is checked.
      QCoreApplication::processEvents();
      EXPECT_TRUE(c.dialog->isVisible()) << c.dialog->objectName().toStdString() << " stays after Escape";
      c.end();
    });
    EXPECT_EQ(c.dialog->exec(), c.result) << c.dialog->objectName().toStdString();
  }
  // The info dialog is run again after its OK ended the loop above, this time through its close
  // box.
  WhenShown(info, [&] { info.close(); });
  EXPECT_EQ(info.exec(), kModalCancel) << "the close box gives 2";
}

// Every QPushButton in each dialog is checked in both languages. German runs last, so the checks
// after the loop see the German texts.
TEST_F(DialogTest, EveryDialogButtonTellsAScreenReaderWhatItIsAndDoes) {
  TNewGameDlg newGame(&main, background);
  SettingsStore store(SettingsFilePath());
  THighscoreDlg highscore(&main, background, store);
  TInfoDialog info(&main, {}, {});
  TTongueDlg tongue(&main);
  for (int language : {0, 1}) {
    Language = language;
    newGame.FormActivate();
    highscore.FormActivate();
    // The info dialog is relabelled through ApplyInfoLanguage; the language dialog is not
    // relabelled in the loop.
    info.ApplyInfoLanguage();
    for (QDialog* d : std::initializer_list<QDialog*>{&newGame, &highscore, &info, &tongue})
      for (QPushButton* b : d->findChildren<QPushButton*>()) {
        EXPECT_EQ(b->accessibleName(), b->text()) << d->objectName().toStdString();
        EXPECT_FALSE(b->accessibleDescription().isEmpty()) << d->objectName().toStdString() << " " << b->text().toStdString();
      }
  }
  EXPECT_EQ(newGame.okButton()->accessibleDescription(), QString::fromUtf8("Das laufende Rätsel aufgeben"));
  EXPECT_EQ(info.tongueButton()->accessibleName(), "Sprache");
}

TEST_F(DialogTest, TheInfoDialogSwitchesLanguageWithoutClosing) {
  TTongueDlg tongue(&main);
  int mainRelabelled = 0;
  // The first callback runs the language question and the second counts main-window relabellings;
  // TongBtnClick is expected to call each once.
  TInfoDialog info(&main, [&] { tongue.exec(); }, [&] { ++mainRelabelled; });
  info.FormActivate();
  EXPECT_EQ(info.windowTitle(), "Info about ...");
  EXPECT_EQ(info.tongueButton()->text(), "Tongue");
  // Set up before TongBtnClick, because the exec inside it blocks until the dialog ends.
  WhenShown(tongue, [&] { tongue.germanButton()->click(); });
  info.TongBtnClick();
  EXPECT_EQ(info.windowTitle(), QString::fromUtf8("Info über ..."));
  EXPECT_EQ(info.tongueButton()->text(), "Sprache");
  EXPECT_EQ(mainRelabelled, 1);
}

TEST_F(DialogTest, ALinkTheSystemCannotOpenStopsBeingALink) {
  TInfoDialog info(&main, {}, {});
  QStringList opened;
  // The open hooks replace the system call. The mail hook fails, so the mail link must disable
  // itself and its second click never reaches the hook, which is why the mail target appears only
  // once in opened.
  info.mailLink()->open = [&](const QString& t) { opened << t; return false; };
  info.siteLink()->open = [&](const QString& t) { opened << t; return true; };
  QTest::mouseClick(info.mailLink(), Qt::LeftButton);
  QTest::mouseClick(info.mailLink(), Qt::LeftButton);
  QTest::mouseClick(info.siteLink(), Qt::LeftButton);
  EXPECT_EQ(opened, (QStringList{"mailto:turnix@blivogames.example", "https://blivogames.example/"}));
  EXPECT_FALSE(info.mailLink()->isEnabled());
  EXPECT_TRUE(info.siteLink()->isEnabled());
}

// Stored and Player open fresh stores on the file, so they see only what has reached the disk, not
// the in-memory store the dialog shares.
class HighscoreTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    store = std::make_unique<SettingsStore>(SettingsFilePath());
  }
  ScoreList Stored(const std::string& key) {
    const SettingsStore store(SettingsFilePath());
    return LoadScoreList(store, ScoreCipher, key);
  }
  std::string Player() {
    const SettingsStore store(SettingsFilePath());
    return ReadPlayer(store);
  }
  // The main window's store, which the dialog shares.
  std::unique_ptr<SettingsStore> store;
};

// An empty list gives a first time place 0. Return in the name editor confirms, saving both the
// entry and the player name.
TEST_F(HighscoreTest, AFirstTimeIsOfferedTheTopPlaceUnderTheRememberedName) {
  THighscoreDlg dialog(&main, background, *store);
  WhenShown(dialog, [&] {
    EXPECT_EQ(dialog.newPlace(), 0);
    EXPECT_TRUE(dialog.nameEditor()->isVisible());
    EXPECT_EQ(dialog.nameEditor()->text(), "Mr. Brain");
    // The editor sits over the name cell of the offered row.
    EXPECT_EQ(dialog.nameEditor()->geometry(), QRect(60, 20, 140, 15));
    EXPECT_EQ(dialog.timeCell(0)->text(), "420");
    EXPECT_EQ(dialog.timeCell(1)->text(), "-----");
    dialog.nameEditor()->setText("Anna");
    QTest::keyClick(dialog.nameEditor(), Qt::Key_Return);
  });
  dialog.ShowModal("grip", 420);
  EXPECT_EQ(Stored("grip")[0], (ScoreEntry{"Anna", 420}));
  EXPECT_EQ(Player(), "Anna");

  // The next offer starts from the name entered last.
  WhenShown(dialog, [&] {
    // 500 is slower than the stored 420, so it is offered place 1.
    EXPECT_EQ(dialog.newPlace(), 1);
    EXPECT_EQ(dialog.nameEditor()->text(), "Anna");
    // Cancel must leave slot 1 empty (time 0).
    dialog.findChild<QPushButton*>("CancelBtn")->click();
  });
  dialog.ShowModal("grip", 500);
  EXPECT_EQ(Stored("grip")[1].time, 0) << "Cancel stores nothing";
}

TEST_F(HighscoreTest, ATimeThatEarnsNoPlaceDoesNotOpenTheDialog) {
  {
    // This local reference shadows the member for the scope only.
    SettingsStore& store = *this->store;
    ScoreList full;
    // Times 100 to 500. The new 500 only ties the fifth, earns no place, and the list stays as
    // written.
    for (int i = 0; i < 5; ++i) full[i] = {"P", 100 * (i + 1)};
    SaveScoreList(store, ScoreCipher, "okto", full, "P");
  }
  THighscoreDlg dialog(&main, background, *store);
  bool shown = false;
  WhenShown(dialog, [&] {
    shown = true;
    dialog.findChild<QPushButton*>("CancelBtn")->click();
  });
  dialog.ShowModal("okto", 500);
  EXPECT_FALSE(shown);
  EXPECT_EQ(Stored("okto")[4].time, 500);
}

TEST_F(HighscoreTest, ClearingEmptiesOnlyTheShownListAndForgetsTheNewTime) {
  {
    SettingsStore& store = *this->store;
    ScoreList some;
    some[0] = {"Ben", 50};
    SaveScoreList(store, ScoreCipher, "wedd1", some, "Ben");
    SaveScoreList(store, ScoreCipher, "wedd2", some, "Ben");
  }
  // Set before the dialog is built, so it opens with the German title.
  Language = 1;
  THighscoreDlg dialog(&main, background, *store);
  WhenShown(dialog, [&] {
    EXPECT_EQ(dialog.windowTitle(), "Blivo Turnix - Bestenliste");
    dialog.clearBox()->setChecked(true);
    dialog.findChild<QPushButton*>("OKBtn")->click();
  });
  // With the clear box ticked, OK empties only "wedd1", leaves the player unchanged and does not
  // store 70.
  dialog.ShowModal("wedd1", 70);
  for (const ScoreEntry& e : Stored("wedd1")) EXPECT_EQ(e, ScoreEntry{});
  EXPECT_EQ(Player(), "Mr. Brain");
  EXPECT_EQ(Stored("wedd2")[0], (ScoreEntry{"Ben", 50}));
}

TEST_F(HighscoreTest, EscapeDoesNotCloseIt) {
  THighscoreDlg dialog(&main, background, *store);
  WhenShown(dialog, [&] {
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    dialog.findChild<QPushButton*>("OKBtn")->click();
  });
  // Time 0 only views the list, and OK still writes the empty list back.
  dialog.ShowModal("hexa1", 0);
  EXPECT_EQ(Stored("hexa1")[0], ScoreEntry{}) << "viewing and OK writes the empty list";
}

TEST_F(HighscoreTest, AnEntryWithoutATimeShowsItsNameAndIsWrittenBackWithTimeZero) {
  // The raw entry is written under the list key with the row index appended, as the dialog for
  // "hexa2" reads it as row 0. Its negative time shows as "-----" and is written back as 0.
  store->writeText("highscore", "hexa20", ScoreCipher.Encode("-5,Eve"));
  THighscoreDlg dialog(&main, background, *store);
  WhenShown(dialog, [&] {
    EXPECT_EQ(dialog.nameCell(0)->text(), "Eve");
    EXPECT_EQ(dialog.timeCell(0)->text(), "-----");
    EXPECT_EQ(dialog.nameCell(1)->text(), "Mr. Brain");
    dialog.findChild<QPushButton*>("OKBtn")->click();
  });
  dialog.ShowModal("hexa2", 0);
  const SettingsStore again(SettingsFilePath());
  EXPECT_EQ(ScoreCipher.Decode(again.readText("highscore", "hexa20", "")), "0,Eve");
}

TEST_F(HighscoreTest, OpeningTheListReadsWhatAnotherGameSavedMeanwhile) {
  // The dialog exists before the other store saves, so the list must be read when it opens, not
  // when it is built.
  THighscoreDlg dialog(&main, background, *store);
  {
    SettingsStore other(SettingsFilePath());
    ScoreList list;
    list[0] = {"Other", 99};
    SaveScoreList(other, ScoreCipher, "grip", list, "Other");
  }
  WhenShown(dialog, [&] {
    EXPECT_EQ(dialog.nameCell(0)->text(), "Other");
    // Other's 99 takes row 0, so our 120 is offered row 1.
    EXPECT_EQ(dialog.newPlace(), 1);
    dialog.nameEditor()->setText("Mine");
    dialog.findChild<QPushButton*>("OKBtn")->click();
  });
  dialog.ShowModal("grip", 120);
  EXPECT_EQ(Stored("grip")[0], (ScoreEntry{"Other", 99}));
  EXPECT_EQ(Stored("grip")[1], (ScoreEntry{"Mine", 120}));
}

TEST_F(HighscoreTest, AnEntryMadeByAnotherGameWhileTheListIsOpenStaysBesideOurs) {
  THighscoreDlg dialog(&main, background, *store);
  WhenShown(dialog, [&] {
    // The offer of row 0 is made before the other game's 90 arrives.
    EXPECT_EQ(dialog.newPlace(), 0);
    {
      SettingsStore other(SettingsFilePath());
      // SaveScoreChoice reports success. OK must then merge with the stored 90 instead of
      // overwriting it, leaving Other first and Mine second.
      ASSERT_TRUE(SaveScoreChoice(other, ScoreCipher, "hexa3", {ScoreEntry{"Other", 90}}, "Other"));
    }
    dialog.nameEditor()->setText("Mine");
    dialog.findChild<QPushButton*>("OKBtn")->click();
  });
  dialog.ShowModal("hexa3", 120);
  EXPECT_EQ(Stored("hexa3")[0], (ScoreEntry{"Other", 90}));
  EXPECT_EQ(Stored("hexa3")[1], (ScoreEntry{"Mine", 120}));
  EXPECT_EQ(Player(), "Mine");
}

}  // namespace
}  // namespace blivo
