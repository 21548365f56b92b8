#pragma once
// Decoding a picture for a sprite slot from its BMP (the file beside the program, else the
// program's own resource of that name), and decoding the start-up's pictures ahead on worker
// threads while the program is still setting up its window.
//
// The workers touch no state of the game: each decodes one picture into a surface of its own.
// The main thread takes the finished pictures one by one as it loads them, in its own order,
// and puts each in its slot and shows any error box itself, exactly where a load that decoded
// on the main thread would.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/media/pictures/surface.h"

namespace zv {

struct DecodedPicture {
  enum class Result { kPicture, kNotAPicture, kNoSurface };
  Result result = Result::kNotAPicture;
  int width = 0, height = 0;         // the picture's size, unless kNotAPicture
  std::unique_ptr<Surface> surface;  // the pixels, for kPicture
};

// A picture of that size and format; null when it is empty or a side is over kMaxSurfaceSide
// (media_limits.h).
std::unique_ptr<Surface> NewSurface(int width, int height, PixelFormat format);

// Decodes `name` from the file of that name in `folder`, else from the host's bitmap resource
// of that name. A file that cannot be read (a folder, a FIFO, too large, damaged) counts as
// missing. Without a format no surface can be made: a well-formed picture is then kNoSurface.
// The file is read into `fileBuffer`, which a caller decoding many pictures keeps.
DecodedPicture DecodePictureFile(Host& host, const std::string& folder, const char* name,
                                 std::optional<PixelFormat> format,
                                 std::vector<std::uint8_t>& fileBuffer);

// Starts decoding `names`, in this order, on worker threads, into pictures of that format.
// Does nothing while pictures are already being decoded ahead.
void StartDecodingAhead(Host& host, const std::string& folder, std::vector<std::string> names,
                        PixelFormat format);

// The picture decoded ahead for the next load of `name`, in `format`, once it is decoded;
// nothing when none was decoded ahead for that name or none can be had in that format.
std::optional<DecodedPicture> TakePictureDecodedAhead(const char* name, PixelFormat format);

// Stops the workers and drops every picture decoded ahead that was not taken.
void EndDecodingAhead();

}  // namespace zv
