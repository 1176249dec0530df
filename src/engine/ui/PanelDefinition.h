#pragma once
// A panel file read and checked: the tree of nodes with every style merged in and every
// ${var} filled, each field in its final type. Reading a panel checks all of it at once, so a
// broken panel fails when it loads (naming the file and the field), never when it is shown.
// The file format is described in docs/panels.md.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace rc {

class UiStyles;

struct PanelImageDef {
  ImageShape shape = ImageShape::Rectangle;
  ImageStyle look = ImageStyle::Flat;
  Color color = Color::White();
  std::string icon;
  std::optional<float> radius;
  bool preserveAspect = true;
  float outlineWidth = 0.f;
  std::optional<Color> outlineColor;
  float fillAmount = 1.f;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;
  bool raycast = true;
};

struct PanelTextDef {
  std::string value;
  FontFace font = FontFace::Body;
  float size = 32.f;
  Color color = Color::White();
  float outlineWidth = 0.f;
  std::optional<Color> outlineColor;
  TextAnchor align = TextAnchor::MiddleCenter;
  bool wrap = false;
  bool fit = false;
  float lineSpacing = 1.f;
  bool raycast = false;
};

struct PanelButtonDef {
  bool interactable = true;
  std::optional<float> pressDepth;
};

struct PanelToggleDef {
  bool isOn = true;
  std::string graphic;  ///< a node inside the toggle shown while on
  bool interactable = true;
};

struct PanelSliderDef {
  float min = 0.f, max = 1.f, value = 0.f;
  bool wholeNumbers = false;
  Slider::Direction direction = Slider::Direction::LeftToRight;
  std::string fill, handle;  ///< nodes inside the slider
};

struct PanelScrollDef {
  std::string content;  ///< a direct child
  bool vertical = true, horizontal = false;
  ScrollRect::MovementType movement = ScrollRect::MovementType::Elastic;
  bool inertia = true;
};

struct PanelGroupDef {
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

struct PanelNode {
  std::string name;  ///< may be empty
  std::string path;  ///< for messages: "Orders/attack" ("children[2]" where unnamed)
  bool active = true;

  // Placement (RectTransform); see docs/panels.md for how anchors, pivot, pos and size combine.
  Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 pos{};
  Vector2 size{100.f, 100.f};
  std::optional<std::array<float, 4>> insets;
  Vector2 scale{1.f, 1.f};
  bool placedByLayout = false;  ///< a layout group of the parent places it
  bool ignoreLayout = false;

  std::optional<PanelImageDef> image;
  std::optional<PanelTextDef> text;
  std::optional<PanelButtonDef> button;
  std::optional<PanelToggleDef> toggle;
  std::optional<PanelSliderDef> slider;
  std::optional<PanelScrollDef> scroll;
  std::optional<LayoutSettings> layout;
  std::optional<PanelGroupDef> group;
  std::optional<int> canvasOrder;  ///< a layer of its own, drawn by this order
  bool covers = false;             ///< while shown, only the keys inside it act
  std::vector<std::string> keys;   ///< the keys that press this button or flip this toggle
  std::string keyLabel;            ///< how the first key is shown ("Enter" for Return)
  bool keyHint = true;             ///< show the key on the button

  std::vector<PanelNode> children;
};

struct PanelDefinition {
  /// The folder of panel files under the asset folder.
  static constexpr const char* kFolder = "ui";

  std::string name;  ///< the file's name without ".json"
  std::string file;  ///< the file's path, as messages name it
  PanelNode root;

  /// Reads `ui/NAME.json` with the given styles. Throws AssetError naming the file and field.
  static PanelDefinition Load(const std::string& name, const UiStyles& styles);
  static PanelDefinition Parse(const Json& json, const std::string& name, const std::string& file, const UiStyles& styles);
  /// Checks one style as a node on its own (fields that use ${vars} are checked where used).
  static void CheckStyle(const std::string& style, const UiStyles& styles);
  /// The name a key is shown with on its button ("Return" shows "Enter", "Escape" "Esc").
  static std::string KeyLabel(const std::string& key);
  /// Every node, depth first, with its nesting depth (the root at 0).
  template <class F> void ForEachNode(F&& f) const { Walk(root, 0, f); }

 private:
  template <class F> static void Walk(const PanelNode& n, int depth, F& f) {
    f(n, depth);
    for (const PanelNode& c : n.children) Walk(c, depth + 1, f);
  }
};

}  // namespace rc
