/*
 * Defines an embedded resource table that reports no entries.
 */
#include "platform/host/embedded_resources.h"

// Standard C++ allows no empty array, so one entry exists, but the count of zero below leaves it
// unread.
const EmbeddedResource kEmbeddedResources[] = {{"", "", nullptr, 0}};
const std::size_t kEmbeddedResourceCount = 0;
