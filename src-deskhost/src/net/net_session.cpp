#include "net/net_session.hpp"

#include <fstream>
#include <iterator>
#include <mutex>

#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace deskhost::net {

namespace {

result<void> global_init() {
    static const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (code != CURLE_OK) {
        return fail(error_category::network, std::string("libcurl initialisation failed: ") + curl_easy_strerror(code),
                    static_cast<int>(code));
    }
    return {};
}

result<std::string> read_text_file(const std::filesystem::path& path, std::string_view what) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return fail(error_category::io, "cannot read " + std::string(what) + " " + path.string());
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return fail(error_category::io, "cannot read " + std::string(what) + " " + path.string());
    }
    return text;
}

std::optional<std::filesystem::path> default_system_bundle() {
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    if (info != nullptr && info->cainfo != nullptr && *info->cainfo != '\0') {
        return std::filesystem::path(info->cainfo);
    }
    return std::nullopt;
}

constexpr std::string_view pem_certificate = "-----BEGIN CERTIFICATE-----";

// Checks one option-setting call; the option's name goes into the message.
result<void> check(CURLcode code, const char* option) {
    if (code != CURLE_OK) {
        return fail(error_category::network, std::string("cannot set ") + option + ": " + curl_easy_strerror(code),
                    static_cast<int>(code));
    }
    return {};
}

using x509_store_handle = handle<X509_STORE, X509_STORE_free>;
using bio_handle = handle<BIO, BIO_free_all>;
void free_x509_infos(STACK_OF(X509_INFO) * infos) {
    sk_X509_INFO_pop_free(infos, X509_INFO_free);
}
using x509_info_stack = handle<STACK_OF(X509_INFO), free_x509_infos>;

// Adds every certificate of a PEM text to `store`; returns how many.
std::size_t add_pem_certificates(X509_STORE* store, const std::string& pem) {
    bio_handle bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    if (!bio) {
        return 0;
    }
    x509_info_stack infos(PEM_X509_INFO_read_bio(bio.get(), nullptr, nullptr, nullptr));
    if (!infos) {
        return 0;
    }
    std::size_t added = 0;
    for (int i = 0; i < sk_X509_INFO_num(infos.get()); ++i) {
        const X509_INFO* info = sk_X509_INFO_value(infos.get(), i);
        if (info->x509 != nullptr && X509_STORE_add_cert(store, info->x509) == 1) {
            ++added;
        }
    }
    return added;
}

// Called by libcurl for each new TLS context: hands it the shared store.
CURLcode use_shared_store(CURL*, void* ssl_ctx, void* store) {
    SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(ssl_ctx), static_cast<X509_STORE*>(store));
    return CURLE_OK;
}

}  // namespace

// Built on first use: parsing the system bundle costs tens of milliseconds,
// which start-up should not pay before the window opens. Once built, it is
// shared for good; a build that fails is the error of the request that asked,
// and the next request tries again (a bundle being replaced by a package
// update is there a moment later).
struct net_session::trust_store {
    std::optional<std::filesystem::path> system_bundle;
    std::string extra_pem;

    // The shared store, or null when there is nothing to share (no system
    // bundle known and no extra CA: libcurl's own defaults apply).
    result<X509_STORE*> get() {
        std::lock_guard lock(m_mutex);
        if (!m_built) {
            if (auto built = build(); !built) {
                return fail(built.error());
            }
            m_built = true;
        }
        return m_store.get();
    }

    std::size_t count() {
        std::lock_guard lock(m_mutex);
        return m_count;
    }

private:
    result<void> build() {
        std::string system_pem;
        if (system_bundle) {
            auto text = read_text_file(*system_bundle, "system CA bundle");
            if (text) {
                system_pem = std::move(*text);
            } else if (extra_pem.empty()) {
                return fail(text.error());
            }
            // Otherwise a missing system bundle is not fatal: with the extra
            // CA the development back end still verifies, and nothing else is
            // trusted.
        }
        if (system_pem.empty() && extra_pem.empty()) {
            return {};
        }
        x509_store_handle store(X509_STORE_new());
        if (!store) {
            return fail(error_category::internal, "cannot make the certificate store (out of memory)");
        }
        const std::size_t from_system = add_pem_certificates(store.get(), system_pem);
        if (from_system == 0 && extra_pem.empty()) {
            return fail(error_category::invalid_argument,
                        "system CA bundle " + system_bundle->string() + " holds no usable certificate");
        }
        m_count = from_system + add_pem_certificates(store.get(), extra_pem);
        m_store = std::move(store);
        return {};
    }

