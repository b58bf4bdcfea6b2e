#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless; exits non-zero on any failure.
set -euo pipefail
ZARVIK_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$ZARVIK_ROOT/scripts/setup.sh"

ensure_packages
build_project "$ZARVIK_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo

export QT_QPA_PLATFORM=offscreen
export SDL_AUDIODRIVER=dummy
cd "$ZARVIK_ROOT/build"
ctest --output-on-failure -j "$(nproc)" --timeout 600
