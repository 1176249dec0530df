// Scene changes, deferred destruction and engine hooks, seen from scene scripts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace rc;

namespace {

std::vector<std::string> journal;

class Script : public Component {
  RC_COMPONENT(Script)
 public:
  std::string id;
  std::function<void(Script&)> onUpdate;
  explicit Script(std::string i = "") : id(std::move(i)) {}
  void Update() override {
    journal.push_back(id + ".Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { journal.push_back(id + ".LateUpdate"); }
  void OnDestroy() override { journal.push_back(id + ".OnDestroy"); }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene::ResetForTests();
    journal.clear();
    // Scenes stay registered for the whole process; these names are this file's own.
    Scene::RegisterScene(700, "SceneTestMenu", [] { Scene::CreateObject("menu root")->AddComponent<Script>("menu"); });
    Scene::RegisterScene(701, "SceneTestLevel", [] { Scene::CreateObject("level root")->AddComponent<Script>("level"); });
  }
  void TearDown() override { Scene::ResetForTests(); }
  static void Frame() { Scene::StepFrame(1.f / 60.f); }
  static bool Has(const std::string& entry) {
    return std::find(journal.begin(), journal.end(), entry) != journal.end();
  }
};

TEST_F(SceneTest, LoadingByNameOrIndexHappensAtTheEndOfTheFrame) {
  struct Case { const char* how; std::function<void()> load; const char* name; int index; };
  const Case cases[] = {
      {"by name", [] { Scene::LoadScene("SceneTestLevel"); }, "SceneTestLevel", 701},
      {"by index", [] { Scene::LoadScene(700); }, "SceneTestMenu", 700},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Scene::ResetForTests();
    journal.clear();
    std::vector<std::string> loaded;
    Subscription sub = Scene::sceneLoaded().Subscribe([&](const std::string& n) { loaded.push_back(n); });
    auto* old = Scene::CreateObject("old")->AddComponent<Script>("old");
    old->onUpdate = [&c](Script&) { c.load(); };
    Frame();
    // The frame that asked finished with the old scene: its LateUpdate ran, then the switch.
    EXPECT_TRUE(Has("old.LateUpdate"));
    EXPECT_TRUE(Has("old.OnDestroy"));
    EXPECT_EQ(Scene::activeSceneName(), c.name);
    EXPECT_EQ(Scene::activeSceneIndex(), c.index);
    EXPECT_EQ(loaded, std::vector<std::string>{c.name});
    EXPECT_EQ(Scene::Find("old"), nullptr);
    EXPECT_FALSE(Scene::IsLoadPending());
  }
}

TEST_F(SceneTest, UnknownScenesAreIgnored) {
  Scene::LoadSceneImmediately("SceneTestMenu");
  Scene::LoadScene("NoSuchScene");
  Scene::LoadScene(99999);
  EXPECT_FALSE(Scene::IsLoadPending());
  Frame();
  EXPECT_EQ(Scene::activeSceneName(), "SceneTestMenu");
  EXPECT_NE(Scene::Find("menu root"), nullptr);
}

TEST_F(SceneTest, DontDestroyOnLoadKeepsTheObjectItsChildrenAndItsTimers) {
  GameObject* music = Scene::CreateObject("music");
  GameObject* child = Scene::CreateObject("speaker", music);
  music->AddComponent<Script>("music");
  GameObject* popup = Scene::CreateObject("popup");
  Scene::DontDestroyOnLoad(music);
  Scene::DontDestroyOnLoad(popup);
  Scene::Destroy(popup, 0.5f);  // goes half a second later, scene change or not
  Ref<GameObject> musicRef(music), childRef(child), popupRef(popup);
  Scene::LoadScene("SceneTestLevel");
  Frame();
  EXPECT_TRUE(musicRef);
  EXPECT_TRUE(childRef);
  EXPECT_FALSE(Has("music.OnDestroy"));
  EXPECT_NE(Scene::Find("level root"), nullptr);
  EXPECT_TRUE(popupRef);
  for (int i = 0; i < 31; ++i) Frame();
  EXPECT_FALSE(popupRef) << "the delayed destroy survived the load";

  // A child marked to survive is lifted to the root, so its old parent can go.
  GameObject* holder = Scene::CreateObject("holder");
  GameObject* kept = Scene::CreateObject("kept", holder);
  Scene::DontDestroyOnLoad(kept);
  Ref<GameObject> keptRef(kept), holderRef(holder);
  Scene::LoadScene("SceneTestMenu");
  Frame();
  EXPECT_TRUE(keptRef);
  EXPECT_FALSE(holderRef);
  EXPECT_EQ(kept->parent(), nullptr);
}

TEST_F(SceneTest, DestroyInsideUpdateIsDeferredAndHandlesReadNullAtOnce) {
  GameObject* a = Scene::CreateObject("a");
  GameObject* b = Scene::CreateObject("b");
  GameObject* bChild = Scene::CreateObject("b child", b);
  auto* sa = a->AddComponent<Script>("a");
  b->AddComponent<Script>("b");
  bChild->AddComponent<Script>("bChild");
  Ref<GameObject> bRef(b), childRef(bChild);
  Ref<Script> bScript(b->GetComponent<Script>());
  bool sawNull = false, stillThere = false;
  sa->onUpdate = [&](Script&) {
    Scene::Destroy(b);
    sawNull = !bRef && !childRef && !bScript;
    stillThere = Scene::ObjectCount() == 3;  // the object itself lives until the frame ends
  };
  const size_t before = Scene::ObjectCount();
  Frame();
  EXPECT_TRUE(sawNull);
  EXPECT_TRUE(stillThere);
  EXPECT_FALSE(Has("b.Update")) << "a destroyed object gets no more updates, even in the same frame";
  EXPECT_FALSE(Has("b.LateUpdate"));
  // Children first, at the end of the frame.
  auto first = std::find(journal.begin(), journal.end(), "bChild.OnDestroy");
  auto second = std::find(journal.begin(), journal.end(), "b.OnDestroy");
  EXPECT_LT(first, second);
  EXPECT_NE(second, journal.end());
  EXPECT_EQ(Scene::ObjectCount(), before - 2);
  EXPECT_EQ(Scene::Find("b"), nullptr);
}

TEST_F(SceneTest, AnObjectCannotBecomeAChildOfItsOwnSubtree) {
  GameObject* root = Scene::CreateObject("root");
  GameObject* child = Scene::CreateObject("child", root);
  GameObject* grandchild = Scene::CreateObject("grandchild", child);
  root->SetParent(grandchild);
  EXPECT_EQ(root->parent(), nullptr);
  EXPECT_EQ(grandchild->parent(), child);
  root->transform.localPosition = {1, 0, 0};
  EXPECT_EQ(grandchild->transform.position(), Vector3(1, 0, 0)) << "the tree is still a tree";
}

TEST_F(SceneTest, HookMayRegisterAnotherWhileHooksRun) {
  // A module used for the first time from inside another module's hook registers its own
  // hooks right then; the running hook must survive that: its captures stay readable.
  static int added = 0;
  static int seenAfter = 0;
  static bool registered = false;
  if (!registered) {
    registered = true;
    int* out = &seenAfter;  // a small capture, stored inside the function object itself
    Scene::AddHook(FramePhase::Animation, [out](float) {
      if (added == 0)
        for (; added < 100; ++added) Scene::AddHook(FramePhase::BeforeDestroy, [](float) {});
      *out = 42;
    });
  }
  Frame();
  EXPECT_EQ(added, 100);
  EXPECT_EQ(seenAfter, 42);
}

}  // namespace
