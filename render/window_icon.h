#pragma once

struct SDL_Window;

namespace rs::render {

// Gives the window ringshot's icon: a ring with three balls stuck on its
// rim, drawn here so that the window needs no file to find.
void setWindowIcon(SDL_Window* window);

}  // namespace rs::render
