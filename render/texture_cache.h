#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

namespace rs::render {

class Fonts;

struct TextTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

// Rendered texts of one renderer, white so that any colour and fade is a
// colour modulation: a texture is rendered again only when its text, font or
// size changes. Textures not used for a while are dropped.
class TextTextures {
 public:
  TextTextures(SDL_Renderer* renderer, Fonts& fonts) : renderer_(renderer), fonts_(fonts) {}
  ~TextTextures();
  TextTextures(const TextTextures&) = delete;
  TextTextures& operator=(const TextTextures&) = delete;

  // align: -1 left, 0 centre, 1 right (for the lines of a text with newlines).
  TextTexture get(const std::string& text, bool bold, int pixelSize, int align);
  // Call once a drawn frame.
  void endFrame();
  int64_t renderCount() const { return renders_; }

 private:
  struct Entry {
    TextTexture t;
    int64_t lastUsed = 0;
  };
  using Key = std::tuple<std::string, bool, int, int>;
  SDL_Renderer* renderer_;
  Fonts& fonts_;
  std::map<Key, Entry> entries_;
  int64_t frame_ = 0;
  int64_t renders_ = 0;
};

// PNG images from the content's images/ folder, loaded once per renderer.
class ImageTextures {
 public:
  ImageTextures(SDL_Renderer* renderer, std::filesystem::path folder)
      : renderer_(renderer), folder_(std::move(folder)) {}
  ~ImageTextures();
  ImageTextures(const ImageTextures&) = delete;
  ImageTextures& operator=(const ImageTextures&) = delete;

  // nullptr (reported once, naming `who`) when the image cannot be loaded.
  SDL_Texture* get(const std::string& name, const std::string& who);

 private:
  SDL_Renderer* renderer_;
  std::filesystem::path folder_;
  std::map<std::string, SDL_Texture*> textures_;
};

}  // namespace rs::render
