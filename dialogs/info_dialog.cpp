/*
 * Builds the fixed-size modal information dialog: an upper sunken panel with logo, program name,
 * version, icon, contact lines and two clickable links, and a lower panel with a notice, then a
 * language button and OK. Captions that depend on the language start empty and are filled by
 * ApplyInfoLanguage, which runs on every showing (showEvent calls FormActivate, which also places
 * the dialog over the main window's client area) and again after the language button. LinkLabel
 * opens its target through its replaceable open function and turns itself into plain text if that
 * fails. OK ends the dialog with kModalOk, the close box with kModalCancel, and Escape is
 * swallowed.
 */
#include "dialogs/info_dialog.h"

#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>

#include "dialogs/dialog_placement.h"
#include "dialogs/dialogs.h"
#include "pictures/embedded_assets.h"
#include "system/fonts.h"
#include "system/open_link.h"
#include "shared/identity.h"
#include "shared/language.h"

namespace blivo {

namespace {

// Makes a child label with a fixed rectangle; the default font argument is built anew on each
// call, so each label gets its own 11-pixel sans font.
QLabel* Text(QWidget* parent, const QString& text, QRect place, QFont font = SansFont(11)) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(place);
  label->setFont(font);
  return label;
}

}  // namespace

LinkLabel::LinkLabel(const QString& caption, const QString& target, QWidget* parent)
    : QLabel(caption, parent), target_(target) {
  QFont f = SansFont(11);
  f.setUnderline(true);
  setFont(f);
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(caption);
  Colour("blue");
  // The opener is held in a member instead of being called directly, so it can be swapped; its
  // bool result alone decides whether the label stays usable after a click.
  open = [](const QString& t) { return OpenLink(t.toStdString()); };
}

void LinkLabel::Colour(const char* colour) { setStyleSheet(QString("color: %1;").arg(colour)); }

// A press only tints the label yellow while the button is held; the link is opened on release.
void LinkLabel::mousePressEvent(QMouseEvent*) {
  if (isEnabled()) Colour("yellow");
}

void LinkLabel::mouseReleaseEvent(QMouseEvent*) {
  if (!isEnabled()) return;
  Colour("blue");
  // A failed open disables the label for good: gray, not underlined, normal cursor. Both mouse
  // handlers check isEnabled, so later clicks do nothing.
  if (!open(target_)) {
    setEnabled(false);
    QFont f = font();
    f.setUnderline(false);
    setFont(f);
    unsetCursor();
    Colour("gray");
  }
}

