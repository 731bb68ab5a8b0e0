#!/usr/bin/env bash
# Checks a built package (by default the lettrino_*_amd64.deb in the
# repository's root): lintian finds no error, the contents are the expected
# layout, and a copy unpacked into a temporary root works for an
# unprivileged user (nobody) started from an unrelated folder: a search, a
# word check, a set of the player's own, the window (offscreen) started and
# closed with its settings written in that user's folders, the window's
# class on an X server (Xvfb) as the menu entry names it, and nothing
# written in the root. Needs root (to change to nobody).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
log() { printf '== %s\n' "$*" >&2; }
# shellcheck source=scripts/x_server.sh
source "$ROOT/scripts/x_server.sh"
fail() { log "package check: $*"; exit 1; }

deb="${1:-}"
if [ -z "$deb" ]; then
  deb="$(find "$ROOT" -maxdepth 1 -name 'lettrino_*_amd64.deb' -print -quit)"
fi
[ -f "$deb" ] || fail "no package (run scripts/package.sh first)"
[ "$(id -u)" -eq 0 ] || fail "run it as root: it starts the programs as nobody"

# --- lintian: no error; the warnings accepted are listed with their reason.
log "lintian"
accepted="$(sed -e '/^#/d' -e '/^$/d' "$ROOT/packaging/lintian-accepted.txt" | cut -d' ' -f1 | paste -sd, -)"
lintian_args=(--fail-on error --tag-display-limit 0)
[ -n "$accepted" ] && lintian_args+=(--suppress-tags "$accepted")
lintian "${lintian_args[@]}" "$deb" || fail "lintian reports errors"

# --- contents against the expected layout.
log "contents"
mapfile -t patterns < <(grep -v -e '^#' -e '^$' "$ROOT/packaging/contents.txt")
mapfile -t paths < <(dpkg-deb --contents "$deb" | awk '{ print $6 }' | sed -e 's|^\./||' -e 's|/$||' | sed '/^$/d')
declare -A used=()
for path in "${paths[@]}"; do
  matched=0
  for pattern in "${patterns[@]}"; do
    # shellcheck disable=SC2053 # the pattern is a pattern
    if [[ "$path" == $pattern ]]; then
      used["$pattern"]=1
      matched=1
    fi
  done
  [ "$matched" = 1 ] || fail "unexpected in the package: $path"
done
for pattern in "${patterns[@]}"; do
  [ -n "${used[$pattern]:-}" ] || fail "missing from the package: $pattern"
done
lists="$(printf '%s\n' "${paths[@]}" | grep -c '^usr/share/lettrino/Dicos/[A-Z]*/dico[0-9]*\.txt$')"
[ "$lists" = 42 ] || fail "$lists word lists, 42 expected"

# --- an unpacked copy, run as nobody.
work="$(mktemp -d)"
window=""
server=""
cleanup() {
  if [ -n "$window" ]; then kill "$window" 2>/dev/null || true; fi
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
chmod 755 "$work"
root="$work/root"
dpkg-deb -x "$deb" "$root"
home="$work/home"
started="$work/elsewhere"
mkdir -p "$home" "$started"
chown nobody: "$home" "$started"
snapshot() { (cd "$root" && find . -printf '%p %m %s %T@\n' | sort); }
before="$(snapshot)"

# A command run as nobody, with nothing of root's environment.
player=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups
  env -i PATH=/usr/bin:/bin LANG=C.UTF-8 HOME="$home" XDG_CONFIG_HOME="$home/.config"
  XDG_CACHE_HOME="$home/.cache" XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home/run"
  QT_QPA_PLATFORM=offscreen)
# Runs a command as nobody from $started.
as_player() {
  (cd "$started" && exec "${player[@]}" "$@")
}
bin="$root/usr/bin"
mkdir -m 700 "$home/run" && chown nobody: "$home/run"

