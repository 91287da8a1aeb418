// The signals with which a desktop or a terminal ends a program: SIGTERM (a
// logout, a session or service manager stopping), SIGHUP (the terminal gone)
// and SIGINT (Ctrl+C). While an EndSignals lives, each of them is passed to
// the event loop as a call, so the game can end as it would at the end of a
// session, rather than being cut off where it stands.
#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

namespace blivo {

class EndSignals {
 public:
  // `ended` runs on the event loop's thread, once per signal, with its number.
  explicit EndSignals(std::function<void(int)> ended);
  ~EndSignals();
  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;

 private:
  void Deliver();

  std::function<void(int)> ended_;
  int pipe_[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace blivo
