# shellcheck shell=bash
# Offline definitions: a DICT server of Lettrino's own on 127.0.0.1, serving
# the GCIDE and WordNet (English) and the Littré (French, converted once from
# its StarDict edition). Sourced by common.sh after dist/ is assembled; every
# step skips work already done. No system service is started or changed: the
# server runs from our own configuration under third_party/dictd/.
#
# Run on its own, `scripts/dict_setup.sh stop` stops the server that the
# set-up started (found by its pid file).

DICT_HOST=127.0.0.1
DICT_PORT="${LETTRINO_DICT_PORT:-2629}" # 2628 may belong to a system dictd without the Littré
DICT_DIR="$ROOT/third_party/dictd"
LITTRE_STARDICT=/usr/share/stardict/dic/XMLittre
LITTRE_STAMP_VALUE="littre-2"

dict_address() { printf 'dict://%s:%s/d:WORD:%s' "$DICT_HOST" "$DICT_PORT" "$1"; }

# dictd leaves root for its own user before it opens the databases, so
# they must lie where that user can read them. A clone under a private home
# is not such a place; /var/lib then holds our copy.
dict_choose_dir() {
  if [ "$(id -u)" -eq 0 ] && id dictd >/dev/null 2>&1; then
    mkdir -p "$DICT_DIR"
    if ! runuser -u dictd -- test -r "$DICT_DIR" -a -x "$DICT_DIR" 2>/dev/null; then
      DICT_DIR=/var/lib/lettrino-dictd
    fi
  fi
  mkdir -p "$DICT_DIR"
  chmod 755 "$DICT_DIR"
}

# Builds littre.index and littre.dict.dz into $1 ($DICT_DIR by default).
build_littre() {
  local dir="${1:-$DICT_DIR}"
  local stamp="$dir/littre.source"
  local wanted
  wanted="$LITTRE_STAMP_VALUE $(dpkg-query -W -f='${Version}' stardict-xmlittre 2>/dev/null)"
  if [ -f "$dir/littre.index" ] && [ -f "$dir/littre.dict.dz" ] &&
     [ "$(cat "$stamp" 2>/dev/null)" = "$wanted" ]; then
    return 0
  fi
  log "building the French DICT database (Littré)"
  # In a subshell of its own, whose trap removes the temporary folder
  # however the conversion ends (it holds some 100 MB).
  (
    tmp="$(mktemp -d)"
    trap 'rm -rf "$tmp"' EXIT
    dictunzip -c "$LITTRE_STARDICT.dict.dz" >"$tmp/littre.stardict"
    "$BUILD/tools/lettrino-littre" "$LITTRE_STARDICT.idx" "$tmp/littre.stardict" '%%%' "$tmp/littre.txt"
    cd "$tmp" || exit 1
    dictfmt -c5 --utf8 --headword-separator '%%%' --without-headword --columns 0 \
      -s "Littré, Dictionnaire de la langue française (XMLittré)" \
      -u "http://francois.gannaz.free.fr/Littre/" littre <littre.txt >/dev/null 2>&1
    dictzip littre.dict
    # gzip's header keeps the time of compression; without it the file is
    # the same from one build to the next.
    printf '\0\0\0\0' | dd of=littre.dict.dz bs=1 seek=4 conv=notrunc status=none
    install -m 644 littre.index littre.dict.dz "$dir/"
  )
  echo "$wanted" >"$stamp"
}

write_dictd_conf() {
  cat >"$DICT_DIR/dictd.conf" <<CONF
# Written by Lettrino's set-up; rewritten at each run.
global {
  listen_to $DICT_HOST
  port $DICT_PORT
}
access { allow $DICT_HOST }
database littre { data "$DICT_DIR/littre.dict.dz" index "$DICT_DIR/littre.index" }
database gcide { data "/usr/share/dictd/gcide.dict.dz" index "/usr/share/dictd/gcide.index" }
database wn { data "/usr/share/dictd/wn.dict.dz" index "/usr/share/dictd/wn.index" }
database_virtual english { database_list "gcide,wn" }
CONF
  chmod 644 "$DICT_DIR/dictd.conf"
}

# Prints the server's answer to SHOW DB, or nothing when no server answers.
dict_databases() {
  # shellcheck disable=SC2016 # the inner shell expands its own arguments
  timeout 3 bash -c '
    exec 3<>"/dev/tcp/$0/$1" || exit 1
    printf "SHOW DB\r\nQUIT\r\n" >&3
    cat <&3' "$DICT_HOST" "$DICT_PORT" 2>/dev/null || true
}

start_dictd() {
  local answer
  answer="$(dict_databases)"
  if [ -n "$answer" ]; then
    if ! grep -q '^littre ' <<<"$answer" || ! grep -q '^english ' <<<"$answer"; then
      log "a server on $DICT_HOST:$DICT_PORT answers without Lettrino's dictionaries; set LETTRINO_DICT_PORT to another port"
    fi
    return 0
  fi
  log "starting the DICT server on $DICT_HOST:$DICT_PORT"
  (setsid dictd -c "$DICT_DIR/dictd.conf" --locale C.UTF-8 -d nodetach \
      </dev/null >>"$DICT_DIR/dictd.log" 2>&1 & echo $! >"$DICT_DIR/dictd.pid")
  for _ in $(seq 1 50); do
    if [ -n "$(dict_databases)" ]; then return 0; fi
    sleep 0.2
  done
  log "the DICT server did not start; see $DICT_DIR/dictd.log"
  return 1
}

# The address files of dist/ get the local server's address while the
# program would still use the built-in web address (no file, or one holding
# that address or no address at all); a player's own address stays. The
# program itself says which address it uses: nothing here reads the files.
write_dict_addresses() {
  mkdir -p "$DIST/Definitions"
  local tool="$BUILD/tools/lettrino-address"
  local entry language file database in_use builtin
  for entry in "fr dico_fr.ini littre" "en dico_en.ini english"; do
    read -r language file database <<<"$entry"
    in_use="$("$tool" --dir "$DIST" "$language")" || return 1
    builtin="$("$tool" --built-in "$language")" || return 1
    if [ "$in_use" = "$builtin" ]; then
      printf '%s\r\n' "$(dict_address "$database")" >"$DIST/Definitions/$file"
    fi
  done
}

setup_definitions() {
  log "offline definitions"
  dict_choose_dir
  build_littre "$DICT_DIR"
  write_dictd_conf
  start_dictd
  write_dict_addresses
}

# The server started by start_dictd, by its pid file in either place that
# dict_choose_dir may have chosen. A pid that no longer belongs to a dictd
# (the server gone, the number reused) is only forgotten.
stop_dictd() {
  local pidfile pid stopped=0
  for pidfile in "$ROOT/third_party/dictd/dictd.pid" /var/lib/lettrino-dictd/dictd.pid; do
    [ -f "$pidfile" ] || continue
    pid="$(cat "$pidfile")"
    if [[ "$pid" =~ ^[0-9]+$ ]] && [ "$(ps -o comm= -p "$pid" 2>/dev/null)" = dictd ]; then
      log "stopping the DICT server (pid $pid)"
      kill "$pid"
      for _ in $(seq 1 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
      done
      stopped=1
    fi
    rm -f "$pidfile"
  done
  [ "$stopped" = 1 ] || log "no DICT server of the set-up is running"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  log() { printf '== %s\n' "$*" >&2; }
  case "${1:-}" in
    stop) stop_dictd ;;
    *) echo "usage: $0 stop   (the set-up itself sources this file)" >&2; exit 2 ;;
  esac
fi
