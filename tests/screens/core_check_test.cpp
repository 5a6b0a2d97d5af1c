// The check for promises the scene makes: a broken one is skipped with one error line naming
// what and where, however often the same place finds it broken.
#include <gtest/gtest.h>

#include "core/check.h"
#include "engine/scene.h"
#include "screens/item_place_holder.h"

namespace {

int ErrorsContaining(const engine::Log& log, const std::string& text) {
  int n = 0;
  for (const auto& line : log.Lines())
    if (line.kind == engine::Log::Kind::Error && line.text.find(text) != std::string::npos) ++n;
  return n;
}

TEST(Check, ABrokenPromiseIsReportedOnceWithWhatAndWhere) {
  engine::Scene scene;
  int* missing = nullptr;
  int held = 0;
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(TT_CHECK(missing != nullptr));
    EXPECT_TRUE(TT_CHECK(&held != nullptr));
  }
  EXPECT_EQ(ErrorsContaining(scene.log, "Check failed: missing != nullptr"), 1);
  EXPECT_EQ(ErrorsContaining(scene.log, "core_check_test.cpp:"), 1);
  EXPECT_EQ(ErrorsContaining(scene.log, "Check failed: &held"), 0);
}

// A component in a scene built without the game manager does nothing, and says which
// component found the manager missing.
TEST(Check, AComponentWithoutTheGameManagerSaysSoAndDoesNothing) {
  engine::Scene scene;
  auto& holder = scene.CreateObject("Level1").AddComponent<screens::ItemPlaceHolder>();
  holder.level = 3;
  scene.Frame(1.0f / 60, {});
  EXPECT_EQ(holder.level, 3) << "the row was not worked out without a game manager";
  EXPECT_EQ(ErrorsContaining(scene.log,
                             "Check failed: gm != nullptr in virtual void "
                             "screens::ItemPlaceHolder::Start() "
                             "(src/screens/item_place_holder.cpp:"),
            1);
}

}  // namespace
