#include "platform/linux/linux_host.hpp"

#include "framework/embedded_assets.hpp"
#include "lib/startup.hpp"
#include "platform/linux/linux_runner.hpp"

namespace deskhost {

int run_linux_host(int argc, char** argv) {
    gtk::linux_runner platform;
    return run_station(platform, argc, argv, deskhost_embedded_assets());
}

}  // namespace deskhost
