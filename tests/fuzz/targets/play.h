#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/content.h"
#include "engine/settings/settings.h"

namespace rs::fuzz {

// A content folder of the shipped templates and sounds, with `scenes` as its
// build list (files under scenes/, written by the caller).
std::filesystem::path makeContentFolder(const std::string& name, int32_t sceneCount);

// Runs a scene of the content the way the game does (services, an in-memory
// store, the trace formatted and dropped) for some frames, tapping "use" on
// the frames listed.
void playScene(const std::shared_ptr<engine::Content>& content, int32_t index, int32_t frames,
               std::initializer_list<int32_t> taps = {},
               const engine::Settings* settings = nullptr);

// True when a load error's message says where: the file, or else the name of
// the template or sound that could not be read.
bool namesPlace(const std::string& message, const std::string& file);

}  // namespace rs::fuzz
