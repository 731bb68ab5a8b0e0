#!/usr/bin/env bash
# Builds the Debian package lettrino_<version>_amd64.deb in the repository's
# root: the release build's programs (build/, the same as dist/'s) installed
# in the system layout, the pinned word lists and the Littré's DICT
# database, packed by CPack. Steps already done are skipped; lists and
# database already made by the set-up of dist/ are copied rather than made
# again.
# The tests are left out of the build unless the caller (the test command)
# builds them anyway.
export LETTRINO_BUILD_TESTS="${LETTRINO_BUILD_TESTS:-OFF}"
# shellcheck source=scripts/common.sh
source "$(dirname "$0")/common.sh"

# Where packaging/CMakeLists.txt looks for them by default.
DEB_LISTS="$BUILD/deb/lists"  # Dicos/<SET>/ of the sets shipped
DEB_DICTD="$BUILD/deb/dictd"  # littre.index and littre.dict.dz

# The shipped sets: dist/'s when the set-up made them from the pinned
# sources, else imported here. A set imported by hand into dist/ is never
# shipped.
package_lists() {
  local entry set package rest
  for entry in "${WORDLIST_SOURCES[@]}"; do
    read -r set package rest <<<"$entry"
    if ! cmp -s "$DEB_LISTS/Dicos/$set/.source" "$DIST/Dicos/$set/.source" &&
       [ "$(head -n 1 "$DIST/Dicos/$set/.source" 2>/dev/null)" = "${package#*:}" ]; then
      rm -rf "$DEB_LISTS/Dicos/$set"
      mkdir -p "$DEB_LISTS/Dicos"
      cp -a "$DIST/Dicos/$set" "$DEB_LISTS/Dicos/"
    fi
  done
  import_sets "$DEB_LISTS"
}

package_dictd() {
  local dir
  mkdir -p "$DEB_DICTD"
  for dir in "$ROOT/third_party/dictd" /var/lib/lettrino-dictd; do
    if [ ! -f "$DEB_DICTD/littre.source" ] && [ -f "$dir/littre.source" ]; then
      cp "$dir/littre.index" "$dir/littre.dict.dz" "$dir/littre.source" "$DEB_DICTD/" || true
    fi
  done
  build_littre "$DEB_DICTD"
}

build_package() {
  install_packages "${BUILD_PACKAGES[@]}" "${LATER_PACKAGES[@]}"
  fetch_sources
  # Nothing to compile when the test or run command has just built.
  build_release
  package_lists
  package_dictd
  log "packing"
  rm -rf "$BUILD/deb/package"
  (cd "$BUILD" && cpack -G DEB >/dev/null)
  local deb
  deb="$(find "$BUILD/deb/package" -maxdepth 1 -name 'lettrino_*_amd64.deb' -print -quit)"
  [ -n "$deb" ] || { log "CPack made no package"; return 1; }
  rm -f "$ROOT"/lettrino_*_amd64.deb
  cp "$deb" "$ROOT/"
  PACKAGE_FILE="$ROOT/$(basename "$deb")"
  log "built $PACKAGE_FILE"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  build_package
fi
