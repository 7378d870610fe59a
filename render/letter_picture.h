#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rs::render {

// A letter drawn white on clear. The library draws a letter white wherever
// there is ink, so a picture is kept as its alpha alone, a quarter of the
// memory, and made whole only as it goes on a page; one of other colours
// keeps every pixel.
struct LetterPicture {
  // Every pixel (ARGB8888, four bytes each), or one alpha byte a pixel with
  // the colour white where there is ink and white or zero where there is
  // none. The letter cache file keeps pictures in these same forms.
  enum class Form : uint8_t { whole = 0, whiteAlpha = 1, whiteAlphaClear = 2 };

  int32_t width = 0;
  int32_t height = 0;
  Form form = Form::whiteAlpha;
  std::vector<uint8_t> bytes;

  // From ARGB8888 pixels, `width` a row, no padding.
  static LetterPicture fromArgb(int32_t width, int32_t height, const std::vector<uint32_t>& pixels);
  // The pixels as ARGB8888, `width` a row, no padding.
  std::vector<uint32_t> argb() const;
  size_t pixelCount() const { return static_cast<size_t>(width) * static_cast<size_t>(height); }
  static size_t bytesPerPixel(Form form) { return form == Form::whole ? 4 : 1; }
};

}  // namespace rs::render
