// Larger text: each text grows about its anchor as far as its room allows
// and no further than where it would meet another, and never below its own
// size; texts of one family keep one size.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "render/text_fit.h"

namespace rs::render {
namespace {

using engine::PixelRect;

// A centred text of this size at (x, y), in a room.
TextPlace centred(float x, float y, float w, float h, PixelRect room) {
  return {{x - w * 0.5f, y - h * 0.5f, w, h}, {x, y}, room};
}

constexpr PixelRect kScreen{0, 0, 540, 960};

bool meet(const PixelRect& a, const PixelRect& b) {
  constexpr float kSlack = 0.01f;
  return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width &&
         a.y + kSlack < b.y + b.height && b.y + kSlack < a.y + a.height;
}

bool within(const PixelRect& inner, const PixelRect& outer) {
  constexpr float kSlack = 0.01f;
  return inner.x + kSlack >= outer.x && inner.y + kSlack >= outer.y &&
         inner.x + inner.width <= outer.x + outer.width + kSlack &&
         inner.y + inner.height <= outer.y + outer.height + kSlack;
}

struct Case {
  std::string name;
  std::vector<TextPlace> texts;
  std::vector<FixedRect> fixed;
  std::vector<float> scales;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

std::vector<Case> cases() {
  std::vector<Case> out;
  out.push_back({"alone on the screen: as large as asked",
                 {centred(270, 480, 100, 30, kScreen)},
                 {},
                 {1.3f}});
  out.push_back({"a caption nearly filling its button: as far as the button's sides",
                 {centred(100, 100, 100, 20, {40, 80, 120, 40})},
                 {},
                 {1.2f}});
  // Its anchor is its left end, on the room's left side: it grows rightwards only.
  out.push_back({"a left-aligned text grows away from its anchor",
                 {{{10, 90, 100, 20}, {10, 100}, {10, 0, 120, 200}}},
                 {},
                 {1.2f}});
  out.push_back({"already wider than its room: its own size, never smaller",
                 {centred(100, 100, 200, 20, {40, 80, 120, 40})},
                 {},
                 {1.0f}});
  // 20 between their centres, 10 tall each: they would touch at 2 (bottom
  // 100 + 5s = top 120 - 5s).
  out.push_back({"two lines with room between them grow as asked",
                 {centred(270, 100, 100, 10, kScreen), centred(270, 120, 100, 10, kScreen)},
                 {},
                 {1.3f, 1.3f}});
  out.push_back({"two lines closer: both held to where they meet",
                 {centred(270, 100, 100, 10, kScreen), centred(270, 112, 100, 10, kScreen)},
                 {},
                 {1.2f, 1.2f}});
  out.push_back({"lines that already meet do not hold each other back",
                 {centred(270, 100, 100, 10, kScreen), centred(270, 105, 100, 10, kScreen)},
                 {},
                 {1.3f, 1.3f}});
  // A button whose left side is 60 from the text's centre: 50 * s <= 60.
  out.push_back({"a button beside a text holds it back",
                 {centred(100, 100, 100, 20, kScreen)},
                 {{{160, 80, 50, 40}, -1, 0}},
                 {1.2f}});
  out.push_back({"a caption is not held back by its own button",
                 {[] {
                   TextPlace t = centred(100, 100, 100, 20, {0, 0, 300, 300});
                   t.group = 3;
                   return t;
                 }()},
                 {{{40, 80, 120, 40}, 3, 0}},
                 {1.3f}});
  out.push_back({"a family keeps the size of its least",
                 {[] {
                    TextPlace t = centred(100, 100, 100, 20, {40, 80, 120, 40});
                    t.family = 0;
                    return t;
                  }(),
                  [] {
                    TextPlace t = centred(400, 100, 50, 20, {340, 80, 120, 40});
                    t.family = 0;
                    return t;
                  }()},
                 {},
                 {1.2f, 1.2f}});
  // The panel, drawn 5th, hides the button drawn 2nd and the text drawn
  // 1st: a text standing on it (drawn 6th) cannot meet them. The first
  // text, under the panel, is held by the button only (apart sideways to 1.2).
  out.push_back({"standing on an opaque panel, it cannot meet what the panel covers",
                 {[] {
                    TextPlace t = centred(100, 100, 100, 20, kScreen);
                    t.drawn = 1;
                    return t;
                  }(),
                  [] {
                    TextPlace t = centred(100, 122, 100, 20, {0, 100, 540, 500});
                    t.drawn = 6;
                    t.covers = 5;
                    return t;
                  }()},
                 {{{160, 111, 50, 40}, -1, 2}},
                 {1.2f, 1.3f}});
  return out;
}

class TextGrowth : public ::testing::TestWithParam<Case> {};

TEST_P(TextGrowth, GrowsAsFarAsItsRoomAndItsNeighboursLeaveRoom) {
  const Case& c = GetParam();
  const std::vector<float> scales = textGrowth(c.texts, c.fixed, kLargerText);
  ASSERT_EQ(scales.size(), c.texts.size());
  for (size_t i = 0; i < scales.size(); ++i) {
    SCOPED_TRACE("text " + std::to_string(i));
    EXPECT_NEAR(scales[i], c.scales[i], 1e-4f);
    const PixelRect own = c.texts[i].rect;
    const PixelRect big = grown(c.texts[i], scales[i]);
    // What fitted still fits, and what was apart stays apart.
    if (within(own, c.texts[i].room)) {
      EXPECT_TRUE(within(big, c.texts[i].room));
    }
    for (size_t j = 0; j < scales.size(); ++j) {
      if (j == i || meet(own, c.texts[j].rect)) continue;
      if (c.texts[i].covers > c.texts[j].drawn || c.texts[j].covers > c.texts[i].drawn) continue;
      EXPECT_FALSE(meet(big, grown(c.texts[j], scales[j]))) << "meets text " << j;
    }
    for (const FixedRect& f : c.fixed) {
      if (f.group == c.texts[i].group || c.texts[i].covers > f.drawn || meet(own, f.rect)) continue;
      EXPECT_FALSE(meet(big, f.rect)) << "meets a button";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TextGrowth, ::testing::ValuesIn(cases()),
                         [](const auto& p) { return "Case" + std::to_string(p.index); });

}  // namespace
}  // namespace rs::render
