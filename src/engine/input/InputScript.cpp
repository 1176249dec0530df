/*
 * Turns script text into steps sorted by frame, then feeds the due ones to the InputQueue during
 * the input phase. Loading a file parses it completely before installing it, and installing
 * registers a feeder with Input that asks the one stored script to play up to the current frame. A
 * cursor in the script marks the next step to play; it only moves forward and relies on the sorted
 * order, so no step plays twice.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "engine/ui/CanvasScaler.h"

namespace rc {

namespace {

// Stripping '\r' matters because Load opens files in binary mode, where Windows line endings
// arrive intact.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Splits off the next whitespace-separated word.
std::string_view NextWord(std::string_view& rest) {
  rest = Trim(rest);
  // With no blank left, `end` is npos: the whole remainder becomes the word and `rest` becomes
  // empty. An empty `rest` gives an empty word, which Parse treats as a missing argument.
  size_t end = rest.find_first_of(" \t");
  std::string_view word = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
  return word;
}

bool ParseFrame(std::string_view w, uint64_t& out) {
  if (w.empty()) return false;
  auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
  // The whole word must be digits that fit: "30x", "-1" and a number too large for 64 bits are all
  // refused.
  return ec == std::errc() && p == w.data() + w.size();
}

bool ParseNumber(std::string_view w, float& out) {
  if (w.empty()) return false;
  // from_chars for floats is not in every standard library this builds with; strtof is enough.
  std::string copy(w);
  char* end = nullptr;
  out = std::strtof(copy.c_str(), &end);
  // Reaching the end of the copy refuses "12px"; the finite check refuses "inf", "nan" and values
  // that overflow a float.
  return end == copy.c_str() + copy.size() && std::isfinite(out);
}

// Owns the script being played. The feeder looks it up here on each call instead of capturing it,
// so replacing the script leaves no stale pointer behind.
std::unique_ptr<InputScript>& Installed() {
  static std::unique_ptr<InputScript> script;
  return script;
}

}  // namespace

bool InputScript::Parse(std::string_view text, const std::string& source, InputScript& out, std::string& error) {
  out = InputScript{};
  int lineNumber = 0;
  while (!text.empty()) {
    size_t nl = text.find('\n');
    std::string_view raw = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    ++lineNumber;
    // Without a '#', find gives npos and the whole line is kept. The cut comes before any word is
    // read, so a key name cannot contain '#'.
    std::string_view line = Trim(raw.substr(0, raw.find('#')));
    if (line.empty()) continue;

    auto fail = [&](const std::string& problem) {
      error = "input script '" + source + "' line " + std::to_string(lineNumber) + ": " + problem + ": '" +
              std::string(Trim(raw)) + "'";
      // Steps from earlier good lines are dropped too, so a failed parse leaves an empty script
      // and not half of one.
      out = InputScript{};
      return false;
    };
    std::string_view rest = line;
    Step step;
    step.line = lineNumber;
    if (!ParseFrame(NextWord(rest), step.frame)) return fail("the line must start with a frame number");
    std::string kind(NextWord(rest));
    std::transform(kind.begin(), kind.end(), kind.begin(), [](unsigned char c) { return char(std::tolower(c)); });

    if (kind == "down" || kind == "move" || kind == "up" || kind == "tap") {
      std::string_view xs = NextWord(rest), ys = NextWord(rest);
      if (xs.empty() || ys.empty() || !Trim(rest).empty()) return fail("'" + kind + "' takes two coordinates, X Y");
      if (!ParseNumber(xs, step.at.x) || !ParseNumber(ys, step.at.y)) return fail("coordinates must be numbers");
      // A tap becomes two steps: "70 tap 400 980" stores Down at frame 70 here, then the same
      // step, changed to Up at frame 71, goes through the shared push_back below.
      if (kind == "tap") {
        step.action = Action::Down;
        out.steps_.push_back(step);
        step.frame += 1;
        step.action = Action::Up;
      } else {
        step.action = kind == "down" ? Action::Down : kind == "move" ? Action::Move : Action::Up;
      }
    } else if (kind == "key" || kind == "keyup") {
      std::string_view name = Trim(rest);  // SDL names may hold spaces ("Left Shift")
      if (name.empty()) return fail("'" + kind + "' needs a key name");
      step.action = kind == "key" ? Action::Key : Action::KeyUp;
      step.key = std::string(name);
    } else if (kind == "wheel") {
      std::string_view amount = NextWord(rest);
      if (!Trim(rest).empty() || !ParseNumber(amount, step.amount)) return fail("'wheel' takes one number of notches");
      step.action = Action::Wheel;
    } else if (kind == "minimise" || kind == "restore") {
      if (!Trim(rest).empty()) return fail("'" + kind + "' takes nothing after it");
      step.action = kind == "minimise" ? Action::Minimise : Action::Restore;
    } else if (kind.empty()) {
      return fail("an event kind must follow the frame number");
    } else {
      return fail("unknown event '" + kind + "' (expected down, move, up, tap, key, keyup, wheel, minimise or restore)");
    }
    out.steps_.push_back(std::move(step));
  }
  // Playback stops at the first step that is not yet due, so order is essential. Even a file
  // written in frame order needs this: after "70 tap", a line for frame 70 sits behind the tap's
  // release at 71. Stability keeps a down before its up when both share a frame.
  std::stable_sort(out.steps_.begin(), out.steps_.end(), [](const Step& a, const Step& b) { return a.frame < b.frame; });
  return true;
}

std::string InputScript::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "input script '" + path + "' cannot be read";
  std::ostringstream text;
  text << in.rdbuf();
  InputScript script;
  std::string error;
  // Returning before Install means a bad file leaves the script already playing untouched.
  if (!Parse(text.str(), path, script, error)) return error;
  spdlog::info("input script '{}': {} events", path, script.steps().size());
  Install(std::move(script));
  return {};
}

void InputScript::Install(InputScript script) {
  Input::Install();
  Installed() = std::make_unique<InputScript>(std::move(script));
  Input::SetFeeder([] {
    if (auto& s = Installed()) s->PlayUntil(Time::frameCount(), Input::screenSize());
  });
}

void InputScript::Uninstall() {
  // The feeder goes first, so nothing asks for the script once it is destroyed.
  Input::SetFeeder(nullptr);
  Installed().reset();
}

void InputScript::PlayUntil(uint64_t frame, Vector2 window) {
  // Using <= lets late steps catch up: a script installed at frame 50 plays its steps for 30 and
  // 40 at once, in order, where an equality test would stick on the first of them for good.
  for (; next_ < steps_.size() && steps_[next_].frame <= frame; ++next_) {
    const Step& s = steps_[next_];
    InputEvent e{};
    Vector2 p = CanvasScaler::ReferenceToWindow(s.at, window);
    e.x = p.x;
    e.y = p.y;
    switch (s.action) {
      case Action::Down: e.kind = InputEventKind::PointerDown; break;
      case Action::Move: e.kind = InputEventKind::PointerMove; break;
      case Action::Up: e.kind = InputEventKind::PointerUp; break;
      case Action::Key: e.kind = InputEventKind::KeyDown; e.key = s.key; break;
      case Action::KeyUp: e.kind = InputEventKind::KeyUp; e.key = s.key; break;
      // A wheel event carries its scroll amount in x and y, so the converted point set above must
      // be overwritten.
      case Action::Wheel: e.kind = InputEventKind::Wheel; e.x = 0.f; e.y = s.amount; break;
      case Action::Minimise: e.kind = InputEventKind::AppPaused; break;
      case Action::Restore: e.kind = InputEventKind::AppResumed; break;
    }
    InputQueue::Push(e);
  }
}

}  // namespace rc
