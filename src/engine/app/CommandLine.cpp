/*
 * Turns the arguments into AppOptions in two stages. CLI11 first writes most flags straight into
 * the options and checks simple ranges and word lists. Window size, seed, level and ad rate land
 * in locals instead, and are checked or copied over once parsing has succeeded. The first problem
 * ends the work. Help sets exitCode to 0 and a usage error sets it to 2, while success leaves it
 * untouched.
 */
#include "engine/app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iostream>
#include <string_view>

namespace rc {

namespace {

// A whole decimal number and nothing else (no sign, no spaces).
bool ParseDigits(std::string_view text, uint64_t& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // Both tests are needed. "12a" parses as 12 without an error but stops before the end, while a
  // number too big for 64 bits consumes all its digits and is caught only by the error code.
  return ec == std::errc() && end == text.data() + text.size();
}

// A usage error: one line on stderr, then exit code 2.
ParseResult UsageError(ParseResult r, const std::string& reason) {
  std::string line = reason;
  // The reason can quote what the user typed, line breaks included, so they become spaces to keep
  // the message on one line.
  std::replace(line.begin(), line.end(), '\n', ' ');
  std::cerr << "ridgecrown: " << line << " (ridgecrown --help lists every flag)\n";
  r.exitCode = 2;
  return r;
}

}  // namespace

bool ParseWindowSize(const std::string& text, int& w, int& h) {
  // Splits at the first x only: "1280x720x2" leaves "720x2" as the height, which ParseDigits
  // refuses.
  size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  uint64_t W = 0, H = 0;
  if (!ParseDigits(std::string_view(text).substr(0, x), W) || !ParseDigits(std::string_view(text).substr(x + 1), H))
    return false;
  // Compared while still 64 bits wide, so a width of 4294968576 is refused here instead of being
  // narrowed to 1280 by the cast.
  if (W < 320 || H < 200 || W > 7680 || H > 4320) return false;
  // Written only once both numbers have passed, so a refused text leaves the caller's values as
  // they were.
  w = int(W);
  h = int(H);
  return true;
}

ParseResult ParseCommandLine(int argc, char** argv) {
  ParseResult r;
  AppOptions& o = r.options;
  CLI::App app{"Ridgecrown: a stick-figure war of miners, soldiers and statues.", "ridgecrown"};
  // CLI11 holds references to these locals and fills them during parse, so they must live until
  // then. The seed stays text so that ParseDigits decides what counts as a number.
  std::string window, seed;
  int level = 0;
  app.add_option("--data-dir", o.dataDir, "Folder of the save store (default $XDG_DATA_HOME/ridgecrown)");
  app.add_option("--assets", o.assetsDir, "Asset folder (default: the source tree's assets/)");
  app.add_flag("--dev", o.dev, "Development run: rewarded ads are skipped and pay at once; F5 to F9 show ads");
  app.add_flag("--no-ads", o.noAds, "The game's ad service stays offline: no ad is shown");
  std::string adFill;
  auto* adFillOpt = app.add_option("--ad-fill", adFill, "Chance, 0 to 1, that an ad is there to show (default: its settings)");
  app.add_option("--show-ad", o.showAd, "Show one ad as soon as it is ready: banner, interstitial, rewarded or app-open")
      ->check(CLI::IsMember({"banner", "interstitial", "rewarded", "app-open"}));
  auto* seedOpt = app.add_option("--seed", seed, "Seed of the random generator (a whole number, 0 or more)");
  app.add_option("--scene", o.scene, "Start in this scene (e.g. Level, ui-gallery)");
  app.add_option("--panel", o.panel, "Show one interface panel (assets/ui/NAME.json) alone; edits reload it");
  auto* levelOpt = app.add_option("--level", level, "Play this level")->check(CLI::Range(0, 100000));
  app.add_flag("--headless", o.headless, "No window and no sound");
  // The range refuses negative counts, so the default of -1, run until quit, is reached only by
  // leaving the flag out.
  app.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::Range(int64_t(0), int64_t(1) << 40));
  app.add_flag("--fixed-step", o.fixedStep, "Advance exactly 1/60 s of game time per frame");
  app.add_option("--screenshot", o.screenshot, "Write a PNG of a frame to FILE");
  app.add_option("--screenshot-frame", o.screenshotFrame, "Frame for --screenshot (default 1)")
      ->check(CLI::Range(int64_t(1), int64_t(1) << 40));
  app.add_option("--input-script", o.inputScript, "Replay pointer and key events from FILE");
  app.add_option("--autoplay", o.autoplay, "Let a simulator policy play the player's side");
  auto* windowOpt = app.add_option("--window", window, "Window size WxH (default 1280x720)");
  app.add_flag("--fullscreen", o.fullscreen, "Start in full screen (F11 toggles)");
  app.add_flag("--check-assets", o.checkAssets, "Load and check every asset, then exit");
  app.add_flag("--report-frame-times", o.reportFrameTimes, "Print frame-time figures on exit");
  app.add_option("--scenario", o.scenario, "Start a prepared battle (full-armies)");
  app.add_flag("--exit-on-battle-end", o.exitOnBattleEnd, "Quit once a battle has ended");
  app.add_option("--remote-config", o.remoteConfig,
                 "Remote configuration: an http(s) URL serving a JSON object, or a JSON file");
  app.add_flag("--print-settings", o.printSettings,
               "Print the remotely configured settings in force (after the fetch) as JSON, then exit");
  app.add_option("--log-level", o.logLevel, "trace, debug, info, warn, error or off")
      ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "critical", "off"}));
  app.add_option("--render-sound", o.renderSound, "Write the sound or music NAME to the file of --out, then exit");
  app.add_option("--out", o.out, "WAV file for --render-sound");
  try {
    // CallForHelp derives from ParseError, so its handler has to come first; otherwise --help
    // would end as a usage error with code 2.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    r.exitCode = 0;
    return r;
  } catch (const CLI::ParseError& e) {
    return UsageError(std::move(r), e.what());
  }
  if (*windowOpt && !ParseWindowSize(window, o.windowWidth, o.windowHeight))
    return UsageError(std::move(r), "--window expects WxH from 320x200 to 7680x4320, such as 1280x720, got '" + window + "'");
  if (*seedOpt) {
    uint64_t value = 0;
    if (!ParseDigits(seed, value))
      return UsageError(std::move(r), "--seed expects a whole number, 0 or more, got '" + seed + "'");
    o.seed = value;
  }
  // Level 0 is a valid choice, so whether the flag was given is what counts, not the value;
  // without it the optional stays empty.
  if (*levelOpt) o.level = level;
  if (o.renderSound.empty() != o.out.empty())
    return UsageError(std::move(r), o.out.empty() ? "--render-sound needs --out FILE.wav" : "--out is only for --render-sound");
  if (*adFillOpt) {
    char* end = nullptr;
    const float rate = std::strtof(adFill.c_str(), &end);
    // Empty text needs its own test, because strtof consumes nothing and `end` then equals the end
    // of the text. "0.5x" fails because `end` stops at the x. The range is written as a negated
    // condition so that "nan", which strtof accepts and which compares false with everything, is
    // refused too.
    if (adFill.empty() || end != adFill.c_str() + adFill.size() || !(rate >= 0.f && rate <= 1.f))
      return UsageError(std::move(r), "--ad-fill expects a number from 0 to 1, such as 0.5, got '" + adFill + "'");
    o.adFill = rate;
  }
  return r;
}

}  // namespace rc
