#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace deskhost {

using http_header_list = std::vector<std::pair<std::string, std::string>>;

// The status line and headers of one response, as received.
struct response_head {
    long status = 0;
    std::string status_text;   // "" when the protocol carries none (HTTP/2)
    http_header_list headers;  // in order, duplicates kept, bytes as sent

    // The first value of `name` (case-insensitive), if any.
    [[nodiscard]] std::optional<std::string_view> header(std::string_view name) const;
};

// Collects header lines as libcurl hands them over, one per call, and tells
// when a header block ends. A response may carry several blocks: interim 1xx
// answers and redirects each have their own.
class response_head_reader {
public:
    // Takes one line (with its line break). Answers true at the blank line
    // that ends a block; `head()` then holds that block.
    bool take_line(std::string_view line);
    [[nodiscard]] const response_head& head() const { return m_head; }
    // Starts over for the next block.
    void reset() { m_head = {}; }

private:
    response_head m_head;
};

}  // namespace deskhost
