/*
 * Turns raw header lines into a status, a status text and a header list, and looks headers up by
 * name. The reader is fed line by line: a status line clears what was collected, later lines add
 * to it, and the blank line reports the block as complete without clearing it. The block stays
 * readable until the next status line or a reset.
 */
#include "services/http/response_head.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace deskhost {

namespace {

bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values other than EOF, hence the cast for
               // bytes above 0x7F.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

// The view points into the stored header value, so it must not outlive this head or be used after
// its headers change.
std::optional<std::string_view> response_head::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (same_name(key, name)) {
            return std::string_view(value);
        }
    }
    return std::nullopt;
}

bool response_head_reader::take_line(std::string_view line) {
    if (line.empty()) {
        return false;
    }
    if (line == "\r\n" || line == "\n") {
        return true;
    }
    if (line.starts_with("HTTP/")) {
        // "HTTP/1.1 200 OK", "HTTP/2 200": a new block starts.
        m_head = {};
        std::string_view rest = line.substr(line.find(' ') == std::string_view::npos ? line.size() : line.find(' '));
        rest = trim(rest);
        const auto space = rest.find(' ');
        const std::string_view code = rest.substr(0, space);
        // For "HTTP/1.1 404 Not Found" the code is "404" and the text "Not Found". If no number
        // can be read, the status stays 0 from the reset above.
        std::from_chars(code.data(), code.data() + code.size(), m_head.status);
        m_head.status_text = space == std::string_view::npos ? "" : std::string(trim(rest.substr(space + 1)));
        return false;
    }
    if ((line.front() == ' ' || line.front() == '\t') && !m_head.headers.empty()) {
        // An obsolete folded continuation: part of the previous value.
        m_head.headers.back().second.append(" ").append(trim(line));
        return false;
    }
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) {
        return false;  // not a header line; ignore it like browsers do
    }
    // Splits at the first colon, so a value such as "10:30" keeps its own.
    m_head.headers.emplace_back(std::string(trim(line.substr(0, colon))), std::string(trim(line.substr(colon + 1))));
    return false;
}

}  // namespace deskhost
