#!/usr/bin/env bash
# Sets everything up, builds dist/ and starts the program from there.
source "$(dirname "$0")/common.sh"
setup_all
cd "$DIST"
if [ -x ./Lettrino ]; then
  exec ./Lettrino
fi
exec ./lettrino-find --help
