#pragma once

namespace deskhost {

// The station's program entry on Linux (GTK 3 + WebKitGTK).
int run_linux_host(int argc, char** argv);

}  // namespace deskhost
