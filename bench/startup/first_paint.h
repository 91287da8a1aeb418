// What a yardstick program does once it has painted: ends at once for the
// start-up benchmark, or, with BLIVO_STOP_AFTER_FIRST_PAINT=<milliseconds>,
// stops itself that much later for the memory benchmark to read its memory,
// as the game does.
#pragma once

#include <QTimer>
#include <csignal>
#include <cstdlib>
#include <utility>

inline void AfterFirstPaint() {
  static bool seen = false;
  if (std::exchange(seen, true)) return;
  bool stop = false;
  const int wait = qEnvironmentVariableIntValue("BLIVO_STOP_AFTER_FIRST_PAINT", &stop);
  if (stop)
    QTimer::singleShot(wait, [] { std::raise(SIGSTOP); });
  else
    QTimer::singleShot(0, [] { std::_Exit(0); });
}
