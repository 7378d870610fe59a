/*
 * Runs the game executable once and turns its trace file into events that tests can query. runGame
 * writes the input script to a temp folder, passes everything as arguments, waits for the end and
 * reads the trace back. The queries filter that list and keep its order.
 */
#include "tests/kit/game_run.h"

#include "tests/kit/process.h"

namespace rs::test {

std::vector<nlohmann::json> GameRun::events(const std::string& kind) const {
  std::vector<nlohmann::json> out;
  for (const auto& e : trace) {
    if (e.value("event", "") == kind) out.push_back(e);
  }
  return out;
}

std::vector<nlohmann::json> GameRun::events(const std::string& kind, const std::string& field,
                                            const nlohmann::json& value) const {
  std::vector<nlohmann::json> out;
  for (const auto& e : trace) {
    if (e.value("event", "") == kind && e.contains(field) && e[field] == value) out.push_back(e);
  }
  return out;
}

std::vector<nlohmann::json> GameRun::writes(const std::string& key) const {
  return events("store", "key", key);
}

std::vector<std::string> GameRun::logLines() const {
  std::vector<std::string> out;
  for (const auto& e : events("log")) out.push_back(e["message"].get<std::string>());
  return out;
}

GameRun runGame(const GameRunOptions& o) {
  // The folder name is the same for each run in a process, so a new run deletes the previous one's
  // trace and default save file. A test that needs a save to last passes its own store path.
  const auto dir = freshDir("run");
  const auto tracePath = dir / "trace.jsonl";
  const auto inputPath = dir / "input.txt";
  writeFile(inputPath, o.input);
  const auto content = o.content.empty() ? levelFixtures() : o.content;
  const auto store = o.store.empty() ? dir / "save.db" : o.store;
  std::vector<std::string> args{RS_RINGSHOT_EXE,    "--headless",       "--content",
                                content.string(),   "--scene",          o.scene,
                                "--input",          inputPath.string(), "--trace",
                                tracePath.string(), "--frames",         std::to_string(o.frames),
                                "--store",          store.string()};
  for (const auto& a : o.extraArgs) args.push_back(a);
  const ProcessResult p = runProcess(args);
  GameRun run;
  // A signal is reported as shells do, so signal 6 gives 134. A program that did not start leaves
  // -1.
  if (p.started) run.exitCode = p.exited ? p.code : 128 + p.signal;
  run.stderrText = p.err;
  run.trace = readJsonLines(tracePath);
  return run;
}

}  // namespace rs::test
