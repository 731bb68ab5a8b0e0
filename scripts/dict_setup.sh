# shellcheck shell=bash
# Offline definitions: a DICT server of Lettrino's own on 127.0.0.1, serving
# the GCIDE and WordNet (English) and the Littré (French, converted once from
# its StarDict edition). Sourced by common.sh after dist/ is assembled; every
# step skips work already done. No system service is started or changed: the
# server runs from our own configuration under third_party/dictd/.

DICT_HOST=127.0.0.1
DICT_PORT="${LETTRINO_DICT_PORT:-2629}" # 2628 may belong to a system dictd without the Littré
DICT_DIR="$ROOT/third_party/dictd"
LITTRE_STARDICT=/usr/share/stardict/dic/XMLittre
LITTRE_STAMP_VALUE="littre-1"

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
  local tmp
  tmp="$(mktemp -d)"
  dictunzip -c "$LITTRE_STARDICT.dict.dz" >"$tmp/littre.stardict"
  "$BUILD/tools/lettrino-littre" "$LITTRE_STARDICT.idx" "$tmp/littre.stardict" '%%%' "$tmp/littre.txt"
  (cd "$tmp" && dictfmt -c5 --utf8 --headword-separator '%%%' --without-headword --columns 0 \
      -s "Littré, Dictionnaire de la langue française (XMLittré)" \
      -u "http://francois.gannaz.free.fr/Littre/" littre <littre.txt >/dev/null 2>&1 &&
    dictzip littre.dict)
  install -m 644 "$tmp/littre.index" "$tmp/littre.dict.dz" "$dir/"
  echo "$wanted" >"$stamp"
  rm -rf "$tmp"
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
  dict_choose_dir
  build_littre "$DICT_DIR"
  write_dictd_conf
  start_dictd
  write_dict_addresses
}
