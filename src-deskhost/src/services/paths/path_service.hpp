#pragma once

#include "framework/host_runtime.hpp"
#include "framework/invoke_router.hpp"

namespace deskhost {

// Registers the path service on the invoke channel. All operations are text
// computations answered at once; none touches the file system.
//   plugin:path|resolve_directory {directory: code, path?: text} → absolute path text
//   plugin:path|join              {paths: [text, ...]}           → text
//   plugin:path|resolve           {paths: [text, ...]}           → absolute text (relative to the host's
//                                                                   working directory)
//   plugin:path|normalize         {path}                         → text
//   plugin:path|dirname           {path}                         → text
//   plugin:path|basename          {path, ext?: text}             → text
//   plugin:path|extname           {path}                         → text ("" when there is none)
//   plugin:path|is_absolute       {path}                         → boolean
// Directory codes are listed in services/paths/base_directory.hpp (15 is the
// app-local-data directory); text operations follow Node's `path.posix`.
void register_path_service(invoke_router& router, host_runtime& runtime);

}  // namespace deskhost
