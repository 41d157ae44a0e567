#include "platform/linux/linux_host.hpp"

#include <sys/stat.h>

#include "framework/embedded_assets.hpp"
#include "lib/startup.hpp"
#include "platform/linux/linux_runner.hpp"

namespace deskhost {

int run_linux_host(int argc, char** argv) {
    // The station's files are its user's alone. The host creates its own
    // files and folders owner-only; this covers what libraries create for it
    // (WebKit's storage and caches, GTK's state, SQLite's temporary files).
    ::umask(S_IRWXG | S_IRWXO);
    gtk::linux_runner platform;
    return run_station(platform, argc, argv, deskhost_embedded_assets());
}

}  // namespace deskhost
