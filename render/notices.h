#pragma once

#include <chrono>
#include <string>

namespace rs::render {

// A short message for the player at the foot of the window, shown for a few
// seconds: what went wrong with something the player asked for (a link that
// did not open). A newer message replaces the one on screen.
class Notices {
 public:
  using Clock = std::chrono::steady_clock;

  void post(std::string text, Clock::time_point now = Clock::now());
  // The message to show at `now`; empty when there is none.
  std::string current(Clock::time_point now = Clock::now()) const;

 private:
  std::string text_;
  Clock::time_point until_{};
};

// Puts the text on the desktop's clipboard; false when there is none.
bool copyToClipboard(const std::string& text);

// A link the desktop could not open: the player is told why, and gets its
// address on the clipboard (or on screen, when there is no clipboard).
void tellLinkNotOpened(Notices& notices, const std::string& address, const std::string& why);

}  // namespace rs::render
