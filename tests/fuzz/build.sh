#!/usr/bin/env bash
# Builds the libFuzzer programs with clang (the main build uses g++), into
# BUILD_DIR (default build/fuzz): the engine, game and app libraries with
# coverage, AddressSanitizer and UndefinedBehaviorSanitizer, and one program
# per target in tests/fuzz/targets. The targets run the game's session: no
# window, no SDL.
#
#   tests/fuzz/build.sh [BUILD_DIR]
#
# JOBS sets the parallel compile jobs (default: every core).
#
# Then, for a target (scene, template, input_script, settings, save_file):
#
#   BUILD_DIR/fuzz_scene -dict=tests/fuzz/dict/content.dict -max_total_time=600 \
#       BUILD_DIR/corpus/scene tests/fuzz/corpus/scene
#
# (the first folder collects what the run finds; the committed corpus stays
# as it is). docs/reliability.md has the runs made so far.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${1:-build/fuzz}
for tool in clang clang++; do
  command -v "$tool" >/dev/null || { echo "fuzz: $tool is missing (package clang)" >&2; exit 2; }
done

sanitize="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DRS_BUILD_TESTS=OFF -DRS_BUILD_BENCH=OFF -DRS_WARNINGS_AS_ERRORS=OFF \
  "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link $sanitize" \
  "-DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link $sanitize" >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target rs_game rs_platform rs_engine >/dev/null

libs=("$build/librs_game.a" "$build/librs_platform.a" "$build/librs_engine.a")
system=(-lbox2d -lsqlite3)
flags=(-std=c++20 -g -O1 -I. "-DRS_SOURCE_DIR=\"$PWD\"" -fsanitize=fuzzer $sanitize)

mkdir -p "$build/fuzz-objects"
objects=()
for src in tests/fuzz/targets/*.cpp; do
  obj="$build/fuzz-objects/$(basename "${src%.cpp}").o"
  clang++ "${flags[@]}" -c "$src" -o "$obj"
  objects+=("$obj")
done

for header in tests/fuzz/targets/*_target.h; do
  name=$(basename "${header%_target.h}")
  namespace=$(sed -n 's/^namespace \(rs::fuzz::[a-z_]*\) {$/\1/p' "$header")
  json=()
  case $name in scene | template | settings) json=(-DRS_FUZZ_JSON) ;; esac
  clang++ "${flags[@]}" "-DRS_FUZZ_HEADER=\"$header\"" "-DRS_FUZZ_TARGET=$namespace" "${json[@]}" \
    tests/fuzz/entry/libfuzzer_entry.cc "${objects[@]}" \
    "${libs[@]}" "${system[@]}" \
    -o "$build/fuzz_$name"
  echo "$build/fuzz_$name"
done
