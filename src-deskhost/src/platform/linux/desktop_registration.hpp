#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/error.hpp"

namespace deskhost::gtk {

// The desktop entry that makes `executable` the handler of `schemes`.
// Pure; the Exec value is quoted by the Desktop Entry rules.
[[nodiscard]] std::string desktop_entry_text(const std::string& product_name, const std::filesystem::path& executable,
                                             const std::vector<std::string>& schemes);

// Makes the station the user's default handler of "x-scheme-handler/{scheme}"
// for each scheme, through GIO. The entry is the installed package's
// "{identifier}.desktop" when one in $XDG_DATA_DIRS starts this executable;
// otherwise the station writes its own under $XDG_DATA_HOME/applications
// (only when its content changed).
[[nodiscard]] result<void> register_scheme_handlers(const std::string& identifier, const std::string& product_name,
                                                    const std::vector<std::string>& schemes);

}  // namespace deskhost::gtk
