#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "framework/host_runtime.hpp"
#include "framework/scheme.hpp"
#include "mfe_proxy/remote_fetch.hpp"
#include "net/allow_list.hpp"
#include "net/net_session.hpp"
#include "net/whatwg_url.hpp"

namespace deskhost::mfe_proxy {

struct mfe_proxy_config {
    net::allow_list allowed;                          // the compiled-in base domains
    std::filesystem::path app_cache_dir;              // the disk copy lives in "mfe-assets" inside it
    std::shared_ptr<const net::net_session> session;  // TLS rule shared with the HTTP service
    fetch_limits limits{};
};

// The handler of the `mfeproxy` scheme. Each request is checked on the
// calling thread; an allowed one is fetched on the runtime's task pool, and
// every request is answered exactly once through its responder.
//
//   registry.add("mfeproxy", make_mfe_proxy_handler({*allow_list, runtime.dirs.cache, session}, runtime));
[[nodiscard]] scheme_handler make_mfe_proxy_handler(mfe_proxy_config config, host_runtime& runtime);

// The work of one allowed request, run as one task: fetch, answer, keep the
// copy; or fall back to the copy. `answer` is called exactly once. A fetched
// file is answered first and written to disk right after, in the same task,
// so the page does not wait for the disk flushes. Blocking: returns when the
// copy is written. Exposed for tests and the benchmark.
void serve_target(const mfe_proxy_config& config, const net::url& target,
                  const std::function<void(scheme_response)>& answer);

// serve_target, returning the answer once everything is done.
[[nodiscard]] scheme_response serve_target(const mfe_proxy_config& config, const net::url& target);

}  // namespace deskhost::mfe_proxy
