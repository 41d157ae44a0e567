/*
 * Builds the text of a Content-Security-Policy and the script hashes that can be added to it. Both
 * results are computed from the arguments alone.
 */
#include "framework/csp.hpp"

#include <array>

#include <sodium.h>

namespace deskhost {

std::string render_csp(const content_security_policy& policy, const csp_additions& additions) {
    std::string out;
    for (const csp_directive& directive : policy.directives) {
        if (!out.empty()) {
            out.append("; ");
        }
        out.append(directive.name);
        for (const std::string& source : directive.sources) {
            out.append(" ").append(source);
        }
        // Additions extend a directive the policy already has; none is created for them. Without a
        // "style-src" entry the nonce does not appear in the result, and the same holds for hashes
        // and "script-src".
        if (directive.name == "style-src" && !additions.style_nonce.empty()) {
            out.append(" 'nonce-").append(additions.style_nonce).append("'");
        }
        if (directive.name == "script-src") {
            for (const std::string& hash : additions.script_hashes) {
                out.append(" '").append(hash).append("'");
            }
        }
    }
    return out;
}

std::string csp_script_hash(std::string_view script) {
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(script.data()), script.size());
    // A 32-byte digest encodes to 44 characters plus the terminating zero, so the result with its
    // prefix has 51 characters.
    std::array<char, sodium_base64_ENCODED_LEN(crypto_hash_sha256_BYTES, sodium_base64_VARIANT_ORIGINAL)> encoded{};
    sodium_bin2base64(encoded.data(), encoded.size(), digest.data(), digest.size(), sodium_base64_VARIANT_ORIGINAL);
    return std::string("sha256-") + encoded.data();
}

}  // namespace deskhost
