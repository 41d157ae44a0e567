/*
 * Converts a UTF-8 domain to the ASCII form used for host comparison. Plain ASCII names are
 * lower-cased directly; names with other characters or an "xn--" label go through one shared ICU
 * instance, whose error flags are filtered by ignored_errors. The ICU call gets a second attempt
 * if its first output buffer is too small.
 */
#include "net/idna.hpp"

#include <algorithm>
#include <cstdint>

#include <unicode/uidna.h>

#include "support/handle.hpp"

namespace deskhost::net {

namespace {

using idna_handle = handle<UIDNA, uidna_close>;

constexpr const char* invalid_domain = "invalid international domain name";

// The UTS #46 instance is immutable after creation, and ICU documents it as
// safe to share between threads.
const UIDNA* uts46() {
    // Opened once, on the first call that needs ICU, with initialisation that C++ makes
    // thread-safe. A failed open is remembered as null, so later calls in the process report it
    // too without trying again.
    static const idna_handle instance = [] {
        UErrorCode status = U_ZERO_ERROR;
        UIDNA* raw = uidna_openUTS46(UIDNA_NONTRANSITIONAL_TO_ASCII | UIDNA_CHECK_BIDI | UIDNA_CHECK_CONTEXTJ, &status);
        return idna_handle(U_SUCCESS(status) ? raw : nullptr);
    }();
    return instance.get();
}

// Errors the URL standard switches off: CheckHyphens=false and
// VerifyDnsLength=false. Everything else ICU reports is a failure.
constexpr std::uint32_t ignored_errors = UIDNA_ERROR_EMPTY_LABEL | UIDNA_ERROR_LABEL_TOO_LONG |
                                         UIDNA_ERROR_DOMAIN_NAME_TOO_LONG | UIDNA_ERROR_LEADING_HYPHEN |
                                         UIDNA_ERROR_TRAILING_HYPHEN | UIDNA_ERROR_HYPHEN_3_4;

bool is_ascii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// ASCII names with such a label still need ICU to decode and validate it. In "a.xn--b" the first
// label is "a", the next starts at index 2 and matches. Setting bit 0x20 folds "X" and "N" to
// lower case, so "XN--" is found as well.
bool has_punycode_label(std::string_view domain) {
    for (std::size_t start = 0; start <= domain.size();) {
        std::size_t end = domain.find('.', start);
        if (end == std::string_view::npos) {
            end = domain.size();
        }
        std::string_view label = domain.substr(start, end - start);
        if (label.size() >= 4 && (label[0] | 0x20) == 'x' && (label[1] | 0x20) == 'n' && label[2] == '-' &&
            label[3] == '-') {
            return true;
        }
        start = end + 1;
    }
    return false;
}

}  // namespace

result<std::string> domain_to_ascii(std::string_view domain) {
    // An empty domain also takes this path and comes back as an empty string, without the
    // emptiness check made after ICU.
    if (is_ascii(domain) && !has_punycode_label(domain)) {
        std::string lowered(domain);
        // Only A to Z are changed, by hand, so the process locale has no influence.
        std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                       [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; });
        return lowered;
    }
    const UIDNA* idna = uts46();
    if (idna == nullptr) {
        return fail(error_category::internal, "IDNA support is unavailable (ICU UTS #46 could not be opened)");
    }
    // ICU takes lengths as int32_t. This bound keeps both the input length and the doubled buffer
    // size below within that range.
    if (domain.size() > INT32_MAX / 4) {
        return fail(error_category::invalid_argument, invalid_domain);
    }
    // A first guess: 10 input bytes get the minimum of 64, and 40 get 80.
    std::string out(std::max<std::size_t>(domain.size() * 2, 64), '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        UErrorCode status = U_ZERO_ERROR;
        UIDNAInfo info = UIDNA_INFO_INITIALIZER;
        const int32_t length = uidna_nameToASCII_UTF8(idna, domain.data(), static_cast<int32_t>(domain.size()),
                                                      out.data(), static_cast<int32_t>(out.size()), &info, &status);
        // On overflow ICU still returns the length it needs, so the second attempt has an exact
        // size plus one byte for the terminator. A second overflow is not retried and falls into
        // the failure check below.
        if (status == U_BUFFER_OVERFLOW_ERROR && attempt == 0) {
            out.assign(static_cast<std::size_t>(length) + 1, '\0');
            continue;
        }
        // ICU reports faults in the name itself through info.errors while status can still be a
        // success, so both are tested.
        if (U_FAILURE(status) || (info.errors & ~ignored_errors) != 0) {
            return fail(error_category::invalid_argument, invalid_domain);
        }
        out.resize(static_cast<std::size_t>(length));
        // A name made only of characters the mapping removes, such as a lone soft hyphen, becomes
        // empty. The empty-label error is among the ignored ones, so this case needs its own
        // check.
        if (out.empty()) {
            return fail(error_category::invalid_argument, invalid_domain);
        }
        return out;
    }
    return fail(error_category::invalid_argument, invalid_domain);
}

}  // namespace deskhost::net
