#!/bin/sh
# Records the level's sound on a scripted night walk (porch to market and back) through the
# loopback device and draws its spectrogram for review by ear and eye.
# Usage: scripts/record-walk.sh [build-folder] [output-folder]
set -eu
build="${1:-build}"
out="${2:-$build/sound-review}"
mkdir -p "$out"
wav="$out/level_walk.wav"
ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen BAZU_SOUND_WAV="$wav" \
  "$build/tests/test_content_level" --gtest_filter='LevelSound.AWalkToTheMarketAndBackIsNeverSilentAndNeverClips'
if command -v sox >/dev/null 2>&1; then
  sox "$wav" -n stat 2>&1 | grep -E "RMS +amplitude|Maximum amplitude" || true
  sox "$wav" -n remix 1,2 spectrogram -x 1600 -y 513 -z 90 -t "Night walk: porch - market - porch" -o "$out/level_walk.png"
  echo "spectrogram: $out/level_walk.png"
else
  echo "sox is not installed: no spectrogram (the WAV is $wav)"
fi
