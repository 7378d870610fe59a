/*
 * Keeps one message with its expiry time, and reports unopened links through it.
 */
#include "render/notices.h"

#include <SDL2/SDL.h>

namespace rs::render {

namespace {
constexpr auto kShownFor = std::chrono::seconds(6);
}

void Notices::post(std::string text, Clock::time_point now) {
  text_ = std::move(text);
  until_ = now + kShownFor;
}

std::string Notices::current(Clock::time_point now) const {
  // The end is exclusive: a message posted at t is gone at t plus six seconds.
  return now < until_ ? text_ : std::string();
}

bool copyToClipboard(const std::string& text) {
  // SDL's clipboard needs the video subsystem, so that is tested first.
  return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(text.c_str()) == 0;
}

void tellLinkNotOpened(Notices& notices, const std::string& address, const std::string& why) {
  const bool copied = copyToClipboard(address);
  notices.post("The link did not open (" + why + ")\n" +
               (copied ? "Copied to the clipboard: " : "The address: ") + address);
}

}  // namespace rs::render
