#pragma once
// Everything the command line of the game can set. Parsed by CommandLine.
#include <cstdint>
#include <optional>
#include <string>

namespace rc {

struct AppOptions {
  std::string dataDir;        ///< empty: $XDG_DATA_HOME/ridgecrown (or ~/.local/share/ridgecrown)
  std::string assetsDir;      ///< empty: the source tree's assets for a build tree, else installed
  bool dev = false;           ///< development run: rewarded ads skipped, reward at once
  bool noAds = false;         ///< the game's ad service stays offline
  std::optional<float> adFill;  ///< fill rate of the game's ad service, 0..1 (else its settings)
  std::string showAd;         ///< banner, interstitial, rewarded or app-open: shown once ready
  std::optional<uint64_t> seed;
  std::string scene;          ///< start in this scene instead of the start-up scene
  std::string panel;          ///< show this interface panel alone (assets/ui/NAME.json)
  std::optional<int> level;   ///< play this level (stored as the current level first)
  bool headless = false;
  int64_t frames = -1;        ///< stop after N frames; -1 runs until quit
  bool fixedStep = false;     ///< 1/60 s of game time per frame, whatever a frame takes
  std::string screenshot;
  int64_t screenshotFrame = 1;
  std::string inputScript;
  std::string autoplay;
  int windowWidth = 1280, windowHeight = 720;
  bool fullscreen = false;
  bool checkAssets = false;
  bool reportFrameTimes = false;
  std::string scenario;
  bool exitOnBattleEnd = false;
  std::string logLevel = "info";
  std::string renderSound;    ///< write this sound to `out` as a WAV file and exit
  std::string out;
  std::string remoteConfig;   ///< http(s) URL or local file of the remote configuration
  bool printSettings = false; ///< print the remotely configured settings in force, then exit
};

}  // namespace rc
