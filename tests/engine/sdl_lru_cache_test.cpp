// The renderer's caches let go of what no recent frame drew, and never of what a frame keeps
// drawing, so a long session's memory stays flat and a still screen renders nothing again.
#include <gtest/gtest.h>

#include <string>

#include "engine/backend/sdl/lru_cache.h"

namespace {

using Cache = engine::backend::sdl::LruCache<int>;

TEST(LruCache, WhatNoRecentFrameUsedGoesWhatIsShownStays) {
  Cache cache(100, 1000);
  cache.Insert("coins", 1, 10);
  cache.Insert("price 12", 2, 20);
  for (int frame = 0; frame < 50; ++frame) {
    ASSERT_NE(cache.Find("coins"), nullptr) << "frame " << frame;  // drawn every frame
    cache.EndFrame(5);
  }
  EXPECT_EQ(cache.Find("price 12"), nullptr);  // last drawn 50 frames ago
  EXPECT_EQ(cache.Size(), 1u);
  EXPECT_EQ(cache.Cost(), 10u);
  // Used within the last frames it stays, however old it is.
  cache.Insert("price 7", 3, 20);
  for (int frame = 0; frame < 5; ++frame) cache.EndFrame(5);
  ASSERT_NE(cache.Find("price 7"), nullptr);
  EXPECT_EQ(*cache.Find("price 7"), 3);
}

TEST(LruCache, BoundsStillCapAOneFrameFlood) {
  Cache cache(3, 1000);
  for (int i = 0; i < 10; ++i) cache.Insert("t" + std::to_string(i), i, 100);
  EXPECT_EQ(cache.Size(), 3u);
  EXPECT_EQ(cache.Cost(), 300u);
  EXPECT_NE(cache.Find("t9"), nullptr);
  EXPECT_EQ(cache.Find("t0"), nullptr);
}

}  // namespace
