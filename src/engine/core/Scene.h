#pragma once
// The world: owns every game object, runs the frame, defers creation and destruction, keeps
// templates, and loads scenes by index or name at the end of a frame.
//
// Frame order (StepFrame): time, input hooks, Start of new components, Update, routines, tweens,
// animation, fixed physics steps (50 Hz of game time, trigger callbacks after each step),
// LateUpdate, delayed and deferred destruction, scene load. Input comes before and rendering
// after, from the application loop.
//
// The world is process-wide, as the game's static model is: one battle per process.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"


namespace rc {

enum class FramePhase { Input, Tweens, Animation, FixedStep, AfterFixedStep, BeforeDestroy, SceneUnloaded };

/// Maps objects of a template tree to their clones, for components that keep references
/// inside their own tree (override Component::OnCloned).
class CloneMap {
 public:
  template <class T> Ref<T> Remap(const Ref<T>& r) const {
    Object* o = Find(r.GetHandle());
    return o ? Ref<T>(static_cast<T*>(o)) : r;
  }
  void Add(Handle from, Object* to) { pairs_.push_back({from, to}); }
  Object* Find(Handle h) const {
    for (auto& p : pairs_) if (p.first == h) return p.second;
    return nullptr;
  }

 private:
  std::vector<std::pair<Handle, Object*>> pairs_;
};

class Scene {
 public:
  // ---- objects -------------------------------------------------------------------------
  /// Creates an empty active object under `parent` (a root when null).
  static GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  /// Deep-copies `original` (a template or any object) to a world position under `parent`.
  /// Awake and OnEnable of the copy run after the whole tree is built. The copy is active
  /// even when the original is an inactive template.
  static GameObject* Instantiate(const GameObject* original, Vector3 position, GameObject* parent = nullptr);
  /// Ends `obj` and its subtree at the end of this frame, or after `delay` seconds of game time.
  static void Destroy(GameObject* obj, float delay = 0.f);
  static void Destroy(Component* c);
  /// Keeps a root object (and its subtree) when a new scene loads.
  static void DontDestroyOnLoad(GameObject* obj);

  /// Every live component of type T on active objects (or all, when asked), in creation order.
  template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (auto& o : World().objects)
      if (!o->IsDestroying() && (includeInactive || o->activeInHierarchy()))
        for (auto& c : o->components())
          if (auto* p = dynamic_cast<T*>(c.get())) if (!c->IsDestroying()) out.push_back(p);
    return out;
  }
  template <class T> static T* FindObjectOfType(bool includeInactive = false) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  /// First active object with this name (or with this tag).
  static GameObject* Find(const std::string& name);
  static GameObject* FindWithTag(const std::string& tag);
  static size_t ObjectCount() { return World().objects.size(); }

  // ---- templates ------------------------------------------------------------------------
  /// Creates an inactive holder for a template tree; build the tree under it, then register.
  static GameObject* CreateTemplate(const std::string& name);
  static GameObject* GetTemplate(const std::string& name);

  /// Runs Awake/OnEnable of components added inside the scope only when it closes, parents
  /// first, as Instantiate does. Scenes build their trees inside one.
  class BuildScope {
   public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
  };

  // ---- frame ----------------------------------------------------------------------------
  /// Runs one frame that lasted `realSeconds` (see the frame order above).
  static void StepFrame(float realSeconds);
  /// Adds a persistent engine system hook (physics, tweens, animation register themselves).
  /// FixedStep hooks get the fixed step; the others the frame's game delta.
  static void AddHook(FramePhase phase, std::function<void(float)> fn);

  // ---- scenes ---------------------------------------------------------------------------
  using SceneBuilder = std::function<void()>;
  static void RegisterScene(int buildIndex, const std::string& name, SceneBuilder build);
  /// Loads at the end of the frame. Unknown names or indices are logged and ignored.
  static void LoadScene(const std::string& name);
  static void LoadScene(int buildIndex);
  /// Loads right now (start-up and tests), outside any frame.
  static void LoadSceneImmediately(const std::string& name);
  static const std::string& activeSceneName() { return World().activeName; }
  static int activeSceneIndex() { return World().activeIndex; }
  static bool IsLoadPending() { return World().pendingLoad >= 0; }
  /// Raised after a scene has been built (name).
  static Event<const std::string&>& sceneLoaded();

  /// Destroys every object, routine and delayed call; keeps registered scenes and hooks.
  static void Clear();
  /// Clear() plus time reset: a clean slate for a test.
  static void ResetForTests();

  // ---- engine internals -------------------------------------------------------------------
  static void OnComponentAdded(Component* c);
  static void ActivateChanged(GameObject* obj, bool nowActive);
  static void ComponentEnabledChanged(Component* c, bool nowEnabled);
  static RoutineId AddRoutine(Component* owner, Routine routine);
  static void StopRoutine(RoutineId id);
  static void StopRoutinesOf(const Component* owner);
  static bool InBuild() { return World().buildDepth > 0; }

 private:
  struct RoutineEntry {
    RoutineId id;
    const Component* owner;
    Handle ownerHandle;
    Routine routine;
    bool stopped = false;
  };
  struct DelayedDestroy {
    Handle object;
    double due;
  };
  struct SceneEntry {
    int index;
    std::string name;
    SceneBuilder build;
  };
  struct State {
    std::vector<std::unique_ptr<GameObject>> objects;  // creation order
    std::vector<Component*> updateList;                // sorted by (order, sequence)
    std::vector<Component*> pendingAdd;  // join the update list at the next update phase
    std::vector<Component*> pendingStart;
    std::vector<Component*> buildQueue;  // awaiting Awake/OnEnable at the end of a build
    std::vector<std::unique_ptr<RoutineEntry>> routines;
    std::vector<DelayedDestroy> delayed;
    std::vector<GameObject*> toDestroy;
    std::vector<Component*> componentsToDestroy;
    // A deque: a hook may register another (a module used for the first time) while hooks
    // run, and the running one must not move.
    std::deque<std::pair<FramePhase, std::function<void(float)>>> hooks;
    std::vector<SceneEntry> scenes;
    std::vector<std::pair<std::string, Ref<GameObject>>> templates;
    int buildDepth = 0;
    int pendingLoad = -1;
    int activeIndex = -1;
    std::string activeName;
    uint64_t nextSequence = 1;
    RoutineId nextRoutine = 1;
    float fixedAccumulator = 0.f;
    bool updateListDirty = false;
  };
  static State& World();
  static void RunHooks(FramePhase phase, float dt);
  static void Awaken(Component* c);
  static void EnableIfActive(Component* c);
  static void DisableIfEnabled(Component* c);
  static void FlushDestroyed();
  static void DestroyNow(GameObject* obj);
  static void CollectSubtree(GameObject* obj, std::vector<GameObject*>& out);
  static void ClearObjects(bool keepPersistent);
  static void RefreshSubtree(GameObject* obj);
  static GameObject* NewObject(std::string name, GameObject* parent);
  static void FinishBuild();
  static void DoLoad(int sceneSlot);
  static int FindScene(const std::string& name);
  static int FindSceneIndex(int buildIndex);
  static GameObject* Clone(const GameObject* src, GameObject* parent, CloneMap& map, std::vector<Component*>& made);
};

}  // namespace rc
