/*
 * Stores a LetterSet in a binary file and loads it back, so that glyph metrics, kerning and
 * pictures need not be worked out anew. Writing collects the bytes in a Writer, appends a checksum
 * and hands the buffer to writeWhole. Reading goes the other way: size, magic and checksum are
 * tested first, then the layout number and the key, and only then does readBody fill the lists
 * through a Reader. The fields carry no tags, so both sides must keep the same order and the same
 * widths. A file that does not fit is reported as stale or damaged, with no letters in the result.
 */
#include "render/letter_cache.h"

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

#include "engine/store/whole_file.h"

namespace rs::render {

namespace fs = std::filesystem;

namespace {

// The file: this magic, then the key as a counted string, then counted
// lists of faces, cap ratios, letters, kerning pairs and pictures, then a
// checksum of everything before it. Numbers are in the machine's own order:
// the file never leaves the machine that wrote it.
constexpr char kMagic[8] = {'R', 'S', 'L', 'E', 'T', 'T', 'E', 'R'};
// Must change whenever the order, width or meaning of a stored field changes. Otherwise an older
// file with a good checksum and the same key would be read by the new rules.
constexpr uint32_t kLayout = 1;
// Bounds no real cache comes near; past them the file is taken as damaged
// rather than trusted with an allocation.
constexpr uint32_t kMaxEntries = 1u << 20;
constexpr int32_t kMaxSide = 4096;
// 16,777,216 bytes. The reader and the writer share this limit, so a file is not written at a size
// that the reader would turn down.
constexpr uintmax_t kMaxFileBytes = 16u << 20;

uint64_t checksum(const char* data, size_t size) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (size_t i = 0; i < size; ++i) {
    // Whether plain char is signed depends on the platform. Without the cast a byte of 0x80 or
    // more could be sign-extended and disturb the upper bits of the hash.
    h ^= static_cast<unsigned char>(data[i]);
    h *= 1099511628211ull;
  }
  return h;
}

class Writer {
 public:
  // The type of the argument decides how many bytes are written, so callers cast flags to uint8_t
  // and counts to uint32_t. The value is copied with memcpy because a number may follow a single
  // byte and lie unaligned.
  template <class T>
  void put(T value) {
    const size_t at = bytes_.size();
    bytes_.resize(at + sizeof value);
    std::memcpy(bytes_.data() + at, &value, sizeof value);
  }
  void putBytes(const void* data, size_t size) {
    const auto* p = static_cast<const char*>(data);
    bytes_.insert(bytes_.end(), p, p + size);
  }
  std::vector<char>& bytes() { return bytes_; }

 private:
  std::vector<char> bytes_;
};

// Walks over bytes it does not own; the buffer must outlive the reader and the pointers that
// take() returns. A failed get or take leaves the position where it was.
class Reader {
 public:
  Reader(const char* data, size_t size) : data_(data), size_(size) {}
  template <class T>
  bool get(T& value) {
    // at_ does not pass size_, so this subtraction cannot wrap. Adding a size to at_ instead could
    // overflow when that size comes from a damaged file.
    if (size_ - at_ < sizeof value) return false;
    std::memcpy(&value, data_ + at_, sizeof value);
    at_ += sizeof value;
    return true;
  }
  const char* take(size_t size) {
    if (size_ - at_ < size) return nullptr;
    const char* p = data_ + at_;
    at_ += size;
    return p;
  }
  bool done() const { return at_ == size_; }

