// Looking objects up: by tag and by type only among objects in play, by path among all that
// are not destroyed.
#include <vector>

#include "engine/scene_fixture.h"

namespace {

using engine::GameObject;

class Marker : public engine::Behaviour<Marker> {
 public:
  static constexpr const char* kTypeName = "Marker";
};

class Find : public testing_engine::SceneFixture {};

TEST_F(Find, SkipsInactiveAndDestroyedObjects) {
  auto make = [&](const char* name, GameObject* parent = nullptr) -> GameObject& {
    GameObject& o = scene.CreateObject(name, parent);
    o.tag = "Shelf";
    o.AddComponent<Marker>();
    return o;
  };
  GameObject& hidden = make("Hidden");
  hidden.SetActive(false);
  GameObject& room = scene.CreateObject("Room");
  make("InHiddenRoom", &room);
  room.SetActive(false);
  GameObject& doomed = make("Doomed");
  scene.Destroy(doomed);
  GameObject& shown = make("Shown");

  EXPECT_EQ(scene.FindWithTag("Shelf"), &shown);
  EXPECT_EQ(scene.FindAllWithTag("Shelf"), std::vector<GameObject*>{&shown});
  EXPECT_EQ(scene.CountWithTag("Shelf"), 1);
  ASSERT_NE(scene.FindObjectOfType<Marker>(), nullptr);
  EXPECT_EQ(&scene.FindObjectOfType<Marker>()->gameObject(), &shown);
  EXPECT_EQ(scene.FindObjectsOfType<Marker>().size(), 1u);
  // By path: inactive objects are found, destroyed ones are not.
  EXPECT_EQ(scene.FindPath("Hidden"), &hidden);
  EXPECT_NE(scene.FindPath("Room/InHiddenRoom"), nullptr);
  EXPECT_EQ(scene.FindPath("Doomed"), nullptr);

  shown.SetActive(false);
  EXPECT_EQ(scene.FindWithTag("Shelf"), nullptr);
  EXPECT_EQ(scene.FindObjectOfType<Marker>(), nullptr);
  room.SetActive(true);
  ASSERT_NE(scene.FindWithTag("Shelf"), nullptr);
  EXPECT_EQ(scene.FindWithTag("Shelf")->name, "InHiddenRoom");
}

// A counter that says whether it has reached a mark; an object may carry several.
class Tally : public engine::Behaviour<Tally> {
 public:
  static constexpr const char* kTypeName = "Tally";
  int count = 0;
};

// Asking whether any component of a type passes a test, on an object with none, one, then
// several of it (the object remembers how many, and forgets when one is added), and on a copy.
TEST_F(Find, AnyComponentAsksEveryComponentOfTheType) {
  GameObject& till = scene.CreateObject("Till");
  till.AddComponent<Marker>();
  auto reached = [](const Tally& t) { return t.count >= 3; };
  EXPECT_FALSE(till.AnyComponent<Tally>(reached)) << "none";
  Tally& first = till.AddComponent<Tally>();
  EXPECT_FALSE(till.AnyComponent<Tally>(reached));
  first.count = 3;
  EXPECT_TRUE(till.AnyComponent<Tally>(reached)) << "the only one";
  first.count = 0;
  Tally& second = till.AddComponent<Tally>();
  second.count = 5;
  EXPECT_TRUE(till.AnyComponent<Tally>(reached)) << "the second of two";
  second.count = 1;
  EXPECT_FALSE(till.AnyComponent<Tally>(reached));
  GameObject& copy = scene.Instantiate(till, nullptr);
  copy.GetComponents<Tally>()[1]->count = 4;
  EXPECT_TRUE(copy.AnyComponent<Tally>(reached)) << "the copy's own";
  EXPECT_FALSE(till.AnyComponent<Tally>(reached));
}

}  // namespace
