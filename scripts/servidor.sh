#!/usr/bin/env bash
# Sourced by scripts/db.sh and scripts/galera.sh: what a private server and
# a cluster's node share.

# The owner and the workstations' account, with their rights (again on an
# earlier server, whose "morvik" account held more on "morvik" and "t_*":
# taken away). The rights of "morvik" on the central database are
# db/permisos.sql's, given once the schema is there (permisos_sql); a
# server started again keeps the grants made on its tables (a crash test's
# database, the demo's). On the test databases "t_*" it has the
# rights of a local report database; a test database that stands for the
# central one gets db/permisos.sql's for its own name (tests/support/TestDb),
# and a grant naming a database exactly stands before the "t_*" one. The
# owner may grant on the test databases for that.
accounts_sql() {
  local host sql=""
  for host in 127.0.0.1 localhost; do
    sql+="
CREATE USER IF NOT EXISTS 'morvik_dueno'@'$host' IDENTIFIED BY '$OWNER_PASSWORD';
ALTER USER 'morvik_dueno'@'$host' IDENTIFIED BY '$OWNER_PASSWORD';
GRANT ALL PRIVILEGES ON \`morvik\`.* TO 'morvik_dueno'@'$host';
GRANT ALL PRIVILEGES ON \`bd_morvik\`.* TO 'morvik_dueno'@'$host';
GRANT ALL PRIVILEGES ON \`t\\_%\`.* TO 'morvik_dueno'@'$host' WITH GRANT OPTION;
GRANT ALL PRIVILEGES ON \`morvik\\_bench\\_%\`.* TO 'morvik_dueno'@'$host';
GRANT PROCESS ON *.* TO 'morvik_dueno'@'$host';
CREATE USER IF NOT EXISTS 'morvik'@'$host' IDENTIFIED BY '$PASSWORD';
ALTER USER 'morvik'@'$host' IDENTIFIED BY '$PASSWORD';
GRANT SELECT, EXECUTE ON \`morvik\`.* TO 'morvik'@'$host';
REVOKE INSERT, UPDATE, DELETE ON \`morvik\`.* FROM 'morvik'@'$host';
GRANT SELECT, INSERT, UPDATE, DELETE, CREATE, ALTER, DROP ON \`bd_morvik\`.* TO 'morvik'@'$host';
GRANT SELECT, INSERT, UPDATE, DELETE, CREATE, ALTER, DROP ON \`t\\_%\`.* TO 'morvik'@'$host';
REVOKE EXECUTE, TRIGGER ON \`t\\_%\`.* FROM 'morvik'@'$host';"
  done
  printf '%s\n' "$sql"
}

# db/permisos.sql for the database $1, for the account "morvik" at both
# hosts of the private servers.
permisos_sql() {
  local base="$1" host
  for host in 127.0.0.1 localhost; do
    sed -e "s/\`morvik\`\./\`$base\`./g" -e "s/'morvik'@'%'/'morvik'@'$host'/g" "$ROOT/db/permisos.sql"
  done
}

# Stops the server whose pid is in the file $1 (waiting up to $2 quarter
# seconds before it kills it) and removes the file.
stop_pidfile() {
  local pidf="$1" tries="$2" pid
  if [ -f "$pidf" ]; then
    pid="$(cat "$pidf")"
    if kill -0 "$pid" 2>/dev/null; then
      kill "$pid"
      for _ in $(seq 1 "$tries"); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.25
      done
      if kill -0 "$pid" 2>/dev/null; then kill -9 "$pid" 2>/dev/null || true; fi
    fi
    rm -f "$pidf"
  fi
}
