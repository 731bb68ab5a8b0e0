#!/usr/bin/env bash
# Builds the Debian package lettrino_<version>_amd64.deb in the repository's
# root: the program in the system layout (build-deb/), the pinned word lists
# and the Littré's DICT database, packed by CPack. Steps already done are
# skipped; lists and database already made by the set-up of dist/ are
# copied rather than made again.
# shellcheck source=scripts/common.sh
source "$(dirname "$0")/common.sh"

DEB_BUILD="$ROOT/build-deb"
DEB_LISTS="$DEB_BUILD/lists"  # Dicos/<SET>/ of the sets shipped
DEB_DICTD="$DEB_BUILD/dictd"  # littre.index and littre.dict.dz

configure_package_build() {
  # Relocation read-only and bound at start, as Debian builds its programs.
  cmake -S "$ROOT" -B "$DEB_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLETTRINO_WERROR=ON \
    -DLETTRINO_PACKAGE=ON -DLETTRINO_BUILD_TESTS=OFF -DLETTRINO_BUILD_BENCH=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_EXE_LINKER_FLAGS="-Wl,-z,relro -Wl,-z,now" \
    -DLETTRINO_PACKAGE_LISTS="$DEB_LISTS/Dicos" -DLETTRINO_PACKAGE_DICTD="$DEB_DICTD" \
    "${CCACHE_ARGS[@]}" >/dev/null
}

# The shipped sets: dist/'s when the set-up made them from the pinned
# sources, else imported here. A set imported by hand into dist/ is never
# shipped.
package_lists() {
  local entry set package rest
  for entry in "${WORDLIST_SOURCES[@]}"; do
    read -r set package rest <<<"$entry"
    if [ "$(cat "$DEB_LISTS/Dicos/$set/.source" 2>/dev/null)" != "${package#*:}" ] &&
       [ "$(cat "$DIST/Dicos/$set/.source" 2>/dev/null)" = "${package#*:}" ]; then
      rm -rf "$DEB_LISTS/Dicos/$set"
      mkdir -p "$DEB_LISTS/Dicos"
      cp -a "$DIST/Dicos/$set" "$DEB_LISTS/Dicos/"
    fi
  done
  BUILD="$DEB_BUILD" import_sets "$DEB_LISTS"
}

package_dictd() {
  local dir
  mkdir -p "$DEB_DICTD"
  for dir in "$ROOT/third_party/dictd" /var/lib/lettrino-dictd; do
    if [ ! -f "$DEB_DICTD/littre.source" ] && [ -f "$dir/littre.source" ]; then
      cp "$dir/littre.index" "$dir/littre.dict.dz" "$dir/littre.source" "$DEB_DICTD/" || true
    fi
  done
  BUILD="$DEB_BUILD" build_littre "$DEB_DICTD"
}

build_package() {
  install_packages
  fetch_sources
  configure_package_build
  log "building the package's programs"
  cmake --build "$DEB_BUILD" -- -j"$(nproc)"
  package_lists
  package_dictd
  log "packing"
  rm -rf "$DEB_BUILD/package"
  (cd "$DEB_BUILD" && cpack -G DEB >/dev/null)
  local deb
  deb="$(find "$DEB_BUILD/package" -maxdepth 1 -name 'lettrino_*_amd64.deb' -print -quit)"
  [ -n "$deb" ] || { log "CPack made no package"; return 1; }
  rm -f "$ROOT"/lettrino_*_amd64.deb
  cp "$deb" "$ROOT/"
  PACKAGE_FILE="$ROOT/$(basename "$deb")"
  log "built $PACKAGE_FILE"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  build_package
fi