TInfoDialog::TInfoDialog(QWidget* mainWindow, std::function<void()> chooseLanguage,
                         std::function<void()> applyMainLanguage)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                              Qt::MSWindowsFixedSizeDialogHint),
      main_(mainWindow),
      chooseLanguage_(std::move(chooseLanguage)),
      applyMainLanguage_(std::move(applyMainLanguage)) {
  setObjectName("InfoDialog");
  setModal(true);
  setFixedSize(309, 322);
  setFont(SansFont(11));
  // Read once and passed to the pixmap builders so the logo and icon are drawn for the screen's
  // pixel density.
  const qreal ratio = qGuiApp->devicePixelRatio();
  auto* upper = new QFrame(this);
  upper->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  upper->setGeometry(4, 4, 301, 197);
  auto* logo = new QLabel(this);
  logo->setObjectName("Image1");
  logo->setGeometry(8, 8, 101, 77);
  logo->setPixmap(GlyphPixmap("logo", ratio));
  Text(this, kProgramName, {112, 8, 189, 25}, SansFont(19, true))->setObjectName("progname");
  Text(this, kVersionLine, {112, 32, 189, 13})->setObjectName("version");
  // Left empty here; ApplyInfoLanguage gives it its text, as it does for notice_ and the language
  // button.
  coded_ = Text(this, "", {112, 48, 181, 13});
  coded_->setObjectName("codedlabel");
  auto* icon = new QLabel(this);
  icon->setObjectName("Image4");
  icon->setGeometry(36, 96, 37, 37);
  icon->setPixmap(GameIconPixmap(32, ratio));
  icon->setAlignment(Qt::AlignCenter);
  Text(this, "Blivo Games", {116, 104, 185, 14});
  Text(this, "Kugelweg 1", {116, 120, 185, 14});
  Text(this, "99999 Drehstadt", {116, 136, 185, 14});
  Text(this, "E-Mail:", {44, 155, 62, 21})->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The caption shows the bare address while the target carries the mailto: scheme, so the opener
  // starts a mail instead of a browser.
  mail_ = new LinkLabel(kMakerMail, QString("mailto:") + kMakerMail, this);
  mail_->setGeometry(112, 155, 185, 21);
  Text(this, "Homepage:", {21, 174, 85, 21})->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  site_ = new LinkLabel(kMakerSite, kMakerSite, this);
  site_->setGeometry(112, 174, 185, 21);
  auto* lower = new QFrame(this);
  lower->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  lower->setGeometry(4, 206, 301, 77);
  notice_ = Text(this, "", {12, 212, 285, 65});
  notice_->setWordWrap(true);
  notice_->setAlignment(Qt::AlignCenter);
  tongBtn_ = new QPushButton(this);
  tongBtn_->setObjectName("TongBtn");
  tongBtn_->setGeometry(120, 290, 89, 27);
  tongBtn_->setIcon(GlyphIcon("lips"));
  tongBtn_->setIconSize(GlyphSize("lips"));
  ok_ = new QPushButton("OK", this);
  ok_->setObjectName("OKBtn");
  ok_->setGeometry(216, 290, 89, 27);
  ok_->setIcon(GlyphIcon("tick"));
  ok_->setIconSize(GlyphSize("tick"));
  ok_->setDefault(true);
  connect(tongBtn_, &QPushButton::clicked, this, [this] { TongBtnClick(); });
  connect(ok_, &QPushButton::clicked, this, [this] { done(kModalOk); });
}

// German() is read at each call, so the captions follow a choice made a moment earlier. Each
// accessible name is copied from its caption after that caption is set; OK keeps the same caption
// in both languages.
void TInfoDialog::ApplyInfoLanguage() {
  const bool german = German();
  setWindowTitle(QString::fromUtf8(german ? "Info über ..." : "Info about ..."));
  tongBtn_->setText(german ? "Sprache" : "Tongue");
  coded_->setText(german ? "Geschrieben in C++ mit Qt und SDL." : "Written in C++ with Qt and SDL.");
  notice_->setText(QString::fromUtf8(
      german ? "Blivo Turnix ist ein Geschenk: spiel es, gib es weiter,\nund viel Freude beim Drehen!"
             : "Blivo Turnix is a gift: play it, pass it on,\nand have fun turning!"));
  tongBtn_->setAccessibleName(tongBtn_->text());
  tongBtn_->setAccessibleDescription(QString::fromUtf8(german ? "Die Sprache wählen" : "Choose the language"));
  ok_->setAccessibleName(ok_->text());
  ok_->setAccessibleDescription(QString::fromUtf8(german ? "Die Info schließen" : "Close the information"));
}

// The order matters: the language is chosen first, then this dialog relabels itself, then the main
// window does. Either callback may be empty and is then skipped.
void TInfoDialog::TongBtnClick() {
  if (chooseLanguage_) chooseLanguage_();
  ApplyInfoLanguage();
  if (applyMainLanguage_) applyMainLanguage_();
}

// Runs on every showing, so the placement and the captions are renewed each time the dialog opens.
void TInfoDialog::FormActivate() {
  PlaceDialog(*this, *main_, Placement::OnClientArea);
  ApplyInfoLanguage();
}

void TInfoDialog::showEvent(QShowEvent* event) {
  FormActivate();
  QDialog::showEvent(event);
}

void TInfoDialog::keyPressEvent(QKeyEvent* event) {
  // Only OK and the close box end it: there is no cancel button for Escape.
  if (event->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(event);
}

// The close box lands here because Escape is filtered out above; it gives kModalCancel instead of
// QDialog's own rejected code.
void TInfoDialog::reject() { done(kModalCancel); }

}  // namespace blivo
