#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <curl/curl.h>

#include "net/curl_handles.hpp"
#include "support/error.hpp"

namespace deskhost::net {

struct tls_settings {
    // One extra CA certificate file (PEM) trusted besides the system store.
    // Development and test builds only: release builds leave it empty.
    std::optional<std::filesystem::path> extra_ca_file;
    // The system store as a PEM bundle. Empty: libcurl's built-in default
    // (on Debian /etc/ssl/certs/ca-certificates.crt).
    std::optional<std::filesystem::path> system_ca_bundle;
};

// The host's network settings, made once at start-up and shared by every
// user of libcurl (the `mfeproxy` fetches and the HTTP service).
//
// The TLS rule lives here and nowhere else: peer and host name verification
// are always on, only https is spoken (also after redirects), TLS 1.2 at
// least, and the trust store is the system store plus, in development and
// test builds, one extra CA. The extra CA is added to the system bundle, not
// swapped for it: the combined PEM bundle is built once here and handed to
// each transfer from memory.
class net_session {
public:
    // Initialises libcurl (once per process) and reads the CA files. Fails
    // when the extra CA file is set but unreadable or holds no certificate.
    [[nodiscard]] static result<std::shared_ptr<const net_session>> create(const tls_settings& settings);

    // Applies the TLS rule to `easy`. Every easy handle of the host passes
    // here before it is performed.
    [[nodiscard]] result<void> apply_tls_rule(CURL* easy) const;

    // A fresh easy handle with the TLS rule applied and signals off (the
    // handle will run on a worker thread).
    [[nodiscard]] result<curl_easy_handle> new_easy() const;

    [[nodiscard]] bool trusts_extra_ca() const { return !m_ca_bundle.empty(); }

    explicit net_session(std::string ca_bundle) : m_ca_bundle(std::move(ca_bundle)) {}

private:
    std::string m_ca_bundle;  // system + extra PEM; empty: libcurl's own system store
};

}  // namespace deskhost::net
