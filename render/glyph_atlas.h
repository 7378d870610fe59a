#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace rs::render {

class Fonts;

// Letters rasterised once per font and pixel size into shared textures, so
// that a text is a row of copies from them: a menu of a hundred level numbers
// costs ten digits, and a text that changes every frame (a countdown) costs
// nothing new. Glyphs are white, so any colour and fade is a modulation.
class GlyphAtlas {
 public:
  GlyphAtlas(SDL_Renderer* renderer, Fonts& fonts) : renderer_(renderer), fonts_(fonts) {}
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // Size in pixels of the text's block: the widest line, and the lines' cells
  // stacked a line skip apart. Zero when the font cannot be read.
  SDL_Point measure(std::string_view text, bool bold, int pixelSize);
  // Draws the text with the top left of its block at (left, top), whole
  // pixels; align -1, 0, 1 places each line left, centred or right in it.
  void draw(std::string_view text, bool bold, int pixelSize, int left, int top, int align,
            SDL_Color color);

  int64_t rasterisedCount() const { return rasterised_; }
  // Letters of a text as one textured mesh a page (one draw call) rather than
  // a copy each (the software renderer's fastest path).
  void setBatched(bool on) { batched_ = on; }

 private:
  struct Glyph {
    int advance = 0;
    int minX = 0;
    int maxX = 0;
    // The rasterised cell: a page and its place there, once drawn.
    int page = -1;
    SDL_Rect cell{0, 0, 0, 0};
    int originX = 0;  // the pen's place inside the cell
  };
  using Key = std::tuple<bool, int, uint32_t>;

  Glyph* glyph(bool bold, int pixelSize, uint32_t ch);
  bool rasterise(Glyph& g, bool bold, int pixelSize, uint32_t ch);
  // Puts every letter of the face the letter cache holds on a page at once,
  // the first time the face is drawn. A page changed while a draw of it
  // waits makes the renderer finish that draw first: letter by letter, the
  // first picture of the menu waited some seventy times (a third of its
  // paint with OpenGL); this way it waits once a face.
  void placeWaiting(bool bold, int pixelSize);
  bool place(int width, int height, int& page, SDL_Rect& at);
  // A line's reach from the pen's start: its leftmost ink or the start,
  // to its rightmost ink or the pen's end.
  struct Extent {
    int lo = 0;
    int hi = 0;
    int width() const { return hi - lo; }
  };
  Extent lineExtent(std::string_view line, bool bold, int pixelSize);
  void clear();

  struct Page {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    int shelfX = 0;  // where the next cell goes on the open shelf
    int shelfY = 0;
    int shelfHeight = 0;
  };

  SDL_Renderer* renderer_;
  Fonts& fonts_;
  std::map<Key, Glyph> glyphs_;
  std::set<std::pair<bool, int>> facesPlaced_;  // faces placeWaiting has seen
  std::vector<Page> pages_;
  int64_t rasterised_ = 0;
  bool batched_ = false;
  std::vector<std::vector<SDL_Vertex>> batch_;  // a page's quads in the text drawn
};

// The code points of UTF-8 text; a malformed byte reads as U+FFFD.
std::vector<uint32_t> codePoints(std::string_view text);

}  // namespace rs::render
