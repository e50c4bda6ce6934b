#!/usr/bin/env bash
# Runs the load bench on a private MariaDB server of its own: installs what
# is missing, builds the optimised bench (build-release/), starts the server
# (.mariadb-bench, port 3397), runs build-release/morvik-bench with the
# arguments given and stops the server.
#
#   scripts/bench.sh --windows 50 --seconds 10 --ceiling
#   scripts/bench.sh --windows 1 --seconds 10 --delay 15
#   scripts/bench.sh --flush 1 --windows 10 --seconds 10
#
# --flush N (this script's own option, 0, 1 or 2) sets the server's
# innodb_flush_log_at_trx_commit for the run: 1 writes and syncs the log at
# every commit, as a single central server must (docs/servidor-central.md);
# 2, the private servers' setting (scripts/db.sh), writes it at every
# commit and syncs it about once a second. Without it the server keeps its
# own. The script prints the setting and the machine's load average before
# and after the run.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export MORVIK_BUILD_DIR="${MORVIK_BUILD_DIR:-$ROOT/build-release}"
MORVIK_BUILD_TYPE=RelWithDebInfo MORVIK_BUILD_TARGETS=morvik-bench "$ROOT/scripts/setup.sh"

FLUSH=""
ARGS=()
while (($#)); do
  case "$1" in
    --flush)
      case "${2:-}" in 0|1|2) FLUSH="$2" ;; *) echo "bench: --flush takes 0, 1 or 2" >&2; exit 2 ;; esac
      shift 2 ;;
    *) ARGS+=("$1"); shift ;;
  esac
done

DIR="${MORVIK_BENCH_DB_DIR:-$ROOT/.mariadb-bench}"
case "$DIR" in /*) ;; *) DIR="$ROOT/$DIR" ;; esac
PORT="${MORVIK_BENCH_DB_PORT:-3397}"
"$ROOT/scripts/db.sh" start "$DIR" "$PORT"
trap '"$ROOT/scripts/db.sh" stop "$DIR" "$PORT"' EXIT
ROOTSQL=(mariadb --no-defaults --socket="$DIR/mysqld.sock" -uroot -N -B)
if [ -n "$FLUSH" ]; then
  "${ROOTSQL[@]}" -e "SET GLOBAL innodb_flush_log_at_trx_commit = $FLUSH"
fi
echo "bench: innodb_flush_log_at_trx_commit=$("${ROOTSQL[@]}" -e "SELECT @@innodb_flush_log_at_trx_commit")," \
     "load average $(cut -d' ' -f1-3 /proc/loadavg)"
"$MORVIK_BUILD_DIR/morvik-bench" --server "127.0.0.1:$PORT" ${ARGS[@]+"${ARGS[@]}"}
echo "bench: load average after the run $(cut -d' ' -f1-3 /proc/loadavg)"
