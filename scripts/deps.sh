#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
pkgs=(cmake ninja-build ccache g++ clang pkg-config locales qt6-base-dev libqt6sql6-sqlite qt6-serialport-dev
      qt6-multimedia-dev libgtest-dev libgmock-dev libbenchmark-dev
      # Fonts for windows drawn without a desktop (tests, screenshots): Latin, and CJK for the
      # contact names and texts that radios hold.
      fonts-dejavu-core fonts-wqy-microhei
      # The recordings player's tests: an MP3 encoder and the media plugins that decode MP3.
      lame gstreamer1.0-plugins-base gstreamer1.0-plugins-good
      # Independent checkers: the picture conversion against ffmpeg's, the satellite element sets
      # against the sgp4 parser's columns.
      ffmpeg python3-sgp4)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}" ||
    { $sudo_cmd apt-get update && $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"; }
fi

# The number helpers are tested under a German locale; scripts/shots.sh runs under both.
for loc in de_DE en_US; do
  if ! locale -a 2>/dev/null | grep -qi "^${loc}\.utf-\?8$"; then
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    $sudo_cmd localedef -i "$loc" -f UTF-8 "$loc.UTF-8" || echo "note: could not build the $loc.UTF-8 locale"
  fi
done
