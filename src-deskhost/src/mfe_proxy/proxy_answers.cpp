/*
 * Builds the responses the proxy hands back: a plain-text error, or a served file with headers
 * telling its source. file_answer checks the status and content type first and turns to
 * error_answer when they cannot be sent, so a damaged record ends as a 502 instead of a malformed
 * header. Both take the reason phrase from one table, and nothing here keeps state between calls.
 */
#include "mfe_proxy/proxy_answers.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace deskhost::mfe_proxy {

namespace {

constexpr const char* assembly_failed = "mfeproxy: falha ao montar resposta";

}  // namespace

std::string reason_phrase(int status) {
    static constexpr std::array<std::pair<int, const char*>, 40> phrases{{
        {100, "Continue"},
        {101, "Switching Protocols"},
        {200, "OK"},
        {201, "Created"},
        {202, "Accepted"},
        {203, "Non-Authoritative Information"},
        {204, "No Content"},
        {205, "Reset Content"},
        {206, "Partial Content"},
        {300, "Multiple Choices"},
        {301, "Moved Permanently"},
        {302, "Found"},
        {303, "See Other"},
        {304, "Not Modified"},
        {307, "Temporary Redirect"},
        {308, "Permanent Redirect"},
        {400, "Bad Request"},
        {401, "Unauthorized"},
        {402, "Payment Required"},
        {403, "Forbidden"},
        {404, "Not Found"},
        {405, "Method Not Allowed"},
        {406, "Not Acceptable"},
        {408, "Request Timeout"},
        {409, "Conflict"},
        {410, "Gone"},
        {411, "Length Required"},
        {412, "Precondition Failed"},
        {413, "Content Too Large"},
        {414, "URI Too Long"},
        {415, "Unsupported Media Type"},
        {416, "Range Not Satisfiable"},
        {422, "Unprocessable Content"},
        {429, "Too Many Requests"},
        {500, "Internal Server Error"},
        {501, "Not Implemented"},
        {502, "Bad Gateway"},
        {503, "Service Unavailable"},
        {504, "Gateway Timeout"},
        {505, "HTTP Version Not Supported"},
    }};
    // A code not listed, such as 299, falls through to the empty phrase; file_answer still sends
    // such a status.
    for (const auto& [code, phrase] : phrases) {
        if (code == status) {
            return phrase;
        }
    }
    return "";
}

bool is_valid_header_value(std::string_view value) {
    // Bytes are compared as unsigned, so 0xE9 is 233 and lies above the range. CR and LF are
    // refused, which keeps a value from starting another header line. An empty value passes, as it
    // has no byte to refuse.
    return std::all_of(value.begin(), value.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte == '\t' || (byte >= 0x20 && byte <= 0x7E);
    });
}

// The text is not checked for header characters, since it travels as the body.
scheme_response error_answer(int status, std::string text) {
    return scheme_response{status,
                           reason_phrase(status),
                           {{"Content-Type", "text/plain; charset=utf-8"}, {"Access-Control-Allow-Origin", "*"}},
                           std::move(text)};
}

scheme_response file_answer(int status, std::string content_type, std::string body, answer_source source) {
    // Only three-digit statuses pass. decode_meta accepts 0 to 65535, so a record with status 70
    // loads and is stopped here.
    if (status < 100 || status > 999 || !is_valid_header_value(content_type)) {
        return error_answer(502, assembly_failed);
    }
    // With no-store the browser keeps no copy of its own, so a later load comes back to the proxy
    // and gets a fresh source header.
    return scheme_response{status,
                           reason_phrase(status),
                           {{"Content-Type", std::move(content_type)},
                            {"X-Mfe-Proxy-Cache", source == answer_source::network ? "network" : "disk-fallback"},
                            {"Cache-Control", "no-store"},
                            {"Access-Control-Allow-Origin", "*"},
                            {"Access-Control-Expose-Headers", "X-Mfe-Proxy-Cache"}},
                           std::move(body)};
}

}  // namespace deskhost::mfe_proxy
