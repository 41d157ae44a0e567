#pragma once

#include <string>
#include <string_view>

#include "support/error.hpp"

namespace deskhost::net {

// WHATWG "domain to ASCII" with beStrict = false: UTS #46 processing with
// CheckHyphens=false, CheckBidi=true, CheckJoiners=true, UseSTD3ASCIIRules=false,
// Transitional_Processing=false, VerifyDnsLength=false. `domain` is UTF-8.
// A plain ASCII domain without "xn--" labels is only lower-cased.
//
// Backed by ICU's UTS #46 implementation (the one WebKit and Chromium use);
// libidn2 applies IDNA2008 on top, which refuses names browsers accept
// (symbols such as U+2615, hyphens in the third and fourth positions).
[[nodiscard]] result<std::string> domain_to_ascii(std::string_view domain);

}  // namespace deskhost::net
