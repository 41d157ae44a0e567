#include "net/net_session.hpp"

#include <fstream>
#include <iterator>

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

}  // namespace

result<std::shared_ptr<const net_session>> net_session::create(const tls_settings& settings) {
    if (auto init = global_init(); !init) {
        return fail(init.error());
    }
    if (!settings.extra_ca_file) {
        return std::make_shared<const net_session>(std::string{});
    }
    auto extra = read_text_file(*settings.extra_ca_file, "extra CA file");
    if (!extra) {
        return fail(extra.error());
    }
    if (extra->find(pem_certificate) == std::string::npos) {
        return fail(error_category::invalid_argument,
                    "extra CA file " + settings.extra_ca_file->string() + " holds no PEM certificate");
    }
    std::string bundle;
    const std::optional<std::filesystem::path> system =
        settings.system_ca_bundle ? settings.system_ca_bundle : default_system_bundle();
    if (system) {
        // A missing system bundle is not fatal: the extra CA alone still
        // verifies the development back end, and nothing else is trusted.
        if (auto text = read_text_file(*system, "system CA bundle"); text) {
            bundle = std::move(*text);
        }
    }
    if (!bundle.empty() && bundle.back() != '\n') {
        bundle.push_back('\n');
    }
    bundle += *extra;
    return std::make_shared<const net_session>(std::move(bundle));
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
    if (!step || m_ca_bundle.empty()) {
        return step;
    }
    curl_blob blob{};
    blob.data = const_cast<char*>(m_ca_bundle.data());  // NOLINT: libcurl copies it (CURL_BLOB_COPY)
    blob.len = m_ca_bundle.size();
    blob.flags = CURL_BLOB_COPY;
    return check(curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob), "CURLOPT_CAINFO_BLOB").and_then([&] {
        // The bundle already holds the system store: do not load it twice.
        return check(curl_easy_setopt(easy, CURLOPT_CAINFO, nullptr), "CURLOPT_CAINFO");
    });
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
