#pragma once
// The gallery's second page: every panel file of assets/ui as a live miniature, by name. A tap
// (or Enter on the first) opens one full size over the gallery; Escape or BACK closes it. Tab
// switches between the widgets and the panels. Previews take no keys and never cover the page.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace rc {
class Button;
class ScrollRect;
}

class UiGalleryPanels : public rc::Component {
  RC_COMPONENT(UiGalleryPanels)

 public:
  /// The widgets board and the panels page; one of them shows.
  rc::Ref<rc::GameObject> widgets, page;
  /// The page's scroll view: its content receives a card per panel.
  rc::Ref<rc::ScrollRect> list;
  /// The page switch; its label names the other page.
  rc::Ref<rc::Button> switchButton;

  void Start() override;
  /// Shows the panels page (filled the first time) or the widgets.
  void ShowPanels(bool show);
  /// Opens `name` full size over the gallery, or closes what is open.
  void Open(const std::string& name);
  void Close();
  bool panelsShown() const;
  const std::vector<std::string>& names() const { return names_; }

 private:
  void Fill();
  bool filled_ = false;
  rc::SubscriptionBag subscriptions_;
  std::vector<std::string> names_;
  rc::Ref<rc::GameObject> open_;
};
