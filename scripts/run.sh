#!/usr/bin/env bash
# Installs what is missing, builds Вермело and starts it. The program keeps its files beside its
# executable: build/src/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVERMELO_BENCH=OFF
cmake --build build --target vermelo -j"$(nproc)"
exec build/src/vermelo "$@"
