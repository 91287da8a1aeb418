#include "app/settings_keeper.h"

#include <cstdlib>

namespace blivo {

namespace {

SettingsKeeper* keptAtExit = nullptr;

}  // namespace

SettingsKeeper::SettingsKeeper(SettingsStore& store, const CommonSettings& asRead, Sources sources)
    : store_(store), sources_(std::move(sources)), saved_(asRead) {
  // Comparing what the game holds catches every way a setting changes, in a
  // dialog or out of one; writes happen on this timer, never inside a move.
  look_.setInterval(kLookMs);
  QObject::connect(&look_, &QTimer::timeout, [this] { SaveSettings(); });
  look_.start();
  rest_.setSingleShot(true);
  rest_.setInterval(kRestMs);
  QObject::connect(&rest_, &QTimer::timeout, [this] {
    place_ = sources_.place();
    SavePlace();
  });
  static const bool registered = std::atexit(SaveAtExit) == 0;
  static_cast<void>(registered);
  keptAtExit = this;
}

SettingsKeeper::~SettingsKeeper() {
  if (keptAtExit == this) keptAtExit = nullptr;
}

void SettingsKeeper::WindowMoved() {
  if (!stopped_) rest_.start();
}

void SettingsKeeper::SaveSettings() {
  if (stopped_) return;
  const CommonSettings now = sources_.settings();
  if (now != saved_) {
    saved_ = now;
    WriteCommonSettings(store_, now);
  } else if (!store_.hasPending() || ++looksSinceFailure_ < kRetryLooks) {
    return;
  }
  // A file that cannot be written (a full disk, a folder in the way) keeps
  // what is pending, a high-score entry too; it is tried again now and then,
  // so that it is on disk soon after the file can be written again.
  looksSinceFailure_ = 0;
  store_.flush();
}

void SettingsKeeper::SavePlace() {
  if (stopped_ || !place_) return;
  store_.writeText("common", "MainForm", *place_);
  store_.flush();
}

void SettingsKeeper::SaveNow() {
  if (stopped_) return;
  rest_.stop();
  place_ = sources_.place();
  SaveSettings();
  SavePlace();
}

void SettingsKeeper::Stop() {
  stopped_ = true;
  look_.stop();
  rest_.stop();
}

void SettingsKeeper::SaveAtExit() {
  SettingsKeeper* keeper = keptAtExit;
  if (!keeper || keeper->stopped_) return;
  // The display may be gone: nothing here asks it anything.
  keeper->SaveSettings();
  keeper->SavePlace();
  // A save that failed earlier, such as a high-score entry at a full disk,
  // has its last chance here.
  if (keeper->store_.hasPending()) keeper->store_.flush();
  keeper->Stop();
}

}  // namespace blivo
