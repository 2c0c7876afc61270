#!/usr/bin/env bash
# Takes docs/screenshot.png from the real program: the window in the middle of
# a game, with some pairs found and a non-matching pair face up; and
# docs/congratulation.png, the box at the end of a game. The cards are
# turned by XTest clicks in a private Xvfb with openbox, exactly as the
# end-to-end tests play.
#
# Usage: tests/e2e/screenshot.sh [BUILD_DIR] [OUTPUT] [BOX_OUTPUT]
#   BUILD_DIR   a configured build directory (default: build/default)
#   OUTPUT      the window's PNG (default: docs/screenshot.png)
#   BOX_OUTPUT  the congratulation's PNG (default: docs/congratulation.png)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build/default}"
output="${2:-$root/docs/screenshot.png}"
box_output="${3:-$root/docs/congratulation.png}"

cmake --build "$build" --target vorrelin_e2e
e2e=("$root/scripts/with-xvfb" "$build/tests/e2e/vorrelin_e2e")
mkdir -p "$(dirname "$output")"
"${e2e[@]}" --screenshot "$output" "$build/window/vorrelin"
echo "wrote $output"
mkdir -p "$(dirname "$box_output")"
"${e2e[@]}" --congratulation-screenshot "$box_output" "$build/window/vorrelin"
echo "wrote $box_output"
