/*
 * Chooses between the two builds of the picture digest. Both return the same value for the same
 * pixels, so the choice changes only speed, never a result.
 */
#include "platform/media/picture_digest.h"

#include "platform/media/picture_digest_rows.h"
#include "platform/media/pictures/blit_rect.h"

namespace zv {

std::uint64_t PictureDigestNarrow(const std::uint8_t* pixels, int pitchBytes, int rowBytes,
                                  int height) {
  return DigestRows(pixels, pitchBytes, rowBytes, height);
}

std::uint64_t PictureDigest(const std::uint8_t* pixels, int pitchBytes, int rowBytes, int height) {
  if (blit::kHasWideVectors) return PictureDigestWide(pixels, pitchBytes, rowBytes, height);
  return PictureDigestNarrow(pixels, pitchBytes, rowBytes, height);
}

}  // namespace zv
