/*
 * Provides one rig in two forms. Load tests parse the JSON text themselves and damage their own
 * tree, while pose and skin tests call Make, which creates a scene object and gives it the data
 * that Data parses once. That parsed data is shared and const, so whatever a test changes lives in
 * its own component or object.
 */
#pragma once
// A tiny rig for the skeleton tests: a root, a one-unit arm and a hand, so poses are easy to
// work out by hand. Each animation isolates one behaviour.
#include <memory>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Scene.h"

namespace rc::testrig {

inline const char* kRigJson = R"({
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "length": 1},
    {"name": "hand", "parent": "arm", "x": 1}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "dot", "color": "#808080",
     "attachments": {"dot": {"type": "circle", "radius": 0.5}}},
    {"name": "arm", "bone": "arm", "attachment": "thin",
     "attachments": {"thin": {"type": "line", "to": [1, 0], "width": 0.1},
                     "thick": {"type": "line", "to": [1, 0], "width": 0.3}}},
    {"name": "hat", "bone": "hand",
     "attachments": {"hat": {"type": "polygon", "points": [[0, 0], [0.2, 0], [0.1, 0.2]]}}}
  ],
  "anchors": [{"name": "tip", "bone": "hand", "x": 0.5}],
  "skins": {
    "red": {"colors": {"*": "#FF0000"}},
    "hat": {"extends": "red", "attachments": {"hat": "hat"}, "colors": {"hat": "#00FF00"}},
    "strong": {"attachments": {"arm": "thick"}}
  },
  "animations": {
    "swing": {"bones": {"arm": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]}}},
    "step": {"bones": {"arm": {"rotate": [{"time": 0, "value": 0, "curve": "stepped"},
                                          {"time": 0.5, "value": 90}, {"time": 1, "value": 90}]}}},
    "ease": {"bones": {"arm": {"rotate": [{"time": 0, "value": 0, "curve": "inOutSine"}, {"time": 1, "value": 90}]}}},
    "bezier": {"bones": {"arm": {"rotate": [{"time": 0, "value": 0, "curve": [0.25, 0.1, 0.25, 1]},
                                            {"time": 1, "value": 100}]}}},
    "move": {"bones": {"root": {"translate": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [2, 4]}]},
                       "arm": {"scale": [{"time": 0, "value": 1}, {"time": 1, "value": [3, 1]}]}}},
    "wave": {"bones": {"hand": {"rotate": [{"time": 0, "value": 45}]}}, "duration": 1},
    "lift": {"bones": {"arm": {"rotate": [{"time": 0, "value": 30}]}}, "duration": 1},
    "fade": {"slots": {"arm": {"color": [{"time": 0, "value": "#FFFFFF"}, {"time": 1, "value": "#00000000"}]}}},
    "beat": {"duration": 1, "events": [{"time": 0.75, "name": "b"},
                                       {"time": 0.25, "name": "a", "int": 7, "float": 1.5, "string": "x"}]},
    "short": {"duration": 0.5, "events": [{"time": 0, "name": "start"}, {"time": 0.5, "name": "end"}]},
    "a1": {"duration": 0.11},
    "a2": {"duration": 0.11},
    "a3": {"duration": 0.11, "events": [{"time": 0.055, "name": "release"}]},
    "a4": {"duration": 0.11}
  }
})";

// The static local is initialised on the first call and reused by later ones. The file name passed
// here is only a label for error messages, as the text comes from memory.
inline std::shared_ptr<const SkeletonData> Data() {
  static std::shared_ptr<const SkeletonData> data = SkeletonData::FromJson(kRigJson, "test-rig.json");
  return data;
}

/// A new object at `position` carrying the test rig.
inline SkeletonAnimation* Make(Vector3 position = {}) {
  GameObject* go = Scene::CreateObject("rig");
  go->transform.localPosition = position;
  auto* s = go->AddComponent<SkeletonAnimation>();
  // The data is handed over directly, so no skeleton name is set and no skeleton file is needed on
  // disk.
  s->SetSkeletonData(Data());
  return s;
}

}  // namespace rc::testrig
