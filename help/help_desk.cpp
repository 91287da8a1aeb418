#include "help/help_desk.h"

#include "help/hh.h"

namespace blivo {

namespace {

// The help system hooks the program's help requests from the moment it is
// made; a request of the help button goes through that hook, as any other.
class HookedHelp : public HelpDesk {
 public:
  explicit HookedHelp(const std::string& chmFile) : hook_(std::make_unique<THookHelpSystem>(chmFile, "", 0)) {}

  void ShowTopic(int contextId) override {
    if (hook_) ApplicationHelpContext(contextId);
  }

  void CloseAll() override {
    hook_.reset();
    CloseAllHelp();
  }

 private:
  std::unique_ptr<THookHelpSystem> hook_;
};

}  // namespace

std::unique_ptr<HelpDesk> GameHelp(const std::string& chmFile) { return std::make_unique<HookedHelp>(chmFile); }

}  // namespace blivo
