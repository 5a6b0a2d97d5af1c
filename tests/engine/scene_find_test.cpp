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

}  // namespace
