#!/usr/bin/env bash
# The demo's installation settings file (scripts/run.sh calls it).
#
#   scripts/ajustes.sh FILE PORT
#
# When FILE is missing, writes the demo's settings into it, readable by its
# owner only: both connections to the private server on 127.0.0.1:PORT as
# the workstations' account "morvik" (password MORVIK_DB_PASSWORD, default
# "morvik"), the demo's cipher key, and the printer settings file, report
# templates and print folder of this working copy. The override codes are
# not written here: scripts/run.sh sets them as hashes through the program.
#
# When FILE exists it is the user's: every line stays as it is, except the
# port of a connection to this machine's server (SERVER=127.0.0.1 or
# localhost), which becomes PORT, the port the private server really has.
# Deleting FILE brings the demo's settings back at the next run.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if [ $# -ne 2 ] || [ -z "$1" ] || ! [[ "$2" =~ ^[0-9]{1,5}$ ]]; then
  echo "usage: scripts/ajustes.sh FILE PORT" >&2
  exit 2
fi
CONFIG="$1"
PORT="$2"
PASSWORD="${MORVIK_DB_PASSWORD:-morvik}"

if [ ! -e "$CONFIG" ]; then
  mkdir -p "$(dirname "$CONFIG")"
  # Written beside it and renamed: never a half-written file that later runs
  # would keep, and never readable by others, not even for a moment.
  NEW="$(mktemp "$CONFIG.XXXXXX")"
  cat > "$NEW" <<INI
; Installation settings of Morvik, written by scripts/run.sh for the demo.
[central]
conexion="DRIVER={MariaDB Unicode};SERVER=127.0.0.1;PORT=$PORT;UID=morvik;PWD=$PASSWORD;DATABASE=morvik;"
[local]
conexion="DRIVER={MariaDB Unicode};SERVER=127.0.0.1;PORT=$PORT;UID=morvik;PWD=$PASSWORD;DATABASE=bd_morvik;connection=;"
[cifrado]
clave=k7m2p9x4q1
desplazamiento=37
[estacion]
archivo=$ROOT/var/MK2.bin
[reportes]
carpeta=$ROOT/reports/templates
[programas]
calculadora=
[impresion]
pdf=$ROOT/var/ticket.pdf
carpeta=$ROOT/var
INI
  chmod 600 "$NEW"
  mv -f "$NEW" "$CONFIG"
  echo "ajustes: the demo's settings written to $CONFIG"
  exit 0
fi

# The file is kept: only the port of the connections to this machine's
# server changes. The file a link points to is the one changed.
TARGET="$(readlink -f "$CONFIG")"
NEW="$(mktemp "$TARGET.XXXXXX")"
trap 'rm -f "$NEW"' EXIT
sed -E "/^[[:space:]]*conexion[[:space:]]*=/I {
  /SERVER=(127\.0\.0\.1|localhost)([;\"[:space:]]|$)/I s/([;\"]|=[[:space:]]*)(PORT=)[0-9]+/\1\2$PORT/Ig
}" "$TARGET" > "$NEW"
if cmp -s "$TARGET" "$NEW"; then
  echo "ajustes: settings kept in $CONFIG"
else
  chmod --reference="$TARGET" "$NEW"
  mv -f "$NEW" "$TARGET"
  echo "ajustes: settings kept in $CONFIG, their local server's port set to $PORT"
fi
