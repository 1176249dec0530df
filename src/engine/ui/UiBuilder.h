#pragma once
// Short-hands that build the interface's usual elements as small object trees with the game's
// look (UiTheme), so screens are written in a few lines. Every element is a GameObject with a
// RectTransform, centred on its parent at 100 x 100 until placed (RectTransform::Place,
// Stretch). Call during a scene build or a frame; the objects belong to the Scene.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace rc {

class UiBuilder {
 public:
  /// A root object holding a Canvas.
  static Canvas* CreateCanvas(const std::string& name, int sortingOrder = 0);
  /// An empty element under `parent` (a canvas object or another element).
  static RectTransform* CreateElement(const std::string& name, GameObject* parent);
  static Image* CreateImage(const std::string& name, GameObject* parent, Color color,
                            ImageShape shape = ImageShape::Rectangle);
  /// A rounded panel with frame, bevel and shadow.
  static Image* CreatePanel(const std::string& name, GameObject* parent, Color face = UiTheme::Parchment);
  static Image* CreateIcon(const std::string& name, GameObject* parent, const std::string& icon,
                           Color tint = Color::White());
  /// A label that fills its parent (place it to change that).
  static Text* CreateText(const std::string& name, GameObject* parent, const std::string& text,
                          float size = UiTheme::BodySize, Color color = UiTheme::TextLight,
                          FontFace face = FontFace::Display, TextAnchor alignment = TextAnchor::MiddleCenter);
  /// A chunky button with a centred, outlined label child named "Label".
  static Button* CreateButton(const std::string& name, GameObject* parent, const std::string& label,
                              Color face = UiTheme::Green);
  /// A check box with a label to its right; the box is 56 x 56 at the element's left.
  static Toggle* CreateToggle(const std::string& name, GameObject* parent, const std::string& label, bool isOn = true);
  /// A horizontal slider: a dark track, a green fill and a round gold handle.
  static Slider* CreateSlider(const std::string& name, GameObject* parent, float minValue, float maxValue, float value);
  /// A scroll view with a content child named "Content" pinned to its top-left; size the
  /// content to what it holds.
  static ScrollRect* CreateScrollView(const std::string& name, GameObject* parent, bool vertical = true,
                                      bool horizontal = false);
};

}  // namespace rc
