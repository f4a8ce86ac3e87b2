#pragma once
// Timed input read from a text file (--input FILE) and replayed through the same queue that
// real devices fill, so a scripted run plays exactly as a player's would. One event a line:
//   0.5  key W down            2.1  mouse move 120 -30      2.5  mouse 0.50 0.90 down
//   3.0  touch 1 0.15 0.70 down|drag|up                     4.0  pad axis leftx 0.8
//   4.2  pad button a down|up
// '#' starts a comment. Times are seconds of unscaled time since the first frame and never go
// backwards; positions are fractions 0..1 of the window, origin top left.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/InputEvent.h"

namespace engine {

struct ScriptedInput {
  double time = 0.0;
  InputEvent event;     // positions still in fractions of the window
  bool fractional = false;  // position is a fraction of the window, scaled when pushed
};

class InputScript {
 public:
  // Parses a whole script. On a bad line: nothing, and `error` names the line and the fault.
  static std::optional<std::vector<ScriptedInput>> Parse(std::string_view text, std::string& error);
  // Reads and parses a file; false with an error line in the log when it cannot.
  bool Load(const std::string& path);
  void Set(std::vector<ScriptedInput> events);

  // Pushes every event due by `realTime` into the InputQueue, positions scaled to the screen.
  void PushDue(double realTime);
  bool Finished() const { return next_ >= events_.size(); }
  size_t Size() const { return events_.size(); }

 private:
  std::vector<ScriptedInput> events_;
  size_t next_ = 0;
};

}  // namespace engine
