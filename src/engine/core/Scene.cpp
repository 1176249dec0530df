/*
 * Runs the world: it owns the objects, sends components their lifecycle hooks and steps the frame.
 * Shared state is reached through World(), where work lists hold raw component pointers beside the
 * owning list of objects. A new component is woken at once or when the outermost BuildScope
 * closes, then waits for Start and joins the update list at the beginning of a frame. Destroy
 * marks and queues; FlushDestroyed later runs the closing hooks and frees the memory, ahead of a
 * scene load requested during the frame.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace rc {

Scene::State& Scene::World() {
  static State state;
  return state;
}

Event<const std::string&>& Scene::sceneLoaded() {
  static Event<const std::string&> e;
  return e;
}

// ---- objects ---------------------------------------------------------------------------

GameObject* Scene::NewObject(std::string name, GameObject* parent) {
  State& w = World();
  auto obj = std::make_unique<GameObject>(std::move(name));
  GameObject* raw = obj.get();
  raw->sequence_ = w.nextSequence++;
  w.objects.push_back(std::move(obj));
  // Linked directly rather than through SetParent, so the new object's local transform is simply
  // taken as relative to the parent.
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(raw);
  }
  raw->RefreshActiveInHierarchy();
  return raw;
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) { return NewObject(std::move(name), parent); }

GameObject* Scene::CreateTemplate(const std::string& name) {
  GameObject* t = NewObject(name, nullptr);
  // While the template is inactive, components added to it are registered but not woken. Reusing a
  // name points the entry at the new object.
  t->SetActive(false);
  auto& list = World().templates;
  for (auto& [n, obj] : list)
    if (n == name) { obj = Ref<GameObject>(t); return t; }
  list.push_back({name, Ref<GameObject>(t)});
  return t;
}

GameObject* Scene::GetTemplate(const std::string& name) {
  for (auto& [n, obj] : World().templates)
    if (n == name) return obj.Get();
  return nullptr;
}

GameObject* Scene::Clone(const GameObject* src, GameObject* parent, CloneMap& map, std::vector<Component*>& made) {
  GameObject* obj = NewObject(src->name, parent);
  obj->tag = src->tag;
  obj->layer = src->layer;
  obj->transform.localPosition = src->transform.localPosition;
  obj->transform.localRotation = src->transform.localRotation;
  obj->transform.localScale = src->transform.localScale;
  obj->activeSelf_ = src->activeSelf_;
  // Needs both the parent link and the copied activeSelf_. Parents are cloned before their
  // children, so the parent's flag is already set.
  obj->RefreshActiveInHierarchy();
  map.Add(src->GetHandle(), obj);
  for (auto& c : src->components_) {
    if (c->IsDestroying()) continue;
    std::unique_ptr<Component> copy = c->Clone();
    if (!copy) continue;
    Component* raw = copy.get();
    // Maps each source handle to its copy, so that OnCloned can look up the counterparts of
    // objects inside the cloned subtree.
    map.Add(c->GetHandle(), raw);
    raw->gameObject_ = obj;
    obj->components_.push_back(std::move(copy));
    OnComponentAdded(raw);
    made.push_back(raw);
  }
  for (GameObject* child : src->children_)
    if (!child->IsDestroying()) Clone(child, obj, map, made);
  return obj;
}

GameObject* Scene::Instantiate(const GameObject* original, Vector3 position, GameObject* parent) {
  if (!original) {
    spdlog::error("Instantiate called with no template");
    return nullptr;
  }
  // Declared first, so it is destroyed last: the copies wake after OnCloned has run on them and
  // the position is set, unless an outer scope is still open.
  BuildScope scope;
  CloneMap map;
  std::vector<Component*> made;
  GameObject* root = Clone(original, parent, map, made);
  // The copy's root becomes active even when the template is not. Clone worked out the children's
  // flags under an inactive root, so the whole subtree is refreshed.
  root->activeSelf_ = true;
  RefreshSubtree(root);
  root->transform.SetPosition(position);
  for (Component* c : made) c->OnCloned(map);
  return root;
}

void Scene::RefreshSubtree(GameObject* obj) {
  obj->RefreshActiveInHierarchy();
  for (GameObject* c : obj->children_) RefreshSubtree(c);
}

// Post-order, which makes OnDisable and OnDestroy reach children before their parents during
// destruction.
void Scene::CollectSubtree(GameObject* obj, std::vector<GameObject*>& out) {
  for (GameObject* c : obj->children_) CollectSubtree(c, out);
  out.push_back(obj);  // children first
}

void Scene::Destroy(GameObject* obj, float delay) {
  if (!obj || obj->IsDestroying()) return;
  State& w = World();
  // A delayed object is not marked yet, so it keeps running and can still be destroyed earlier.
  // The handle then resolves to null when the timer comes due.
  if (delay > 0.f) {
    w.delayed.push_back({obj->GetHandle(), Time::time() + delay});
    return;
  }
  // The whole subtree is marked at once, so lookups and updates skip it from here on, but just its
  // root is queued. Hooks and freeing wait for FlushDestroyed.
  std::vector<GameObject*> sub;
  CollectSubtree(obj, sub);
  for (GameObject* o : sub) {
    o->destroying_ = true;
    for (auto& c : o->components_) c->destroying_ = true;
  }
  w.toDestroy.push_back(obj);
}

void Scene::Destroy(Component* c) {
  if (!c || c->IsDestroying()) return;
  c->destroying_ = true;
  World().componentsToDestroy.push_back(c);
}

void Scene::DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  // ClearObjects decides by the root's flag, so a child has to become a root for its own flag to
  // count.
  if (obj->parent_) obj->SetParent(nullptr, true);
  obj->dontDestroyOnLoad = true;
}

// Scans in creation order, so the oldest active match wins.
GameObject* Scene::Find(const std::string& name) {
  for (auto& o : World().objects)
    if (!o->IsDestroying() && o->activeInHierarchy() && o->name == name) return o.get();
  return nullptr;
}

GameObject* Scene::FindWithTag(const std::string& tag) {
  for (auto& o : World().objects)
    if (!o->IsDestroying() && o->activeInHierarchy() && o->tag == tag) return o.get();
  return nullptr;
}

// ---- lifecycle -------------------------------------------------------------------------

void Scene::OnComponentAdded(Component* c) {
  State& w = World();
  c->sequence_ = w.nextSequence++;
  // Order and hooks are read once here. The update list stays sorted by this stored order, and
  // sequence_ breaks ties by creation.
  c->order_ = c->ExecutionOrder();
  c->hooks_ = c->OverriddenHooks();
  w.pendingAdd.push_back(c);
  // During a build the component waits in the queue, so its Awake can see the finished hierarchy.
  if (w.buildDepth > 0) {
    w.buildQueue.push_back(c);
    return;
  }
  if (c->gameObject_->activeInHierarchy()) {
    Awaken(c);
    EnableIfActive(c);
  }
}

void Scene::Awaken(Component* c) {
  if (c->awoken_ || c->IsDestroying()) return;
  // Set before the call, so a SetActive inside Awake cannot run Awake a second time.
  c->awoken_ = true;
  c->Awake();
}

void Scene::EnableIfActive(Component* c) {
  if (!c->awoken_ || c->enabledCalled_ || !c->enabled_ || c->IsDestroying()) return;
  if (!c->gameObject_->activeInHierarchy()) return;
  // enabledCalled_ records an OnEnable that has had no OnDisable yet, which keeps the two paired
  // however often the active or enabled flags are toggled.
  c->enabledCalled_ = true;
  c->OnEnable();
  if (!c->started_) World().pendingStart.push_back(c);
}

// Has no check for IsDestroying, because FlushDestroyed relies on it to send OnDisable to
// components already marked.
void Scene::DisableIfEnabled(Component* c) {
  if (!c->enabledCalled_) return;
  c->enabledCalled_ = false;
  StopRoutinesOf(c);
  c->OnDisable();
}

void Scene::ActivateChanged(GameObject* obj, bool nowActive) {
  // Set before the hooks run, so they see the new state and EnableIfActive passes its check.
  obj->activeInHierarchy_ = nowActive;
  bool building = World().buildDepth > 0;
  // Copy: a hook may add components or children while we walk.
  std::vector<Component*> comps;
  for (auto& c : obj->components_) comps.push_back(c.get());
  for (Component* c : comps) {
    if (nowActive) {
      if (building && !c->awoken_) continue;  // FinishBuild will wake it
      Awaken(c);
      EnableIfActive(c);
    } else {
      DisableIfEnabled(c);
    }
  }
  // Copied after this object's own hooks, so children they added are included. A child whose own
  // flag is off stays inactive, and the walk does not enter its subtree.
  std::vector<GameObject*> kids = obj->children_;
  for (GameObject* ch : kids) {
    bool childNow = nowActive && ch->activeSelf_;
    if (childNow != ch->activeInHierarchy_) ActivateChanged(ch, childNow);
  }
}

// EnableIfActive reads enabled_, so the flag must be updated before this call. On an inactive
// object nothing happens until ActivateChanged reaches it.
void Scene::ComponentEnabledChanged(Component* c, bool nowEnabled) {
  if (nowEnabled) {
    if (!c->gameObject_->activeInHierarchy()) return;
    if (World().buildDepth > 0 && !c->awoken_) return;
    Awaken(c);
    EnableIfActive(c);
  } else {
    DisableIfEnabled(c);
  }
}

Scene::BuildScope::BuildScope() { ++World().buildDepth; }
Scene::BuildScope::~BuildScope() {
  // The depth drops before FinishBuild, so components added by an Awake there wake immediately
  // instead of being queued.
  if (--World().buildDepth == 0) FinishBuild();
}

void Scene::FinishBuild() {
  State& w = World();
  while (!w.buildQueue.empty()) {
    // Moved out because an Awake may call Instantiate, whose own scope then finishes a queue
    // holding just the new components.
    std::vector<Component*> queue = std::move(w.buildQueue);
    w.buildQueue.clear();
    for (Component* c : queue) {
      // Components on inactive objects are dropped from the queue here; ActivateChanged wakes them
      // when their object turns active.
      if (c->IsDestroying() || !c->gameObject_->activeInHierarchy()) continue;
      Awaken(c);
      EnableIfActive(c);
    }
  }
}

// ---- routines --------------------------------------------------------------------------

RoutineId Scene::AddRoutine(Component* owner, Routine routine) {
  State& w = World();
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = w.nextRoutine++;
  entry->owner = owner;
  entry->ownerHandle = owner ? owner->GetHandle() : Handle{};
  entry->routine = std::move(routine);
  RoutineEntry* raw = entry.get();
  // Listed before Begin runs, so StopRoutinesOf can already mark it if the routine's first stretch
  // disables its owner.
  w.routines.push_back(std::move(entry));
  RoutineId id = raw->id;
  // The vector may grow while the routine runs; `raw` stays valid (entries are heap-held).
  if (raw->routine.Begin()) raw->stopped = true;
  return id;
}

// Marks the entry and leaves removal to StepFrame, so a routine can stop itself without destroying
// the coroutine frame it is running in.
void Scene::StopRoutine(RoutineId id) {
  for (auto& e : World().routines)
    if (e->id == id) e->stopped = true;
}

void Scene::StopRoutinesOf(const Component* owner) {
  for (auto& e : World().routines)
    if (e->owner == owner) e->stopped = true;
}

// ---- frame -----------------------------------------------------------------------------

void Scene::AddHook(FramePhase phase, std::function<void(float)> fn) {
  World().hooks.push_back({phase, std::move(fn)});
}

void Scene::RunHooks(FramePhase phase, float dt) {
  auto& hooks = World().hooks;
  for (size_t i = 0; i < hooks.size(); ++i)
    if (hooks[i].first == phase) hooks[i].second(dt);
}

void Scene::StepFrame(float realSeconds) {
  State& w = World();
  // Time advances first because the phases below read the clock, and routines compare frameCount
  // with the frame they suspended in.
  Time::BeginFrame(realSeconds);
  float dt = Time::deltaTime();
  RunHooks(FramePhase::Input, dt);

  // New components join the update list in (execution order, creation) order.
  if (!w.pendingAdd.empty()) {
    auto less = [](const Component* a, const Component* b) {
      return a->order_ != b->order_ ? a->order_ < b->order_ : a->sequence_ < b->sequence_;
    };
    std::vector<Component*> added;
    added.swap(w.pendingAdd);
    // Components with neither Update nor LateUpdate never join: an idle frame skips them.
    std::erase_if(added, [](Component* c) {
      return c->IsDestroying() || !(c->hooks_ & (kHookUpdate | kHookLateUpdate));
    });
    std::sort(added.begin(), added.end(), less);
    size_t mid = w.updateList.size();
    w.updateList.insert(w.updateList.end(), added.begin(), added.end());
    // The existing list is already sorted, so sorting the newcomers and merging them is enough.
    std::inplace_merge(w.updateList.begin(), w.updateList.begin() + long(mid), w.updateList.end(), less);
  }

  // Start runs once, just before a component's first Update.
  if (!w.pendingStart.empty()) {
    std::vector<Component*> starting;
    // Swapped out so that components enabled by a Start wait for the next frame.
    starting.swap(w.pendingStart);
    std::stable_sort(starting.begin(), starting.end(), [](const Component* a, const Component* b) {
      return a->order_ != b->order_ ? a->order_ < b->order_ : a->sequence_ < b->sequence_;
    });
    for (Component* c : starting) {
      // A component toggled before its first Start can be queued twice; started_ drops the second
      // entry. One that is disabled now is queued again by its next OnEnable.
      if (c->started_ || c->IsDestroying() || !c->enabledCalled_) continue;
      c->started_ = true;
      c->Start();
    }
  }

  const size_t count = w.updateList.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = w.updateList[i];
    if ((c->hooks_ & kHookUpdate) && c->started_ && c->enabledCalled_ && !c->destroying_) c->Update();
  }

  // The count is fixed up front: routines started during this loop have already run to their first
  // wait and get their first Tick next frame.
  const size_t routineCount = w.routines.size();
  for (size_t i = 0; i < routineCount; ++i) {
    RoutineEntry* e = w.routines[i].get();
    if (e->stopped) continue;
    if (e->owner) {
      // Destroy stops an owner's routines at once, as it stops its updates.
      Object* o = Object::Resolve(e->ownerHandle);
      if (!o || o->IsDestroying()) { e->stopped = true; continue; }
    }
    if (e->routine.Tick()) e->stopped = true;
  }
  std::erase_if(w.routines, [](const std::unique_ptr<RoutineEntry>& e) { return e->stopped; });

  RunHooks(FramePhase::Tweens, dt);
  RunHooks(FramePhase::Animation, dt);

  w.fixedAccumulator += dt;
  int steps = 0;
  // With a step of 0.02, for example, an accumulated 0.05 runs two steps and leaves 0.01 for the
  // next frame. The small tolerance lets a sum that rounding left just short still count as a full
  // step.
  while (w.fixedAccumulator >= Time::fixedDeltaTime - 1e-6f && steps < 8) {
    w.fixedAccumulator -= Time::fixedDeltaTime;
    RunHooks(FramePhase::FixedStep, Time::fixedDeltaTime);
    RunHooks(FramePhase::AfterFixedStep, Time::fixedDeltaTime);
    ++steps;
  }
  if (steps == 8) w.fixedAccumulator = 0.f;  // a very long frame: drop the backlog

  const size_t lateCount = w.updateList.size();
  for (size_t i = 0; i < lateCount; ++i) {
    Component* c = w.updateList[i];
    if ((c->hooks_ & kHookLateUpdate) && c->started_ && c->enabledCalled_ && !c->destroying_) c->LateUpdate();
  }

  // Expired timers are handled before the flush, so their objects go in this same frame. Handles
  // of objects already gone resolve to null and are skipped.
  if (!w.delayed.empty()) {
    double now = Time::time();
    std::vector<Handle> due;
    std::erase_if(w.delayed, [&](const DelayedDestroy& d) {
      if (d.due > now + 1e-9) return false;
      due.push_back(d.object);
      return true;
    });
    for (Handle h : due)
      if (auto* o = static_cast<GameObject*>(Object::Resolve(h))) Destroy(o);
  }
  RunHooks(FramePhase::BeforeDestroy, dt);
  FlushDestroyed();

  if (w.pendingLoad >= 0) {
    int slot = w.pendingLoad;
    // Reset before loading, so a LoadScene call made by the builder or a hook is kept for the next
    // frame.
    w.pendingLoad = -1;
    DoLoad(slot);
  }
}

void Scene::DestroyNow(GameObject* obj) {
  // Collected and marked again, because children may have been attached since Destroy marked the
  // subtree.
  std::vector<GameObject*> sub;
  CollectSubtree(obj, sub);
  for (GameObject* o : sub) {
    o->destroying_ = true;
    for (auto& c : o->components_) c->destroying_ = true;
  }
  // The whole subtree is disabled before the first OnDestroy runs.
  for (GameObject* o : sub)
    for (auto& c : o->components_) {
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        StopRoutinesOf(c.get());
        c->OnDisable();
      }
    }
  for (GameObject* o : sub)
    for (auto& c : o->components_) {
      StopRoutinesOf(c.get());
      if (c->awoken_) c->OnDestroy();
    }
  // Unlinking keeps a surviving parent from holding a dead pointer. It also keeps a child
  // destroyed earlier in the same flush out of its parent's walk, which would run its OnDestroy
  // again.
  if (obj->parent_) {
    auto& sib = obj->parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), obj), sib.end());
    obj->parent_ = nullptr;
  }
}

void Scene::FlushDestroyed() {
  State& w = World();
  if (w.toDestroy.empty() && w.componentsToDestroy.empty()) return;
  bool any = false;
  // OnDisable and OnDestroy may destroy more things, which refills the queues, so a further round
  // picks those up.
  for (int round = 0; round < 16 && (!w.toDestroy.empty() || !w.componentsToDestroy.empty()); ++round) {
    std::vector<Component*> comps;
    comps.swap(w.componentsToDestroy);
    for (Component* c : comps) {
      DisableIfEnabled(c);
      // Repeated after DisableIfEnabled, since OnDisable may have started a routine and a
      // component that was not enabled may own one.
      StopRoutinesOf(c);
      if (c->awoken_) c->OnDestroy();
    }
    std::vector<Handle> objs;
    for (GameObject* o : w.toDestroy) objs.push_back(o->GetHandle());
    w.toDestroy.clear();
    for (Handle h : objs)
      if (auto* o = static_cast<GameObject*>(Object::Resolve(h))) DestroyNow(o);
    any = true;
  }
  if (!any) return;
  // The lists of raw pointers are purged before the owners below free the components; in the other
  // order this test would read freed memory.
  auto gone = [](Component* c) { return c->destroying_; };
  std::erase_if(w.updateList, gone);
  std::erase_if(w.pendingAdd, gone);
  std::erase_if(w.pendingStart, gone);
  std::erase_if(w.buildQueue, gone);
  for (auto& o : w.objects)
    if (!o->destroying_)
      std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroying_; });
  std::erase_if(w.objects, [](const std::unique_ptr<GameObject>& o) { return o->destroying_; });
}

// ---- scenes ----------------------------------------------------------------------------

void Scene::RegisterScene(int buildIndex, const std::string& name, SceneBuilder build) {
  auto& scenes = World().scenes;
  for (auto& s : scenes)
    if (s.name == name) { s.index = buildIndex; s.build = std::move(build); return; }
  scenes.push_back({buildIndex, name, std::move(build)});
}

// Returns a position in the scenes list, not the build index: if the first scene registered has
// build index 5, its slot is 0. Registering a name again replaces the entry in place, so slots
// stay valid.
int Scene::FindScene(const std::string& name) {
  auto& scenes = World().scenes;
  for (size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i].name == name) return int(i);
  return -1;
}

int Scene::FindSceneIndex(int buildIndex) {
  auto& scenes = World().scenes;
  for (size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i].index == buildIndex) return int(i);
  return -1;
}

void Scene::LoadScene(const std::string& name) {
  int slot = FindScene(name);
  if (slot < 0) { spdlog::error("no scene named '{}'", name); return; }
  // Takes effect at the end of the frame; with several calls in one frame, the last one wins.
  World().pendingLoad = slot;
}

void Scene::LoadScene(int buildIndex) {
  int slot = FindSceneIndex(buildIndex);
  if (slot < 0) { spdlog::error("no scene with build index {}", buildIndex); return; }
  World().pendingLoad = slot;
}

void Scene::LoadSceneImmediately(const std::string& name) {
  int slot = FindScene(name);
  if (slot < 0) { spdlog::error("no scene named '{}'", name); return; }
  // Runs inside this call, so raw pointers to objects that do not persist may dangle once it
  // returns.
  DoLoad(slot);
}

void Scene::DoLoad(int slot) {
  State& w = World();
  ClearObjects(true);
  // Taken after ClearObjects, since an OnDestroy hook could register a scene and move the list's
  // storage.
  const SceneEntry& s = w.scenes[size_t(slot)];
  w.activeIndex = s.index;
  w.activeName = s.name;
  spdlog::info("scene '{}' loading", s.name);
  SceneBuilder build = s.build;  // the builder may register scenes
  {
    // Closes before sceneLoaded is raised, so listeners normally find the new objects awake and
    // enabled.
    BuildScope scope;
    build();
  }
  sceneLoaded().Raise(w.activeName);
}

void Scene::ClearObjects(bool keepPersistent) {
  State& w = World();
  auto persistent = [&](GameObject* o) {
    while (o->parent_) o = o->parent_;
    return keepPersistent && o->dontDestroyOnLoad;
  };
  // Visiting roots is enough because Destroy marks their subtrees. It queues without changing the
  // objects list, so the loop's iterators hold.
  for (auto& o : w.objects)
    if (!o->destroying_ && !o->parent_ && !persistent(o.get())) Scene::Destroy(o.get());
  FlushDestroyed();
  // Timers of objects that live on (kept across the load) keep running.
  std::erase_if(w.delayed, [](const DelayedDestroy& d) {
    Object* o = Object::Resolve(d.object);
    return !o || o->IsDestroying();
  });
  // Templates are ordinary roots, so a load ends those not marked persistent, and their names go
  // with them.
  std::erase_if(w.templates, [](auto& t) { return !t.second; });
  RunHooks(FramePhase::SceneUnloaded, 0.f);
}

void Scene::Clear() {
  State& w = World();
  ClearObjects(false);
  // Also ends routines without an owner, which a scene load leaves running.
  w.routines.clear();
  w.pendingLoad = -1;
  w.fixedAccumulator = 0.f;
}

void Scene::ResetForTests() {
  // Registered scenes, frame hooks and sceneLoaded listeners are left in place.
  Clear();
  State& w = World();
  w.activeIndex = -1;
  w.activeName.clear();
  Time::ResetForTests();
}

}  // namespace rc
