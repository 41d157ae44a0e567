/*
 * Downloads one URL over HTTPS for the proxy and returns its status, content type and body, or the
 * failure text for a 502. fetch_remote configures one easy handle and reuses it for every hop:
 * bind the checked URL, perform, ask redirect_target whether another hop follows. The libcurl
 * callbacks share one body_sink, through which they also tell the loop why a transfer was cut
 * short. Each new target passes the allow-list before it is bound, so that order must stay when
 * the loop changes.
 */
#include "mfe_proxy/remote_fetch.hpp"

#include <cctype>
#include <optional>
#include <string_view>

#include "mfe_proxy/proxy_answers.hpp"
#include "net/checked_target.hpp"

namespace deskhost::mfe_proxy {

namespace {

constexpr const char* default_content_type = "application/javascript";

struct body_sink {
    // Filled by the callbacks while a transfer runs and read by fetch_remote once it has ended.
    std::string body;
    std::size_t limit = 0;
    // Separates an abort made by collect_body from other transfer failures, since curl reports
    // only a general write error for it.
    bool too_large = false;
    std::optional<std::string> content_type;  // the first "Content-Type" of the answer, raw
};

// libcurl calls this once per chunk, so the limit is tested against the running total before
// anything is appended. With a limit of 100 and 90 bytes held, a chunk of 10 still fits, while one
// of 11 sets too_large and ends the transfer.
size_t collect_body(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<body_sink*>(user);
    const size_t bytes = size * count;
    if (sink->body.size() + bytes > sink->limit) {
        sink->too_large = true;
        return 0;  // aborts the transfer with CURLE_WRITE_ERROR
    }
    sink->body.append(data, bytes);
    return bytes;
}

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // std::tolower is undefined for negative values, which a plain char can hold for bytes
        // from 0x80 up, hence the casts.
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i]))) {
            return false;
        }
    }
    return true;
}

// Header lines arrive with their line ending, so CR and LF are cut at the back only.
// "Content-Type: text/css\r\n" ends up as "text/css", and a value of nothing but blanks becomes an
// empty view.
std::string_view trim_whitespace(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
        text.remove_suffix(1);
    }
    return text;
}

// Keeps the raw bytes of the first "Content-Type" header of the last answer
// (libcurl's own header API hides a present but empty value). A status line
// starts a new answer (interim 1xx answers come before the real one).
size_t collect_header(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<body_sink*>(user);
    // The data is not null-terminated, so the view takes its length from the callback arguments.
    const std::string_view line(data, size * count);
    constexpr std::string_view name = "content-type:";
    if (line.starts_with("HTTP/")) {
        sink->content_type.reset();
    } else if (!sink->content_type && starts_with_ignoring_case(line, name)) {
        // Copied into a string because curl's buffer is valid only during this call.
        sink->content_type = std::string(trim_whitespace(line.substr(name.size())));
    }
    // Any other count would make curl abort the transfer, so ignored lines also report their full
    // length.
    return size * count;
}

// An absent header and a refused value both give the default. A present but empty value is not
// treated as absent: it goes through the same validity check as other values.
std::string served_content_type(const std::optional<std::string>& raw) {
    return raw && is_valid_header_value(*raw) ? *raw : default_content_type;
}

// Also covers a URL that cannot be bound, a redirect target that does not parse and too many
// redirects, so an earlier hop may already have been answered.
tl::unexpected<network_failure> send_failed(const std::string& why) {
    return tl::unexpected(network_failure{"mfeproxy: fetch falhou: " + why});
}

tl::unexpected<network_failure> body_failed(const std::string& why) {
    return tl::unexpected(network_failure{"mfeproxy: leitura do body falhou: " + why});
}

}  // namespace

tl::expected<remote_answer, network_failure> fetch_remote(const net::net_session& session,
                                                          const net::allow_list& allowed, const net::url& target,
                                                          const fetch_limits& limits) {
    auto easy = session.new_easy();
    if (!easy) {
        return send_failed(easy.error().message);
    }
    CURL* handle = easy->get();
    char error_text[CURL_ERROR_SIZE] = {};
    body_sink sink;
    sink.limit = limits.max_body_bytes;
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error_text);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, collect_body);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, collect_header);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &sink);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, static_cast<long>(limits.connect_timeout.count()));
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits.stall_timeout.count()));
    // Redirects are followed here, one checked hop at a time, never by curl.
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);

    net::url current = target;
    // Here hop is the number of redirects followed so far. With max_redirects at 10, hops 0 to 9
    // may each lead to another, and an allowed redirect at hop 10 is an error, which makes 11
    // requests at most.
    for (int hop = 0;; ++hop) {
        // The easy handle only borrows the parsed URL owned by this result, so it has to stay
        // alive until the transfer of this iteration is over.
        auto bound = net::bind_checked_target(handle, current);
        if (!bound) {
            return send_failed(bound.error().message);
        }
        // Drops the body of the redirect answer just followed, so the size limit counts afresh on
        // each hop. The content type needs no reset here, because collect_header clears it at the
        // next status line.
        sink.body.clear();
        sink.too_large = false;
        error_text[0] = '\0';
        const CURLcode code = curl_easy_perform(handle);
        long status = 0;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
        if (code != CURLE_OK) {
            // The size limit is tested first because curl's own text would only mention a write
            // error. After that the detailed error buffer is preferred, and the generic text for
            // the code is the last resort.
            const std::string why = sink.too_large
                                        ? "body larger than " + std::to_string(limits.max_body_bytes) + " bytes"
                                    : error_text[0] != '\0' ? std::string(error_text)
                                                            : std::string(curl_easy_strerror(code));
            // An answer whose status line arrived failed while its body was read.
            return status > 0 ? body_failed(why) : send_failed(why);
        }
        auto next = net::redirect_target(handle);
        if (!next) {
            return send_failed(next.error().message);
        }
        // The allow-list is asked before the hop limit, so a redirect to a refused host is
        // returned with its 3xx status even when the limit is already used up.
        if (next->has_value() && allowed.allows(**next)) {
            if (hop >= limits.max_redirects) {
                return send_failed("too many redirects (more than " + std::to_string(limits.max_redirects) + ")");
            }
            current = std::move(**next);
            continue;
        }
        return remote_answer{static_cast<int>(status), served_content_type(sink.content_type), std::move(sink.body)};
    }
}

}  // namespace deskhost::mfe_proxy
