/*
 * Turns four constant MessageLayout tables into borderless modal message dialogs: each table names
 * the dialog, places the message and the OK button, picks the glyph and its margin, says whether a
 * No button and the stay-on-top hint are wanted, and holds the German and English texts. The
 * constructor builds the widgets, while FormActivate, run from showEvent on each showing, places
 * the dialog over the main window and sets all texts in the current language. paintEvent draws the
 * shared background and two outlines. OK gives kModalOk, No or Escape gives kModalCancel.
 */
#include "dialogs/message_dialogs.h"

#include <QLabel>
#include <QPushButton>

#include "dialogs/dialog_look.h"
#include "dialogs/dialog_placement.h"
#include "dialogs/dialogs.h"
#include "dialogs/glyph_button.h"
#include "pictures/embedded_assets.h"
#include "system/fonts.h"
#include "shared/language.h"

namespace blivo {

namespace {

// With a No button, OK sits at x 92 so that No fits at 168; both end 8 pixels short of the right
// edge of the 250-wide dialog.
constexpr MessageLayout kNewGame = {
    "NewGameDlg", {40, 13, 169, 37}, 15, {92, 88, 70, 27}, "door", 5, true, false,
    "Willst Du das Rätsel wirklich aufgeben?", "Do you really want to giveup the puzzle?", "Ja", "Yes",
    "Das laufende Rätsel aufgeben", "Give up the running puzzle"};
// The only layout with onTop set, so this question stays above other windows.
constexpr MessageLayout kEndGame = {
    "EndGameDlg", {32, 13, 185, 37}, 13, {92, 88, 70, 27}, "door", 5, true, true,
    "Willst Du das Spiel wirklich beenden?", "Do you really want to end the game?", "Ja", "Yes",
    "Das Spiel beenden", "End the game"};
// Without a No button, OK takes No's place at 168; the margin of -1 centres its glyph with the
// caption.
constexpr MessageLayout kDone = {
    "DoneDlg", {32, 20, 185, 21}, 16, {168, 88, 70, 27}, "smile", -1, false, false,
    "Hurra, geschafft!", "Hurrah, you did it!", "OK", "OK",
    "Die Meldung schließen", "Close the message"};
// OK is widened to 94 for the longer caption and starts at 144, so it still ends at 238 like the
// others.
constexpr MessageLayout kPause = {
    "PauseDlg", {32, 21, 185, 24}, 16, {144, 88, 94, 27}, "smile", 5, false, false,
    "Spiel angehalten!", "Game paused!", "Fortsetzen", "Continue",
    "Das Spiel fortsetzen", "Continue the game"};

constexpr int kCancelGlyphMargin = 2;

}  // namespace

// Qt::Widget is zero, so a layout without onTop adds no flag.
TMessageDlg::TMessageDlg(QWidget* mainWindow, const QImage& background, const MessageLayout& layout)
    : QDialog(mainWindow, Qt::Dialog | Qt::FramelessWindowHint | (layout.onTop ? Qt::WindowStaysOnTopHint : Qt::Widget)),
      main_(mainWindow),
      background_(background),
      layout_(layout) {
  setObjectName(layout.name);
  setModal(true);
  setFixedSize(250, 125);
  setFont(SansFont(11));
  msg_ = new QLabel(this);
  msg_->setObjectName("msg");
  msg_->setGeometry(layout.message);
  msg_->setAlignment(Qt::AlignCenter);
  msg_->setWordWrap(true);
  msg_->setFont(SansFont(layout.messageFont, true));
  // The transparent background lets the painted ground show behind the text.
  msg_->setStyleSheet("color: black; background: transparent;");
  ok_ = new GlyphButton(this, layout.okGlyphMargin);
  ok_->setObjectName("OKBtn");
  ok_->setGeometry(layout.ok);
  ok_->setIcon(GlyphIcon(layout.okGlyph));
  ok_->setIconSize(GlyphSize(layout.okGlyph));
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, [this] { done(kModalOk); });
  // cancel_ stays nullptr when the layout has no No button; FormActivate and reject both test it.
  if (layout.cancel) {
    cancel_ = new GlyphButton(this, kCancelGlyphMargin);
    cancel_->setObjectName("CancelBtn");
    cancel_->setGeometry(168, 88, 70, 27);
    cancel_->setIcon(GlyphIcon("cross"));
    cancel_->setIconSize(GlyphSize("cross"));
    connect(cancel_, &QPushButton::clicked, this, [this] { done(kModalCancel); });
  }
}

void TMessageDlg::FormActivate() {
  PlaceDialog(*this, *main_, Placement::OverWindow);
  const bool german = German();
  msg_->setText(QString::fromUtf8(german ? layout_.germanText : layout_.englishText));
  ok_->setText(QString::fromUtf8(german ? layout_.germanOk : layout_.englishOk));
  ok_->setAccessibleName(ok_->text());
  ok_->setAccessibleDescription(QString::fromUtf8(german ? layout_.germanOkAction : layout_.englishOkAction));
  if (cancel_) {
    cancel_->setText(german ? "Nein" : "No");
    cancel_->setAccessibleName(cancel_->text());
    cancel_->setAccessibleDescription(german ? "Weiterspielen" : "Keep playing");
  }
  // Focus goes to OK on every showing, so a key press answers yes rather than no.
  ok_->setFocus();
}

void TMessageDlg::showEvent(QShowEvent* event) {
  FormActivate();
  QDialog::showEvent(event);
}

// Draws the background, then an outline round the whole 250 x 125 dialog and one round the message
// area from 8,8 of 233 x 45.
void TMessageDlg::paintEvent(QPaintEvent*) {
  PaintDialogBackground(*this, background_);
  PaintOutline(*this, 0, 0, 250, 125);
  PaintOutline(*this, 8, 8, 233, 45);
}

void TMessageDlg::reject() {
  // Escape answers no where there is a no to give; a notice waits for its button.
  if (cancel_) done(kModalCancel);
}

TNewGameDlg::TNewGameDlg(QWidget* mainWindow, const QImage& background) : TMessageDlg(mainWindow, background, kNewGame) {}
TEndGameDlg::TEndGameDlg(QWidget* mainWindow, const QImage& background) : TMessageDlg(mainWindow, background, kEndGame) {}
TDoneDlg::TDoneDlg(QWidget* mainWindow, const QImage& background) : TMessageDlg(mainWindow, background, kDone) {
  // This dialog names its label "Msg", the others keep "msg"; a lookup by object name must use
  // that spelling.
  message()->setObjectName("Msg");
}
TPauseDlg::TPauseDlg(QWidget* mainWindow, const QImage& background) : TMessageDlg(mainWindow, background, kPause) {}

}  // namespace blivo
