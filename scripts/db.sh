#!/usr/bin/env bash
# A private MariaDB server for the demo and the tests: its data lives in a
# folder of the working copy, it listens on loopback only, and it is stopped
# by its own pid. Never the system service.
#
#   scripts/db.sh start|stop|status|port|permisos [folder] [port]
#
# Defaults: folder .mariadb, port 3399 (MORVIK_DB_DIR, MORVIK_DB_PORT).
# A server already running in the folder keeps the port it was started
# with: "start" says which one (and that it is not the one asked for), and
# "port" prints it, so a script writes the port the server really has.
# Two accounts reach it from 127.0.0.1 and localhost:
#  - "morvik_dueno" (MORVIK_DB_OWNER_PASSWORD, default "morvik_dueno"), the
#    owner: everything on the central database "morvik", the local report
#    database "bd_morvik", the test databases "t_*" and the bench's
#    "morvik_bench_*"; the scripts load
#    schemas and demo data and the tests make their databases through it;
#  - "morvik" (MORVIK_DB_PASSWORD, default "morvik"), the workstations'
#    account whose password sits in every settings file: only the program's
#    own statements (on "morvik", db/permisos.sql's rights, table by table,
#    which "permisos" gives once the schema is loaded: scripts/run.sh does;
#    rows and tables in "bd_morvik", the workstation's own report database,
#    which the program creates and drops; the test databases, see
#    scripts/servidor.sh). It cannot change or drop anything of the
#    central database, create another database, or grant anything.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CMD="${1:-status}"
DIR="${2:-${MORVIK_DB_DIR:-$ROOT/.mariadb}}"
PORT="${3:-${MORVIK_DB_PORT:-3399}}"
PASSWORD="${MORVIK_DB_PASSWORD:-morvik}"
OWNER_PASSWORD="${MORVIK_DB_OWNER_PASSWORD:-morvik_dueno}"
# shellcheck source=scripts/servidor.sh
. "$ROOT/scripts/servidor.sh"
case "$DIR" in /*) ;; *) DIR="$ROOT/$DIR" ;; esac
DATA="$DIR/data"
SOCK="$DIR/mysqld.sock"
PIDF="$DIR/mysqld.pid"
LOG="$DIR/mysqld.log"
USER_OPT=()
if [ "$(id -u)" -eq 0 ]; then USER_OPT=(--user=root); fi

server_bin() { command -v mariadbd || echo /usr/sbin/mariadbd; }

running() {
  [ -f "$PIDF" ] && kill -0 "$(cat "$PIDF")" 2>/dev/null
}

ping() {
  mariadb-admin --no-defaults --socket="$SOCK" -uroot ping >/dev/null 2>&1
}

# The port the running server of the folder listens on.
server_port() {
  mariadb --no-defaults --socket="$SOCK" -uroot -N -B -e "SELECT @@port" 2>/dev/null
}

start() {
  if running && ping; then
    accounts
    local actual
    actual="$(server_port)"
    if [ "$actual" = "$PORT" ]; then
      echo "db: already running on port $actual (data in $DATA)"
    else
      echo "db: already running on port $actual, not $PORT (data in $DATA);" \
           "stop it first (scripts/db.sh stop $DIR) to start it on $PORT"
    fi
    return 0
  fi
  mkdir -p "$DIR"
  if [ ! -d "$DATA/mysql" ]; then
    mariadb-install-db --no-defaults --datadir="$DATA" "${USER_OPT[@]}" \
      --skip-test-db --auth-root-authentication-method=socket >"$DIR/install.log" 2>&1 \
      || { cat "$DIR/install.log"; exit 1; }
  fi
  # The server's own temporary files (an internal temporary table that
  # goes to disk) in its folder, never in the shared /tmp, where anything
  # that cleans it fails a statement of the server's ("Error on delete of
  # '/tmp/#sql-temptable-...'").
  mkdir -p "$DIR/tmp"
  "$(server_bin)" --no-defaults --datadir="$DATA" --socket="$SOCK" --pid-file="$PIDF" \
    --tmpdir="$DIR/tmp" --port="$PORT" --bind-address=127.0.0.1 "${USER_OPT[@]}" --log-error="$LOG" \
    --character-set-server=utf8mb4 --collation-server=utf8mb4_unicode_ci \
    --skip-name-resolve --skip-log-bin --innodb-buffer-pool-size=64M \
    --innodb-flush-log-at-trx-commit=2 --innodb-log-file-size=32M \
    --max-connections=200 --event-scheduler=OFF >/dev/null 2>&1 &
  for _ in $(seq 1 120); do
    if ping; then break; fi
    sleep 0.25
  done
  if ! ping; then echo "db: the server did not start; see $LOG"; tail -20 "$LOG" || true; exit 1; fi
  accounts
  echo "db: running on 127.0.0.1:$PORT (data in $DATA)"
}

# The owner and the workstations' account, with their rights (again on an
# earlier server, whose "morvik" account may hold more).
accounts() {
  mariadb --no-defaults --socket="$SOCK" -uroot <<<"$(accounts_sql)"
}

# db/permisos.sql's rights on the central database "morvik" (its tables
# must exist: after the schema's files).
permisos() {
  mariadb --no-defaults --socket="$SOCK" -uroot <<<"$(permisos_sql morvik)"
}

stop() {
  stop_pidfile "$PIDF" 120
  echo "db: stopped"
}

case "$CMD" in
  start) start ;;
  stop) stop ;;
  status) if running && ping; then echo "db: running on port $(server_port) (data in $DATA)"; else echo "db: not running"; exit 1; fi ;;
  port) if running && ping; then server_port; else echo "db: not running" >&2; exit 1; fi ;;
  permisos) permisos ;;
  *) echo "usage: $0 start|stop|status|port|permisos [folder] [port]"; exit 2 ;;
esac
