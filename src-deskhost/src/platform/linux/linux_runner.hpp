#pragma once

#include <memory>

#include "framework/platform_runner.hpp"
#include "platform/linux/main_loop_dispatcher.hpp"

namespace deskhost::gtk {

class station_window;

// GTK 3 + WebKitGTK implementation of the platform. The single-instance guard
// is GApplication's: the first process owns the application identifier on
// the D-Bus session bus, a second one forwards its command line and exits
// with the status the first answers (0).
class linux_runner final : public platform_runner {
public:
    linux_runner();
    ~linux_runner() override;
    linux_runner(const linux_runner&) = delete;
    linux_runner& operator=(const linux_runner&) = delete;
    linux_runner(linux_runner&&) = delete;
    linux_runner& operator=(linux_runner&&) = delete;

    int run(app& application, const launch_options& launch) override;
    result<void> register_deep_link_schemes(const app& application, const std::vector<std::string>& schemes) override;
    result<std::filesystem::path> local_data_dir(const app& application) override;

    struct state;  // defined in the .cpp; public so file-local helpers can use it

private:
    std::unique_ptr<state> m_state;
};

}  // namespace deskhost::gtk
