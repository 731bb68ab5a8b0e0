#!/usr/bin/env bash
# Sets everything up, builds dist/ and starts the program from there.
export LETTRINO_BUILD_TESTS="${LETTRINO_BUILD_TESTS:-OFF}"
# shellcheck source=scripts/common.sh
source "$(dirname "$0")/common.sh"
setup_all
cd "$DIST" || exit 1
if [ -x ./Lettrino ]; then
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    log "dist/ is ready, but there is no display to show Lettrino on (set DISPLAY, or use xvfb-run)"
    exit 1
  fi
  exec ./Lettrino
fi
exec ./lettrino-find --help
