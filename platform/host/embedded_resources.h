#pragma once
// The program's own resources: every picture and sound the build generated, linked into the
// executable so the game runs even without the asset folders beside it.
#include <cstddef>
#include <cstdint>

struct EmbeddedResource {
  const char* name;  // as the game asks for it, e.g. "IMAGE/COIN1.BMP"
  const char* type;  // "BITMAP", "WAVE" or "RCDATA"
  const std::uint8_t* data;
  std::size_t size;
};

// Defined by the generated table (library zv_resources).
extern const EmbeddedResource kEmbeddedResources[];
extern const std::size_t kEmbeddedResourceCount;
