#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/prototype.h"
#include "engine/core/ref.h"
#include "engine/media/action.h"
#include "engine/media/text.h"
#include "game/vocabulary/game_component.h"

namespace rs::game {

// The button every copy of the level-button template carries.
class LevelButtonNew final : public GameComponent {
  RS_COMPONENT(LevelButtonNew)
 public:
  engine::Ref<engine::Text> LevelText;  // the label: a level number
  int32_t Unlocked = 0;
  engine::Ref<engine::GameObject> Star1;
  engine::Ref<engine::GameObject> Star2;
  engine::Ref<engine::GameObject> Star3;
};

// Builds the level buttons from its list of records when it is created: one
// copy of the template per record, placed under the container.
class LevelManagerNew final : public GameComponent {
  RS_COMPONENT(LevelManagerNew)
 public:
  struct Level {
    std::string LevelText;
    int32_t UnLocked = 0;  // 1: unlocked
    bool IsInteractable = false;
    std::vector<engine::Action> OnClickEvent;
  };

  engine::TemplateRef levelButton;
  engine::Ref<engine::GameObject> Spacer;
  std::vector<Level> LevelList;

  void onCreate() override { FillLists(); }

 private:
  void FillLists();
  void SaveAll();
};

}  // namespace rs::game
