/*
 * Builds a scene of a plain camera, a PanelViewer and an error strip that starts hidden. Build
 * copies the static panelName into the viewer, so a name set after the scene has loaded has no
 * effect on it.
 */
#include "game/app/PanelViewScene.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTheme.h"
#include "game/app/PanelViewer.h"

using namespace rc;

namespace {

void Build() {
  Scene::CreateObject("Camera")->AddComponent<Camera>()->backgroundColor = UiTheme::Hex(0x4A6A86);
  auto* viewer = Scene::CreateObject("Panel viewer")->AddComponent<PanelViewer>();
  viewer->panelName = PanelViewScene::panelName;

  // Above every panel: what is wrong with the file, while it is wrong.
  Canvas* errors = UiBuilder::CreateCanvas("Panel errors", 10000);
  Image* strip = UiBuilder::CreateImage("strip", &errors->gameObject(), UiTheme::Red.WithAlpha(0.92f));
  RectTransform* rt = strip->GetComponent<RectTransform>();
  // Placed with no width: the anchors, spread on the next line from the left edge to the right,
  // supply it.
  rt->Place({0.f, 1.f}, {0.f, 0.f}, {0.f, 150.f}, {0.f, 1.f});
  rt->anchorMax = {1.f, 1.f};  // across the whole top
  Text* text = UiBuilder::CreateText("error", &strip->gameObject(), "", UiTheme::SmallSize, UiTheme::TextLight,
                                     FontFace::Body, TextAnchor::MiddleLeft);
  text->wrap = true;
  text->GetComponent<RectTransform>()->Stretch(24.f, 8.f, 24.f, 8.f);
  strip->gameObject().SetActive(false);
  viewer->errorStrip = &strip->gameObject();
  viewer->errorText = text;

  // Runs last, once the viewer has its name, and passes an AssetError on, as there is no earlier
  // panel to keep.
  viewer->Rebuild(/*throwErrors=*/true);
}

}  // namespace

void PanelViewScene::Register() { Scene::RegisterScene(101, kName, Build); }