 private:
  const char* data_;
  size_t size_;
  size_t at_ = 0;
};

// The number of picture bytes is not stored; getPicture works it out from width, height and form.
// The vector must hold exactly that many, or everything after it is read out of step.
void putPicture(Writer& w, const LetterPicture& picture) {
  w.put(picture.width);
  w.put(picture.height);
  w.put(static_cast<uint8_t>(picture.form));
  w.putBytes(picture.bytes.data(), picture.bytes.size());
}

bool getPicture(Reader& r, LetterPicture& picture) {
  uint8_t form = 0;
  if (!r.get(picture.width) || !r.get(picture.height) || !r.get(form)) return false;
  // Tested before the cast and before the sizes are multiplied, so a negative side or a form of 3
  // is refused here. A new Form value above 2 needs this limit raised as well.
  if (picture.width < 0 || picture.height < 0 || picture.width > kMaxSide ||
      picture.height > kMaxSide || form > 2) {
    return false;
  }
  picture.form = static_cast<LetterPicture::Form>(form);
  const size_t size = picture.pixelCount() * LetterPicture::bytesPerPixel(picture.form);
  // The stated size is checked against the bytes that remain before anything is allocated for the
  // picture. A picture with a side of zero takes no bytes and is still valid.
  const char* p = r.take(size);
  if (!p) return false;
  picture.bytes.assign(p, p + size);
  return true;
}

// A letter's key, then whether its answer follows (the font may lack it).
void putLetterKey(Writer& w, const LetterKey& key, bool known) {
  w.put(static_cast<uint8_t>(std::get<0>(key)));
  // Size and character go out in the key's own types, while getLetterKey reads four bytes for
  // each; the types in LetterKey have to stay that wide.
  w.put(std::get<1>(key));
  w.put(std::get<2>(key));
  w.put(static_cast<uint8_t>(known));
}

bool getLetterKey(Reader& r, LetterKey& key, bool& known) {
  uint8_t bold = 0;
  int32_t size = 0;
  uint32_t ch = 0;
  uint8_t has = 0;
  if (!r.get(bold) || !r.get(size) || !r.get(ch) || !r.get(has)) return false;
  key = {bold != 0, size, ch};
  known = has != 0;
  return true;
}

// Fills out list by list in the order writeLetterCache uses. On false it may be partly filled, and
// the caller has to discard it. Where a key occurs twice, the later entry replaces the earlier
// one.
bool readBody(Reader& r, LetterSet& out) {
  uint32_t count = 0;
  if (!r.get(count) || count > kMaxEntries) return false;
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t bold = 0;
    int32_t size = 0;
    FaceMetrics m;
    if (!r.get(bold) || !r.get(size) || !r.get(m.ascent) || !r.get(m.lineSkip) ||
        !r.get(m.height)) {
      return false;
    }
    out.faces[{bold != 0, size}] = m;
  }
  if (!r.get(out.capRatios[0]) || !r.get(out.capRatios[1])) return false;
  if (!r.get(count) || count > kMaxEntries) return false;
  for (uint32_t i = 0; i < count; ++i) {
    LetterKey key;
    bool known = false;
    if (!getLetterKey(r, key, known)) return false;
    std::optional<LetterMetrics> m;
    if (known) {
      m.emplace();
      if (!r.get(m->minX) || !r.get(m->maxX) || !r.get(m->minY) || !r.get(m->maxY) ||
          !r.get(m->advance)) {
        return false;
      }
    }
    // An empty optional is stored too. It records that the letter was looked up without an answer,
    // which differs from a key that is not in the map.
    out.letters[key] = m;
  }
  if (!r.get(count) || count > kMaxEntries) return false;
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t bold = 0;
    int32_t size = 0;
    uint32_t first = 0;
    uint32_t second = 0;
    int32_t kern = 0;
    if (!r.get(bold) || !r.get(size) || !r.get(first) || !r.get(second) || !r.get(kern)) {
      return false;
    }
    // The pair is ordered: first then second is a different entry from second then first.
    out.kerning[{bold != 0, size, first, second}] = kern;
  }
  if (!r.get(count) || count > kMaxEntries) return false;
  for (uint32_t i = 0; i < count; ++i) {
    LetterKey key;
    bool known = false;
    if (!getLetterKey(r, key, known)) return false;
    std::optional<LetterPicture> picture;
    if (known) {
      picture.emplace();
      if (!getPicture(r, *picture)) return false;
    }
    out.pictures[key] = std::move(picture);
  }
  return true;
}

}  // namespace

LetterCacheRead readLetterCache(const fs::path& file, const std::string& key) {
  LetterCacheRead out;
  std::ifstream in(file, std::ios::binary);
  if (!in) return out;  // missing: the first start, or a cleared cache
  std::error_code ec;
  // Turns away a huge file before it is loaded into memory. If the size cannot be found out, the
  // file is read all the same and judged by its content.
  if (const auto size = fs::file_size(file, ec); !ec && size > kMaxFileBytes) {
    out.result = LetterCacheRead::Result::damaged;
    out.why = "it is larger than any letter cache";
    return out;
  }
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
  // Resets the whole result before setting the reason, so letters that readBody had already added
  // do not reach the caller.
  auto damaged = [&](const char* why) {
    out = {};
    out.result = LetterCacheRead::Result::damaged;
    out.why = why;
    return out;
  };
  if (in.bad()) return damaged("it cannot be read");
  // Magic and checksum take 8 bytes each, so anything under 16 bytes is refused. The size test has
  // to come first: it keeps memcmp within the buffer and the subtraction for body from wrapping.
  if (bytes.size() < sizeof kMagic + sizeof(uint64_t) ||
      std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    return damaged("it is not a letter cache");
  }
  const size_t body = bytes.size() - sizeof(uint64_t);
  uint64_t stored = 0;
  std::memcpy(&stored, bytes.data() + body, sizeof stored);
  // Covers everything from the magic to the last list, and runs before a count or length from the
  // file is used.
  if (stored != checksum(bytes.data(), body)) return damaged("its checksum does not match");
  Reader r(bytes.data() + sizeof kMagic, body - sizeof kMagic);
  uint32_t layout = 0;
  uint32_t keySize = 0;
  // The layout number and the counted key must stay at the front in later layouts too. Otherwise
  // an older file could be taken for damaged instead of stale.
  if (!r.get(layout) || !r.get(keySize)) return damaged("it is cut short");
  const char* keyBytes = r.take(keySize);
  if (!keyBytes) return damaged("it is cut short");
  // An older layout, other fonts or another library: made anew, silently.
  if (layout != kLayout || std::string(keyBytes, keySize) != key) {
    out.result = LetterCacheRead::Result::stale;
    return out;
  }
  // Bytes left over after the last list count as damage too, since they mean that the lists were
  // read out of step with how they were written.
  if (!readBody(r, out.letters) || !r.done()) return damaged("its lists do not add up");
  out.result = LetterCacheRead::Result::read;
  return out;
}

