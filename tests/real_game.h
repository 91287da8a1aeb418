// The real game as a player starts it, on a virtual display, and what a
// player does with it: clicks and keys through xdotool, close requests as a
// desktop sends them, signals, a display that goes away.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace blivo::testing {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A child process; it is killed if it still runs when the object goes.
class Child {
 public:
  struct Options {
    std::map<std::string, std::string> env;  // added to ours
    std::string output;                      // file for standard output and error; empty: /dev/null
    int displayFd = -1;                      // passed on as descriptor 3
    long long fileSizeLimit = -1;            // bytes, as a full disk
  };

  Child(const std::vector<std::string>& argv, const Options& options) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      if (!options.env.count(entry.substr(0, entry.find('=')))) env.push_back(entry);
    }
    for (const auto& [key, value] : options.env) env.push_back(key + "=" + value);
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    args.push_back(nullptr);
    envp.push_back(nullptr);
    const int out = open(options.output.empty() ? "/dev/null" : options.output.c_str(),
                         O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    pid_ = fork();
    if (pid_ == 0) {
      // Should the test itself die, nothing it started stays behind.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      setpgid(0, 0);
      dup2(out, 1);
      dup2(out, 2);
      if (options.displayFd >= 0) dup2(options.displayFd, 3);
      if (options.fileSizeLimit >= 0) {
        signal(SIGXFSZ, SIG_IGN);  // stays ignored across exec
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = static_cast<rlim_t>(options.fileSizeLimit);
        setrlimit(RLIMIT_FSIZE, &limit);
      }
      execvpe(args[0], args.data(), envp.data());
      _exit(127);
    }
    close(out);
  }
  ~Child() {
    if (running()) {
      kill(-pid_, SIGKILL);
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return pid_; }
  bool running() {
    if (pid_ <= 0 || status_) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
    return !status_;
  }
  // The exit status once the child has ended within the time.
  std::optional<int> wait(std::chrono::milliseconds limit) {
    const auto until = Clock::now() + limit;
    while (running() && Clock::now() < until) std::this_thread::sleep_for(5ms);
    return running() ? std::nullopt : status_;
  }
  // Asks it to end, and makes it end if it does not within the time.
  void terminate(std::chrono::milliseconds limit) {
    if (!running()) return;
    kill(pid_, SIGTERM);
    if (!wait(limit)) killHard();
  }
  void killHard() {
    kill(pid_, SIGKILL);
    wait(5000ms);
  }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// Runs a short command and gives what it printed; empty if it failed.
inline std::string Output(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env) {
  QTemporaryDir dir;
  const std::string file = dir.filePath("out").toStdString();
  Child child(argv, {env, file});
  const std::optional<int> status = child.wait(10000ms);
  if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) return {};
  QFile f(QString::fromStdString(file));
  f.open(QIODevice::ReadOnly);
  return f.readAll().toStdString();
}

// The whole screen of a display as a picture, for a failure to show.
inline QImage Screenshot(const std::string& display) {
  xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
  QImage shot;
  if (!xcb_connection_has_error(c)) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0, 0, screen->width_in_pixels,
                         screen->height_in_pixels, ~0u),
        nullptr);
    if (reply && reply->depth == 24)
      shot = QImage(xcb_get_image_data(reply), screen->width_in_pixels, screen->height_in_pixels,
                    QImage::Format_RGB32)
                 .copy();
    std::free(reply);
  }
  xcb_disconnect(c);
  return shot;
}

