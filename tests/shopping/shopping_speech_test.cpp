// What the shop says: a picture tapped on the wanted list says what it is, and "put it in the
// cart" comes with each item on a tutorial level, elsewhere only after a while without a pick.
#include <string>

#include "core/step_prompt.h"
#include "core/voice_lines.h"
#include "engine/services/voice.h"
#include "shopping_fixture.h"

namespace testing_game {
namespace {

class ShopSpeechTest : public ShopFixture {
 protected:
  int Count(const std::string& key) {
    int n = 0;
    for (const auto& line : scene.voice.Captions()) n += line.key == key ? 1 : 0;
    return n;
  }
  std::string LastKey() {
    return scene.voice.Captions().empty() ? "" : scene.voice.Captions().back().key;
  }
};

TEST_F(ShopSpeechTest, AWantedPictureSaysItsNameAndTheCartPromptWaitsForAnIdleChild) {
  StartLevel(83);  // three items a customer, no tutorial
  WaitForCustomer();
  const std::vector<int> wanted = List().Wanted();
  ASSERT_EQ(wanted.size(), 3u);

  engine::GameObject& picture = *List().gameObject().Child(wanted[0]);
  Tap(picture.Path());
  ASSERT_EQ(LastKey(), "WantedItem");
  EXPECT_EQ(scene.voice.Captions().back().words, core::ItemSpeech(picture.name).words);

  StepSeconds(4.5);
  EXPECT_EQ(Count("Prompt.Cart"), 0);
  StepSeconds(1);
  EXPECT_EQ(LastKey(), "Prompt.Cart");
  // A pick is a step done: the next item's prompt waits again; after the last, none.
  TapItem(wanted[0]);
  StepSeconds(4.5);
  EXPECT_EQ(Count("Prompt.Cart"), 1);
  StepSeconds(1);
  EXPECT_EQ(Count("Prompt.Cart"), 2);
  TapItem(wanted[1]);
  TapItem(wanted[2]);
  StepSeconds(8);
  EXPECT_EQ(Count("Prompt.Cart"), 2);
}

TEST_F(ShopSpeechTest, OnATutorialLevelTheCartPromptComesWithTheCustomer) {
  StartLevel(60);
  WaitForCustomer();
  StepSeconds(core::StepPrompt::kTutorialSeconds + 0.1);
  EXPECT_EQ(LastKey(), "Prompt.Cart");
  EXPECT_EQ(scene.voice.Captions().back().words, "Put it in the cart");
}

}  // namespace
}  // namespace testing_game
