#!/usr/bin/env bash
# Runs the load bench on a private MariaDB server of its own: installs what
# is missing, builds the optimised bench (build-release/), starts the server
# (.mariadb-bench, port 3397), runs build-release/morvik-bench with the
# arguments given and stops the server.
#
#   scripts/bench.sh --windows 50 --seconds 10 --ceiling
#   scripts/bench.sh --windows 1 --seconds 10 --delay 15
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export MORVIK_BUILD_DIR="${MORVIK_BUILD_DIR:-$ROOT/build-release}"
MORVIK_BUILD_TYPE=RelWithDebInfo MORVIK_BUILD_TARGETS=morvik-bench "$ROOT/scripts/setup.sh"

DIR="${MORVIK_BENCH_DB_DIR:-$ROOT/.mariadb-bench}"
PORT="${MORVIK_BENCH_DB_PORT:-3397}"
"$ROOT/scripts/db.sh" start "$DIR" "$PORT"
trap '"$ROOT/scripts/db.sh" stop "$DIR" "$PORT"' EXIT

"$MORVIK_BUILD_DIR/morvik-bench" --server "127.0.0.1:$PORT" "$@"
