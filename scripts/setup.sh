#!/usr/bin/env bash
# Shared set-up for ./play and ./run-tests: installs what is missing, then configures a build tree.
# Usage: scripts/setup.sh BUILD_DIR BUILD_TYPE [extra cmake args...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

debs=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
      libbox2d-dev nlohmann-json3-dev libsqlite3-dev libspdlog-dev libcli11-dev libtweeny-dev
      googletest libgmock-dev libbenchmark-dev libcpp-httplib-dev xvfb xauth ccache libfluidsynth-dev)
missing=()
for p in "${debs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
# A General MIDI soundfont for the music: the full one, or the small one when that is what there is.
installed fluid-soundfont-gm || installed timgm6mb-soundfont || missing+=(fluid-soundfont-gm)
# npm may come bundled with another nodejs build; only ask Debian for it when it is absent.
command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then apt=(apt-get); else
    echo "setup: installing packages with sudo: ${missing[*]}" >&2; apt=(sudo apt-get); fi
  echo "setup: installing ${missing[*]}" >&2
  "${apt[@]}" update -qq
  if ! DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -qq "${missing[@]}" >&2; then
    # A distribution without the large soundfont still has the small one.
    missing=("${missing[@]/fluid-soundfont-gm/timgm6mb-soundfont}")
    DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -qq "${missing[@]}" >&2
  fi
fi

# Free art: the display fonts and the game-icons set come from npm packages (see docs/credits.md).
deps="$root/.deps"
npm_pkgs=(@fontsource/lilita-one@5 @fontsource/nunito@5 @iconify-json/game-icons@1)
if [ ! -f "$deps/.installed-v1" ]; then
  mkdir -p "$deps"
  if (cd "$deps" && npm install --no-audit --no-fund --silent --prefix "$deps" "${npm_pkgs[@]}" >&2); then
    touch "$deps/.installed-v1"
  else
    echo "setup: could not fetch fonts and icons; the game falls back to plain shapes and the system font" >&2
  fi
fi

build="$1"; type="$2"; shift 2
# Configuring again is cheap and picks up changed options.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
