#include <gtest/gtest.h>

#include "engine/services/log.h"

namespace {

TEST(Log, KeepsNewestLinesAndTellsKindsApart) {
  engine::Log log;
  log.SetCapacity(3);
  log.Info("one");
  log.Error("two: disk full");
  log.Info("three");
  log.Info("four");
  ASSERT_EQ(log.Lines().size(), 3u);
  EXPECT_EQ(log.Lines().front().text, "two: disk full");
  EXPECT_FALSE(log.Contains("one"));
  EXPECT_TRUE(log.Contains("disk"));  // substring of any line
  EXPECT_TRUE(log.ContainsError("disk full"));
  EXPECT_FALSE(log.ContainsError("four"));  // plain lines are not errors
  log.Clear();
  EXPECT_FALSE(log.Contains("four"));
}

TEST(Log, EchoesToStderr) {
  engine::Log log;
  log.SetEcho(true);
  ::testing::internal::CaptureStderr();
  log.Info("opened");
  log.Error("failed");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[info] opened\n[error] failed\n");
}

}  // namespace
