/*
 * Turns an empty resource path into an error, so callers need not test for one.
 */
#include "lib/resource_dir.hpp"

namespace deskhost {

result<std::filesystem::path> resolve_resource_dir(const app_dirs& dirs) {
    if (dirs.resource.empty()) {
        return fail(error_category::not_found, "the resource directory is unknown");
    }
    return dirs.resource;
}

}  // namespace deskhost
