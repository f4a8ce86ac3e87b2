/*
 * Checks name-based loading through the static Resources interface: texts read from an assets
 * folder on disk, and pictures built by registered functions. The fixture lays out a small folder
 * tree, points Resources at it for one test and puts the earlier folder back afterwards, since
 * that setting is shared by the whole process. Bad names are judged both by the empty result and
 * by what was logged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder per test: ctest runs the tests of this file side by side.
    root_ = fs::temp_directory_path() /
            ("bazu-resources-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that was killed before TearDown may have left its folder behind.
    fs::remove_all(root_);
    fs::create_directories(root_ / "assets" / "sub");
    std::ofstream((root_ / "assets" / "tasks.json").string()) << "{\"tasks\": []}";
    std::ofstream((root_ / "assets" / "sub" / "note.txt").string()) << "inside";
    // Sits beside assets, so a name that climbs out with ".." points at a real file and cannot
    // fail merely for being absent.
    std::ofstream((root_ / "secret.txt").string()) << "outside";
    previous_ = Resources::AssetsDir();
    Resources::SetAssetsDir((root_ / "assets").string());
  }
  void TearDown() override {
    Resources::SetAssetsDir(previous_);
    fs::remove_all(root_);
  }
  fs::path root_;
  std::string previous_;
};

TEST_F(ResourcesTest, TextsByNameStayInsideTheAssetsFolder) {
  const struct {
    const char* name;
    const char* text;  // nullptr: refused or absent, with an error line
  } cases[] = {
      {"tasks", "{\"tasks\": []}"},  // the extension is found
      {"tasks.json", "{\"tasks\": []}"},
      {"sub/note", "inside"},
      {"missing", nullptr},
      {"../secret.txt", nullptr},
      {"sub/../../secret.txt", nullptr},
      {"/etc/passwd", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    const auto text = Resources::LoadText(c.name);
    if (c.text) {
      ASSERT_TRUE(text);
      EXPECT_EQ(*text, c.text);
    } else {
      EXPECT_FALSE(text);
      // The capture is made anew for each case, so counts do not add up.
      EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
  }
}

TEST_F(ResourcesTest, PicturesAreMadeOnceAndUnknownNamesAreEmpty) {
  int made = 0;
  Resources::RegisterPicture("Dot", [&made] {
    ++made;
    return Picture{1, 1, {255, 255, 255, 255}};
  });
  EXPECT_EQ(Resources::LoadPicture("Dot").width, 1);
  EXPECT_EQ(Resources::LoadPicture("Dot").width, 1);
  EXPECT_EQ(made, 1);
  LogCapture log;
  EXPECT_TRUE(Resources::LoadPicture("Nothing").Empty());
  EXPECT_TRUE(log.Contains("no picture named \"Nothing\"", LogLevel::Warning));
}

}  // namespace
}  // namespace engine
