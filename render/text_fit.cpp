#include "render/text_fit.h"

#include <algorithm>
#include <limits>
#include <map>

namespace rs::render {

namespace {

using engine::PixelRect;
using engine::Vec2;

constexpr float kNoLimit = std::numeric_limits<float>::infinity();
// Drawn bounds are rounded: two that share a pixel's width do not meet, and
// hold each other at their own size.
constexpr float kEpsilon = 1.0f;

// One edge of a text as it grows: at scale s it lies at `at + s * out`.
struct Edge {
  float at;
  float out;
  float when(float s) const { return at + s * out; }
};

Edge left(const TextPlace& t) {
  return {t.anchor.x, t.rect.x - t.anchor.x};
}
Edge right(const TextPlace& t) {
  return {t.anchor.x, t.rect.x + t.rect.width - t.anchor.x};
}
Edge top(const TextPlace& t) {
  return {t.anchor.y, t.rect.y - t.anchor.y};
}
Edge bottom(const TextPlace& t) {
  return {t.anchor.y, t.rect.y + t.rect.height - t.anchor.y};
}

// The largest s >= 1 for which `low(s) <= high(s)`, given that it holds at
// 1; 1 when it does not hold there (nothing is made worse).
float keepOrder(Edge low, Edge high) {
  const float c0 = low.at - high.at;
  const float c1 = low.out - high.out;
  if (c0 + c1 > kEpsilon) return 1.0f;
  if (c1 <= 0.0f) return kNoLimit;
  return std::max(1.0f, -c0 / c1);
}

Edge fixedAt(float x) {
  return {x, 0.0f};
}

float withinLimit(const TextPlace& t) {
  const PixelRect& r = t.room;
  return std::min({keepOrder(fixedAt(r.x), left(t)), keepOrder(right(t), fixedAt(r.x + r.width)),
                   keepOrder(fixedAt(r.y), top(t)), keepOrder(bottom(t), fixedAt(r.y + r.height))});
}

// How far two texts may grow (each by the same scale) and stay apart: the
// widest of the ways they are apart at their own size. Texts that already
// meet do not hold each other back.
float apartLimit(const TextPlace& a, const TextPlace& b, bool bGrows) {
  auto edge = [&](Edge grown, float fixed) { return bGrows ? grown : fixedAt(fixed); };
  const PixelRect& r = b.rect;
  const Edge bl = edge(left(b), r.x);
  const Edge br = edge(right(b), r.x + r.width);
  const Edge bt = edge(top(b), r.y);
  const Edge bb = edge(bottom(b), r.y + r.height);
  float limit = 0.0f;
  bool apart = false;
  auto side = [&](Edge low, Edge high) {
    if (low.when(1.0f) > high.when(1.0f) + kEpsilon) return;
    apart = true;
    limit = std::max(limit, keepOrder(low, high));
  };
  side(right(a), bl);
  side(br, left(a));
  side(bottom(a), bt);
  side(bb, top(a));
  return apart ? limit : kNoLimit;
}

}  // namespace

PixelRect grown(const TextPlace& t, float s) {
  return {left(t).when(s), top(t).when(s), t.rect.width * s, t.rect.height * s};
}

std::vector<float> textGrowth(const std::vector<TextPlace>& texts,
                              const std::vector<FixedRect>& fixed, float wanted) {
  wanted = std::max(wanted, 1.0f);
  std::vector<float> scale(texts.size(), wanted);
  for (size_t i = 0; i < texts.size(); ++i) {
    scale[i] = std::min(scale[i], withinLimit(texts[i]));
    for (const FixedRect& f : fixed) {
      if (f.group >= 0 && f.group == texts[i].group) continue;
      if (texts[i].covers > f.drawn) continue;
      scale[i] = std::min(scale[i], apartLimit(texts[i], {f.rect, {}, {}}, false));
    }
    for (size_t j = i + 1; j < texts.size(); ++j) {
      if (texts[i].covers > texts[j].drawn || texts[j].covers > texts[i].drawn) continue;
      const float both = apartLimit(texts[i], texts[j], true);
      scale[i] = std::min(scale[i], both);
      scale[j] = std::min(scale[j], both);
    }
  }
  std::map<int32_t, float> least;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (texts[i].family < 0) continue;
    auto [it, fresh] = least.try_emplace(texts[i].family, scale[i]);
    if (!fresh) it->second = std::min(it->second, scale[i]);
  }
  for (size_t i = 0; i < texts.size(); ++i) {
    if (texts[i].family >= 0) scale[i] = least[texts[i].family];
  }
  return scale;
}

}  // namespace rs::render
