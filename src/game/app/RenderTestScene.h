#pragma once
// A look at the renderer on its own (`ridgecrown --scene render-test`): a battlefield backdrop,
// stick figures, every kind of shape, and interface panels with text and icons.

/// Registers the "render-test" scene.
void RegisterRenderTestScene();
