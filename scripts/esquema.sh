#!/usr/bin/env bash
# Creates the central schema in a database, or brings a database made by
# an earlier version up to it (db/README.md):
#
#   scripts/esquema.sh DATABASE [mariadb client options...]
#
# e.g. scripts/esquema.sh morvik -u morvik_dueno -p -h central.example
# (as the owner account; with -p the password is asked once). The schema's
# files go to one client in their order (db/central.sql, db/actualizar.sql,
# db/procedimientos.sql, db/version.sql); the client stops at the first
# error, whose line number counts through them in that order, and this
# script then ends with its status. Running it again changes nothing.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ $# -lt 1 ] || [ "$1" = "--help" ] || [ "$1" = "-h" ]; then
  sed -n '2,12p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
  [ $# -ge 1 ] && exit 0 || exit 2
fi
DATABASE="$1"
shift
# --no-defaults and its kin must come first, as the client reads them.
cat "$ROOT/db/central.sql" "$ROOT/db/actualizar.sql" "$ROOT/db/procedimientos.sql" "$ROOT/db/version.sql" |
  mariadb "$@" --default-character-set=utf8mb4 "$DATABASE"
