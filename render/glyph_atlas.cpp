#include "render/glyph_atlas.h"

#include <algorithm>

#include "render/fonts.h"

namespace rs::render {

namespace {

constexpr int kPageSize = 512;
// The first page is half as tall: the menu's letters fill less than half of
// a whole one, and the other half was memory held at the start for nothing.
constexpr int kFirstPageHeight = 256;
// Cells keep a pixel apart, so that no filtering ever reads a neighbour.
constexpr int kGap = 1;
// Past this many pages (many sizes: a window being resized) it starts over.
constexpr size_t kMaxPages = 24;
constexpr uint32_t kReplacement = 0xFFFD;

std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t from = 0;
  for (size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', from)) {
    lines.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  lines.push_back(text.substr(from));
  return lines;
}

}  // namespace

std::vector<uint32_t> codePoints(std::string_view text) {
  std::vector<uint32_t> out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    uint32_t cp = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      cp = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      cp = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      cp = lead & 0x07u;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    if (i + static_cast<size_t>(extra) >= text.size()) {
      out.push_back(kReplacement);
      break;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (next & 0x3Fu);
    }
    // Overlong forms, surrogates and values past Unicode are not letters.
    const bool overlong =
        (extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
    if (!ok || overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

GlyphAtlas::~GlyphAtlas() {
  clear();
}

void GlyphAtlas::clear() {
  // Quads of the text being drawn point into the pages: drawn first.
  for (size_t n = 0; n < batch_.size() && n < pages_.size(); ++n) {
    if (!batch_[n].empty()) {
      SDL_RenderGeometry(renderer_, pages_[n].texture, batch_[n].data(),
                         static_cast<int>(batch_[n].size()), nullptr, 0);
    }
  }
  batch_.clear();
  facesPlaced_.clear();
  for (Page& p : pages_) SDL_DestroyTexture(p.texture);
  pages_.clear();
  glyphs_.clear();
}

GlyphAtlas::Glyph* GlyphAtlas::glyph(bool bold, int pixelSize, uint32_t ch) {
  const Key key{bold, pixelSize, ch};
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
  const LetterMetrics* m = fonts_.letter(bold, pixelSize, ch);
  if (!m) return nullptr;
  Glyph g;
  g.minX = m->minX;
  g.maxX = m->maxX;
  g.advance = m->advance;
  return &glyphs_.emplace(key, g).first->second;
}

bool GlyphAtlas::place(int width, int height, int& page, SDL_Rect& at) {
  const int w = width + kGap;
  const int h = height + kGap;
  for (size_t n = 0; n < pages_.size(); ++n) {
    Page& p = pages_[n];
    if (p.shelfX + w > p.width) {
      p.shelfY += p.shelfHeight;
      p.shelfX = 0;
      p.shelfHeight = 0;
    }
    if (p.shelfX + w <= p.width && p.shelfY + h <= p.height) {
      // A taller cell opens a taller shelf; the shelf's lower part stays unused.
      at = {p.shelfX, p.shelfY, width, height};
      p.shelfX += w;
      p.shelfHeight = std::max(p.shelfHeight, h);
      page = static_cast<int>(n);
      return true;
    }
  }
  if (pages_.size() >= kMaxPages) return false;
  Page p;
  p.width = std::max(kPageSize, w);
  p.height = std::max(pages_.empty() ? kFirstPageHeight : kPageSize, h);
  p.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                p.width, p.height);
  if (!p.texture) return false;
  // Cleared a band at a time: a page's worth of zeros at once would add its
  // size again to the start's peak memory, for a moment.
  constexpr int kClearRows = 16;
  const std::vector<uint32_t> clearPixels(static_cast<size_t>(p.width) * kClearRows);
  for (int y = 0; y < p.height; y += kClearRows) {
    const SDL_Rect band{0, y, p.width, std::min(kClearRows, p.height - y)};
    SDL_UpdateTexture(p.texture, &band, clearPixels.data(), p.width * 4);
  }
  SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
  at = {0, 0, width, height};
  p.shelfX = w;
  p.shelfHeight = h;
  pages_.push_back(p);
  page = static_cast<int>(pages_.size() - 1);
  return true;
}

bool GlyphAtlas::rasterise(Glyph& g, bool bold, int pixelSize, uint32_t ch) {
  const LetterPicture* picture = fonts_.picture(bold, pixelSize, ch);
  if (!picture) return false;
  int page = -1;
  SDL_Rect at{};
  bool ok = place(picture->width, picture->height, page, at);
  if (!ok && pages_.size() >= kMaxPages) {
    // Full: every glyph is drawn again from a fresh start. `g` lives in the
    // map that is cleared, so the caller looks it up again.
    clear();
    return false;
  }
  if (ok) {
    const std::vector<uint32_t> pixels = picture->argb();
    ok = SDL_UpdateTexture(pages_[static_cast<size_t>(page)].texture, &at, pixels.data(),
                           picture->width * 4) == 0;
  }
  if (!ok) return false;
  g.page = page;
  g.cell = at;
  // The cell starts at the pen unless the letter reaches left of it.
  g.originX = std::max(0, -g.minX);
  ++rasterised_;
  return true;
}

void GlyphAtlas::placeWaiting(bool bold, int pixelSize) {
  if (!facesPlaced_.emplace(bold, pixelSize).second) return;
  for (uint32_t ch : fonts_.waitingLetters(bold, pixelSize)) {
    Glyph* g = glyph(bold, pixelSize, ch);
    if (!g || g->maxX <= g->minX || g->page >= 0) continue;
    // A full atlas starts over; the letters come one by one from then on.
    if (!rasterise(*g, bold, pixelSize, ch)) return;
  }
}

GlyphAtlas::Extent GlyphAtlas::lineExtent(std::string_view line, bool bold, int pixelSize) {
  Extent e;
  if (!fonts_.metrics(bold, pixelSize).readable) return e;
  int pen = 0;
  uint32_t previous = 0;
  for (uint32_t ch : codePoints(line)) {
    const Glyph* g = glyph(bold, pixelSize, ch);
    if (!g) continue;
    if (previous) pen += fonts_.kerning(bold, pixelSize, previous, ch);
    e.lo = std::min(e.lo, pen + g->minX);
    e.hi = std::max(e.hi, pen + g->maxX);
    pen += g->advance;
    e.hi = std::max(e.hi, pen);
    previous = ch;
  }
  return e;
}

SDL_Point GlyphAtlas::measure(std::string_view text, bool bold, int pixelSize) {
  const Fonts::Metrics font = fonts_.metrics(bold, pixelSize);
  if (!font.readable) return {0, 0};
  int width = 0;
  const std::vector<std::string_view> lines = linesOf(text);
  for (std::string_view line : lines)
    width = std::max(width, lineExtent(line, bold, pixelSize).width());
  const int height = static_cast<int>(lines.size() - 1) * font.lineSkip + font.height;
  return {width, height};
}

void GlyphAtlas::draw(std::string_view text, bool bold, int pixelSize, int left, int top, int align,
                      SDL_Color color) {
  const Fonts::Metrics font = fonts_.metrics(bold, pixelSize);
  if (!font.readable) return;
  placeWaiting(bold, pixelSize);
  const int blockWidth = measure(text, bold, pixelSize).x;
  const int lineSkip = font.lineSkip;
  int lineTop = top;
  for (std::string_view line : linesOf(text)) {
    const Extent extent = lineExtent(line, bold, pixelSize);
    const int width = extent.width();
    const int lineLeft = left + (align < 0   ? 0
                                 : align > 0 ? blockWidth - width
                                             : (blockWidth - width) / 2);
    // The pen starts so that the line's leftmost ink is at lineLeft.
    int pen = lineLeft - extent.lo;
    uint32_t previous = 0;
    for (uint32_t ch : codePoints(line)) {
      Glyph* g = glyph(bold, pixelSize, ch);
      if (!g) continue;
      if (previous) pen += fonts_.kerning(bold, pixelSize, previous, ch);
      previous = ch;
      const int advance = g->advance;
      const bool ink = g->maxX > g->minX;
      if (ink && g->page < 0 && !rasterise(*g, bold, pixelSize, ch)) {
        // The atlas started over: try once more on a fresh page.
        g = glyph(bold, pixelSize, ch);
        if (!g || !rasterise(*g, bold, pixelSize, ch)) {
          pen += advance;
          continue;
        }
      }
      if (ink && batched_) {
        const Page& page = pages_[static_cast<size_t>(g->page)];
        if (batch_.size() < pages_.size()) batch_.resize(pages_.size());
        const float x0 = static_cast<float>(pen - g->originX);
        const float y0 = static_cast<float>(lineTop);
        const float x1 = x0 + static_cast<float>(g->cell.w);
        const float y1 = y0 + static_cast<float>(g->cell.h);
        const float u0 = static_cast<float>(g->cell.x) / static_cast<float>(page.width);
        const float v0 = static_cast<float>(g->cell.y) / static_cast<float>(page.height);
        const float u1 = static_cast<float>(g->cell.x + g->cell.w) / static_cast<float>(page.width);
        const float v1 =
            static_cast<float>(g->cell.y + g->cell.h) / static_cast<float>(page.height);
        auto& quads = batch_[static_cast<size_t>(g->page)];
        quads.push_back({{x0, y0}, color, {u0, v0}});
        quads.push_back({{x1, y0}, color, {u1, v0}});
        quads.push_back({{x1, y1}, color, {u1, v1}});
        quads.push_back({{x0, y0}, color, {u0, v0}});
        quads.push_back({{x1, y1}, color, {u1, v1}});
        quads.push_back({{x0, y1}, color, {u0, v1}});
      } else if (ink) {
        SDL_Texture* page = pages_[static_cast<size_t>(g->page)].texture;
        SDL_SetTextureColorMod(page, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(page, color.a);
        const SDL_Rect dst{pen - g->originX, lineTop, g->cell.w, g->cell.h};
        SDL_RenderCopy(renderer_, page, &g->cell, &dst);
      }
      pen += advance;
    }
    lineTop += lineSkip;
  }
  for (size_t n = 0; n < batch_.size() && n < pages_.size(); ++n) {
    auto& quads = batch_[n];
    if (quads.empty()) continue;
    SDL_RenderGeometry(renderer_, pages_[n].texture, quads.data(), static_cast<int>(quads.size()),
                       nullptr, 0);
    quads.clear();
  }
}

}  // namespace rs::render
