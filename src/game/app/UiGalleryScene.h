#pragma once
// The "ui-gallery" scene: every interface widget and look on one screen, for checking the
// interface by eye (ridgecrown --scene ui-gallery).

/// Registers the scene with the Scene table (call once at boot).
void RegisterUiGalleryScene();
