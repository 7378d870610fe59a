/*
 * Packs ARGB pixels into one alpha byte each when their colours can be rebuilt exactly, and
 * unpacks them again. Packing scans every pixel to choose the form; unpacking relies on form,
 * width and height alone, so bytes must hold pixelCount() times bytesPerPixel(form) bytes.
 */
#include "render/letter_picture.h"

#include <cstring>

namespace rs::render {

LetterPicture LetterPicture::fromArgb(int32_t width, int32_t height,
                                      const std::vector<uint32_t>& pixels) {
  bool whiteInk = true;
  bool clearIsZero = true;
  bool clearIsWhite = true;
  for (const uint32_t p : pixels) {
    const uint32_t alpha = p >> 24;
    const uint32_t colour = p & 0xFFFFFFu;
    if (alpha != 0 && colour != 0xFFFFFFu) whiteInk = false;
    if (alpha == 0 && p != 0) clearIsZero = false;
    if (alpha == 0 && colour != 0xFFFFFFu) clearIsWhite = false;
  }
  LetterPicture picture;
  picture.width = width;
  picture.height = height;
  // A mix of 0x00FFFFFF and 0x00000000 clears both flags, so it is kept whole. With no clear pixel
  // both stay true, and either form would do.
  if (whiteInk && (clearIsWhite || clearIsZero)) {
    picture.form = clearIsWhite ? Form::whiteAlpha : Form::whiteAlphaClear;
    picture.bytes.resize(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i)
      picture.bytes[i] = static_cast<uint8_t>(pixels[i] >> 24);
  } else {
    picture.form = Form::whole;
    picture.bytes.resize(pixels.size() * sizeof(uint32_t));
    std::memcpy(picture.bytes.data(), pixels.data(), picture.bytes.size());
  }
  return picture;
}

std::vector<uint32_t> LetterPicture::argb() const {
  std::vector<uint32_t> pixels(pixelCount());
  if (form == Form::whole) {
    std::memcpy(pixels.data(), bytes.data(), pixels.size() * sizeof(uint32_t));
    return pixels;
  }
  const bool zeroClear = form == Form::whiteAlphaClear;
  for (size_t i = 0; i < pixels.size(); ++i) {
    const uint32_t alpha = bytes[i];
    // Alpha 0x80 gives 0x80FFFFFF in both forms; only alpha 0 differs.
    pixels[i] = zeroClear && alpha == 0 ? 0u : (alpha << 24) | 0xFFFFFFu;
  }
  return pixels;
}

}  // namespace rs::render
