#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include <gtest/gtest.h>

#include "mfe_proxy/mfe_proxy.hpp"
#include "mfe_proxy/request_check.hpp"
#include "support/https_test_server.hpp"
#include "support/temp_dir.hpp"

namespace deskhost::mfe_proxy {

// A proxy configuration for tests: the four loopback test domains, a fresh
// app-cache folder, and a network session that trusts the test CA.
struct proxy_test_env {
    testing::temp_dir cache_root;
    mfe_proxy_config config{
        *net::allow_list::create({"brisko.localhost", "varnoq.localhost", "brisko-cdn.localhost", "quelso.localhost"}),
        cache_root.path(),
        *net::net_session::create({testing::test_certificates().ca_file, std::nullopt}),
        {}};

    [[nodiscard]] std::filesystem::path folder() const { return cache_root.path() / "mfe-assets"; }

    // The answer to "mfeproxy://proxy/{target, encoded}", the way the handler
    // produces it, but on this thread.
    [[nodiscard]] scheme_response serve(std::string_view target_url) const {
        check_outcome outcome = check_request("mfeproxy://proxy/" + encode_component(target_url), config.allowed);
        if (auto* refusal = std::get_if<scheme_response>(&outcome)) {
            return *refusal;
        }
        return serve_target(config, std::get<net::url>(outcome));
    }

    // encodeURIComponent, as the web side's toMfeProxyUrl does.
    static std::string encode_component(std::string_view text) {
        static constexpr char digits[] = "0123456789ABCDEF";
        std::string out;
        for (unsigned char c : text) {
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                std::string_view("-_.!~*'()").find(static_cast<char>(c)) != std::string_view::npos) {
                out.push_back(static_cast<char>(c));
            } else {
                out += {'%', digits[c >> 4], digits[c & 0xF]};
            }
        }
        return out;
    }
};

// The value of header `name` in `response`, "" when absent.
inline std::string header_value(const scheme_response& response, std::string_view name) {
    for (const auto& [key, value] : response.headers) {
        if (key == name) {
            return value;
        }
    }
    return "";
}

inline bool has_header(const scheme_response& response, std::string_view name) {
    for (const auto& header : response.headers) {
        if (header.first == name) {
            return true;
        }
    }
    return false;
}

}  // namespace deskhost::mfe_proxy
