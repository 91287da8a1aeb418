/*
 * Routes the program's help requests to the viewer program and traces each step through DebugLog.
 * THookHelpSystem installs itself as the application help handler when made and puts back the
 * previous handler when destroyed. Its hook turns context requests into HHHelpContext, which trims
 * the names and calls ShowContext. ShowContext goes through Entry, which prefers a replaced entry
 * over the loaded viewer. InitHelpControl must run before any topic can be shown, because
 * _hhInstalled starts false, and LoadHelpLibrary must run before the viewer entry exists.
 */
#include "help/hh.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <memory>
#include <thread>

#include "help/help_process.h"
#include "help/hh_funcs.h"
#include "system/paths.h"

namespace blivo {

// Set only by InitHelpControl. While it is false, ShowContext refuses even a replaced entry.
bool _hhInstalled = false;
std::string _hhVerStr;

namespace {

constexpr const char* kNotInstalled = "MS Html Help is not installed on this PC.";

HelpHandler applicationHelp;
HtmlHelpEntry replacedEntry;
std::string programFolder;
// The viewer program once it is "loaded": found beside the game and runnable.
std::string loadedViewer;
// Made on the first context request. HH_CLOSE_ALL and UnloadHelpLibrary destroy it, and that
// closes the viewer with a bounded wait.
std::unique_ptr<HelpViewerProcess> viewer;
// Read only when the viewer object is made, so a later change applies to the next viewer.
std::string viewerReport;
MessageBoxFn messageBox;

// Turns each "%20" into a space, then drops leading and trailing spaces: "%20game.chm%20" becomes
// " game.chm " and then "game.chm". A text of spaces only gives "".
std::string Trimmed(std::string text) {
  for (std::size_t at; (at = text.find("%20")) != std::string::npos;) text.replace(at, 3, " ");
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Our viewer: a program of its own, asked through its standard input. The
// window it names is its process.
HelpWindow ViewerEntry(HelpWindow, const std::string& path, int command, std::intptr_t data) {
  if (command == HH_CLOSE_ALL) {
    viewer.reset();  // closes it, with a bounded wait
    return 0;
  }
  // Other commands are ignored and report no window.
  if (command != HH_HELP_CONTEXT) return 0;
  if (!viewer) {
    viewer = std::make_unique<HelpViewerProcess>(QString::fromStdString(loadedViewer));
    viewer->setReportFile(QString::fromStdString(viewerReport));
  }
  // A window definition after ">" means nothing to our viewer.
  if (!viewer->Show(path.substr(0, path.find('>')), static_cast<int>(data))) return 0;
  // The process id stands for the window, so BringToFront can tell that a window is the viewer's.
  return static_cast<HelpWindow>(viewer->processId());
}

// Only the viewer's own window is raised; a window returned by a replaced entry is left alone.
void BringToFront(HelpWindow window) {
  if (viewer && window == static_cast<HelpWindow>(viewer->processId())) viewer->Raise();
}

// A replaced entry wins over our viewer. With neither, callers get an empty function and treat
// help as unavailable.
HtmlHelpEntry Entry() {
  if (replacedEntry) return replacedEntry;
  if (loadedViewer.empty()) return {};
  return ViewerEntry;
}

}  // namespace

void InitHelpControl() {
  // An empty version text counts as not installed, so ShowContext later refuses a viewer whose
  // version cannot be read.
  _hhVerStr = GetFileVersionString(LocateHelpControl()).text;
  _hhInstalled = !_hhVerStr.empty();
}

std::string LocateHelpControl() {
  // The viewer is looked for in the override folder first, then the start-up module folder, then
  // the executable's folder.
  std::string folder = programFolder;
  if (folder.empty()) folder = HelpStartupValues().moduleDir;
  if (folder.empty()) folder = ExecutableFolder();
  return HelpViewerPath(folder);
}

void SetHelpProgramFolder(const std::string& folder) { programFolder = folder; }

void LoadHelpLibrary() {
  // Loading twice keeps the first path found.
  if (!loadedViewer.empty()) return;
  const std::string program = LocateHelpControl();
  // Only an executable file counts as loaded; otherwise Entry offers no viewer.
  if (QFileInfo(QString::fromStdString(program)).isExecutable()) loadedViewer = program;
}

void UnloadHelpLibrary() {
  // The running viewer is closed before its path is forgotten.
  viewer.reset();
  loadedViewer.clear();
}

bool HelpLibraryLoaded() { return !loadedViewer.empty(); }

void CloseAllHelp() {
  const HtmlHelpEntry entry = Entry();
  if (!entry) return;
  entry(0, "", HH_CLOSE_ALL, 0);
  std::this_thread::yield();
}

void SetHtmlHelpEntry(HtmlHelpEntry entry) { replacedEntry = std::move(entry); }

std::int64_t HelpViewerProcessId() { return viewer ? viewer->processId() : 0; }

void SetHelpViewerReport(const std::string& file) { viewerReport = file; }

void SetApplicationHelpHandler(HelpHandler handler) { applicationHelp = std::move(handler); }
HelpHandler ApplicationHelpHandler() { return applicationHelp; }

void ApplicationHelpContext(int contextId) {
  bool callHelp = true;
  // Without a handler the request goes nowhere.
  if (applicationHelp) applicationHelp(HELP_CONTEXT, contextId, callHelp);
}

std::string HelpCommandName(int command) {
  const char* name = "??";
  switch (command) {
    case 1: name = "HELP_CONTEXT"; break;
    case 2: name = "HELP_QUIT"; break;
    case 3: name = "HELP_INDEX or HELP_CONTENTS"; break;
    case 4: name = "HELP_HELPONHELP"; break;
    case 5: name = "HELP_SETINDEX or HELP_SETCONTENTS"; break;
    case 8: name = "HELP_CONTEXTPOPUP"; break;
    case 9: name = "HELP_FORCEFILE"; break;
    case 10: name = "HELP_CONTEXTMENU"; break;
    case 11: name = "HELP_FINDER"; break;
    case 12: name = "HELP_WM_HELP"; break;
    case 13: name = "HELP_SETPOPUP_POS"; break;
    case 257: name = "HELP_KEY"; break;
    case 258: name = "HELP_COMMAND"; break;
    case 261: name = "HELP_PARTIALKEY"; break;
    case 513: name = "HELP_MULTIKEY"; break;
    case 515: name = "HELP_SETWINPOS"; break;
  }
  return std::string(name) + " (" + std::to_string(command) + ")";
}

void SetHelpMessageBox(MessageBoxFn box) { messageBox = std::move(box); }

THookHelpSystem::THookHelpSystem(std::string chmFile, std::string winDef, std::uint8_t mode)
    : chmFile_(std::move(chmFile)), winDef_(std::move(winDef)), mode_(mode) {
  // The previous handler is kept so the destructor can restore it. Destroying hooks in the reverse
  // order of their making gives each hook's predecessor back.
  previousOnHelp_ = ApplicationHelpHandler();
  SetApplicationHelpHandler([this](int command, std::intptr_t data, bool& callHelp) {
    return HelpHook(command, data, callHelp);
  });
  DebugLog("THookHelpSystem.Create(\"%s\",\"%s\", %d)", chmFile_.c_str(), winDef_.c_str(), static_cast<int>(mode_));
}

THookHelpSystem::~THookHelpSystem() {
  // Only mode 0 closes the viewer on destruction, matching ShowContext, which sends topics only in
  // mode 0.
  if (mode_ == 0) CloseAllHelp();
  SetApplicationHelpHandler(previousOnHelp_);
  DebugLog("THookHelpSystem.Destroy");
}

bool THookHelpSystem::HelpHook(int command, std::intptr_t data, bool& callHelp) {
  DebugLog("THookHelpSystem.HelpHook(%s, %d)", HelpCommandName(command).c_str(), static_cast<int>(data));
  // Context and popup requests are handled here and withheld from the program's own help. Popup
  // positioning is swallowed, and every other request passes on with callHelp true.
  callHelp = false;
  if (command == HELP_CONTEXT || command == HELP_CONTEXTPOPUP)
    ShowTopic(static_cast<int>(data));
  else if (command != HELP_SETPOPUP_POS)
    callHelp = true;
  return true;
}

void THookHelpSystem::ShowTopic(int id) { HHShowError(HHHelpContext(chmFile_, id, winDef_, mode_)); }

int HHHelpContext(const std::string& file, int id, const std::string& winDef, int mode) {
  DebugLog("HHHelpContext(\"%s\", %d, \"%s\", %d)", file.c_str(), id, winDef.c_str(), mode);
  std::string path = Trimmed(file);
  const std::string window = Trimmed(winDef);
  // A window name is appended after '>'; ViewerEntry cuts it off again.
  if (!window.empty()) path += ">" + window;
  return ShowContext(path, id, mode);
}

int ShowContext(const std::string& path, int id, int mode) {
  DebugLog("ShowContext(\"%s\", %d)", path.c_str(), mode);
  int result = 0;
  const HtmlHelpEntry entry = Entry();
  // A viewer with a version that cannot be run counts as none.
  if (!_hhInstalled || !entry) {
    // Code 1 is the one HHShowError turns into the not-installed message.
    result = 1;
  } else if (mode == 0) {
    // The help window has no owner (0): it stands on the desktop beside the game.
    if (const HelpWindow window = entry(0, path, HH_HELP_CONTEXT, id)) BringToFront(window);
  }
  // In a nonzero mode nothing is sent to the viewer and result stays 0, so no message follows.
  DebugLog("  returned - %d", result);
  return result;
}

void HHShowError(int code) {
  if (code == 0) return;
  // Code 1 names the missing viewer; any other nonzero code shows an empty text.
  const std::string text = code == 1 ? kNotInstalled : "";
  // A replaced message box takes the text instead of a modal dialog.
  if (messageBox) {
    messageBox(text);
  } else {
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(), QString::fromStdString(text), QMessageBox::Ok);
    box.exec();
  }
  DebugLog("HHShowError(%d), \"%s\"", code, text.c_str());
}

}  // namespace blivo
