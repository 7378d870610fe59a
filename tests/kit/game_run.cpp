#include "tests/kit/game_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

extern char** environ;

namespace rs::test {

std::filesystem::path freshDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() /
             ("ringshot-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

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
  const auto dir = freshDir("run");
  const auto tracePath = dir / "trace.jsonl";
  const auto errPath = dir / "stderr.txt";
  const auto inputPath = dir / "input.txt";
  {
    std::ofstream in(inputPath);
    in << o.input;
  }
  const auto content = o.content.empty() ? levelFixtures() : o.content;
  const auto store = o.store.empty() ? dir / "save.db" : o.store;
  std::vector<std::string> args{RS_RINGSHOT_EXE,    "--headless",       "--content",
                                content.string(),   "--scene",          o.scene,
                                "--input",          inputPath.string(), "--trace",
                                tracePath.string(), "--frames",         std::to_string(o.frames),
                                "--store",          store.string()};
  for (const auto& a : o.extraArgs) args.push_back(a);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t pid = 0;
  GameRun run;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  std::ifstream err(errPath);
  std::stringstream errText;
  errText << err.rdbuf();
  run.stderrText = errText.str();
  std::ifstream trace(tracePath);
  std::string line;
  while (std::getline(trace, line)) {
    if (!line.empty()) run.trace.push_back(nlohmann::json::parse(line));
  }
  return run;
}

}  // namespace rs::test
