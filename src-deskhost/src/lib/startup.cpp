#include "lib/startup.hpp"

#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "lib/build_settings.hpp"
#include "lib/command_line_help.hpp"
#include "lib/host_commands.hpp"
#include "lib/resource_dir.hpp"
#include "lib/station_services.hpp"
#include "services/deep_link/deep_link_service.hpp"
#include "services/http/body_address.hpp"
#include "support/host_log.hpp"

namespace deskhost {

namespace {

constexpr std::size_t context_stack_size = std::size_t{8} * 1024 * 1024;

[[noreturn]] void stop(const char* message) {
    write_host_log(log_stream::err, std::string(message) + "\n");
    std::exit(fatal_exit_status);
}

struct context_job {
    const host_config* config = nullptr;
    std::span<const embedded_asset> assets;
    result<app_context> outcome = fail(error_category::internal, "context not built");
};

app_context assemble_context(const host_config& config, std::span<const embedded_asset> assets) {
    return app_context{
        config.identity.identifier,
        config.identity.product_name,
        config.identity.version,
        config.window,
        config.csp,
        config.grants,
        asset_table(assets),
        config.webview_dev_certificate,
    };
}

void* build_context_thread(void* raw) {
    auto* job = static_cast<context_job*>(raw);
    try {
        job->outcome = assemble_context(*job->config, job->assets);
    } catch (const std::exception& ex) {
        job->outcome = fail(error_category::internal, ex.what());
    }
    return nullptr;
}

}  // namespace

launch_options parse_launch(std::span<char* const> argv, bool automation_available) {
    launch_options launch;
    for (std::size_t i = 1; i < argv.size(); ++i) {
        std::string arg = argv[i] == nullptr ? std::string() : std::string(argv[i]);
        if (automation_available && arg == "--automation") {
            launch.automation = true;
            continue;
        }
        launch.args.push_back(std::move(arg));
    }
    return launch;
}

result<app_context> build_context_on_large_stack(const host_config& config, std::span<const embedded_asset> assets) {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) {
        stop("unable to create thread with 8MiB stack");
    }
    context_job job;
    job.config = &config;
    job.assets = assets;
    pthread_t thread;
    const bool created = pthread_attr_setstacksize(&attributes, context_stack_size) == 0 &&
                         pthread_create(&thread, &attributes, build_context_thread, &job) == 0;
    pthread_attr_destroy(&attributes);
    if (!created) {
        stop("unable to create thread with 8MiB stack");
    }
    pthread_join(thread, nullptr);
    return std::move(job.outcome);
}

int run_station(platform_runner& platform, int argc, char** argv, std::span<const embedded_asset> assets) {
    // A log reader that goes away must not kill the station through SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);

    const host_config config = make_host_config();
    const std::span<char* const> arguments(argv, static_cast<std::size_t>(argc));
    if (auto answer =
            command_line_answer(arguments, config.identity, build_settings::kind, config.automation_available)) {
        std::FILE* out = answer->to_standard_error ? stderr : stdout;
        std::fputs(answer->text.c_str(), out);
        return std::fflush(out) == 0 ? answer->status : 1;
    }
    const launch_options launch = parse_launch(arguments, config.automation_available);

    // One allow-list and TLS session for every network user of the host.
    auto network_setup = make_station_network(config);
    if (!network_setup) {
        write_host_log(log_stream::err, network_setup.error().message + "\n");
        return fatal_exit_status;
    }
    const station_network network = std::move(*network_setup);

    // The deep-link service lives as long as the application; it is created
    // with the event hub once the application exists (below).
    std::unique_ptr<deep_link_service> deep_links;

    app_builder builder;
    // 1–2. Single instance: a second launch hands its arguments over.
    builder.single_instance([&deep_links](app&, const std::vector<std::string>& args, const std::string&) {
        if (deep_links) {
            deep_links->handle_second_launch(args);
        }
    });
    // 3. HTTP service. Its body scheme is installed with the other schemes
    // (below), which the application sets up after every plugin.
    scheme_handler http_bodies;
    builder.plugin("http", [&network, &http_bodies](app&, invoke_router& router, host_runtime& runtime) {
        http_bodies = register_station_http(router, runtime, network);
    });
    // 4. Deep links, from the configured schemes.
    builder.plugin("deep-link",
                   [&deep_links, &config, &launch](app& application, invoke_router& router, host_runtime&) {
                       deep_links = std::make_unique<deep_link_service>(config.deep_link_schemes, application.events());
                       deep_links->set_start_args(launch.args);
                       deep_links->register_commands(router);
                   });
    // 5. SQL service, no migrations.
    builder.plugin("sql",
                   [](app&, invoke_router& router, host_runtime& runtime) { register_station_sql(router, runtime); });
    // Paths are a framework facility the vault's web code relies on.
    builder.plugin("path",
                   [](app&, invoke_router& router, host_runtime& runtime) { register_station_paths(router, runtime); });
    // 6. Setup hook: deep-link schemes with the desktop, then the vault bound
    // to the salt file in the local-data directory.
    builder.setup([&platform, &config](app& application) -> result<void> {
        register_station_window(application, config);
        if (auto registered = platform.register_deep_link_schemes(application, config.deep_link_schemes); !registered) {
            return registered;
        }
        auto local_data = platform.local_data_dir(application);
        if (!local_data) {
            stop("nao foi possivel resolver app_local_data_dir");
        }
        return register_station_vault(application.router(), application.runtime(), *local_data / "varnoq-pairing.salt");
    });
    // 7. The mfeproxy scheme.
    builder.uri_scheme("mfeproxy",
                       [&network](app&, host_runtime& runtime) { return make_station_mfe_proxy(runtime, network); });
    // The page reads the HTTP service's response bodies through this scheme.
    builder.uri_scheme(std::string(http_body_scheme), [&http_bodies](app&, host_runtime&) { return http_bodies; });
    // 8. The host's own commands.
    builder.commands([](app&, invoke_router& router, host_runtime& runtime) {
        register_host_commands(router, resolve_resource_dir(runtime.dirs),
                               [](std::string_view line) { write_host_log(log_stream::out, line); });
    });

    // 9. The context, on its own thread with a large stack.
    auto context = build_context_on_large_stack(config, assets);
    if (!context) {
        write_host_log(log_stream::err, context.error().message + "\n");
        return fatal_exit_status;
    }
    // 10. The application.
    auto application = builder.build(std::move(*context));
    if (!application) {
        stop("erro ao iniciar o shell-deskhost");
    }
    // 11–12. The loop: window, setup hook, until the window closes.
    return platform.run(**application, launch);
}

}  // namespace deskhost
