#pragma once
// Pictures for a person to look at: a contact sheet of every drawn picture with its name, and
// mock-ups of the title and of play composed the way the game keys its sprites.
#include <string>
#include <vector>

#include "asset_tree.h"

namespace art {

// Writes contact_sheet.png, title_mock.png and stage mocks into `folder`. False on failure.
bool WriteReview(const std::vector<PaintedPicture>& pictures, const std::string& folder);

}  // namespace art
