// Links that leave the game come from the configuration; only ordinary web pages may go.
#include <string>

#include "game_fixture.h"
#include "services/game_config.h"
#include "services/grown_up_gate.h"

namespace testing_game {
namespace {

TEST(LinkProblem, OnlyWebPagesOfSaneLengthLeaveTheGame) {
  using services::kMaxLinkBytes;
  struct Case {
    std::string url;
    bool allowed;
  } cases[] = {
      {"https://tinytill.example/privacy", true},
      {"HTTP://tinytill.example/store?id=1#top", true},
      {"https://tinytill.example/" + std::string(2000, 'a'), true},
      {"https://tinytill.example/" + std::string(2030, 'a'), false},
      {"https://tinytill.example/" + std::string(200 * 1024, 'a'), false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"ftp://tinytill.example/x", false},
      {"data:text/html,<b>hi</b>", false},
      {"market://details?id=x", false},
      {"https:tinytill.example", false},
      {"https:///etc/passwd", false},
      {"https://tinytill.example/a b", false},
      {"https://tinytill.example/\n--flag", false},
      {"", false},
      // Schemes are compared whole, never as prefixes.
      {"httpx://tinytill.example/", false},
      {"https+foo://tinytill.example/", false},
      {"http", false},
      // Exactly the longest link that may go, and one byte more.
      {"https://tinytill.example/" + std::string(kMaxLinkBytes - 25, 'a'), true},
      {"https://tinytill.example/" + std::string(kMaxLinkBytes - 24, 'a'), false},
      // A host is required, and must be a host.
      {"https://:443/", false},
      {"https://@/", false},
      {"https://?x", false},
      {"https://#top", false},
      {"https://tinytill.example@evil.example/", false},
      {"https://user:secret@tinytill.example/", false},
      {"https://-tinytill.example/", false},
      {"https://tinytill..example/", false},
      {"https://tiny_till.example/", false},
      {"https://tinytill.example:/", false},
      {"https://tinytill.example:99999/", false},
      {"https://tinytill.example:8443/privacy", true},
      {"https://tinytill.example./", true},
      {"https://192.0.2.7/privacy", true},
      {"https://999.0.2.7/", false},
      {"https://192.0.2/", false},
      {"https://[2001:db8::7]:8443/privacy", true},
      {"https://[::ffff:192.0.2.7]/", true},
      {"https://[2001:db8::7::1]/", false},
      {"https://[tinytill.example]/", false},
      {"https://[::1/", false},
      // Nothing outside printable ASCII anywhere in the link.
      {"https://tinytill.example/\u0085", false},
      {"https://tinytill.example/\u202Eexe.txt", false},
      {"https://tiny\u200Btill.example/", false},
      {"https://tinytill.example/a\u00A0b", false},
      {"https://tinytill.example/\x7F", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(services::LinkProblem(c.url).empty(), c.allowed) << c.url.substr(0, 60);
}

// A configuration naming a script, a file and a huge link: each is refused with its key named,
// and a tap on its button brings up no gate and hands nothing to the opener.
class BadLinks : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    scene.resources.Override("config", R"j({
      "moreGamesURL": "javascript:alert(1)",
      "privacyLink": "file:///etc/passwd",
      "rateUsURL": "https://tinytill.example/)j" +
                                           std::string(200 * 1024, 'a') + R"j(",
      "grownUpGate": true, "adsEnabled": false})j");
    services::ResetConfig();
    scene.settings->SetInt("ConsentValue", 2);
    scene.settings->SetInt("GDRPEnable", 1);
  }
  void TearDown() override {
    services::ResetConfig();
    GameFixture::TearDown();
  }
};

TEST_F(BadLinks, AreRefusedWithTheirKeyAndNeverOpened) {
  Boot();
  for (const char* key : {"moreGamesURL", "privacyLink", "rateUsURL"})
    EXPECT_TRUE(scene.log.ContainsError(std::string("config: ") + key + " refused")) << key;
  EXPECT_TRUE(services::Config().grownUpGate) << "the rest of the configuration is kept";

  Tap("Canvas/MainMenu/MoreGamesButton");
  Step();
  EXPECT_TRUE(scene.log.ContainsError("link refused: moreGamesURL"));
  EXPECT_FALSE(scene.FindObjectOfType<services::GrownUpGate>()->Asking())
      << "no grown-up is asked for a link that may not go";
  EXPECT_TRUE(scene.platform.RequestedLinks().empty());
  EXPECT_TRUE(scene.platform.OpenedLinks().empty());
}

}  // namespace
}  // namespace testing_game
