// The main window's life, as one value that moves on in one place:
//
//   Unmade      not made yet, or its making failed: it is never shown
//   Made        made; not shown yet
//   Placed      shown at its stored place (without a window manager, no
//               activation may ever come: the first showing counts as one)
//   FirstPaint  the board is on the screen; what follows the first paint is due
//   Painted     ... and done: the first activation may greet the player now
//   Closed      the close has saved what there is to save
//
// Each step comes after the one before it and only once. While the question
// whether to end is open the window is AskingToClose; the answer "no" takes it
// back to where it was, steps made meanwhile included. Beside the steps, the
// greeting the first activation owes the player: given once, or waived.
#pragma once

#include <utility>

namespace blivo {

class WindowLife {
 public:
  enum class Phase { Unmade, Made, Placed, FirstPaint, Painted, AskingToClose, Closed };

  Phase phase() const { return asking_ ? Phase::AskingToClose : along_; }
  // Whether the window has come at least as far as `step` (AskingToClose aside).
  bool reached(Phase step) const { return along_ >= step; }
  bool asking() const { return asking_; }

  // The next step: true where it is the one after the current, false (and
  // nothing changes) where it came before or comes again.
  bool Reach(Phase step) {
    if (step == Phase::AskingToClose) return false;
    const bool next = step == Phase::Closed ? along_ >= Phase::Made && along_ != Phase::Closed
                                            : static_cast<int>(step) == static_cast<int>(along_) + 1;
    if (!next) return false;
    along_ = step;
    if (step == Phase::Closed) asking_ = false;
    return true;
  }
  // The question whether to end opens, and is answered.
  void Ask() {
    if (along_ >= Phase::Made && along_ != Phase::Closed) asking_ = true;
  }
  void Answered() { asking_ = false; }

  void OweGreeting(bool owed) { greetingOwed_ = owed; }
  bool greetingOwed() const { return greetingOwed_; }
  // True once, when the greeting is owed: it is given now.
  bool Greet() { return std::exchange(greetingOwed_, false); }

 private:
  Phase along_ = Phase::Unmade;
  bool asking_ = false;
  bool greetingOwed_ = false;
};

}  // namespace blivo
