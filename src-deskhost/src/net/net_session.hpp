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
// swapped for it.
//
// The trust store is parsed once into one OpenSSL certificate store that
// every transfer shares (reference-counted, read-only once built). Parsing
// the system bundle costs tens of milliseconds, which would otherwise be paid
// by every request, since each `mfeproxy` request uses a new client; it is
// done when the first transfer needs it, so start-up does not wait for it.
class net_session {
public:
    // Initialises libcurl (once per process) and checks the extra CA file.
    // Fails when it is set but unreadable or holds no certificate. The system
    // bundle is read by the first transfer.
    [[nodiscard]] static result<std::shared_ptr<const net_session>> create(const tls_settings& settings);

    // Applies the TLS rule to `easy`. Every easy handle of the host passes
    // here before it is performed. The first one builds the shared store; a
    // system bundle that cannot be read or holds no certificate is then this
    // call's error (and the next call tries again).
    [[nodiscard]] result<void> apply_tls_rule(CURL* easy) const;

    // A fresh easy handle with the TLS rule applied and signals off (the
    // handle will run on a worker thread).
    [[nodiscard]] result<curl_easy_handle> new_easy() const;

    [[nodiscard]] bool trusts_extra_ca() const { return m_trusts_extra_ca; }
    // How many certificates the shared store holds (0: libcurl's own
    // defaults, or a store that could not be built); builds the store if no
    // transfer has yet.
    [[nodiscard]] std::size_t trusted_certificate_count() const;

    struct trust_store;  // the shared OpenSSL store, built on first use
    net_session(std::shared_ptr<trust_store> store, bool extra);

private:
    std::shared_ptr<trust_store> m_store;
    bool m_trusts_extra_ca = false;
};

}  // namespace deskhost::net
