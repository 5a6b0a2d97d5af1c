// Copying an object tree, as the screens do at every showing: references and bindings inside
// the tree follow the copy, references out of it stay.
#include <string>
#include <vector>

#include "engine/scene_fixture.h"

namespace {

using engine::GameObject;
using engine::Handle;

class Counter : public engine::Behaviour<Counter> {
 public:
  static constexpr const char* kTypeName = "Counter";
  int count = 0;
};

class Holder : public engine::Behaviour<Holder> {
 public:
  static constexpr const char* kTypeName = "Holder";
  Handle<GameObject> self;
  Handle<GameObject> label;
  Handle<GameObject> outside;
  Handle<GameObject> gone;
  Handle<Counter> till;
  engine::ActionList onPing;
};

void Bump(Counter& c) {
  ++c.count;
}

class Copy : public testing_engine::SceneFixture {
 protected:
  void SetUp() override {
    scoreboard = &scene.CreateObject("Scoreboard");
    scoreCounter = &scoreboard->AddComponent<Counter>();
    shelf = &scene.CreateObject("Shelf");
    holder = &shelf->AddComponent<Holder>();
    ownCounter = &shelf->AddComponent<Counter>();  // a sibling component of the holder
    GameObject& label = scene.CreateObject("Label", shelf);
    GameObject& tillObject = scene.CreateObject("Till", shelf);
    tillCounter = &tillObject.AddComponent<Counter>();
    GameObject& old = scene.CreateObject("Old", shelf);

    holder->self = shelf;
    holder->label = label;
    holder->outside = scoreboard;
    holder->gone = old;
    holder->till = tillCounter;
    holder->onPing = {engine::Action::To(ownCounter, Bump), engine::Action::To(tillCounter, Bump),
                      engine::Action::To(scoreCounter, Bump)};
    scene.Destroy(old);
  }

  GameObject* scoreboard = nullptr;
  GameObject* shelf = nullptr;
  Holder* holder = nullptr;
  Counter* scoreCounter = nullptr;
  Counter* ownCounter = nullptr;
  Counter* tillCounter = nullptr;
};

TEST_F(Copy, HandlesIntoTheTreePointIntoTheCopyOthersStay) {
  GameObject& copy = scene.Instantiate(*shelf, nullptr);
  auto* copied = copy.GetComponent<Holder>();
  ASSERT_NE(copied, nullptr);
  ASSERT_NE(&copy, shelf);

  EXPECT_EQ(copied->self.get(), &copy);
  EXPECT_EQ(copied->label.get(), copy.Find("Label"));
  EXPECT_NE(copied->label.get(), shelf->Find("Label"));
  EXPECT_EQ(copied->till.get(), copy.Find("Till")->GetComponent<Counter>());
  EXPECT_EQ(copied->outside.get(), scoreboard);
  EXPECT_EQ(copied->gone, nullptr);
  EXPECT_EQ(copy.Find("Old"), nullptr) << "destroyed children are not copied";
  // The original keeps its own references.
  EXPECT_EQ(holder->label.get(), shelf->Find("Label"));
  EXPECT_EQ(holder->self.get(), shelf);
}

TEST_F(Copy, BindingsIntoTheTreeCallTheCopy) {
  GameObject& copy = scene.Instantiate(*shelf, nullptr);
  engine::Run(copy.GetComponent<Holder>()->onPing);
  EXPECT_EQ(copy.GetComponent<Counter>()->count, 1);
  EXPECT_EQ(copy.Find("Till")->GetComponent<Counter>()->count, 1);
  EXPECT_EQ(scoreCounter->count, 1) << "a binding out of the tree stays";
  EXPECT_EQ(ownCounter->count, 0);
  EXPECT_EQ(tillCounter->count, 0);

  engine::Run(holder->onPing);
  EXPECT_EQ(ownCounter->count, 1);
  EXPECT_EQ(tillCounter->count, 1);
  EXPECT_EQ(copy.GetComponent<Counter>()->count, 1);
  EXPECT_EQ(scoreCounter->count, 2);
}

TEST_F(Copy, CopyOfAnInactiveTemplateKeepsLocalValuesAndWakesWhenShown) {
  std::vector<std::string> log;
  shelf->AddComponent<testing_engine::Probe>(&log, "shelf");
  GameObject* label = shelf->Find("Label");
  label->localPosition = {12, -30, 0};
  label->localScale = {2, 2, 1};
  label->tag = "Price";
  shelf->Find("Till")->SetActive(false);
  shelf->SetActive(false);
  log.clear();

  GameObject& canvas = MakeCanvas();
  GameObject& copy = scene.Instantiate(*shelf, &canvas);
  EXPECT_EQ(copy.parent(), &canvas);
  EXPECT_FALSE(copy.activeSelf());
  EXPECT_FALSE(copy.Find("Till")->activeSelf());
  EXPECT_EQ(copy.Find("Label")->localPosition, (engine::Vec3{12, -30, 0}));
  EXPECT_EQ(copy.Find("Label")->localScale, (engine::Vec3{2, 2, 1}));
  EXPECT_EQ(copy.Find("Label")->tag, "Price");
  EXPECT_EQ(log, std::vector<std::string>{});

  copy.SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"shelf:Awake", "shelf:OnEnable"}));
  EXPECT_EQ(scene.FindPath("Canvas/Shelf"), &copy);
}

}  // namespace
