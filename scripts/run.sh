#!/usr/bin/env bash
# Runs the program on a private local database with demo data.
#
#   scripts/run.sh            start the program on the current display
#   scripts/run.sh --xvfb     start it under a virtual display (xvfb-run),
#                             whose number and authority file it prints
#
# Installs what is missing, builds the optimised program (build-release/,
# MORVIK_BUILD_DIR), starts the private MariaDB server (folder .mariadb and
# port 3399, or MORVIK_DB_DIR and MORVIK_DB_PORT; a server already running
# in the folder keeps its port, and the settings get that port), creates
# the central database "morvik" with the schema (scripts/esquema.sh),
# db/demo.sql and db/demo_boletos.sql when it does not exist yet (one made
# by an earlier version is brought up to the schema), gives the
# workstations' account its rights on it (db/permisos.sql), writes the
# installation settings file when it is missing (MORVIK_CONFIG, default
# ~/.config/morvik/morvik.ini; scripts/ajustes.sh: one that exists is kept,
# only its local server's port follows the server's), the workstation
# printer settings file var/MK2.bin when it is missing, and starts morvik.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The program users start is the optimised build, in a folder of its own
# (the tests keep their Debug build in build/).
export MORVIK_BUILD_DIR="${MORVIK_BUILD_DIR:-$ROOT/build-release}"
# x11-apps: xwd, for a picture of the virtual display (--xvfb).
MORVIK_SETUP_PACKAGES=x11-apps MORVIK_BUILD_TYPE=RelWithDebInfo MORVIK_BUILD_TARGETS=morvik "$ROOT/scripts/setup.sh"

DIR="${MORVIK_DB_DIR:-$ROOT/.mariadb}"
case "$DIR" in /*) ;; *) DIR="$ROOT/$DIR" ;; esac
PORT="${MORVIK_DB_PORT:-3399}"
PASSWORD="${MORVIK_DB_PASSWORD:-morvik}"
"$ROOT/scripts/db.sh" start "$DIR" "$PORT"
# The port the server really has: one started earlier keeps its own.
PORT="$("$ROOT/scripts/db.sh" port "$DIR")"
SOCK="$DIR/mysqld.sock"
# Schema and demo rows are loaded by the owner account; the program itself
# connects as the workstations' account "morvik" (see scripts/db.sh).
OWNER=(-umorvik_dueno "--password=${MORVIK_DB_OWNER_PASSWORD:-morvik_dueno}")

NUEVA=""
if ! mariadb --no-defaults --socket="$SOCK" "${OWNER[@]}" -e "USE morvik" 2>/dev/null; then
  echo "run: creating the demo database 'morvik'"
  mariadb --no-defaults --socket="$SOCK" "${OWNER[@]}" -e \
    "CREATE DATABASE morvik CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci"
  NUEVA=1
fi
# The schema: created in a new database, and a demo database made by an
# earlier version brought up to it (scripts/esquema.sh, db/README.md).
"$ROOT/scripts/esquema.sh" morvik --no-defaults --socket="$SOCK" "${OWNER[@]}"
if [ -n "$NUEVA" ]; then
  mariadb --no-defaults --socket="$SOCK" "${OWNER[@]}" --default-character-set=utf8mb4 morvik < "$ROOT/db/demo.sql"
  mariadb --no-defaults --socket="$SOCK" "${OWNER[@]}" --default-character-set=utf8mb4 morvik < "$ROOT/db/demo_boletos.sql"
fi
# The workstations' account's rights on it, table by table (db/permisos.sql).
"$ROOT/scripts/db.sh" permisos "$DIR"

mkdir -p "$ROOT/var"
CONFIG="${MORVIK_CONFIG:-${XDG_CONFIG_HOME:-$HOME/.config}/morvik/morvik.ini}"
# Written the first time; later runs keep it and set only the server's port.
MORVIK_DB_PASSWORD="$PASSWORD" "$ROOT/scripts/ajustes.sh" "$CONFIG" "$PORT"
BIN="$MORVIK_BUILD_DIR/morvik"
# The override codes (the demo's are 7391 and 8264) go into the file as
# their hashes, through the program's own command, when it has none yet.
for N in 1 2; do
  if ! grep -Eq "^[[:space:]]*codigo$N[[:space:]]*=" "$CONFIG"; then
    if [ "$N" = 1 ]; then CODE=7391; else CODE=8264; fi
    printf '%s\n' "$CODE" | MORVIK_CONFIG="$CONFIG" "$BIN" --fijar-codigo-anulacion "$N"
  fi
done

# The workstation's printer settings (one line: "TARGET",print,barcode,size
# CR LF). The demo prints tickets as raw text into a file of the working
# folder; the printer settings window changes it.
MK2="$ROOT/var/MK2.bin"
if [ ! -f "$MK2" ]; then
  printf '"%s",1,0,0\r\n' "$ROOT/var/tickets.prn" > "$MK2"
  echo "run: demo printer settings in $MK2 (tickets go to $ROOT/var/tickets.prn)"
fi
export MORVIK_CONFIG="$CONFIG"
echo "run: settings in $CONFIG (database server 127.0.0.1:$PORT, data in $DIR)"

# The workstation's local report database (what managers, supervisors and
# administrators open at login), made by the program itself.
if ! mariadb --no-defaults --socket="$SOCK" "${OWNER[@]}" -e "USE bd_morvik" 2>/dev/null; then
  echo "run: creating the local report database 'bd_morvik'"
  QT_QPA_PLATFORM=offscreen "$BIN" --crear-bd-local
fi
if [ "${1:-}" = "--xvfb" ]; then
  # xvfb-run takes the first free display number and lets in only the
  # holders of its authority file (XAUTHORITY, in a folder of its own that
  # goes when the program ends): the lines say both, for a picture of the
  # screen (xwd) or a second program on the same display.
  # shellcheck disable=SC2016  # expanded by the shell xvfb-run starts
  exec xvfb-run -a -s "-screen 0 1366x768x24" \
    sh -c 'echo "run: virtual display $DISPLAY (1366x768), authority file $XAUTHORITY"
           echo "run: a picture of it: DISPLAY=$DISPLAY XAUTHORITY=$XAUTHORITY xwd -root -silent -out morvik.xwd"
           echo "run: a second program on it: DISPLAY=$DISPLAY XAUTHORITY=$XAUTHORITY $0"
           exec "$0"' "$BIN"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: there is no display. Run it from a desktop session, or use"
  echo "     scripts/run.sh --xvfb   (a virtual display, for a screenshot or a test)"
  exit 1
fi
exec "$BIN"