// A virtual display; it picks a free number itself. Get() is the one that
// the tests of a program share; a test that ends its display makes its own.
class Display {
 public:
  static Display& Get() {
    static Display display;
    return display;
  }
  Display() {
    int fds[2];
    if (pipe(fds) != 0) return;
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    server_ = std::make_unique<Child>(
        std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"},
        Child::Options{{}, {}, fds[1]});
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    const auto until = Clock::now() + 20s;
    while (Clock::now() < until && poll(&p, 1, 100) >= 0) {
      char c;
      if ((p.revents & (POLLIN | POLLHUP)) == 0) continue;
      if (read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
  }
  ~Display() {
    // Time to take its socket and lock file away, so the next server can have the number.
    if (server_) server_->terminate(5000ms);
  }
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  bool ok() const { return !name_.empty(); }
  const std::string& name() const { return name_; }
  // The server dies as a crashed one does, with no word to its clients.
  void Crash() {
    if (server_) server_->killHard();
  }

 private:
  std::unique_ptr<Child> server_;
  std::string name_;
};

constexpr const char* kCaption = "Blivo Turnix V1.6";

// One running game and what a player does with it.
struct GameOptions {
  long long fileSizeLimit = -1;            // bytes, as a full disk
  const Display* display = nullptr;        // none: the shared one
  std::map<std::string, std::string> env{};  // added to the game's
};

class Game {
 public:
  Game(const std::string& config, const std::string& log, const GameOptions& options = {})
      : env_{{"DISPLAY", (options.display ? *options.display : Display::Get()).name()},
             {"XDG_CONFIG_HOME", config},
             {"SDL_AUDIODRIVER", "dummy"},
             {"QT_QPA_PLATFORM", "xcb"},
             {"XDG_RUNTIME_DIR", config}},
        process_({Program()}, {Merged(env_, options.env), log, -1, options.fileSizeLimit}) {}

  // The game of this build, or the one BLIVO_TEST_GAME names (another build, an installed game).
  static std::string Program() {
    const char* other = std::getenv("BLIVO_TEST_GAME");
    return other && *other ? other : std::string(BLIVO_GAME_DIR) + "blivoturnix";
  }

  Child& process() { return process_; }

  std::vector<std::string> Windows() {
    std::vector<std::string> ids;
    const std::string out =
        Xdotool({"search", "--onlyvisible", "--pid", std::to_string(process_.pid())});
    for (std::size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1)
      ids.push_back(out.substr(at, end - at));
    return ids;
  }
  // The window that has the keyboard focus.
  std::string Focus() {
    std::string window = Xdotool({"getwindowfocus"});
    if (!window.empty() && window.back() == '\n') window.pop_back();
    return window;
  }
  std::string Name(const std::string& window) {
    std::string name = Xdotool({"getwindowname", window});
    if (!name.empty() && name.back() == '\n') name.pop_back();
    return name;
  }

  // Waits until the main window shows and the greeting has gone.
  bool Ready() {
    const auto shown = Clock::now() + 30s;
    while (Clock::now() < shown && process_.running()) {
      for (const std::string& w : Windows()) {
        if (Name(w) == kCaption) main_ = w;
      }
      if (!main_.empty()) break;
      std::this_thread::sleep_for(20ms);
    }
    if (main_.empty()) return false;
    // The splash follows the window at once (every start greets) and goes by
    // itself within three seconds; a click sends it away sooner. Ready is
    // when it has come and gone: a game that never greets is not.
    const auto until = Clock::now() + 20s;
    bool seen = false;
    while (Clock::now() < until && process_.running()) {
      std::string splash;
      for (const std::string& w : Windows())
        if (w != main_) splash = w;
      if (!splash.empty()) {
        seen = true;
        Xdotool({"mousemove", "--window", splash, "20", "20", "click", "1"});
      } else if (seen) {
        return true;
      }
      std::this_thread::sleep_for(20ms);
    }
    return false;
  }

  const std::string& mainWindow() const { return main_; }
  void Click(int x, int y, int button = 1) {
    Xdotool({"mousemove", "--window", main_, std::to_string(x), std::to_string(y), "click", std::to_string(button)});
  }
  void ClickIn(const std::string& window, int x, int y, int button = 1) {
    Xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y), "click", std::to_string(button)});
  }
  void MoveTo(int x, int y) { Xdotool({"windowmove", main_, std::to_string(x), std::to_string(y)}); }

  // The first window of the game's other than the main one, once one shows.
  std::string Dialog(std::chrono::milliseconds limit = 10000ms) {
    const auto until = Clock::now() + limit;
    while (Clock::now() < until && process_.running()) {
      for (const std::string& w : Windows())
        if (w != main_) return w;
      std::this_thread::sleep_for(20ms);
    }
    return {};
  }
  // Keys (xdotool's names) to a window, with the pointer over it.
  void Keys(const std::string& window, const std::vector<std::string>& keys) {
    Xdotool({"mousemove", "--window", window, "10", "10"});
    for (const std::string& key : keys) Xdotool({"key", key});
  }
  // One key to a window given the keyboard focus, as a click on it would.
  void Answer(const std::string& window, const std::string& key) {
    Xdotool({"windowfocus", window});
    Xdotool({"key", key});
  }
  void Type(const std::string& window, const std::string& text) {
    Xdotool({"mousemove", "--window", window, "10", "10"});
    Xdotool({"type", "--delay", "20", text});
  }

  // The exit button, and Enter to the question whether to end.
  bool AskToEnd() {
    Click(148 + 12, 4 + 12);
    const std::string question = Dialog();
    if (question.empty()) return false;
    Keys(question, {"Return"});
    return true;
  }

  // What a desktop sends when the window's close box is pressed.
  bool RequestClose() { return SendDeleteWindow(env_.at("DISPLAY"), std::stoul(main_)); }

  bool EndsCleanly() {
    const std::optional<int> status = process_.wait(15000ms);
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
  }

  // WM_DELETE_WINDOW, as a window manager sends it for the close box.
  static bool SendDeleteWindow(const std::string& display, unsigned long window) {
    return WindowManagerMessage(display, window, "WM_DELETE_WINDOW", false);
  }

  // Waits until the game has handled everything sent to it so far: clicks
  // and keys given while a turn holds it queue up, and would otherwise land
  // on whatever shows next. A window manager's ping comes back only once the
  // game's loop has reached it.
  bool Sync() { return WindowManagerMessage(env_.at("DISPLAY"), std::stoul(main_), "_NET_WM_PING", true); }

  static bool WindowManagerMessage(const std::string& display, unsigned long window, const char* protocol,
                                   bool awaitAnswer) {
    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(c)) {
      xcb_disconnect(c);
      return false;
    }
    const auto atom = [c](const char* name) {
      xcb_intern_atom_reply_t* reply =
          xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
      const xcb_atom_t a = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
      std::free(reply);
      return a;
    };
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    if (awaitAnswer) {
      // The answer goes to the root window.
      const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
      xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    }
    static std::uint32_t stamp = 1;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window);
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom(protocol);
    message.data.data32[1] = awaitAnswer ? ++stamp : XCB_CURRENT_TIME;
    message.data.data32[2] = message.window;
    xcb_send_event(c, 0, message.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    bool done = xcb_flush(c) > 0;
    if (awaitAnswer && done) {
      done = false;
      const auto until = Clock::now() + 20s;
      while (!done && Clock::now() < until && !xcb_connection_has_error(c)) {
        xcb_generic_event_t* event = xcb_poll_for_event(c);
        if (!event) {
          std::this_thread::sleep_for(5ms);
          continue;
        }
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
          const auto* answer = reinterpret_cast<xcb_client_message_event_t*>(event);
          done = answer->data.data32[0] == message.data.data32[0] && answer->data.data32[1] == message.data.data32[1];
        }
        std::free(event);
      }
    }
    xcb_disconnect(c);
    return done;
  }

 private:
  static std::map<std::string, std::string> Merged(std::map<std::string, std::string> base,
                                                   const std::map<std::string, std::string>& more) {
    for (const auto& [key, value] : more) base[key] = value;
    return base;
  }

  std::string Xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    return Output(args, env_);
  }

  std::map<std::string, std::string> env_;
  Child process_;
  std::string main_;
};

class RealGame : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Display::Get().ok()) << "no virtual display: Xvfb is missing (scripts/setup.sh installs it)";
    ASSERT_FALSE(Output({"xdotool", "version"}, {{"DISPLAY", Display::Get().name()}}).empty()) << "xdotool is missing (scripts/setup.sh installs it)";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Folder())));
  }
  std::string Config() const { return config.path().toStdString(); }
  std::string Folder() const { return Config() + "/BlivoGames/BlivoTurnix"; }
  std::string File() const { return Folder() + "/V1.ini"; }
  std::string Log(const char* name) const { return Config() + "/" + name; }
  void Put(const std::string& bytes) {
    QFile f(QString::fromStdString(File()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
  std::string Bytes(const std::string& path) const {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return "(none)";
    return f.readAll().toStdString();
  }
  std::string Bytes() const { return Bytes(File()); }

  QTemporaryDir config;
};

}  // namespace blivo::testing
