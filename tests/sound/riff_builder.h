#pragma once
// Builds RIFF WAVE files byte by byte, so a test can lay out chunks in any order and lie in
// any header field.
#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

inline void PutLe(Bytes& b, std::uint32_t v, int size) {
  for (int i = 0; i < size; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// A chunk; `statedSize` < 0 means the true size. Odd bodies get their pad byte.
inline Bytes RiffChunk(const std::string& id, const Bytes& body, long statedSize = -1) {
  Bytes out(id.begin(), id.end());
  PutLe(out, static_cast<std::uint32_t>(statedSize < 0 ? body.size() : statedSize), 4);
  out.insert(out.end(), body.begin(), body.end());
  if (body.size() & 1) out.push_back(0);
  return out;
}

// The RIFF form around the chunks; `statedSize` < 0 means the true size.
inline Bytes RiffWave(const Bytes& chunks, long statedSize = -1) {
  Bytes body{'W', 'A', 'V', 'E'};
  body.insert(body.end(), chunks.begin(), chunks.end());
  Bytes out{'R', 'I', 'F', 'F'};
  PutLe(out, static_cast<std::uint32_t>(statedSize < 0 ? body.size() : statedSize), 4);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// The 16 bytes of a PCM format.
inline Bytes PcmFormat(int channels, int rate, int bits, int tag = 1) {
  Bytes f;
  const int align = channels * bits / 8;
  PutLe(f, tag, 2);
  PutLe(f, channels, 2);
  PutLe(f, rate, 4);
  PutLe(f, rate * align, 4);
  PutLe(f, align, 2);
  PutLe(f, bits, 2);
  return f;
}

inline Bytes Samples16(std::initializer_list<int> values) {
  Bytes b;
  for (int v : values) PutLe(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)), 2);
  return b;
}

// A whole canonical file: "fmt " then "data".
inline Bytes SimpleWave(int channels, int rate, int bits, const Bytes& samples) {
  return RiffWave(
      Concat({RiffChunk("fmt ", PcmFormat(channels, rate, bits)), RiffChunk("data", samples)}));
}
