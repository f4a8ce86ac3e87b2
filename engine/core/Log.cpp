/*
 * Sends each log line to stderr, to an optional file and to every open capture, and builds short
 * texts in a fixed buffer. Info, Warning and Error funnel into Write, which reads the shared state
 * that the setters change. Captures enter that state when built and leave it when destroyed, so a
 * line reaches just those alive at that moment. The ShortStr parts append to the object's own
 * buffer and touch no shared state.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
  std::FILE* file = nullptr;
  LogLevel consoleLevel = LogLevel::Info;
  bool consoleEnabled = true;
  // Borrowed pointers: each capture adds its own address and takes it out in its destructor, so no
  // entry outlives its object.
  std::vector<LogCapture*> captures;
};

LogState& State() {
  // Built on the first call, so code that logs during static initialisation finds it ready.
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "[info] ";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
  }
  return "";
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  if (s.consoleEnabled && level >= s.consoleLevel) {
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
  }
  // The console level and switch above filter stderr alone; the file and the captures get lines of
  // all levels.
  if (s.file) {
    std::fprintf(s.file, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    std::fflush(s.file);
  }
  for (LogCapture* c : s.captures) c->lines_.push_back({level, std::string(text)});
}

void ShortStr::AddText(std::string_view text) {
  // size_ never passes kCapacity, so the subtraction cannot wrap. With 250 characters held, a text
  // of 10 adds 5 and later texts add none.
  const std::size_t n = std::min(text.size(), kCapacity - size_);
  std::copy_n(text.data(), n, text_ + size_);
  size_ += n;
}

// As a stream writes them by default: six significant digits, the shorter of fixed and
// scientific notation.
void ShortStr::AddNumber(double value) {
  char digits[32];
  const int n = std::snprintf(digits, sizeof digits, "%g", value);
  AddText(std::string_view(digits, n > 0 ? static_cast<std::size_t>(n) : 0));
}

void ShortStr::AddNumber(long long value) {
  char digits[24];
  const int n = std::snprintf(digits, sizeof digits, "%lld", value);
  AddText(std::string_view(digits, n > 0 ? static_cast<std::size_t>(n) : 0));
}

void ShortStr::AddNumber(unsigned long long value) {
  char digits[24];
  const int n = std::snprintf(digits, sizeof digits, "%llu", value);
  AddText(std::string_view(digits, n > 0 ? static_cast<std::size_t>(n) : 0));
}

void Log::SetFile(const std::string& path) {
  LogState& s = State();
  if (s.file) std::fclose(s.file);
  s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
  // s.file is null by now, so this warning goes to the console and the captures only.
  if (!path.empty() && !s.file) Warning(Str("cannot open log file ", path));
}

void Log::SetConsoleLevel(LogLevel minimum) { State().consoleLevel = minimum; }
void Log::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }

LogCapture::LogCapture() { State().captures.push_back(this); }

LogCapture::~LogCapture() {
  auto& c = State().captures;
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool LogCapture::Contains(std::string_view part, LogLevel level) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.level == level && l.text.find(part) != std::string::npos;
  });
}

bool LogCapture::Contains(std::string_view part) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(part) != std::string::npos; });
}

int LogCapture::Count(LogLevel level) const {
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace engine
