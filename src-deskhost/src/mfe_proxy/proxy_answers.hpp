#pragma once

#include <string>
#include <string_view>

#include "framework/scheme.hpp"

namespace deskhost::mfe_proxy {

// Where an answer's body came from, sent as "X-Mfe-Proxy-Cache".
enum class answer_source { network, disk_fallback };

// A refusal or failure: the text as body, "Content-Type" text/plain UTF-8 and
// "Access-Control-Allow-Origin" "*", nothing else (no cache headers).
[[nodiscard]] scheme_response error_answer(int status, std::string text);

// A served file. Headers in this order: Content-Type, X-Mfe-Proxy-Cache,
// Cache-Control: no-store, Access-Control-Allow-Origin: *, and
// Access-Control-Expose-Headers naming X-Mfe-Proxy-Cache so page scripts can
// read where the file came from. When the status or the content type cannot
// go into an HTTP answer (possible only from an edited meta file), the answer
// is 502 "mfeproxy: falha ao montar resposta".
[[nodiscard]] scheme_response file_answer(int status, std::string content_type, std::string body, answer_source source);

// A header value an answer can carry: visible ASCII and tab only.
[[nodiscard]] bool is_valid_header_value(std::string_view value);

// The standard reason phrase of `status`, "" for codes without one.
[[nodiscard]] std::string reason_phrase(int status);

}  // namespace deskhost::mfe_proxy
