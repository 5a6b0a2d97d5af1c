// The round timers drain an image's fill amount by a fixed 32-bit step per tick and end when it
// reads exactly 0; these are the values they rely on.
#include <bit>
#include <cstdint>

#include "engine/scene_fixture.h"

namespace {

class FillAmount : public testing_engine::SceneFixture {
 protected:
  engine::Image& image = scene.CreateObject("Timer").AddComponent<engine::Image>();
  // One tick of the timer: the step below 0 is held at 0 by the image.
  void Tick(float step) { image.SetFillAmount(image.fillAmount() - step); }
};

TEST_F(FillAmount, TenthsReachExactlyZeroOnTheTenthTick) {
  ASSERT_EQ(image.fillAmount(), 1.0f);
  for (int i = 0; i < 7; ++i) Tick(1.0f / 10);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.29999992f);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(image.fillAmount()), 0x3e999997u);
  Tick(1.0f / 10);
  Tick(1.0f / 10);
  EXPECT_GT(image.fillAmount(), 0.0f) << "still running after nine ticks";
  EXPECT_LT(image.fillAmount() - 1.0f / 10, 0.0f) << "the tenth step lands below 0";
  Tick(1.0f / 10);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(image.fillAmount()), 0u) << "exactly +0";
}

TEST_F(FillAmount, FifthsLeaveARestAfterFiveTicksAndZeroAfterTheSixth) {
  for (int i = 0; i < 5; ++i) Tick(1.0f / 5);
  EXPECT_GT(image.fillAmount(), 0.0f);
  EXPECT_LT(image.fillAmount(), 1e-6f);
  Tick(1.0f / 5);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(image.fillAmount()), 0u);
}

TEST_F(FillAmount, HeldWithinZeroAndOne) {
  image.SetFillAmount(1.5f);
  EXPECT_EQ(image.fillAmount(), 1.0f);
  image.SetFillAmount(-0.3f);
  EXPECT_EQ(image.fillAmount(), 0.0f);
  image.SetFillAmount(0.25f);
  EXPECT_EQ(image.fillAmount(), 0.25f);
}

}  // namespace
