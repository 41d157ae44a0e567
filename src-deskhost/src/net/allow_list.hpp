#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "net/whatwg_url.hpp"
#include "support/error.hpp"

namespace deskhost::net {

// The compiled-in set of base domains that may supply code (the `mfeproxy`
// allow-list) and that the HTTP service may reach (its scope).
//
// A URL is allowed when its scheme is exactly "https" and its host is a
// domain that equals a base domain or ends with "." followed by one. The
// rule runs on the host of a parsed WHATWG URL, so case, IDNA, percent
// escapes and backslashes are already resolved when it looks at the text.
//
// Decisions that keep the rule tight:
// - IP addresses never match, in any notation: they are parsed as addresses,
//   never compared as text.
// - A host with a trailing dot ("a.example.com.") does not match: it names the
//   same DNS node, but it is a different string for TLS names, cookies and the
//   cache key, and nothing the shell builds produces it.
// - The port is not part of the rule.
class allow_list {
public:
    // Each base domain must be a plain lower-case ASCII domain: no IP, no
    // trailing or doubled dot, nothing IDNA or the URL parser would change.
    [[nodiscard]] static result<allow_list> create(std::vector<std::string> base_domains);

    [[nodiscard]] bool allows(const url& target) const;
    [[nodiscard]] bool allows_host(const url_host& host) const;

    // "*.a.com, *.b.com": how the list is quoted in refusals.
    [[nodiscard]] std::string patterns() const;

    [[nodiscard]] const std::vector<std::string>& domains() const { return m_domains; }

private:
    explicit allow_list(std::vector<std::string> domains) : m_domains(std::move(domains)) {}

    std::vector<std::string> m_domains;
};

// The host rule alone, on serialised domain text.
[[nodiscard]] bool host_within_domains(std::string_view host, const std::vector<std::string>& domains);

}  // namespace deskhost::net
