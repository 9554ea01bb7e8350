#!/usr/bin/env bash
# Sets up, builds and starts Potflow with a sample drawing.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
tools/build.sh
sample="examples/single-raised-pot.pfl"
args=()
[ -f "$sample" ] && args+=("$sample")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "There is no display here. To run Potflow on a virtual one:"
  echo "  xvfb-run -a -s '-screen 0 1600x1000x24' build/bin/Potflow ${args[*]:-}"
  # The export needs no display: the sample hand as a picture shows that the program works.
  if [ -f "$sample" ]; then
    picture="build/single-raised-pot.png"
    build/bin/Potflow --export "$picture" "$sample"
    echo "The sample drawing is rendered to $picture."
  fi
  exit 0
fi
exec build/bin/Potflow "${args[@]}"
