// The digest built again for 32-byte vectors. The build compiles this file alone for processors
// that have them (CMakeLists.txt); PictureDigest calls it only where the processor running the
// program does.
#include "platform/media/picture_digest.h"
#include "platform/media/picture_digest_rows.h"

namespace zv {

std::uint64_t PictureDigestWide(const std::uint8_t* pixels, int pitchBytes, int rowBytes,
                                int height) {
  return DigestRows(pixels, pitchBytes, rowBytes, height);
}

}  // namespace zv
