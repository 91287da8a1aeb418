// What the player changes is on disk soon after the change, not only when the
// game closes: however the game ends later (a signal, a lost display, a kill),
// nothing changed more than a moment before is lost.
#pragma once

#include <QTimer>
#include <functional>
#include <optional>
#include <string>

#include "app/common_settings.h"
#include "storage/settings_store.h"

namespace blivo {

class SettingsKeeper {
 public:
  struct Sources {
    std::function<CommonSettings()> settings;          // as the game holds them now
    std::function<std::optional<std::string>()> place;  // the window's place as stored, asked of the display
  };

  // Watches from now on; `asRead` is what the store gave at the start.
  SettingsKeeper(SettingsStore& store, const CommonSettings& asRead, Sources sources);
  ~SettingsKeeper();
  SettingsKeeper(const SettingsKeeper&) = delete;
  SettingsKeeper& operator=(const SettingsKeeper&) = delete;

  // The window moved: its place is saved once it has stood still a while.
  void WindowMoved();
  // Saves at once whatever changed, the window's place asked anew.
  void SaveNow();
  // The close has saved everything; nothing more is watched.
  void Stop();

  // How often the settings are looked at, and how long a moved window must
  // stand before its place is saved: both well inside a second.
  static constexpr int kLookMs = 250;
  static constexpr int kRestMs = 500;
  // Looks between two tries of a save that failed: a few seconds, so that a
  // file that stays unwritable costs little and says so seldom.
  static constexpr int kRetryLooks = 12;

 private:
  void SaveSettings();
  void SavePlace();
  // When the toolkit ends the program itself (it does so on a lost display),
  // the settings are saved with the place the window had when it last stood,
  // and whatever an earlier save could not put on disk.
  static void SaveAtExit();

  SettingsStore& store_;
  Sources sources_;
  CommonSettings saved_;
  int looksSinceFailure_ = 0;
  std::optional<std::string> place_;
  QTimer look_;
  QTimer rest_;
  bool stopped_ = false;
};

}  // namespace blivo
