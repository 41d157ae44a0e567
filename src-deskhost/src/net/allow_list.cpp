/*
 * Decides whether a URL's host belongs to a fixed set of base domains. create accepts only entries
 * already in the parser's normal form, which lets host_within_domains compare plain bytes later
 * without folding case or converting anything.
 */
#include "net/allow_list.hpp"

namespace deskhost::net {

bool host_within_domains(std::string_view host, const std::vector<std::string>& domains) {
    for (const std::string& domain : domains) {
        if (host == domain) {
            return true;
        }
        // The dot test keeps the match on a label boundary. For the domain "a.com", "x.a.com" has
        // a dot at index 1 and matches, while "xa.com" has "x" at index 0 and does not. The size
        // test keeps that index from wrapping below zero.
        if (host.size() > domain.size() && host.ends_with(domain) && host[host.size() - domain.size() - 1] == '.') {
            return true;
        }
    }
    return false;
}

result<allow_list> allow_list::create(std::vector<std::string> base_domains) {
    for (const std::string& domain : base_domains) {
        const auto refuse = [&](std::string_view why) {
            return fail(error_category::invalid_argument,
                        "allow-list base domain \"" + domain + "\" is not usable: " + std::string(why));
        };
        if (domain.empty() || domain.front() == '.' || domain.back() == '.' || domain.find("..") != std::string::npos) {
            return refuse("empty label");
        }
        auto parsed = parse_host(domain, true);
        if (!parsed) {
            return refuse(parsed.error().message);
        }
        if (parsed->type != host_type::domain) {
            return refuse("not a domain name");
        }
        // An entry the parser would rewrite is refused rather than corrected, and the message
        // quotes the form to use.
        if (parsed->text != domain) {
            return refuse("not in normalised form (expected \"" + parsed->text + "\")");
        }
    }
    // An empty list gets through the loop and gives an allow-list that matches no host.
    return allow_list(std::move(base_domains));
}

bool allow_list::allows_host(const url_host& host) const {
    return host.type == host_type::domain && host_within_domains(host.text, m_domains);
}

bool allow_list::allows(const url& target) const {
    // The host is optional, so its presence is tested before it is dereferenced.
    return target.scheme == "https" && target.host && allows_host(*target.host);
}

std::string allow_list::patterns() const {
    std::string out;
    for (const std::string& domain : m_domains) {
        if (!out.empty()) {
            out += ", ";
        }
        out += "*." + domain;
    }
    return out;
}

}  // namespace deskhost::net
