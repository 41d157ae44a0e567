// Fuzzes the checking of `mfeproxy` requests, the gate every remote script
// passes. Besides "never crashes", it checks the properties the gate's safety
// rests on, for every input:
// - the outcome is an allowed target or a 400/403 refusal;
// - an allowed target is https, has a domain host inside the allow-list, and
//   serialises to a text that parses back to itself;
// - libcurl reads the same host out of that text (or refuses it), never
//   another host.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>

#include "mfe_proxy/request_check.hpp"
#include "net/checked_target.hpp"
#include "net/net_session.hpp"

namespace {

using namespace deskhost;

const net::allow_list& fuzz_allow_list() {
    static const net::allow_list list =
        *net::allow_list::create({"brisko.localhost", "varnoq.localhost", "brisko-cdn.localhost", "quelso.localhost"});
    return list;
}

[[noreturn]] void broken(const char* what, const std::string& detail) {
    std::fprintf(stderr, "property broken: %s: %s\n", what, detail.c_str());
    std::abort();
}

void check_url_properties(const net::url& target) {
    const auto again = net::parse_url(target.href);
    if (!again || again->href != target.href) {
        broken("serialisation does not read back", target.href);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool curl_ready = net::net_session::create({}).has_value();
    const std::string input(reinterpret_cast<const char*>(data), size);

    // The raw input as a target URL, for the parser alone.
    if (const auto parsed = net::parse_url(input); parsed) {
        check_url_properties(*parsed);
    }

    // The input as the path of a request, and as a whole request URI.
    for (const std::string& uri : {"mfeproxy://proxy/" + input, input}) {
        const mfe_proxy::check_outcome outcome = mfe_proxy::check_request(uri, fuzz_allow_list());
        if (const auto* refusal = std::get_if<scheme_response>(&outcome)) {
            if (refusal->status != 400 && refusal->status != 403) {
                broken("unexpected refusal status", refusal->body);
            }
            continue;
        }
        const net::url& target = std::get<net::url>(outcome);
        if (target.scheme != "https" || !target.host || target.host->type != net::host_type::domain ||
            !net::host_within_domains(target.host->text, fuzz_allow_list().domains())) {
            broken("allowed a target outside the rule", target.href);
        }
        check_url_properties(target);
        if (curl_ready) {
            net::curl_easy_handle easy(curl_easy_init());
            const auto bound = net::bind_checked_target(easy.get(), target);
            if (!bound && bound.error().category == error_category::not_allowed) {
                broken("libcurl reads another host", bound.error().message);
            }
        }
    }
    return 0;
}
