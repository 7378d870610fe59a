/*
 * Writes a JSON value as the text of a content file. contentText starts the recursive write at
 * depth 0, and write appends everything to one string, passing strings and keys to writeString and
 * floats to floatText. Keys come out in the order the value holds them, so the order of building
 * decides the bytes.
 */
#include "game/generation/json_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace rs::game::generation {

std::string floatText(double value) {
  // Handled first, because their text has no exponent for the code below to split at.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // The shortest digits that read back as the same double, and where the
  // point goes: value = 0.<digits> * 10^point.
  char buf[64];
  // The longest shortest-form double takes 24 characters, so the buffer cannot run out.
  const auto made = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  const std::string sci(buf, made.ptr);
  const bool negative = sci[0] == '-';
  const size_t mantissaStart = negative ? 1 : 0;
  const size_t e = sci.find('e');
  std::string digits;
  for (size_t i = mantissaStart; i < e; ++i) {
    if (sci[i] != '.') digits += sci[i];
  }
  // 125 is made as 1.25e+02: digits 125, exponent 2, so point is 3, as in 0.125 * 10^3.
  const int32_t point = std::atoi(sci.c_str() + e + 1) + 1;
  const auto size = static_cast<int32_t>(digits.size());
  std::string out = negative ? "-" : "";
  // 1e-05 has point -4 and keeps its exponent, while 0.0001 has point -3 and is written out. 12.5
  // has point 2 within three digits; 125 has point 3 and gets ".0". Zero has digit 0 and point 1,
  // giving 0.0.
  if (point <= -4 || point > 16) {
    out += digits[0];
    if (size > 1) out += "." + digits.substr(1);
    const int32_t exponent = point - 1;
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    out += tail;
  } else if (point <= 0) {
    out += "0." + std::string(static_cast<size_t>(-point), '0') + digits;
  } else if (point < size) {
    out += digits.substr(0, static_cast<size_t>(point)) + "." +
           digits.substr(static_cast<size_t>(point));
  } else {
    out += digits + std::string(static_cast<size_t>(point - size), '0') + ".0";
  }
  return out;
}

namespace {

void writeString(std::string& out, const std::string& s) {
  out += '"';
  for (const char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char esc[8];
          std::snprintf(esc, sizeof esc, "\\u%04x", static_cast<unsigned>(c));
          out += esc;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

// `depth` is the indent in spaces: items go one deeper and the closing bracket returns to it.
void write(std::string& out, const Json& v, size_t depth) {
  const auto newline = [&](size_t d) {
    out += '\n';
    out.append(d, ' ');
  };
  switch (v.type()) {
    case Json::value_t::object: {
      if (v.empty()) {
        out += "{}";
        return;
      }
      out += '{';
      bool first = true;
      for (const auto& [key, item] : v.items()) {
        if (!first) out += ',';
        first = false;
        newline(depth + 1);
        writeString(out, key);
        out += ": ";
        write(out, item, depth + 1);
      }
      newline(depth);
      out += '}';
      return;
    }
    case Json::value_t::array: {
      if (v.empty()) {
        out += "[]";
        return;
      }
      out += '[';
      bool first = true;
      for (const auto& item : v) {
        if (!first) out += ',';
        first = false;
        newline(depth + 1);
        write(out, item, depth + 1);
      }
      newline(depth);
      out += ']';
      return;
    }
    case Json::value_t::string:
      writeString(out, v.get_ref<const std::string&>());
      return;
    case Json::value_t::boolean:
      out += v.get<bool>() ? "true" : "false";
      return;
    case Json::value_t::number_integer:
      out += std::to_string(v.get<int64_t>());
      return;
    // Kept apart from the signed case so that values above the int64_t range print correctly.
    case Json::value_t::number_unsigned:
      out += std::to_string(v.get<uint64_t>());
      return;
    case Json::value_t::number_float:
      out += floatText(v.get<double>());
      return;
    default:
      out += "null";
      return;
  }
}

}  // namespace

std::string contentText(const Json& value) {
  std::string out;
  write(out, value, 0);
  out += '\n';
  return out;
}

}  // namespace rs::game::generation
