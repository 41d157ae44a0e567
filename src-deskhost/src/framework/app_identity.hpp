#pragma once

#include <string>

namespace deskhost {

// Who the application is: shown to the user, keyed into per-user directories
// and the single-instance guard, answered to the page.
struct app_identity {
    std::string product_name;
    std::string version;
    std::string identifier;
    std::string package_name;
};

}  // namespace deskhost
