// The least an SDL2 program does to show one frame: the yardstick for the
// game's start-up time and memory (bench/startup.sh).
#include <SDL2/SDL.h>

int main(int /*argc*/, char** /*argv*/) {
  // The game's window asks for the same: no vsync, a window of its size.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 2;
  // As the game does: a software renderer asked for draws straight on the
  // window rather than through an OpenGL texture.
  if (const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
      driver != nullptr && SDL_strcmp(driver, "software") == 0) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        540, 960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) return 2;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) return 2;
  SDL_SetRenderDrawColor(renderer, 20, 24, 32, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
