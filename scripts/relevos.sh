#!/usr/bin/env bash
# What a node's death and its rejoin cost the sales on the private cluster
# (scripts/galera.sh, already started), measured from outside while windows
# sell on the writing node:
#
#   scripts/relevos.sh writer R     R rounds: the writing node killed (-9),
#       the windows' address moved at once to a standby; then the killed
#       node started again (scripts/galera.sh start-node), which rejoins
#       under the windows' load. Each round's writer is the last round's
#       standby, so every node is killed in turn.
#   scripts/relevos.sh writer-again R   the same, but node 1 is the writing
#       node every round: the address moves back to it once it has rejoined,
#       and it is killed again (as the tests on the cluster do to node 2)
#   scripts/relevos.sh standby R    R rounds: a standby killed, then its rejoin
#   scripts/relevos.sh full-copy R  R rounds: a standby killed and made to
#       forget where it stopped (its grastate.dat removed), so its rejoin is
#       a full transfer (rsync) from a donor, while the windows sell
#
# A window is a client (root, on a node's socket) that commits one row after
# another into the database "relevo" and reads the clock after each commit;
# it reconnects to the node named in the address file when its node is gone.
# For each round it prints the stall (the kill to every window's next
# commit, writer) or the sales' longest pause (the longest time with no
# commit at all, standby and full copy), the rejoin's time to Synced, its
# tries, incremental or full, its donor, and the load average (1 min) at the
# kill. MORVIK_RELEVO_WINDOWS windows (8), the cluster of
# MORVIK_GALERA_DIR / MORVIK_GALERA_PORT as scripts/galera.sh; the rounds'
# files and the start-node output in MORVIK_RELEVO_DIR (a new temporary
# folder). docs/cluster.md, docs/performance.md.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
MODE="${1:?writer|writer-again|standby|full-copy}"
ROUNDS="${2:-10}"
WINDOWS="${MORVIK_RELEVO_WINDOWS:-8}"
DIR="${MORVIK_GALERA_DIR:-$ROOT/.mariadb-galera}"
OUT="${MORVIK_RELEVO_DIR:-$(mktemp -d /tmp/relevos.XXXXXX)}"
mkdir -p "$OUT"
GALERA="$ROOT/scripts/galera.sh"

client() { local n="$1"; shift; mariadb --no-defaults --socket="$DIR/node$n/mysqld.sock" -uroot "$@"; }
synced() { [ "$(client "$1" -N -B -e "SHOW STATUS LIKE 'wsrep_local_state_comment'" 2>/dev/null | cut -f2)" = Synced ]; }
now() { date +%s.%N; }
load1() { cut -d' ' -f1 /proc/loadavg; }

# A window: rows committed one after another, 200 by connection, on the
# node in the address file, until the round ends.
window() {
  local i="$1" r="$2" n
  while [ ! -e "$r/stop" ]; do
    n="$(cat "$r/address")"
    yes "INSERT INTO relevo.venta (ventana) VALUES ($i); SELECT UNIX_TIMESTAMP(NOW(6)), $n;" 2>/dev/null | head -n 400 \
      | client "$n" -N -B >>"$r/window$i" 2>/dev/null || sleep 0.05
  done
}

# After the event at time $2: the time to every window's first commit after
# it on another node than $3 (the dead one), and the longest time without a
# commit from any window (pause).
every_window_again() {
  local r="$1" k="$2" dead="${3:-0}" f worst=0 s
  for f in "$r"/window*; do
    s="$(awk -v k="$k" -v d="$dead" '$1 > k && $2 != d { printf "%.2f", $1 - k; exit }' "$f")"
    [ -n "$s" ] || { echo never; return; }
    worst="$(awk -v a="$worst" -v b="$s" 'BEGIN { print (b > a) ? b : a }')"
  done
  echo "$worst"
}
pause() {
  cat "$1"/window* | sort -n | awk -v k="$2" '$1 > k - 5 { if (p && $1 - p > g) { g = $1 - p; at = p - k } p = $1 }
    END { printf "%.2f s, from %+.2f s", g, at }'
}

