#!/usr/bin/env bash
# Runs the readers' fuzz target under clang's libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer, for as long as asked (default 10 minutes). New inputs that reach
# new code land in a scratch corpus beside the build; copy the good ones into tests/fuzz/corpus.
#
#   tests/fuzz/run-fuzz-readers.sh [seconds]
set -euo pipefail

seconds="${1:-600}"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
build_dir="${source_dir}/build-fuzz"
scratch_corpus="${build_dir}/fuzz-corpus"

cmake -S "${source_dir}" -B "${build_dir}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVERMELO_SANITIZE=ON -DVERMELO_LIBFUZZER=ON -DVERMELO_BENCH=OFF
cmake --build "${build_dir}" -j2 --target fuzz_readers

mkdir -p "${scratch_corpus}"
cd "${build_dir}"
ASAN_OPTIONS=detect_leaks=0 ./tests/fuzz/fuzz_readers -max_total_time="${seconds}" -max_len=4096 \
  "${scratch_corpus}" "${source_dir}/tests/fuzz/corpus"
