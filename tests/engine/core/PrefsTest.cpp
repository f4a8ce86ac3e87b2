/*
 * Exercises PrefStore against real files in a temporary folder that is made anew for each test. A
 * restart is played by building a second store on the same path: the constructor reads the file,
 * setters change values in memory, and Save writes them out. The tests cover values that
 * round-trip, half-finished saves, damaged files set aside under a new name, and paths that cannot
 * be used. LogCapture shows which of these warn.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder carries the running test's name, so tests of this fixture do not meet in the same
    // files. It is removed first in case an earlier run ended before TearDown.
    dir_ = fs::temp_directory_path() /
           ("bazu-prefs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / "prefs.json").string();
  }
  void TearDown() override { fs::remove_all(dir_); }
  void WriteRaw(const std::string& bytes) {
    // The unnamed stream closes at the end of the statement, so the bytes are in the file before a
    // store opens it.
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  std::string ReadRaw() const {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Counts the damaged files that were kept, told by the ".damaged-" in their names.
  int FilesAside() const {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().find(".damaged-") != std::string::npos) ++n;
    return n;
  }
  fs::path dir_;
  std::string path_;
};

TEST_F(PrefsTest, ValuesSurviveARestart) {
  {
    PrefStore store(path_);
    EXPECT_EQ(store.GetInt("TimerEnabled", 7), 7);  // absent: the caller's default
    EXPECT_FALSE(store.HasKey("LookSens"));
    store.SetInt("TimerEnabled", 1);
    store.SetFloat("LookSens", 1.25f);
    // The largest finite float, which must survive being written as text and read back.
    store.SetFloat("BestRunTime", 3.4028235e38f);
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest int has no
    // direct literal.
    store.SetInt("Negative", -2147483647 - 1);
    EXPECT_EQ(store.GetInt("TimerEnabled"), 1);  // seen at once, before any save
    ASSERT_TRUE(store.Save());
  }
  PrefStore again(path_);
  EXPECT_EQ(again.GetInt("TimerEnabled"), 1);
  EXPECT_FLOAT_EQ(again.GetFloat("LookSens"), 1.25f);
  EXPECT_FLOAT_EQ(again.GetFloat("BestRunTime"), 3.4028235e38f);
  EXPECT_EQ(again.GetInt("Negative"), -2147483647 - 1);
  EXPECT_TRUE(again.HasKey("LookSens"));
  // A key holds one kind: an int read of a float key gives the default.
  EXPECT_EQ(again.GetInt("LookSens", 5), 5);
}

TEST_F(PrefsTest, ACrashBeforeTheRenameLeavesTheOldFile) {
  {
    PrefStore store(path_);
    store.SetInt("AllWons", 3);
    ASSERT_TRUE(store.Save());
  }
  const std::string before = ReadRaw();
  {
    PrefStore store(path_);
    store.SetInt("AllWons", 4);
    // WriteTemporary does only the first half of a save, so leaving the scope here stands for a
    // crash between writing and renaming. The real file must still hold 3, not 4.
    ASSERT_TRUE(store.WriteTemporary());  // the process dies here, before the rename
  }
  EXPECT_EQ(ReadRaw(), before);
  PrefStore after(path_);
  EXPECT_EQ(after.GetInt("AllWons"), 3);
  EXPECT_FALSE(fs::exists(after.TemporaryPath()));  // the stale half-save is cleared
}

TEST_F(PrefsTest, DamagedFilesAreMovedAsideAndDefaultsUsed) {
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"truncated", R"({"version":1,"ints":{"AllWons":)"},
      {"binary garbage", std::string("\x00\xff\x13\x37garbage\x01", 12)},
      {"empty file", ""},
      {"not an object", "[1,2,3]"},
      {"no version", R"({"ints":{"AllWons":2}})"},
      {"newer version", R"({"version":99,"ints":{"AllWons":2}})"},
      {"ints not a table", R"({"version":1,"ints":5})"},
      {"int out of range", R"({"version":1,"ints":{"AllWons":99999999999}})"},
      {"float is text", R"({"version":1,"floats":{"LookSens":"fast"}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case with an empty folder; otherwise files set aside by earlier cases would add
    // to the count of one expected below.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    WriteRaw(c.bytes);
    LogCapture log;
    PrefStore store(path_);
    EXPECT_EQ(store.Size(), 0u);
    EXPECT_EQ(store.GetInt("AllWons", -1), -1);
    // One warning for the whole file, whatever the damage. A file with one bad value is dropped as
    // a whole, so the store starts with no keys.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(FilesAside(), 1);
    // The next write is not lost.
    store.SetInt("AllWons", 5);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PrefStore(path_).GetInt("AllWons"), 5);
  }
}

TEST_F(PrefsTest, StaleHalfSavesOfOtherProcessesGoOnlyWhenOld) {
  const std::string fresh = path_ + ".tmp-999999", old = path_ + ".tmp-999998";
  std::ofstream(fresh) << "{";
  std::ofstream(old) << "{";
  // Only the age tells the two leftovers apart: this one is set back an hour, while the other
  // keeps the time it was just written.
  fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(1));
  PrefStore store(path_);
  EXPECT_TRUE(fs::exists(fresh)) << "may be another copy of the game saving right now";
  EXPECT_FALSE(fs::exists(old));
}

TEST_F(PrefsTest, OnlyARegularFileIsEverReadMovedAsideOrReplaced) {
  fs::create_directories(dir_ / "folder");
  // Opening a pipe for reading normally blocks until a writer comes, so a store that opened this
  // path could hang the test instead of failing it.
  ASSERT_EQ(mkfifo((dir_ / "pipe").c_str(), 0644), 0);
  const struct {
    std::string path;
    const char* why;
  } cases[] = {
      {(dir_ / "folder").string(), "it is a folder"},
      {(dir_ / "folder").string() + "/", "ends with /"},
      {(dir_ / "pipe").string(), "not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_NE(PrefStore::UnusablePath(c.path).find(c.why), std::string::npos) << PrefStore::UnusablePath(c.path);
    LogCapture log;
    PrefStore store(c.path);
    EXPECT_TRUE(log.Contains("this run's are not saved")) << "a warning, and the run goes on";
    // The store still works as memory for the run, and Save reports success although nothing
    // reaches the disk.
    store.SetInt("AllWons", 3);
    EXPECT_EQ(store.GetInt("AllWons"), 3);
    EXPECT_TRUE(store.Save()) << "kept in memory: nothing to fail";
  }
  EXPECT_TRUE(fs::is_empty(dir_ / "folder"));
  EXPECT_TRUE(fs::is_fifo(dir_ / "pipe"));
  EXPECT_EQ(FilesAside(), 0);
  // The two entries are the folder and the pipe made above.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2) << "no temporary left behind";
  EXPECT_EQ(PrefStore::UnusablePath(path_), "") << "absent";
  WriteRaw("{}");
  EXPECT_EQ(PrefStore::UnusablePath(path_), "") << "a regular file";
}

TEST_F(PrefsTest, TwoDamagedFilesInARowAreBothKept) {
  WriteRaw("first damage");
  PrefStore one(path_);
  // Puts a new damaged file where the first stood before it was moved. The second must get a name
  // of its own, or it would replace the first and the count would be 1.
  WriteRaw("second damage");
  PrefStore two(path_);
  EXPECT_EQ(FilesAside(), 2);
}

TEST_F(PrefsTest, KeysAndValuesThatDoNotFitNeverCorruptTheFile) {
  PrefStore store(path_);
  store.SetInt("quote\" and \\ backslash\n", 1);
  store.SetInt("Türkçe anahtar", 2);
  // The bytes FF and FE never occur in valid UTF-8, so this key cannot go into the file as it is.
  // Save leaves it out with a warning and still succeeds for the others.
  store.SetInt(std::string("bad \xff\xfe utf8"), 3);
  // JSON has no number for NaN or infinity, so these two need a form of their own in the file to
  // come back.
  store.SetFloat("nan", std::nanf(""));
  store.SetFloat("inf", INFINITY);
  LogCapture log;
  ASSERT_TRUE(store.Save());
  EXPECT_TRUE(log.Contains("not valid UTF-8"));
  EXPECT_EQ(store.GetInt(std::string("bad \xff\xfe utf8")), 3);  // still there for this run

  LogCapture reload;
  PrefStore again(path_);
  // No warning on reload means the file written with these awkward keys was read as undamaged.
  EXPECT_EQ(reload.Count(LogLevel::Warning), 0);
  EXPECT_EQ(again.GetInt("quote\" and \\ backslash\n"), 1);
  EXPECT_EQ(again.GetInt("Türkçe anahtar"), 2);
  EXPECT_FALSE(again.HasKey(std::string("bad \xff\xfe utf8")));
  // NaN is not equal even to itself, so an equality check would fail here.
  EXPECT_TRUE(std::isnan(again.GetFloat("nan")));
  EXPECT_EQ(again.GetFloat("inf"), INFINITY);
}

TEST_F(PrefsTest, AnUnwritableFolderReportsFailure) {
  // The store is built while its folder is merely absent. The obstacle comes afterwards, so it is
  // Save that meets it and has to return false with one warning.
  PrefStore store((dir_ / "file-as-dir" / "prefs.json").string());
  std::ofstream((dir_ / "file-as-dir").string()) << "x";  // a file where the folder should be
  store.SetInt("A", 1);
  LogCapture log;
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace engine
