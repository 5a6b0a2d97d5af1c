// A save this copy of the game cannot keep: it plays from what the file holds, a small picture
// says progress is not being kept, and nothing it does reaches the file.
#include <sqlite3.h>

#include <vector>

#include "engine/services/log.h"
#include "engine/ui/text.h"
#include "game_fixture.h"
#include "services_temp_dir.h"

namespace testing_game {
namespace {

// Level 13 open, 500 coins and 36 stars: what a child who played a while has.
void WriteSave(engine::SettingsStore& store) {
  std::vector<int> stars(120, 0);
  for (int row = 0; row < 12; ++row) stars[row] = 3;
  store.BeginBatch();
  store.SetInt("LevelNumber", 13);
  store.SetInt("Coins", 500);
  store.SetInt("TotalStars", 36);
  store.SetString("LevelStars", progress::GameStats::EncodeIntArray(stars));
  store.SetInt("ConsentValue", 2);
  store.SetInt("GDRPEnable", 1);
  store.CommitBatch();
}

int StoredInt(const std::string& path, const char* key) {
  sqlite3* db = nullptr;
  int value = -1;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC);
    if (sqlite3_step(s) == SQLITE_ROW) value = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return value;
}

class SaveNotKept : public GameFixture {
 protected:
  engine_test::TempDir dir;
  std::string path = dir.File("progress.db");
  engine::Log otherLog;
};

// Another copy of the game has the save open: this one shows the saved progress, not a fresh
// start, with the picture; its own changes stay in memory.
TEST_F(SaveNotKept, ASecondCopyPlaysFromTheSaveAndShowsThePicture) {
  auto first = engine::OpenSqliteSettings(path, otherLog);
  WriteSave(*first);
  scene.settings = engine::OpenSqliteSettings(path, scene.log);
  Boot();
  EXPECT_EQ(gm().level, 13);
  EXPECT_EQ(gm().coins, 500);
  EXPECT_EQ(gm().totalStars, 36);
  EXPECT_FALSE(Shown("ConsentCanvas/Consent")) << "the consent given is read too";
  ASSERT_TRUE(Shown("SaveCanvas/SaveWarning"));
  EXPECT_FALSE(Shown("SaveCanvas/Sentence")) << "no words unless a grown-up asks";

  Tap("SaveCanvas/SaveWarning");
  ASSERT_TRUE(Shown("SaveCanvas/Sentence"));
  const std::string sentence = Get("SaveCanvas/Sentence/Text").GetComponent<engine::Text>()->text;
  EXPECT_NE(sentence.find("Progress is not being kept"), std::string::npos) << sentence;
  EXPECT_NE(sentence.find("another copy"), std::string::npos) << sentence;
  Tap("SaveCanvas/Sentence");
  EXPECT_FALSE(Shown("SaveCanvas/Sentence"));

  gm().coins = 900;
  gm().SetStats();
  EXPECT_EQ(scene.settings->GetInt("Coins"), 900);
  EXPECT_EQ(StoredInt(path, "Coins"), 500) << "the other copy's save is left alone";
}

// A copy that owns its save shows no picture, and the picture comes with a failed save and
// goes with the next one that lands.
TEST_F(SaveNotKept, ThePictureFollowsTheSavesThatFailAndLand) {
  scene.settings = engine::OpenSqliteSettings(path, scene.log);
  WriteSave(*scene.settings);
  Boot();
  EXPECT_FALSE(Shown("SaveCanvas/SaveWarning"));

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  gm().coins = 600;
  gm().SetStats();
  Step();
  EXPECT_TRUE(Shown("SaveCanvas/SaveWarning"));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(StoredInt(path, "Coins"), 500);

  gm().SetStats();
  Step();
  EXPECT_FALSE(Shown("SaveCanvas/SaveWarning"));
  EXPECT_EQ(StoredInt(path, "Coins"), 600);
}

// A full-screen card has its own controls up where the picture stands (the ads' close button
// and countdown): the picture steps aside while one shows and comes back with it gone; where
// it stands it keeps clear of the screen's edges, as every control of the HUD does.
TEST_F(SaveNotKept, ThePictureStepsAsideForAFullScreenCard) {
  auto first = engine::OpenSqliteSettings(path, otherLog);  // another copy holds the save
  scene.settings = engine::OpenSqliteSettings(path, scene.log);
  Boot();
  StepSeconds(1);
  ASSERT_TRUE(Shown("ConsentCanvas/Consent/DeclineButton"));
  EXPECT_FALSE(Shown("SaveCanvas/SaveWarning")) << "over the consent card";
  Tap("ConsentCanvas/Consent/DeclineButton");
  StepSeconds(1);
  ASSERT_FALSE(Shown("ConsentCanvas/Consent"));
  ASSERT_TRUE(Shown("SaveCanvas/SaveWarning")) << "back with the card gone";
  const engine::Rect r = Get("SaveCanvas/SaveWarning").WorldRect();
  EXPECT_GE(r.x, 8);
  EXPECT_GE(r.y, 8);
  EXPECT_LE(r.x + r.w, 1280 - 8);
  EXPECT_LE(r.y + r.h, 720 - 8);

  // A sentence asked for goes with the picture.
  Tap("SaveCanvas/SaveWarning");
  ASSERT_TRUE(Shown("SaveCanvas/Sentence"));
  Get("ConsentCanvas/Consent").SetActive(true);
  Step();
  EXPECT_FALSE(Shown("SaveCanvas/SaveWarning"));
  EXPECT_FALSE(Shown("SaveCanvas/Sentence"));
}

}  // namespace
}  // namespace testing_game
