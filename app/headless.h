#pragma once

namespace rs::app {
class Session;
// Runs the session on the simulated clock; returns the exit code.
int runHeadless(Session& session);
}  // namespace rs::app
