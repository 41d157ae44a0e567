/*
 * Parses an absolute URL into its components and a normalised href. The entry point checks the
 * UTF-8, decodes it to code points and trims them, then hands the text to a parser object that
 * lives for one run. Its loop feeds one code point at a time to a state machine, which collects
 * text in a shared buffer and may move the read position back so that the next state rereads a
 * character. After the end of input the path segments are joined and the href is built from the
 * finished components. There is no base URL, so relative input is an error.
 */
#include "net/whatwg_url.hpp"

#include <array>
#include <cstddef>
#include <vector>

#include "net/percent_encoding.hpp"
#include "support/utf8.hpp"

namespace deskhost::net {

namespace {

constexpr int eof = -1;

enum class state {
    scheme_start,
    scheme,
    special_authority_slashes,
    special_authority_ignore_slashes,
    path_or_authority,
    authority,
    host,
    port,
    file,
    file_slash,
    file_host,
    path_start,
    path,
    opaque_path,
    query,
    fragment,
};

struct scheme_port {
    std::string_view scheme;
    std::optional<std::uint16_t> port;
};

// The file entry has no port, so membership in this table, not the port, decides whether a scheme
// is special.
constexpr std::array<scheme_port, 6> special_schemes{{
    {"ftp", 21},
    {"file", std::nullopt},
    {"http", 80},
    {"https", 443},
    {"ws", 80},
    {"wss", 443},
}};

bool is_ascii_alpha(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_ascii_digit(int c) {
    return c >= '0' && c <= '9';
}
char ascii_lower(int c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
}

bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ascii_lower(static_cast<unsigned char>(a[i])) != ascii_lower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

bool is_single_dot_segment(std::string_view s) {
    return s == "." || equals_ignoring_ascii_case(s, "%2e");
}

bool is_double_dot_segment(std::string_view s) {
    return s == ".." || equals_ignoring_ascii_case(s, ".%2e") || equals_ignoring_ascii_case(s, "%2e.") ||
           equals_ignoring_ascii_case(s, "%2e%2e");
}

bool is_windows_drive_letter(std::string_view s) {
    return s.size() == 2 && is_ascii_alpha(static_cast<unsigned char>(s[0])) && (s[1] == ':' || s[1] == '|');
}

bool is_normalized_windows_drive_letter(std::string_view s) {
    return is_windows_drive_letter(s) && s[1] == ':';
}

std::size_t count_code_points(std::string_view utf8) {
    std::size_t count = 0;
    for (char c : utf8) {
        // UTF-8 continuation bytes have the form 10xxxxxx, so skipping them counts the lead bytes:
        // C3 A9 is two bytes but one code point.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

// Leading and trailing C0 controls and spaces go; tabs and newlines go
// everywhere, so "ht\ntp" reads as "http".
std::u32string preprocess(std::u32string_view input) {
    std::size_t begin = 0;
    std::size_t end = input.size();
    while (begin < end && input[begin] <= 0x20) {
        ++begin;
    }
    while (end > begin && input[end - 1] <= 0x20) {
        --end;
    }
    std::u32string out;
    out.reserve(end - begin);
    for (std::size_t i = begin; i < end; ++i) {
        if (input[i] != '\t' && input[i] != '\n' && input[i] != '\r') {
            out.push_back(input[i]);
        }
    }
    return out;
}

// Holds the state of one parse. run moves the result out at the end, so an object serves for one
// call only.
class url_parser {
public:
    explicit url_parser(std::u32string input) : m_input(std::move(input)) {}

    result<url> run();

private:
    [[nodiscard]] int at(std::ptrdiff_t i) const {
        return i >= 0 && static_cast<std::size_t>(i) < m_input.size() ? static_cast<int>(m_input[i]) : eof;
    }
    [[nodiscard]] bool special() const { return m_special; }
    [[nodiscard]] bool is_path_end(int c) const {
        return c == eof || c == '/' || c == '?' || c == '#' || (m_special && c == '\\');
    }
    [[nodiscard]] bool is_slash(int c) const { return c == '/' || (m_special && c == '\\'); }

    void append_encoded(std::string& out, int c, encode_set set) const {
        std::string utf8;
        append_utf8(utf8, static_cast<char32_t>(c));
        append_percent_encoded(out, utf8, set);
    }

    void shorten_path() {
        if (m_url.scheme == "file" && m_segments.size() == 1 && is_normalized_windows_drive_letter(m_segments[0])) {
            return;
        }
        if (!m_segments.empty()) {
            m_segments.pop_back();
        }
    }

    result<void> step(int c);
    std::string serialize() const;

    std::u32string m_input;
    std::ptrdiff_t m_pointer = 0;
    state m_state = state::scheme_start;
    // Text of the part being read, in UTF-8. States clear it before the next part starts, except
    // where a drive letter is carried from the file host to the path.
    std::string m_buffer;
    bool m_at_sign_seen = false;
    bool m_inside_brackets = false;
    bool m_password_token_seen = false;
    bool m_special = false;
    bool m_opaque_path = false;
    // Path pieces without their slashes; run joins them into the path. An opaque path leaves this
    // empty.
    std::vector<std::string> m_segments;
    url m_url;
};

// Handles the character at m_pointer. run adds one after each step, so --m_pointer makes the next
// state read the same character again, and ++m_pointer skips one more.
result<void> url_parser::step(int c) {
    const auto failure = [](const char* what) { return fail(error_category::invalid_argument, what); };
    switch (m_state) {
        case state::scheme_start:
            if (is_ascii_alpha(c)) {
                m_buffer.push_back(ascii_lower(c));
                m_state = state::scheme;
                return {};
            }
            return failure("relative URL without a base");

        case state::scheme:
            if (is_ascii_alpha(c) || is_ascii_digit(c) || c == '+' || c == '-' || c == '.') {
                m_buffer.push_back(ascii_lower(c));
                return {};
            }
            if (c != ':') {
                return failure("relative URL without a base");
            }
            m_url.scheme = std::move(m_buffer);
            m_buffer.clear();
            m_special = is_special_scheme(m_url.scheme);
            if (m_url.scheme == "file") {
                m_state = state::file;
            } else if (m_special) {
                m_state = state::special_authority_slashes;
            } else if (at(m_pointer + 1) == '/') {
                m_state = state::path_or_authority;
                ++m_pointer;
            } else {
                // No slash after the colon, as in "mailto:a@b": the text up to a query or fragment
                // is one string, with no host and no segments.
                m_opaque_path = true;
                m_state = state::opaque_path;
            }
            return {};

        case state::special_authority_slashes:
            m_state = state::special_authority_ignore_slashes;
            // Missing slashes are tolerated: "http:h" steps back here, and the next state passes
            // over however many slashes or backslashes there are.
            if (c == '/' && at(m_pointer + 1) == '/') {
                ++m_pointer;
            } else {
                --m_pointer;
            }
            return {};

        case state::special_authority_ignore_slashes:
            if (c != '/' && c != '\\') {
                m_state = state::authority;
                --m_pointer;
            }
            return {};

        case state::path_or_authority:
            // A second slash announces a host; otherwise, as in "web+demo:/p", there is a path
            // without one, and the 'p' is read again.
            if (c == '/') {
                m_state = state::authority;
            } else {
                m_state = state::path;
                --m_pointer;
            }
            return {};

        case state::authority:
            if (c == '@') {
                if (m_at_sign_seen) {
                    // Only the last '@' ends the credentials. In "a@b@h" the second one finds "b"
                    // in the buffer, and the escape for the first goes in front of it, giving the
                    // user name "a%40b".
                    m_buffer.insert(0, "%40");
                }
                m_at_sign_seen = true;
                for (const char32_t cp : decode_utf8_lossy(m_buffer)) {
                    // The first ':' splits the name from the password; later ones belong to the
                    // password and are escaped as "%3A".
                    if (cp == ':' && !m_password_token_seen) {
                        m_password_token_seen = true;
                        continue;
                    }
                    append_encoded(m_password_token_seen ? m_url.password : m_url.username, static_cast<int>(cp),
                                   encode_set::userinfo);
                }
                m_buffer.clear();
            } else if (is_path_end(c)) {
                if (m_at_sign_seen && m_buffer.empty()) {
                    return failure("empty host");
                }
                m_pointer -= static_cast<std::ptrdiff_t>(count_code_points(m_buffer)) + 1;
                m_buffer.clear();
                m_state = state::host;
            } else {
                append_utf8(m_buffer, static_cast<char32_t>(c));
            }
            return {};

        case state::host:
            // Inside brackets a colon belongs to an IPv6 address, so in "[::1]:80" only the last
            // one starts the port.
            if (c == ':' && !m_inside_brackets) {
                if (m_buffer.empty()) {
                    return failure("empty host");
                }
                auto host = parse_host(m_buffer, m_special);
                if (!host) {
                    return fail(host.error());
                }
                m_url.host = std::move(*host);
                m_buffer.clear();
                m_state = state::port;
            } else if (is_path_end(c)) {
                --m_pointer;
                if (m_special && m_buffer.empty()) {
                    return failure("empty host");
                }
                auto host = parse_host(m_buffer, m_special);
                if (!host) {
                    return fail(host.error());
                }
                m_url.host = std::move(*host);
                m_buffer.clear();
                m_state = state::path_start;
            } else {
                if (c == '[') {
                    m_inside_brackets = true;
                } else if (c == ']') {
                    m_inside_brackets = false;
                }
                append_utf8(m_buffer, static_cast<char32_t>(c));
            }
            return {};

        case state::port:
            if (is_ascii_digit(c)) {
                m_buffer.push_back(static_cast<char>(c));
                return {};
            }
            if (!is_path_end(c)) {
                return failure("invalid port number");
            }
            if (!m_buffer.empty()) {
                unsigned long port = 0;
                for (char digit : m_buffer) {
                    port = port * 10 + static_cast<unsigned long>(digit - '0');
                    // Tested after each digit, so the value cannot overflow however many digits
                    // come; leading zeros do not count against the limit.
                    if (port > 65535) {
                        return failure("invalid port number");
                    }
                }
                if (default_port(m_url.scheme) == port) {
                    m_url.port.reset();
                } else {
                    m_url.port = static_cast<std::uint16_t>(port);
                }
                m_buffer.clear();
            }
            m_state = state::path_start;
            --m_pointer;
            return {};

        case state::file:
            m_url.host = url_host{host_type::empty, ""};
            if (c == '/' || c == '\\') {
                m_state = state::file_slash;
            } else {
                m_state = state::path;
                --m_pointer;
            }
            return {};

        case state::file_slash:
            if (c == '/' || c == '\\') {
                m_state = state::file_host;
            } else {
                m_state = state::path;
                --m_pointer;
            }
            return {};

        case state::file_host:
            if (c == eof || c == '/' || c == '\\' || c == '?' || c == '#') {
                --m_pointer;
                // The step back above matters here: the path state rereads the character that
                // ended the letter and stores the buffer as the first segment.
                if (is_windows_drive_letter(m_buffer)) {
                    // "file://C:/x" has no host: the drive letter starts the
                    // path, and the buffer carries it there.
                    m_state = state::path;
                } else if (m_buffer.empty()) {
                    m_url.host = url_host{host_type::empty, ""};
                    m_state = state::path_start;
                } else {
                    auto host = parse_host(m_buffer, true);
                    if (!host) {
                        return fail(host.error());
                    }
                    // Compared after parse_host, so other spellings that normalise to it, such as
                    // "LOCALHOST", match too.
                    if (host->text == "localhost") {
                        host = url_host{host_type::empty, ""};
                    }
                    m_url.host = std::move(*host);
                    m_buffer.clear();
                    m_state = state::path_start;
                }
            } else {
                append_utf8(m_buffer, static_cast<char32_t>(c));
            }
            return {};

        case state::path_start:
            if (m_special) {
                m_state = state::path;
                if (c != '/' && c != '\\') {
                    --m_pointer;
                }
            } else if (c == '?') {
                m_url.query.emplace();
                m_state = state::query;
            } else if (c == '#') {
                m_url.fragment.emplace();
                m_state = state::fragment;
            } else if (c != eof) {
                m_state = state::path;
                if (c != '/') {
                    --m_pointer;
                }
            }
            return {};

        case state::path:
            if (is_path_end(c)) {
                if (is_double_dot_segment(m_buffer)) {
                    shorten_path();
                    // With no slash after it, a dot segment leaves an empty last segment, so
                    // "/a/b/.." gives "/a/" with its trailing slash.
                    if (!is_slash(c)) {
                        m_segments.emplace_back();
                    }
                } else if (is_single_dot_segment(m_buffer)) {
                    if (!is_slash(c)) {
                        m_segments.emplace_back();
                    }
                } else {
                    // Only the first segment of a file path can be a drive letter; "C|" is stored
                    // as "C:", the form shorten_path looks for.
                    if (m_url.scheme == "file" && m_segments.empty() && is_windows_drive_letter(m_buffer)) {
                        m_buffer[1] = ':';
                    }
                    m_segments.push_back(std::move(m_buffer));
                }
                m_buffer.clear();
                if (c == '?') {
                    // Created before the state changes, since the query state dereferences it. A
                    // query that is present but empty keeps its "?" in the href.
                    m_url.query.emplace();
                    m_state = state::query;
                } else if (c == '#') {
                    m_url.fragment.emplace();
                    m_state = state::fragment;
                }
            } else {
                append_encoded(m_buffer, c, encode_set::path);
            }
            return {};

        case state::opaque_path:
            if (c == '?') {
                m_url.query.emplace();
                m_state = state::query;
            } else if (c == '#') {
                m_url.fragment.emplace();
                m_state = state::fragment;
            } else if (c != eof) {
                // Goes straight into the path, without the buffer or any dot handling, and run
                // leaves it as it is.
                append_encoded(m_url.path, c, encode_set::c0_control);
            }
            return {};

        case state::query:
            if (c == '#' || c == eof) {
                append_percent_encoded(*m_url.query, m_buffer,
                                       m_special ? encode_set::special_query : encode_set::query);
                m_buffer.clear();
                if (c == '#') {
                    m_url.fragment.emplace();
                    m_state = state::fragment;
                }
            } else {
                append_utf8(m_buffer, static_cast<char32_t>(c));
            }
            return {};

        case state::fragment:
            if (c != eof) {
                append_encoded(*m_url.fragment, c, encode_set::fragment);
            }
            return {};
    }
    return failure("invalid URL");
}

// Reads m_url.path, so run must join the segments first. The components are already encoded and go
// out unchanged.
std::string url_parser::serialize() const {
    std::string out = m_url.scheme + ":";
    if (m_url.host) {
        out += "//";
        if (!m_url.username.empty() || !m_url.password.empty()) {
            out += m_url.username;
            if (!m_url.password.empty()) {
                out += ":" + m_url.password;
            }
            out += "@";
        }
        out += m_url.host->text;
        if (m_url.port) {
            out += ":" + std::to_string(*m_url.port);
        }
    } else if (!m_opaque_path && m_segments.size() > 1 && m_segments[0].empty()) {
        // Keeps "web+demo:/.//not-a-host/" from reading back as a host.
        out += "/.";
    }
    out += m_url.path;
    if (m_url.query) {
        out += "?" + *m_url.query;
    }
    if (m_url.fragment) {
        out += "#" + *m_url.fragment;
    }
    return out;
}

result<url> url_parser::run() {
    for (;;) {
        const int c = at(m_pointer);
        if (auto stepped = step(c); !stepped) {
            return fail(stepped.error());
        }
        // The end is tested after the step, so a successful parse finishes with a step on eof,
        // where states complete their last part. A state that steps back at the end gets another
        // round, in which the next state sees eof too.
        if (m_pointer >= static_cast<std::ptrdiff_t>(m_input.size())) {
            break;
        }
        ++m_pointer;
    }
    if (!m_opaque_path) {
        for (const std::string& segment : m_segments) {
            // The segments "a" and "" become "/a/"; no segments at all give an empty path.
            m_url.path += "/" + segment;
        }
    }
    m_url.href = serialize();
    return std::move(m_url);
}

}  // namespace

bool is_special_scheme(std::string_view scheme) {
    for (const scheme_port& entry : special_schemes) {
        if (entry.scheme == scheme) {
            return true;
        }
    }
    return false;
}

// Empty both for "file" and for schemes that are not in the table, so the result cannot tell the
// two apart.
std::optional<std::uint16_t> default_port(std::string_view scheme) {
    for (const scheme_port& entry : special_schemes) {
        if (entry.scheme == scheme) {
            return entry.port;
        }
    }
    return std::nullopt;
}

result<url> parse_url(std::string_view input) {
    // Checked before the lossy decoding, so malformed bytes are reported as an error and do not
    // end up in the URL as replacement characters.
    if (auto valid = validate_utf8(input); !valid) {
        return fail(error_category::invalid_argument, "URL is not valid UTF-8: " + valid.error().message);
    }
    return url_parser(preprocess(decode_utf8_lossy(input))).run();
}

}  // namespace deskhost::net
