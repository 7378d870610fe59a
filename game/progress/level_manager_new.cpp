/*
 * Reads level records from scene data and makes one button per record from a template. FillLists
 * takes the records in order: it makes the copy, lets the stored score key unlock the record,
 * passes the record's state to the button and places it under Spacer. SaveAll then finds buttons
 * by tag and stores their unlock values, so it has to run after the copies exist.
 */
#include "game/progress/level_manager_new.h"

#include "engine/media/text.h"
#include "engine/scene/class_builder.h"
#include "game/progress/progress_classes.h"
#include "game/vocabulary/names.h"
#include "game/vocabulary/stored_keys.h"

namespace rs::engine {

// A level record as a scene writes it:
// {"LevelText": text, "UnLocked": n, "IsInteractable": bool, "OnClickEvent": [actions]}.
template <>
struct FieldCodec<game::LevelManagerNew::Level> {
  static void read(game::LevelManagerNew::Level& out, const Json& v, LoadContext& ctx) {
    if (!v.is_object()) {
      ctx.fail("a level record is {LevelText, UnLocked, IsInteractable, OnClickEvent}, got " +
               v.dump());
    }
    // The path grows by one key for each nested read, so a failure there can name the exact
    // member, and it is restored at the end for the caller's next field. A key the record leaves
    // out keeps the value already in `out`.
    const std::string field = ctx.field;
    for (const auto& [key, value] : v.items()) {
      ctx.field = field + "." + key;
      if (key == "LevelText") {
        FieldCodec<std::string>::read(out.LevelText, value, ctx);
      } else if (key == "UnLocked") {
        FieldCodec<int32_t>::read(out.UnLocked, value, ctx);
      } else if (key == "IsInteractable") {
        FieldCodec<bool>::read(out.IsInteractable, value, ctx);
      } else if (key == "OnClickEvent") {
        FieldCodec<std::vector<Action>>::read(out.OnClickEvent, value, ctx);
      } else {
        // Put back first, so that the failure is placed at the record and not at a member that
        // does not exist.
        ctx.field = field;
        ctx.fail("unknown level record key \"" + key +
                 "\" (LevelText, UnLocked, IsInteractable, OnClickEvent)");
      }
    }
    ctx.field = field;
  }
};

}  // namespace rs::engine

namespace rs::game {

namespace {

// "level" + label: the level score key, of which only the value 1 unlocks.
std::string scoreKeyOf(const std::string& label) {
  return "level" + label;
}

}  // namespace

void LevelManagerNew::FillLists() {
  for (Level& record : LevelList) {
    // Checked inside the loop, so an empty list needs no template.
    if (!levelButton) throw engine::LookupError("LevelManagerNew has no levelButton template");
    engine::GameObject& copy = instantiate(*levelButton);
    LevelButtonNew& button = copy.requireComponent<LevelButtonNew>();
    // Any other stored value leaves the record's lock state as the scene wrote it.
    if (store().readInt(scoreKeyOf(button.LevelText->text())) == 1) {
      record.UnLocked = 1;
      record.IsInteractable = true;
    }
    // Taken after the store check, since SaveAll reads the unlock value from the button and not
    // from the record.
    button.Unlocked = record.UnLocked;
    copy.requireComponent<engine::Button>().interactable = record.IsInteractable;
    // The copy keeps the template's label and click actions.
    copy.transform.setParent(&Spacer->transform, false);
  }
  SaveAll();
}

void LevelManagerNew::SaveAll() {
  // Once level 1 has a stored score, whatever its value, the unlock values in the store are left
  // as they are.
  if (store().has(key::levelScore(1))) return;
  for (engine::GameObject* o : findAllWithTag(tag::kLevelButton)) {
    const LevelButtonNew& button = o->requireComponent<LevelButtonNew>();
    store().writeInt(key::buttonUnlocked(button.LevelText->text()), button.Unlocked);
  }
}

void registerLevelManagerNew(engine::Registry& registry) {
  engine::registerClass<LevelButtonNew>(registry, [](auto& b) {
    b.field("LevelText", &LevelButtonNew::LevelText)
        .field("Unlocked", &LevelButtonNew::Unlocked)
        .field("Star1", &LevelButtonNew::Star1)
        .field("Star2", &LevelButtonNew::Star2)
        .field("Star3", &LevelButtonNew::Star3);
  });
  engine::registerClass<LevelManagerNew>(registry, [](auto& b) {
    b.field("levelButton", &LevelManagerNew::levelButton)
        .field("Spacer", &LevelManagerNew::Spacer)
        .field("LevelList", &LevelManagerNew::LevelList);
  });
}

}  // namespace rs::game