log "lettrino-find as nobody"
out="$(as_player "$bin/lettrino-find" --set TWL --rack AEINRST 2>&1)" || fail "search failed: $out"
grep -q $'\tRETAINS\t' <<<"$out" || fail "search: no RETAINS in: $(head -c 300 <<<"$out")"
out="$(as_player "$bin/lettrino-find" --set ODS --check BONJOUR 2>&1)" || fail "check failed: $out"
grep -q 'BONJOUR accepted' <<<"$out" || fail "check: $out"

log "a set of the player's own"
printf 'QWERTY\nAZERTY\n' >"$work/own.txt"
chmod 644 "$work/own.txt"
# Two words against the shipped list: the shrink guard wants --force.
as_player "$bin/lettrino-import" --set TWL "$work/own.txt" >/dev/null 2>&1 && fail "lettrino-import let a set shrink"
as_player "$bin/lettrino-import" --set TWL --force "$work/own.txt" >/dev/null 2>&1 || fail "lettrino-import failed"
[ -f "$home/.local/share/lettrino/Dicos/TWL/dico15.txt" ] || fail "the own set is not under ~/.local/share/lettrino"
out="$(as_player "$bin/lettrino-find" --set TWL --check QWERTY 2>&1)" || fail "own set not read first: $out"
rm -rf "$home/.local/share/lettrino/Dicos/TWL"

log "the window as nobody (offscreen)"
# Started straight from this subshell, so that $! is the window's process.
(cd "$started" && exec "${player[@]}" "$bin/lettrino") >"$work/window.log" 2>&1 &
window=$!
settings="$home/.config/lettrino/Lettrino.ini"
for _ in $(seq 150); do
  [ -f "$settings" ] && break
  kill -0 "$window" 2>/dev/null || break
  sleep 0.1
done
[ -f "$settings" ] || fail "the window wrote no settings: $(cat "$work/window.log")"
sleep 2 # past the start-up checks, into the event loop
kill -TERM "$window"
status=0
wait "$window" || status=$?
window=""
[ "$status" = 0 ] || fail "the window ended with status $status (1: it refused to start): $(cat "$work/window.log")"
grep -q '^Langue:francais' "$settings" || fail "settings: $(cat "$settings")"
grep -q 'dict://localhost/d:WORD:littre' "$home/.config/lettrino/Definitions/dico_fr.ini" ||
  fail "the package's address files were not copied"

# The menu entry's StartupWMClass is the class the window gives itself on
# X11, so that a desktop ties the window to its entry.
log "the window's class on an X server"
wanted="$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/lettrino.desktop")"
start_x_server "$work" || fail "no X server"
server="$X_SERVER_PID"
class=""
# The window's title carries the package's version (without a Debian
# revision, should one come): " Lettrino 5.1".
version="$(dpkg-deb --field "$deb" Version)"
title=" Lettrino ${version%%-*}"
title_pattern="$(printf '%s' "$title" | sed 's/[.[\*^$/]/\\&/g')"
player+=(DISPLAY="$X_DISPLAY")
player=("${player[@]/QT_QPA_PLATFORM=offscreen/QT_QPA_PLATFORM=xcb}")
(cd "$started" && exec "${player[@]}" "$bin/lettrino") >"$work/window-x.log" 2>&1 &
window=$!
for _ in $(seq 150); do
  id="$(xwininfo -display "$X_DISPLAY" -root -tree 2>/dev/null | sed -n "s/^ *\\(0x[0-9a-f]*\\) \"$title_pattern\".*/\\1/p" | head -n 1)"
  if [ -n "$id" ]; then
    class="$(xprop -display "$X_DISPLAY" -id "$id" WM_CLASS | sed -n 's/.*= "[^"]*", "\([^"]*\)"$/\1/p')"
    break
  fi
  sleep 0.1
done
kill -TERM "$window"
wait "$window" || true
window=""
kill "$server" 2>/dev/null || true
[ -n "$class" ] || fail "no window \"$title\" on the X server: $(cat "$work/window-x.log")"
[ "$class" = "$wanted" ] || fail "the window's class is \"$class\", the menu entry says \"$wanted\""

[ "$(snapshot)" = "$before" ] || fail "something was written in the installation"
[ -z "$(ls -A "$started")" ] || fail "something was written in the folder it was started from"
log "package checked: $(basename "$deb")"
