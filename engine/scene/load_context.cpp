/*
 * Builds the place prefix for load errors, hands template and sound lookups to the content while
 * adding that place to their failures, and runs the deferred references.
 */
#include "engine/scene/load_context.h"

namespace rs::engine {

std::string LoadContext::where() const {
  std::string w = file_;
  if (!objectPath.empty()) w += ": object \"" + objectPath + "\"";
  if (!field.empty()) w += ": field \"" + field + "\"";
  return w;
}

void LoadContext::resolveAll(const Resolve& resolve) {
  // Taken out of the member first, so a callback that defers again appends to a fresh list, not
  // the one being walked; such entries wait for another call.
  auto pending = std::move(deferred_);
  deferred_.clear();
  for (auto& d : pending) d.fn(resolve, d.where);
}

const ContentLookup& LoadContext::content() const {
  if (!content_) fail("templates and sounds are not available here");
  return *content_;
}

const Registry& LoadContext::classes() const {
  return content().classes();
}

TemplateRef LoadContext::loadTemplate(const std::string& name) const {
  const ContentLookup& lookup = content();
  try {
    return lookup.loadTemplate(name);
  } catch (const LoadError& e) {
    fail(e.what());
  }
}

std::filesystem::path LoadContext::soundPath(const std::string& name) const {
  const ContentLookup& lookup = content();
  try {
    return lookup.soundPath(name);
  } catch (const LoadError& e) {
    fail(e.what());
  }
}

}  // namespace rs::engine
