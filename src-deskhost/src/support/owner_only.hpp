#pragma once

#include <sys/types.h>

namespace deskhost {

// Permission bits of a file only its owner may read and write.
inline constexpr mode_t owner_only_file_mode = 0600;

}  // namespace deskhost
