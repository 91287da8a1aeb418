#include "system/end_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <cstring>

#include "system/report.h"

namespace blivo {

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The handler may do nothing but write a byte: whatever the signal cut into
// goes on, and the event loop reads the byte when it comes round.
volatile sig_atomic_t signalPipe = -1;

void OnSignal(int number) {
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(number);
  if (signalPipe >= 0) {
    // A full pipe already holds signals enough to end the game.
    const ssize_t written = ::write(signalPipe, &byte, 1);
    static_cast<void>(written);
  }
  errno = saved;
}

}  // namespace

EndSignals::EndSignals(std::function<void(int)> ended) : ended_(std::move(ended)) {
  if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
    ReportProblem(std::string("cannot watch for the signals that end a session: ") + std::strerror(errno));
    return;
  }
  signalPipe = pipe_[1];
  notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Deliver(); });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int number : kEndSignals) ::sigaction(number, &action, nullptr);
}

EndSignals::~EndSignals() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (const int number : kEndSignals) ::sigaction(number, &action, nullptr);
  signalPipe = -1;
  notifier_.reset();
  for (const int fd : pipe_)
    if (fd >= 0) ::close(fd);
}

void EndSignals::Deliver() {
  unsigned char byte = 0;
  while (::read(pipe_[0], &byte, 1) == 1) ended_(byte);
}

}  // namespace blivo
