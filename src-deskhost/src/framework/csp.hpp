#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace deskhost {

struct csp_directive {
    std::string name;
    std::vector<std::string> sources;
};

// A Content-Security-Policy as an ordered list of directives.
struct content_security_policy {
    std::vector<csp_directive> directives;
};

// What an HTML answer adds to the policy for its own inline content.
struct csp_additions {
    std::string style_nonce;                 // added to style-src as 'nonce-…'
    std::vector<std::string> script_hashes;  // "sha256-…", added to script-src
};

// Serialises the policy with the additions, directives in their order, e.g.
// "default-src 'self'; script-src 'self' 'sha256-…'". Pure.
[[nodiscard]] std::string render_csp(const content_security_policy& policy, const csp_additions& additions);

// "sha256-{base64}" of a script's exact text, as a CSP hash source.
[[nodiscard]] std::string csp_script_hash(std::string_view script);

}  // namespace deskhost
