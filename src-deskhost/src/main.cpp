/*
 * Starts the Linux host and returns its result as exit code.
 */
#include "platform/linux/linux_host.hpp"

int main(int argc, char** argv) {
    return deskhost::run_linux_host(argc, argv);
}
