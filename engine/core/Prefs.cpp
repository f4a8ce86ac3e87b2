/*
 * Keeps integer and float values by key in memory and mirrors them to one versioned JSON file.
 * Constructing a store loads the file in one go: content that cannot be understood is moved aside
 * and the store is left empty, not half filled. Save runs WriteTemporary and then CommitTemporary,
 * in that order, because the rename publishes what the first half wrote and flushed. An empty
 * path_ marks a memory-only store, for which both halves succeed without doing anything. The game
 * reaches one shared store through Prefs, which Open and UseMemoryOnly replace as a whole.
 */
#include "engine/core/Prefs.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Keys are JSON object keys, which must be valid UTF-8; the JSON writer is the judge.
bool FitsTheFormat(const std::string& key) {
  try {
    (void)json(key).dump();
    return true;
  } catch (const json::exception&) {
    return false;
  }
}

json FloatToJson(float v) {
  // JSON has no NaN or infinity, and the library would write null for them, so they travel as
  // strings that JsonToFloat turns back.
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  return static_cast<double>(v);
}

bool JsonToFloat(const json& j, float& out) {
  if (j.is_number()) {
    out = static_cast<float>(j.get<double>());
    return true;
  }
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if (s == "nan") out = std::nanf("");
    else if (s == "inf") out = INFINITY;
    else if (s == "-inf") out = -INFINITY;
    else return false;
    return true;
  }
  return false;
}

}  // namespace

PrefStore::PrefStore(std::string path) : path_(std::move(path)) { Load(); }

int32_t PrefStore::GetInt(std::string_view key, int32_t fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (const auto* i = std::get_if<int32_t>(&it->second)) return *i;
  return fallback;  // stored as a float: an int read does not see it
}

float PrefStore::GetFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (const auto* f = std::get_if<float>(&it->second)) return *f;
  return fallback;
}

// Assigning replaces the whole variant, so a key has one type at a time: after SetInt and then
// SetFloat on one key, GetInt returns its fallback.
void PrefStore::SetInt(std::string_view key, int32_t value) { values_[std::string(key)] = value; }
void PrefStore::SetFloat(std::string_view key, float value) { values_[std::string(key)] = value; }
bool PrefStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefStore::MoveAside(const std::string& why) {
  const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  std::error_code ec;
  // Never overwrite an earlier damaged file: each one may be someone's only copy.
  std::string aside = path_ + ".damaged-" + std::to_string(stamp);
  // Files set aside in the same second get different names: the second ends in -2, the next in -3.
  for (int n = 2; fs::exists(aside, ec); ++n) aside = path_ + ".damaged-" + std::to_string(stamp) + "-" + std::to_string(n);
  fs::rename(path_, aside, ec);
  if (ec) {
    Log::Warning(Str("preferences in ", path_, " are unusable (", why, ") and could not be moved aside: ",
                     ec.message(), "; starting from defaults"));
  } else {
    Log::Warning(Str("preferences in ", path_, " are unusable (", why, "); moved to ", aside,
                     " and starting from defaults"));
  }
  // Load may already have stored some values before it met a bad one; dropping them makes loading
  // all or nothing. path_ stays, so the next save writes a new file there.
  values_.clear();
}

std::string PrefStore::UnusablePath(const std::string& path) {
  if (path.empty()) return "no file name";
  // "dir/" would put the temporary file inside dir and then fail to rename it over the folder.
  if (path.back() == '/') return "it ends with / and so names a folder";
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  switch (status.type()) {
    case fs::file_type::not_found:
    case fs::file_type::regular:
      return "";
    case fs::file_type::directory:
      return "it is a folder";
    case fs::file_type::none:
      return Str("it cannot be looked at: ", ec.message());
    default:
      return "it is not a regular file";
  }
}