# What the node's log says of its last start: incremental or full, donor.
joined_by() {
  local log="$DIR/node$1/mysqld.log" last
  last="$(awk '/WSREP: Loading provider/ { s = "" } { s = s $0 "\n" } END { printf "%s", s }' "$log")"
  local how=?
  if grep -q "rsync IST completed on joiner" <<<"$last"; then how=incremental; fi
  if grep -q "rsync SST completed on joiner" <<<"$last"; then how=full; fi
  local donor
  donor="$(grep -o "Selected [0-9.]* ([^)]*)" <<<"$last" | tail -1 | grep -o "([^)]*)" || true)"
  echo "$how, donor ${donor:-?}"
}

writer_now=1
for n in 1 2 3; do synced "$n" || { echo "relevos: node $n is not synced: start the cluster (scripts/galera.sh start)"; exit 1; }; done
client 1 -e "CREATE DATABASE IF NOT EXISTS relevo;
  CREATE TABLE IF NOT EXISTS relevo.venta (id BIGINT AUTO_INCREMENT PRIMARY KEY, ventana INT NOT NULL,
    t TIMESTAMP(6) NOT NULL DEFAULT CURRENT_TIMESTAMP(6))"
echo "relevos: $MODE, $ROUNDS rounds, $WINDOWS windows, files in $OUT"
for round in $(seq 1 "$ROUNDS"); do
  r="$OUT/round$round"
  mkdir -p "$r"
  client "$writer_now" -e "TRUNCATE relevo.venta"
  echo "$writer_now" >"$r/address"
  pids=()
  for i in $(seq 1 "$WINDOWS"); do window "$i" "$r" & pids+=($!); done
  sleep 3
  standby=$((writer_now % 3 + 1))
  other=$((standby % 3 + 1))
  load="$(load1)"
  case "$MODE" in
    writer | writer-again)
      victim="$writer_now"
      pid="$(cat "$DIR/node$victim/mysqld.pid")"
      k="$(now)"
      kill -9 "$pid"
      echo "$standby" >"$r/address"       # the address moves at once
      "$GALERA" kill "$victim"
      [ "$MODE" = writer-again ] || writer_now="$standby"
      ;;
    standby | full-copy)
      victim="$other"
      pid="$(cat "$DIR/node$victim/mysqld.pid")"
      k="$(now)"
      kill -9 "$pid"
      "$GALERA" kill "$victim"
      ;;
    *) echo "relevos: writer|writer-again|standby|full-copy"; exit 2 ;;
  esac
  # The group settles the loss; the windows sell on (at most 20 s).
  for _ in $(seq 1 80); do
    [ "$(every_window_again "$r" "$k" "$victim")" != never ] && break
    sleep 0.25
  done
  sleep 2
  echo "$k" >"$r/killed-at"
  if [ "$MODE" = full-copy ]; then rm -f "$DIR/node$victim/data/grastate.dat"; fi
  j="$(now)"
  echo "$j" >"$r/rejoin-at"
  tries=1
  if MORVIK_GALERA_DIR="$DIR" "$GALERA" start-node "$victim" >"$r/start-node.log" 2>&1; then ok=joined; else ok=FAILED; fi
  grep -q "did not join at the first try" "$r/start-node.log" && tries=2
  rejoin="$(awk -v a="$j" -v b="$(now)" 'BEGIN { printf "%.1f", b - a }')"
  sleep 1
  touch "$r/stop"
  wait "${pids[@]}" 2>/dev/null || true
  sales="$(cat "$r"/window* | wc -l)"
  case "$MODE" in
    writer | writer-again) what="every window sold again within $(every_window_again "$r" "$k" "$victim") s, longest pause $(pause "$r" "$k")" ;;
    standby) what="longest pause $(pause "$r" "$k")" ;;
    full-copy) what="longest pause while it rejoined $(pause "$r" "$j")" ;;
  esac
  echo "round $round: node $victim killed, load $load: $what; rejoin $ok in $rejoin s at try $tries ($(joined_by "$victim")); $sales sales"
  if [ "$ok" = FAILED ]; then
    cp "$DIR/node$victim/mysqld.log" "$r/joiner.log"
    for n in 1 2 3; do [ "$n" = "$victim" ] || cp "$DIR/node$n/mysqld.log" "$r/node$n.log"; done
    "$GALERA" start-node "$victim" >>"$r/start-node.log" 2>&1 || { echo "relevos: node $victim does not rejoin: $r"; exit 1; }
  fi
done
