// What the main window asks of the help, and all it knows of it: show a
// topic of the game's help file, and close every help window. Behind it the
// help layer (hh.h) hooks the program's help requests and traces them in the
// log.
#pragma once

#include <memory>
#include <string>

namespace blivo {

class HelpDesk {
 public:
  virtual ~HelpDesk() = default;
  // The topic with this context id (1 the German start, 2 the English one).
  virtual void ShowTopic(int contextId) = 0;
  // Every help window closes; the desk asks nothing more of the viewer.
  virtual void CloseAll() = 0;
};

// The game's help for the help file at chmFile.
std::unique_ptr<HelpDesk> GameHelp(const std::string& chmFile);

}  // namespace blivo