    std::mutex m_mutex;
    bool m_built = false;
    x509_store_handle m_store;
    std::size_t m_count = 0;
};

net_session::net_session(std::shared_ptr<trust_store> store, bool extra)
    : m_store(std::move(store)), m_trusts_extra_ca(extra) {}

result<std::shared_ptr<const net_session>> net_session::create(const tls_settings& settings) {
    if (auto init = global_init(); !init) {
        return fail(init.error());
    }
    auto store = std::make_shared<trust_store>();
    if (settings.extra_ca_file) {
        auto text = read_text_file(*settings.extra_ca_file, "extra CA file");
        if (!text) {
            return fail(text.error());
        }
        if (text->find(pem_certificate) == std::string::npos) {
            return fail(error_category::invalid_argument,
                        "extra CA file " + settings.extra_ca_file->string() + " holds no PEM certificate");
        }
        // A bad development CA is a start-up error, so it is checked now
        // (one certificate, cheap); the system bundle waits for first use.
        x509_store_handle check(X509_STORE_new());
        if (!check || add_pem_certificates(check.get(), *text) == 0) {
            return fail(error_category::invalid_argument,
                        "extra CA file " + settings.extra_ca_file->string() + " holds no usable certificate");
        }
        store->extra_pem = std::move(*text);
    }
    store->system_bundle = settings.system_ca_bundle ? settings.system_ca_bundle : default_system_bundle();
    return std::make_shared<const net_session>(std::move(store), settings.extra_ca_file.has_value());
}

std::size_t net_session::trusted_certificate_count() const {
    (void)m_store->get();
    return m_store->count();
}

result<void> net_session::apply_tls_rule(CURL* easy) const {
    if (easy == nullptr) {
        return fail(error_category::internal, "no easy handle");
    }
    result<void> step =
        check(curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L), "CURLOPT_SSL_VERIFYPEER")
            .and_then(
                [&] { return check(curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L), "CURLOPT_SSL_VERIFYHOST"); })
            .and_then(
                [&] { return check(curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https"), "CURLOPT_PROTOCOLS_STR"); })
            .and_then([&] {
                return check(curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https"),
                             "CURLOPT_REDIR_PROTOCOLS_STR");
            })
            .and_then([&] {
                return check(curl_easy_setopt(easy, CURLOPT_SSLVERSION, CURL_SSLVERSION_TLSv1_2), "CURLOPT_SSLVERSION");
            });
    if (!step) {
        return step;
    }
    auto shared = m_store->get();
    if (!shared) {
        return fail(shared.error());
    }
    X509_STORE* store = *shared;
    if (store == nullptr) {
        return step;
    }
    // The shared store replaces curl's own loading of the CA file and folder.
    return check(curl_easy_setopt(easy, CURLOPT_CAINFO, nullptr), "CURLOPT_CAINFO")
        .and_then([&] { return check(curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr), "CURLOPT_CAPATH"); })
        .and_then([&] {
            return check(curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, use_shared_store),
                         "CURLOPT_SSL_CTX_FUNCTION");
        })
        .and_then([&] { return check(curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, store), "CURLOPT_SSL_CTX_DATA"); });
}

result<curl_easy_handle> net_session::new_easy() const {
    curl_easy_handle easy(curl_easy_init());
    if (!easy) {
        return fail(error_category::network, "curl_easy_init failed");
    }
    if (auto applied = apply_tls_rule(easy.get()); !applied) {
        return fail(applied.error());
    }
    if (auto nosignal = check(curl_easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L), "CURLOPT_NOSIGNAL"); !nosignal) {
        return fail(nosignal.error());
    }
    return easy;
}

}  // namespace deskhost::net
