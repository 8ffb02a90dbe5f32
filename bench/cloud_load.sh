#!/usr/bin/env bash
# The cloud server's load figures on both databases (docs/cloud.md): cloud_load against
# SQLite, then against a PostgreSQL 15 started for the run. Build it first, in release:
#   cmake --preset release && cmake --build --preset release --target cloud_load
# usage: bench/cloud_load.sh [SECONDS] [DEVICES]   (defaults 60 and 32)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
devices=${2:-32}
load=${CLOUD_LOAD:-build/release/bench/cloud_load}
"$load" --seconds "$seconds" --devices "$devices"
tests/server/with_postgres.sh bash -c "$load --seconds $seconds --devices $devices --db \"\$VOLTMERE_TEST_POSTGRES\""
