#pragma once
// One log for the whole program: information, warning and error lines go to one sink
// (stderr by default, optionally a file) and to every capture that is open, which is how tests read it.
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Where lines go besides the captures. An empty path writes to stderr only.
  static void SetFile(const std::string& path);
  static void SetConsoleLevel(LogLevel minimum);
  static void SetConsoleEnabled(bool enabled);
};

// Streams its arguments into one string: Str("picked ", name, " at ", t).
template <typename... Args>
std::string Str(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}

// Str's arguments written into a buffer of its own instead of the heap, for the lines a running
// game may write again and again (an egg broken on another): ShortStr("egg ", name, " at ", x)
// reads as Str would (numbers as a stream writes them); a line is cut at 255 characters.
class ShortStr {
 public:
  static constexpr std::size_t kCapacity = 255;
  template <typename... Args>
  explicit ShortStr(const Args&... args) {
    (Add(args), ...);
  }
  std::string_view View() const { return {text_, size_}; }
  operator std::string_view() const { return View(); }

  template <typename T>
  ShortStr& Add(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      AddText(std::string_view(value));
    } else if constexpr (std::is_same_v<T, char>) {
      AddText(std::string_view(&value, 1));
    } else if constexpr (std::is_same_v<T, bool>) {
      AddText(value ? "1" : "0");
    } else if constexpr (std::is_floating_point_v<T>) {
      AddNumber(static_cast<double>(value));
    } else {
      static_assert(std::is_integral_v<T>, "ShortStr writes text and numbers");
      if constexpr (std::is_signed_v<T>) AddNumber(static_cast<long long>(value));
      else AddNumber(static_cast<unsigned long long>(value));
    }
    return *this;
  }

 private:
  void AddText(std::string_view text);
  void AddNumber(double value);
  void AddNumber(long long value);
  void AddNumber(unsigned long long value);
  char text_[kCapacity + 1];
  std::size_t size_ = 0;
};

inline std::ostream& operator<<(std::ostream& out, const ShortStr& text) { return out << text.View(); }

// Records every line written while it exists (captures nest; each sees all lines).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  bool Contains(std::string_view part, LogLevel level) const;
  bool Contains(std::string_view part) const;
  int Count(LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  friend class Log;
  std::vector<LogLine> lines_;
};

}  // namespace engine
