#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include <tl/expected.hpp>

#include "net/allow_list.hpp"
#include "net/net_session.hpp"
#include "net/whatwg_url.hpp"

namespace deskhost::mfe_proxy {

struct fetch_limits {
    // A body larger than this is a failed read: remote files are scripts of
    // moderate size, and the whole body is held in memory.
    std::size_t max_body_bytes = std::size_t{64} * 1024 * 1024;
    int max_redirects = 10;
    // No overall time limit: a slow but moving transfer may take as long as
    // it needs. A connection that cannot be made, or a transfer that stalls
    // (under one byte per second for this long), fails so that the request
    // falls back to the disk copy instead of holding a worker forever.
    std::chrono::seconds connect_timeout{30};
    std::chrono::seconds stall_timeout{60};
};

// The remote answer: status, content type as served (see below) and body.
struct remote_answer {
    int status = 0;
    std::string content_type;
    std::string body;
};

// Why the network failed, as the text a 502 answer carries:
// "mfeproxy: fetch falhou: {error}" when no answer arrived, or
// "mfeproxy: leitura do body falhou: {error}" when the body could not be read.
struct network_failure {
    std::string text;
};

// GET of `target` with a fresh easy handle of `session`, nothing of the
// page's request forwarded. Redirects are followed up to the limit, and only
// to targets the allow-list accepts: a redirect elsewhere is not followed
// and its answer is returned as it is. The content type is the answer's
// "Content-Type" if present and made of visible ASCII and tab only (empty
// stays empty), otherwise "application/javascript".
[[nodiscard]] tl::expected<remote_answer, network_failure> fetch_remote(const net::net_session& session,
                                                                        const net::allow_list& allowed,
                                                                        const net::url& target,
                                                                        const fetch_limits& limits);

}  // namespace deskhost::mfe_proxy
