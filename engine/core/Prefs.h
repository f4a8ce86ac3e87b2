#pragma once
// The key-value preference store: integers and floats by text key, kept in one file.
// Reads give the caller's default for absent keys; writes change the store at once and reach
// the file on Save(). Saving is atomic: the file is written beside the old one under a
// temporary name, flushed to disk and renamed over it, so a crash never leaves half a file.
// A damaged, unreadable or newer-version file is moved aside with a warning and the game
// starts from defaults. Only a regular file, or a name not yet taken, is ever read, set aside
// or replaced: a path naming a folder or a device keeps this run's preferences in memory.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PrefStore {
 public:
  PrefStore() = default;
  // Reads the file (absent: an empty store). Later saves go to the same path.
  explicit PrefStore(std::string path);

  int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  bool HasKey(std::string_view key) const;
  // Writes the whole store; false (with a warning) when the file cannot be written.
  bool Save();

  const std::string& Path() const { return path_; }
  size_t Size() const { return values_.size(); }

  // The two halves of Save(), apart so tests can stop between them as a crash would.
  bool WriteTemporary();
  bool CommitTemporary();
  // Each process writes its own temporary file, so two copies of the game saving at once
  // never write into the same half-finished file.
  std::string TemporaryPath() const;

  static constexpr int kFormatVersion = 1;

  // Why `path` cannot hold the preference file, or "" when it can.
  static std::string UnusablePath(const std::string& path);

 private:
  void Load();
  void RemoveStaleTemporaries();
  void MoveAside(const std::string& why);

  using Value = std::variant<int32_t, float>;
  std::string path_;
  std::map<std::string, Value, std::less<>> values_;
};

// The store the game uses. The program opens it at start-up (a path from --prefs or the
// user's data folder); until then it is an in-memory store that saves nowhere.
class Prefs {
 public:
  static PrefStore& Store();
  static void Open(const std::string& path);
  static void UseMemoryOnly();
  // $XDG_DATA_HOME/bazubazu/prefs.json, or ~/.local/share/bazubazu/prefs.json.
  static std::string DefaultPath();

  static int32_t GetInt(std::string_view key, int32_t fallback = 0) { return Store().GetInt(key, fallback); }
  static float GetFloat(std::string_view key, float fallback = 0.0f) { return Store().GetFloat(key, fallback); }
  static void SetInt(std::string_view key, int32_t value) { Store().SetInt(key, value); }
  static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
  static bool HasKey(std::string_view key) { return Store().HasKey(key); }
  static bool Save() { return Store().Save(); }
};

}  // namespace engine