void PrefStore::Load() {
  values_.clear();
  if (path_.empty()) return;
  if (const std::string why = UnusablePath(path_); !why.empty()) {
    Log::Warning(Str("preferences cannot be kept in ", path_, " (", why, "); this run's are not saved"));
    // From here on Save() returns true without touching the disk.
    path_.clear();
    return;
  }
  std::error_code ec;
  // Before the existence test, so leftovers go even when no real file was ever committed.
  RemoveStaleTemporaries();
  if (!fs::exists(path_, ec)) return;
  std::ifstream in(path_, std::ios::binary);
  if (!in) {
    MoveAside("cannot be opened");
    return;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  in.close();
  json doc = json::parse(buffer.str(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    MoveAside("not a preference file");
    return;
  }
  const auto version = doc.find("version");
  if (version == doc.end() || !version->is_number_integer()) {
    MoveAside("no format version");
    return;
  }
  // Saving writes only the fields known here, so reading a newer file and saving it again would
  // drop the rest of it.
  if (version->get<int64_t>() > kFormatVersion) {
    MoveAside(Str("written by a newer version (format ", version->get<int64_t>(), ")"));
    return;
  }
  const auto ints = doc.find("ints");
  const auto floats = doc.find("floats");
  if ((ints != doc.end() && !ints->is_object()) || (floats != doc.end() && !floats->is_object())) {
    MoveAside("damaged value tables");
    return;
  }
  if (ints != doc.end()) {
    for (const auto& [key, value] : ints->items()) {
      // Checked in 64 bits before narrowing: 3000000000 is a valid integer but does not fit
      // int32_t, so the file is refused.
      if (!value.is_number_integer() || value.get<int64_t>() < INT32_MIN || value.get<int64_t>() > INT32_MAX) {
        MoveAside(Str("bad integer under \"", key, "\""));
        return;
      }
      values_[key] = static_cast<int32_t>(value.get<int64_t>());
    }
  }
  if (floats != doc.end()) {
    for (const auto& [key, value] : floats->items()) {
      float f = 0.0f;
      if (!JsonToFloat(value, f)) {
        MoveAside(Str("bad number under \"", key, "\""));
        return;
      }
      // Floats come second, so a key found in both tables ends up as a float.
      values_[key] = f;
    }
  }
}

// Beside the real file, hence in the same folder, so that the rename can replace it in one step.
std::string PrefStore::TemporaryPath() const { return path_ + ".tmp-" + std::to_string(::getpid()); }

void PrefStore::RemoveStaleTemporaries() {
  // A temporary file left by a save that never finished is stale: the real file is intact. Our
  // own goes at once; another process's only once it is old enough not to be a save in progress.
  std::error_code ec;
  fs::remove(TemporaryPath(), ec);
  const fs::path file(path_);
  // A bare file name has an empty parent, which cannot be listed; it means the current folder.
  const fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  const std::string prefix = file.filename().string() + ".tmp-";
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    const auto written = fs::last_write_time(it->path(), ec);
    // A file renamed or removed since it was listed sets ec and is passed over; a successful
    // increment clears ec for the next one.
    if (!ec && now - written > std::chrono::minutes(1)) fs::remove(it->path(), ec);
  }
}

bool PrefStore::WriteTemporary() {
  if (path_.empty()) return true;
  json doc = {{"version", kFormatVersion}, {"ints", json::object()}, {"floats", json::object()}};
  for (const auto& [key, value] : values_) {
    if (!FitsTheFormat(key)) {
      Log::Warning("a preference key that is not valid UTF-8 is kept for this run only");
      // Skipped because one such key would make dump() below throw and lose the whole save.
      continue;
    }
    if (const auto* i = std::get_if<int32_t>(&value)) doc["ints"][key] = *i;
    else doc["floats"][key] = FloatToJson(std::get<float>(value));
  }
  const std::string text = doc.dump(2) + "\n";

  std::error_code ec;
  const fs::path dir = fs::path(path_).parent_path();
  if (!dir.empty()) fs::create_directories(dir, ec);
  const std::string tmp = TemporaryPath();
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Warning(Str("cannot write preferences to ", tmp, ": ", std::strerror(errno)));
    return false;
  }
  size_t written = 0;
  while (written < text.size()) {
    // write may take fewer bytes than asked, so each turn goes on from written.
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      Log::Warning(Str("cannot write preferences to ", tmp, ": ", std::strerror(errno)));
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    written += static_cast<size_t>(n);
  }
  // The data must be on disk before the rename; otherwise a crash could leave the real name on an
  // empty or partial file.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    Log::Warning(Str("cannot flush preferences to ", tmp, ": ", std::strerror(errno)));
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

bool PrefStore::CommitTemporary() {
  if (path_.empty()) return true;
  // On failure the old file is untouched and the temporary one stays, to be truncated by this
  // process's next save or cleared by a later load.
  if (std::rename(TemporaryPath().c_str(), path_.c_str()) != 0) {
    Log::Warning(Str("cannot replace ", path_, ": ", std::strerror(errno)));
    return false;
  }
#ifdef __EMSCRIPTEN__
  // In a browser the file lives in memory until the page copies its folder into IndexedDB: ask
  // for that at once, so a reload or a closed tab keeps what was just saved.
  EM_ASM({ if (Module.bazuPersist) Module.bazuPersist(); });
#endif
  return true;
}

bool PrefStore::Save() { return WriteTemporary() && CommitTemporary(); }

// ---------------------------------------------------------------- the game's store

namespace {
PrefStore& Global() {
  // Default-built with no path, so reads and writes before Open() work but are not saved.
  static PrefStore store;
  return store;
}
}  // namespace

PrefStore& Prefs::Store() { return Global(); }
// Assigns into the same object: references from Store() stay valid, while values not yet saved are
// dropped.
void Prefs::Open(const std::string& path) { Global() = PrefStore(path); }
void Prefs::UseMemoryOnly() { Global() = PrefStore(); }

std::string Prefs::DefaultPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  fs::path base;
  // A relative XDG_DATA_HOME is ignored, as an empty one is; without HOME the path starts at the
  // current folder.
  if (xdg && *xdg && fs::path(xdg).is_absolute()) {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = fs::path(home && *home ? home : ".") / ".local" / "share";
  }
  return (base / "bazubazu" / "prefs.json").string();
}

}  // namespace engine
