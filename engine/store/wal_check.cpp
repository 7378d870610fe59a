#include "engine/store/wal_check.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace rs::engine {

namespace {

constexpr size_t kHeaderBytes = 32;
constexpr size_t kFrameHeaderBytes = 24;
constexpr uint32_t kMagic = 0x377f0682;  // the low bit says the checksums read big-endian
constexpr uint32_t kFormat = 3007000;

uint32_t bigEndian(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

uint32_t word(const uint8_t* p, bool big) {
  return big ? bigEndian(p)
             : (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) |
                   uint32_t{p[0]};
}

struct Checksum {
  uint32_t s0 = 0;
  uint32_t s1 = 0;
  // The log's running checksum over whole pairs of 32-bit words.
  void add(const uint8_t* p, size_t bytes, bool big) {
    for (size_t i = 0; i + 8 <= bytes; i += 8) {
      s0 += word(p + i, big) + s1;
      s1 += word(p + i + 4, big) + s0;
    }
  }
};

}  // namespace

std::optional<std::string> walDamage(const std::filesystem::path& wal) {
  std::ifstream in(wal, std::ios::binary);
  if (!in) return std::nullopt;  // no log: nothing to replay
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
  if (bytes.empty()) return std::nullopt;
  const std::string name = "its write-ahead log '" + wal.string() + "'";
  if (bytes.size() < kHeaderBytes) return name + " is cut short in its header";

  const uint8_t* h = bytes.data();
  const uint32_t magic = bigEndian(h);
  const uint32_t pageSize = bigEndian(h + 8);
  const bool big = (magic & 1u) != 0;
  Checksum sum;
  sum.add(h, 24, big);
  const bool headerOk = (magic & ~1u) == kMagic && bigEndian(h + 4) == kFormat && pageSize >= 512 &&
                        pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0 &&
                        sum.s0 == bigEndian(h + 24) && sum.s1 == bigEndian(h + 28);
  if (!headerOk) return name + " has a damaged header";

  const uint32_t salt1 = bigEndian(h + 16);
  const uint32_t salt2 = bigEndian(h + 20);
  const size_t frameBytes = kFrameHeaderBytes + pageSize;
  bool replaying = true;
  size_t firstBad = 0;
  bool lostCommit = false;
  for (size_t at = kHeaderBytes, n = 0; at + frameBytes <= bytes.size(); at += frameBytes, ++n) {
    const uint8_t* f = bytes.data() + at;
    const bool thisRound = bigEndian(f + 8) == salt1 && bigEndian(f + 12) == salt2;
    const bool commits = bigEndian(f + 4) != 0;
    if (replaying) {
      Checksum next = sum;
      next.add(f, 8, big);
      next.add(f + kFrameHeaderBytes, pageSize, big);
      if (thisRound && bigEndian(f) != 0 && next.s0 == bigEndian(f + 16) &&
          next.s1 == bigEndian(f + 20)) {
        sum = next;
        continue;
      }
      replaying = false;
      firstBad = n;
    }
    // Past the point where the replay stops, a commit of this round of the log may be a write
    // lost, or the last write, cut off by a crash between a frame's header and its page (SQLite
    // writes them apart) or before the checksums of its rewritten frames were redone. Only the
    // last write can be cut off: more of this round after it means the log was damaged.
    if (!thisRound) continue;
    if (lostCommit) {
      return name + " cannot be replayed whole (frame " + std::to_string(firstBad + 1) +
             " is damaged)";
    }
    lostCommit = commits;
  }
  return std::nullopt;
}

}  // namespace rs::engine
