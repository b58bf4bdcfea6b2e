#!/usr/bin/env bash
# Installs what is missing, builds, lays out build/game/ and starts the game there.
set -euo pipefail
ZARVIK_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$ZARVIK_ROOT/scripts/setup.sh"

ensure_packages
build_project "$ZARVIK_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cd "$ZARVIK_ROOT/build/game"
exec ./zarvik
