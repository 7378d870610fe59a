#include "game/menus/mode_entries.h"

#include <string>

#include "engine/scene/class_builder.h"
#include "game/menus/menu_classes.h"
#include "game/vocabulary/generated_run.h"

namespace rs::game {

namespace {
// A run without the modes (a tool's, a test's of the menu alone) has nothing to start.
constexpr const char* kNoModes = "this run has no daily level or endless run";
}  // namespace

void ModeEntries::onCreate() {
  show();
}

void ModeEntries::onFrame() {
  // The day's proof starts on the menu's second frame, once the first is on
  // screen: begun with the menu, its thread held the window's first picture back.
  if (framesShown_ < 2 && ++framesShown_ == 2) {
    if (GeneratedRun* run = service<GeneratedRun>()) run->prepare();
  }
  show();
}

void ModeEntries::show() {
  const GeneratedRun* run = service<GeneratedRun>();
  if (!run) return;
  if (dailyLine) dailyLine->setText(run->dailyLine());
  if (endlessLine) endlessLine->setText(run->endlessLine());
  if (pastDays) {
    std::string lines;
    for (const std::string& line : run->pastDays(pastDayCount)) {
      lines += (lines.empty() ? "" : "   ") + line;
    }
    pastDays->setText(lines);
  }
}

void ModeEntries::Daily() {
  GeneratedRun* run = service<GeneratedRun>();
  if (!run) return log(kNoModes);
  run->startDaily();
  show();
}

void ModeEntries::Endless() {
  GeneratedRun* run = service<GeneratedRun>();
  if (!run) return log(kNoModes);
  run->startEndless();
  show();
}

void registerModeEntries(engine::Registry& registry) {
  engine::registerClass<ModeEntries>(registry, [](auto& b) {
    b.field("dailyLine", &ModeEntries::dailyLine)
        .field("endlessLine", &ModeEntries::endlessLine)
        .field("pastDays", &ModeEntries::pastDays)
        .field("pastDayCount", &ModeEntries::pastDayCount)
        .operation("Daily", &ModeEntries::Daily)
        .operation("Endless", &ModeEntries::Endless);
  });
}

}  // namespace rs::game
