#!/usr/bin/env bash
# Runs a command beside a PostgreSQL 15 of its own, in a temporary folder, as an unprivileged
# user (initdb refuses root), on a free port; stopped at the end even when the command fails.
# The command finds it in VOLTMERE_TEST_POSTGRES (a libpq URL); VOLTMERE_TEST_POSTGRES_STOP
# and VOLTMERE_TEST_POSTGRES_START stop and start it again (for the restart test).
# Exit 77 (skipped) when the binaries are absent.
set -euo pipefail
bin=${VOLTMERE_POSTGRES_BIN:-/usr/lib/postgresql/15/bin}
if [ ! -x "$bin/initdb" ] || [ ! -x "$bin/pg_ctl" ]; then
  echo "with_postgres: skipped: no PostgreSQL 15 in $bin (scripts/install-deps.sh test installs postgresql-15)"
  exit 77
fi
dir=$(mktemp -d /tmp/voltmere-pg-XXXXXX)
as=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody "$dir"
  as=(runuser -u nobody --)
fi
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
pg_ctl=("${as[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/log" -w)
start=("${pg_ctl[@]}" -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c max_connections=200" start)
stop=("${pg_ctl[@]}" -m fast stop)
cleanup() {
  "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap cleanup EXIT
"${as[@]}" "$bin/initdb" -D "$dir/data" -U voltmere --auth=trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 ||
  { cat "$dir/initdb.log"; exit 1; }
"${start[@]}" >/dev/null || { cat "$dir/log"; exit 1; }
export VOLTMERE_TEST_POSTGRES="postgresql://voltmere@127.0.0.1:$port/postgres"
printf -v VOLTMERE_TEST_POSTGRES_STOP '%q ' "${stop[@]}"
printf -v VOLTMERE_TEST_POSTGRES_START '%q ' "${start[@]}"
export VOLTMERE_TEST_POSTGRES_STOP VOLTMERE_TEST_POSTGRES_START
"$@"
