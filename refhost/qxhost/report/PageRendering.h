// A report page rendered to a PNG picture by a headless browser, for the user guide.
#pragma once

#include <filesystem>
#include <string>

namespace refhost::qxhost {

// Renders the first A4 page's worth (794 × 1123 pixels) of `page` into `png` with chromium
// from PATH, in a fresh profile removed afterwards, without network, sync or updates (and
// without the sandbox, which refuses root). False with the reason when there is no browser or
// it fails.
bool RenderPage(const std::filesystem::path& page, const std::filesystem::path& png,
                std::string& error);

} // namespace refhost::qxhost
