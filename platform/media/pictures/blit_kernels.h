#pragma once
// The inner loops of the blits, one row at a time. Each comes twice: the form the blits use,
// which works on several pixels at once where the processor allows it, and the plain
// pixel-by-pixel loop that says what the row must come out as. Both give the same pixels, bit
// for bit; the plain loops are kept so that this can be checked.
//
// Source and destination rows never overlap (they belong to different pictures).
#include <cstdint>

namespace zv {

// Every source pixel that differs from the key replaces the destination pixel; pixels equal to
// the key leave it as it was. The keyed copy of a rectangle is zv::CopyRect (surface.h).
void KeyedRowPlain(std::uint32_t* dst, const std::uint32_t* src, int count, std::uint32_t key);
void KeyedRowPlain(std::uint16_t* dst, const std::uint16_t* src, int count, std::uint16_t key);

// The additive blend of 0x00RRGGBB pixels: each 8-bit channel of the source added to the
// destination's and clamped at 255, the top byte cleared; a source pixel of 0 leaves the
// destination pixel as it was.
void AddRow(std::uint32_t* dst, const std::uint32_t* src, int count);
void AddRowPlain(std::uint32_t* dst, const std::uint32_t* src, int count);

}  // namespace zv
