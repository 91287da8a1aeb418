/*
 * Gives each Dialogs call the smallest body: both questions return kModalOk, the others do
 * nothing, and errorBox alone shows a critical message box.
 */
#include "dialogs/dialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace blivo {

Dialogs PlaceholderDialogs() {
  Dialogs d;
  d.newGame = [] { return kModalOk; };
  d.endGame = [] { return kModalOk; };
  d.done = [] {};
  d.pause = [] {};
  d.highscore = [](const std::string&, std::int32_t) {};
  d.tongue = [] {};
  d.info = [] {};
  d.splash = [] {};
  d.errorBox = [](const std::string& text) {
    // The box has no parent, so it can show before any main window exists.
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(),
                    QString::fromStdString(text), QMessageBox::Ok);
    box.exec();
  };
  return d;
}

}  // namespace blivo
