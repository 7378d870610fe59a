// Building a level's scene from its file, against parsing the same JSON.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "bench/level_setup.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/content.h"
#include "engine/scene/object_builder.h"
#include "engine/scene/registry.h"
#include "game/session/catalog.h"

namespace rs::bench {
namespace {

std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The classes of the game, registered once for all the loads measured.
const std::shared_ptr<const engine::Registry>& gameClasses() {
  static const std::shared_ptr<const engine::Registry> classes = game::allClasses();
  return classes;
}

// The first load of a scene: the build list, the scene file and its
// templates read and checked, the objects built (and dropped).
void BM_SceneBuildFirst(benchmark::State& state) {
  const auto level = static_cast<int32_t>(state.range(0));
  size_t objects = 0;
  for (auto _ : state) {
    auto content = engine::Content::open(shippedContent(), gameClasses());
    auto built = content->buildScene(level);
    objects = built.size();
    benchmark::DoNotOptimize(built.data());
  }
  state.counters["root_objects"] = static_cast<double>(objects);
}

// A load once the content has built the scene: what every retry and every
// next level costs (the recipe of the first build replayed).
void BM_SceneBuildAgain(benchmark::State& state) {
  const auto level = static_cast<int32_t>(state.range(0));
  auto content = engine::Content::open(shippedContent(), gameClasses());
  content->buildScene(level);
  for (auto _ : state) {
    auto built = content->buildScene(level);
    benchmark::DoNotOptimize(built.data());
  }
}

// What a build again cost before scenes kept a recipe: the parsed file built
// from its JSON, over templates already read (they replay their own).
void BM_SceneBuildFromJson(benchmark::State& state) {
  const auto level = static_cast<int32_t>(state.range(0));
  auto content = engine::Content::open(shippedContent(), gameClasses());
  content->buildScene(level);
  const nlohmann::json j = engine::readJsonFile(content->sceneFile(level));
  for (auto _ : state) {
    engine::LoadContext ctx(content->sceneFile(level).string(), content.get());
    auto built = engine::buildObjects(j["objects"], ctx, engine::PathScope::Scene);
    benchmark::DoNotOptimize(built.data());
  }
}

// The file's text, already in memory, parsed and dropped.
void BM_JsonParse(benchmark::State& state) {
  const auto level = static_cast<int32_t>(state.range(0));
  const std::string text =
      fileText(engine::Content::open(shippedContent(), gameClasses())->sceneFile(level));
  for (auto _ : state) {
    auto j = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(j.size());
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}

// The file read from disk and parsed, as the loader reads it.
void BM_JsonReadFile(benchmark::State& state) {
  const auto level = static_cast<int32_t>(state.range(0));
  const auto file = engine::Content::open(shippedContent(), gameClasses())->sceneFile(level);
  for (auto _ : state) {
    auto j = engine::readJsonFile(file);
    benchmark::DoNotOptimize(j.size());
  }
}

// The scene swapped in a running world: the old one removed, the new one
// built and adopted (from the content's cache).
void BM_WorldLoadScene(benchmark::State& state) {
  const auto level = static_cast<int32_t>(state.range(0));
  test::LevelWorld world(shippedContent());
  world.traceOff();
  world.load(level);
  for (auto _ : state) world.load(level);
  state.counters["objects"] = static_cast<double>(world.world().objects().size());
}

// What a run does before its first frame: the build list opened and every
// scene of it built once, to report a fault in any of them at start.
void BM_ContentValidate(benchmark::State& state) {
  for (auto _ : state) engine::Content::open(shippedContent(), gameClasses())->validate();
  state.counters["scenes"] = levelCount() + 1;
}

void levels(benchmark::internal::Benchmark* b) {
  b->ArgName("level")->Unit(benchmark::kMicrosecond);
  for (const int32_t level : benchLevels()) b->Arg(level);
}

BENCHMARK(BM_SceneBuildFirst)->Apply(levels);
BENCHMARK(BM_SceneBuildAgain)->Apply(levels);
BENCHMARK(BM_SceneBuildFromJson)->Apply(levels);
BENCHMARK(BM_JsonParse)->Apply(levels);
BENCHMARK(BM_JsonReadFile)->Apply(levels);
BENCHMARK(BM_WorldLoadScene)->Apply(levels);
BENCHMARK(BM_ContentValidate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rs::bench
