#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/services/platform.h"
#include "engine/services/resources.h"
#include "services_temp_dir.h"

namespace {

using engine_test::TempDir;

TEST(Resources, OverridesThenFilesThenJsonThenTxt) {
  TempDir dir;
  std::ofstream(dir.File("both.json")) << "{\"from\":\"json\"}";
  std::ofstream(dir.File("both.txt")) << "from txt";
  std::ofstream(dir.File("words.txt")) << "apple\npear\n";
  std::ofstream(dir.File("elsewhere.dat")) << "from file";

  engine::Resources r;
  r.SetDataDir(dir.Path().string());
  EXPECT_EQ(r.LoadText("both"), "{\"from\":\"json\"}");
  EXPECT_EQ(r.LoadText("words"), "apple\npear\n");
  EXPECT_EQ(r.LoadText("missing"), std::nullopt);

  r.OverrideFile("both", dir.File("elsewhere.dat"));
  EXPECT_EQ(r.LoadText("both"), "from file");
  r.Override("both", "from override");
  EXPECT_EQ(r.LoadText("both"), "from override");

  r.OverrideFile("lost", dir.File("no-such-file"));
  EXPECT_EQ(r.LoadText("lost"), std::nullopt);
}

// Texts of every length come back whole, byte for byte: empty, across read blocks and with
// zero bytes and line ends kept as they are.
TEST(Resources, TextsComeBackWholeWhateverTheirLength) {
  TempDir dir;
  engine::Resources r;
  r.SetDataDir(dir.Path().string());
  for (std::size_t size : {0u, 1u, 16383u, 16384u, 16385u, 50000u}) {
    std::string text;
    for (std::size_t i = 0; i < size; ++i) text += static_cast<char>(i % 251);
    std::ofstream(dir.File("sized.txt"), std::ios::binary) << text;
    EXPECT_EQ(r.LoadText("sized"), text) << size << " bytes";
  }
}

// A package's reader (an APK's assets) stands in for the file system for every shipped file:
// texts by name, files by their path, and files named by an override; nothing is read past it.
TEST(Resources, EveryReadGoesThroughTheFrontEndsReader) {
  TempDir dir;
  std::ofstream(dir.File("progression.json")) << "on disk";
  const std::string kBank = {'\0', '\x01', 'b', 'a', 'n', 'k'};  // bytes, a zero among them
  engine::Resources r;
  r.SetDataDir("assets");
  std::vector<std::string> asked;
  r.SetFileReader([&asked, &kBank](const std::string& path) -> std::optional<std::string> {
    asked.push_back(path);
    if (path == "assets/progression.json") return std::string("from the package");
    if (path == "assets/voice/en.bank") return kBank;
    return std::nullopt;
  });
  EXPECT_EQ(r.LoadText("progression"), "from the package");
  EXPECT_EQ(r.LoadFile("voice/en.bank"), kBank);
  EXPECT_EQ(r.LoadText("config"), std::nullopt);
  r.OverrideFile("table", dir.File("progression.json"));
  EXPECT_EQ(r.LoadText("table"), std::nullopt);  // the reader was asked, not the disk
  EXPECT_EQ(asked, (std::vector<std::string>{"assets/progression.json", "assets/voice/en.bank",
                                             "assets/config.json", "assets/config.txt",
                                             dir.File("progression.json")}));
}

TEST(Resources, DataDirComesFromTheEnvironmentWhenItIsAFolder) {
  TempDir dir;
  const char* old = std::getenv("TINYTILL_DATA");
  std::string saved = old ? old : "";
  ::setenv("TINYTILL_DATA", dir.Path().c_str(), 1);
  EXPECT_EQ(engine::Resources::FindDataDir(), dir.Path().string());
  ::setenv("TINYTILL_DATA", dir.File("not-a-folder").c_str(), 1);
  std::string fallback = engine::Resources::FindDataDir();
  EXPECT_FALSE(fallback.empty());
  EXPECT_NE(fallback, dir.File("not-a-folder"));
  if (old)
    ::setenv("TINYTILL_DATA", saved.c_str(), 1);
  else
    ::unsetenv("TINYTILL_DATA");
}

// The build's own data folder (the voice banks it made) lies next to the executable too; it is
// never taken for the shipped data, which holds the level table.
TEST(Resources, TheShippedDataIsNeverTheBuildsFolderOfWhatItMade) {
  const char* old = std::getenv("TINYTILL_DATA");
  std::string saved = old ? old : "";
  ::unsetenv("TINYTILL_DATA");
  const std::string dir = engine::Resources::FindDataDir();
  if (old) ::setenv("TINYTILL_DATA", saved.c_str(), 1);
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(dir) / "progression.json"))
      << dir;
  // From the source tree's data the build's own folders are read too (the voice banks are made
  // there), after it; from any other data folder (an installed game's, a --data copy) only it.
  engine::Resources r;
  r.SetDataDir(dir);
  const auto dirs = r.DataDirs();
  ASSERT_GE(dirs.size(), 2u);
  EXPECT_EQ(dirs.front(), dir);
  TempDir other;
  r.SetDataDir(other.Path().string());
  EXPECT_EQ(r.DataDirs(), std::vector<std::string>{other.Path().string()});
}

TEST(Platform, LinksAreRecordedAndOpened) {
  engine::Platform p;
  p.OpenLink("https://example.com/a");
  std::vector<std::string> opened;
  p.SetLinkOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  p.OpenLink("https://example.com/b");
  EXPECT_EQ(p.OpenedLinks(),
            (std::vector<std::string>{"https://example.com/a", "https://example.com/b"}));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/b"}));
}

TEST(Platform, ForcedReachabilityWins) {
  engine::Platform p;
  p.ForceReachability(engine::Platform::Reach::Offline);
  EXPECT_FALSE(p.InternetReachable());
  p.ForceReachability(engine::Platform::Reach::Online);
  EXPECT_TRUE(p.InternetReachable());
  p.ForceReachability(engine::Platform::Reach::Auto);
  (void)p.InternetReachable();  // depends on the machine; must simply answer
}

}  // namespace
