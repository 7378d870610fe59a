/*
 * Remembers reported keys for the whole process, under a lock that also keeps messages from
 * different threads apart.
 */
#include "render/warnings.h"

#include <iostream>
#include <mutex>
#include <set>

namespace rs::render {

void warnOnce(const std::string& key, const std::string& message) {
  static std::mutex mutex;
  static std::set<std::string> seen;
  std::lock_guard lock(mutex);
  if (!seen.insert(key).second) return;
  std::cerr << "ringshot: " << message << '\n';
}

}  // namespace rs::render