// Returns an empty text on success and otherwise the reason for a message. A cache over the size
// limit also gives an empty text though nothing is written, so an empty answer does not prove that
// the file is there.
std::string writeLetterCache(const fs::path& file, const std::string& key,
                             const LetterSet& letters) {
  Writer w;
  w.putBytes(kMagic, sizeof kMagic);
  w.put(kLayout);
  w.put(static_cast<uint32_t>(key.size()));
  w.putBytes(key.data(), key.size());
  w.put(static_cast<uint32_t>(letters.faces.size()));
  for (const auto& [face, m] : letters.faces) {
    w.put(static_cast<uint8_t>(face.first));
    w.put(face.second);
    w.put(m.ascent);
    w.put(m.lineSkip);
    w.put(m.height);
  }
  w.put(letters.capRatios[0]);
  w.put(letters.capRatios[1]);
  w.put(static_cast<uint32_t>(letters.letters.size()));
  // The five numbers follow only when the flag in the key says so, and in the same order in which
  // readBody takes them.
  for (const auto& [k, m] : letters.letters) {
    putLetterKey(w, k, m.has_value());
    if (m) {
      w.put(m->minX);
      w.put(m->maxX);
      w.put(m->minY);
      w.put(m->maxY);
      w.put(m->advance);
    }
  }
  w.put(static_cast<uint32_t>(letters.kerning.size()));
  for (const auto& [k, kern] : letters.kerning) {
    w.put(static_cast<uint8_t>(std::get<0>(k)));
    w.put(std::get<1>(k));
    w.put(std::get<2>(k));
    w.put(std::get<3>(k));
    w.put(kern);
  }
  w.put(static_cast<uint32_t>(letters.pictures.size()));
  for (const auto& [k, picture] : letters.pictures) {
    putLetterKey(w, k, picture.has_value());
    if (picture) putPicture(w, *picture);
  }
  std::vector<char>& bytes = w.bytes();
  // The sum is taken before it is appended, so it does not cover itself. As bytes refers to the
  // writer's own buffer, the size tested next includes these 8 bytes.
  const uint64_t sum = checksum(bytes.data(), bytes.size());
  w.put(sum);

  // Letters so many (huge sizes) that the next start would not trust them
  // are left to the library.
  if (bytes.size() > kMaxFileBytes) return {};
  // Another start may be reading the old file or writing its own: each
  // writes a file of its own and moves it into place whole.
  const fs::path temporary = file.string() + ".new-" + std::to_string(static_cast<long>(getpid()));
  // The temporary name is the file's own with a suffix, so it lies in the same folder: "letters"
  // in process 42 becomes "letters.new-42". The view points into the writer's buffer, which lives
  // until this function returns.
  const engine::WholeWrite written =
      engine::writeWhole(file, temporary, std::string_view(bytes.data(), bytes.size()));
  // A failed folder or move is reported with the system's message, a failed write just with the
  // temporary file's name. Success leaves the switch for the empty text below.
  switch (written.failed) {
    case engine::WholeWrite::Step::done:
      break;
    case engine::WholeWrite::Step::folder:
      return "cannot make the folder " + file.parent_path().string() + ": " +
             written.error.message();
    case engine::WholeWrite::Step::write:
      return "cannot write " + temporary.string();
    case engine::WholeWrite::Step::move:
      return "cannot move it into place: " + written.error.message();
  }
  return {};
}

}  // namespace rs::render
