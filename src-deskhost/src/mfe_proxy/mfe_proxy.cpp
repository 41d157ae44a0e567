/*
 * Serves remote files to the page, network first, with a disk copy as fallback when the fetch
 * itself fails. The handler checks a request on the calling thread and answers refusals there; an
 * accepted target goes to the task pool, where serve_target prepares the folder, fetches, answers
 * and then stores. Storing and loading use the same folder and the same key derived from the
 * target, which is how a later failed fetch finds the earlier copy.
 */
#include "mfe_proxy/mfe_proxy.hpp"

#include <cstdio>
#include <string>
#include <utility>
#include <variant>

#include "mfe_proxy/cache_key.hpp"
#include "mfe_proxy/disk_copy.hpp"
#include "mfe_proxy/proxy_answers.hpp"
#include "mfe_proxy/request_check.hpp"
#include "support/owner_only.hpp"
#include "support/host_log.hpp"

namespace deskhost::mfe_proxy {

namespace {

constexpr const char* cache_folder_name = "mfe-assets";

// One write per line so lines of concurrent requests do not interleave; a
// failure to write it is ignored.
void report(const std::string& line) {
    write_host_log(log_stream::err, line + "\n");
}

bool is_success(int status) {
    return status >= 200 && status <= 299;
}

}  // namespace

void serve_target(const mfe_proxy_config& config, const net::url& target,
                  const std::function<void(scheme_response)>& answer) {
    // The folder is prepared before fetching, so without a usable one the request ends in 502 even
    // if the network works.
    if (config.app_cache_dir.empty()) {
        answer(error_answer(502, "mfeproxy: nao foi possivel resolver app_cache_dir: app-cache directory unknown"));
        return;
    }
    const std::filesystem::path folder = config.app_cache_dir / cache_folder_name;
    if (auto created = create_owner_only_folders(folder); !created) {
        answer(error_answer(
            502, "mfeproxy: falha ao criar dir de cache " + folder.string() + ": " + system_text(created.error())));
        return;
    }
    if (!config.session) {
        answer(error_answer(502, "mfeproxy: fetch falhou: no network session"));
        return;
    }
    const disk_copy copy(folder, config.limits.max_body_bytes);
    const std::string key = cache_key(target.href);

    auto fetched = fetch_remote(*config.session, config.allowed, target, config.limits);
    // A fetched 404 is passed on as it is, even when a good copy exists; the copy is tried only
    // when fetch_remote returns an error.
    if (fetched) {
        if (!is_success(fetched->status)) {
            // A failing answer never replaces a good copy: only 2xx is kept.
            answer(file_answer(fetched->status, std::move(fetched->content_type), std::move(fetched->body),
                               answer_source::network));
            return;
        }
        // Content type and body are copied here because the store below still needs them, and
        // moves them only then.
        answer(file_answer(fetched->status, fetched->content_type, fetched->body, answer_source::network));
        for (const std::string& line :
             copy.store(key, target.href,
                        stored_file{fetched->status, std::move(fetched->content_type), std::move(fetched->body)})) {
            report(line);
        }
        return;
    }
    auto stored = copy.load(key, target.href);
    if (!stored) {
        // The page gets the reason the fetch failed, not the reason the copy was unusable.
        answer(error_answer(502, std::move(fetched.error().text)));
        return;
    }
    answer(file_answer(stored->status, std::move(stored->content_type), std::move(stored->body),
                       answer_source::disk_fallback));
}

scheme_response serve_target(const mfe_proxy_config& config, const net::url& target) {
    scheme_response out;
    // Capturing by reference works because the answer arrives before the inner call returns.
    serve_target(config, target, [&out](scheme_response response) { out = std::move(response); });
    return out;
}

scheme_handler make_mfe_proxy_handler(mfe_proxy_config config, host_runtime& runtime) {
    auto shared = std::make_shared<const mfe_proxy_config>(std::move(config));
    // Captured by reference below, so the task pool must outlive the handler. The configuration is
    // shared instead, so a queued task keeps it alive by itself.
    task_pool& tasks = runtime.tasks;
    return [shared, &tasks](const scheme_request& request, const scheme_responder& responder) {
        check_outcome outcome = check_request(request.uri, shared->allowed);
        if (auto* refusal = std::get_if<scheme_response>(&outcome)) {
            responder.respond(std::move(*refusal));
            return;
        }
        // A refusal has returned above, so the outcome holds a URL here. The task takes its own
        // responder, since the handler call may end before the task runs.
        tasks.submit([shared, responder, target = std::get<net::url>(std::move(outcome))] {
            serve_target(*shared, target,
                         [&responder](scheme_response response) { responder.respond(std::move(response)); });
        });
    };
}

}  // namespace deskhost::mfe_proxy
