/*
 * Runs the help viewer as a child process started with --serve and drives it by writing protocol
 * lines to its standard input. Show starts the process on first use and then sends a show line;
 * Raise sends only while the viewer runs. Close, which the destructor also calls, sends the close
 * line, closes the write channel, waits out the grace period and kills the viewer if it has not
 * finished. A crash or a nonzero exit code is reported through ReportProblem, except during Close,
 * which disconnects that report first.
 */
#include "help/help_process.h"

#include <cstdio>

#include "system/report.h"
#include "help/viewer_protocol.h"

namespace blivo {

namespace {

// Also bounds the wait after a kill in Close.
constexpr int kStartWait = 3000;  // ms; starting a program takes a few

}  // namespace

HelpViewerProcess::HelpViewerProcess(QString program) : program_(std::move(program)) {}

HelpViewerProcess::~HelpViewerProcess() { Close(); }

bool HelpViewerProcess::running() const { return process_ && process_->state() != QProcess::NotRunning; }

qint64 HelpViewerProcess::processId() const { return running() ? process_->processId() : 0; }

bool HelpViewerProcess::Start() {
  // Each Start makes a new QProcess, so a viewer that has exited is replaced rather than
  // restarted.
  process_ = std::make_unique<QProcess>();
  process_->setProgram(program_);
  process_->setArguments({"--serve"});
  // The viewer's own complaints reach whoever reads the game's.
  process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // Output is appended to the report file only when one was set before Start. Changing the file
  // later affects only the next start.
  process_->setStandardOutputFile(reportFile_.isEmpty() ? QProcess::nullDevice() : reportFile_, QIODevice::Append);
  // The lambda captures nothing, so it does not depend on this object. Close disconnects it, so a
  // viewer ended on purpose is not reported as a problem.
  QObject::connect(process_.get(), &QProcess::finished, [](int code, QProcess::ExitStatus status) {
    if (status == QProcess::CrashExit)
      ReportProblem("the help viewer stopped unexpectedly");
    else if (code != 0)
      ReportProblem("the help viewer ended with code " + std::to_string(code));
  });
  process_->start();
  // On failure process_ is dropped, so running() is false and the next Show tries to start the
  // viewer again.
  if (!process_->waitForStarted(kStartWait)) {
    ReportProblem("cannot start the help viewer " + program_.toStdString() + ": " + process_->errorString().toStdString());
    process_.reset();
    return false;
  }
  return true;
}

void HelpViewerProcess::Send(const std::string& line) {
  // process_ must exist here. Show calls this only after a successful Start, Raise only while the
  // viewer runs, and Close only while the process is not stopped.
  process_->write(line.data(), static_cast<qint64>(line.size()));
  // Handed to the pipe now: the viewer reads it while the game goes on.
  process_->waitForBytesWritten(0);
}

bool HelpViewerProcess::Show(const std::string& file, int contextId) {
  if (!running() && !Start()) return false;
  Send(viewer_protocol::ShowLine(file, contextId));
  return true;
}

void HelpViewerProcess::Raise() {
  if (running()) Send(std::string(viewer_protocol::kRaise) + "\n");
}

bool HelpViewerProcess::Close(std::chrono::milliseconds grace) {
  if (!process_) return true;
  // Stays true when there is nothing to end, when the viewer has already stopped, or when it
  // finishes within the grace period.
  bool asked = true;
  QProcess& p = *process_;
  QObject::disconnect(&p, &QProcess::finished, nullptr, nullptr);
  if (p.state() != QProcess::NotRunning) {
    Send(std::string(viewer_protocol::kClose) + "\n");
    // Closing the write channel also gives the viewer end of input, so a viewer that reads until
    // end of file stops too.
    p.closeWriteChannel();
    // A viewer stuck in a damaged file answers nothing: it is ended.
    if (!p.waitForFinished(static_cast<int>(grace.count()))) {
      asked = false;
      p.kill();
      p.waitForFinished(kStartWait);
    }
  }
  // The process is gone in every case, so running() is false afterwards and the next Show starts a
  // fresh viewer.
  process_.reset();
  return asked;
}

}  // namespace blivo
