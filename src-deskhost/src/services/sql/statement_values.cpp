/*
 * Moves values between JSON and SQLite in both directions. Before a statement runs,
 * bind_statement_values walks the parameters SQLite counted, asks parameter_value_index which
 * array element each one takes, and has bind_one store that element according to its JSON type.
 * Once a step has produced a row, column_value turns one of its columns back into JSON. The first
 * refusal ends the binding and may leave earlier parameters bound, so a statement must not be
 * stepped after an error. Nothing is kept here between calls; the state lives in the statement
 * passed in.
 */
#include "services/sql/statement_values.hpp"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "support/utf8.hpp"

namespace deskhost {

namespace {

using json = nlohmann::json;

result<void> bind_one(sqlite3_stmt* stmt, int position, const json& value) {
    int rc = SQLITE_OK;
    switch (value.type()) {
        case json::value_t::null:
            rc = sqlite3_bind_null(stmt, position);
            break;
        case json::value_t::boolean:
            rc = sqlite3_bind_int(stmt, position, value.get<bool>() ? 1 : 0);
            break;
        case json::value_t::number_integer:
            rc = sqlite3_bind_int64(stmt, position, value.get<std::int64_t>());
            break;
        // The JSON parser stores non-negative integers as unsigned, so an ordinary 5 takes this
        // branch. SQLite integers are signed: 9223372036854775807 still fits, while
        // 9223372036854775808 is refused because the cast below would turn it negative.
        case json::value_t::number_unsigned: {
            const auto number = value.get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                return fail(error_category::invalid_argument, "sql: value for parameter " + std::to_string(position) +
                                                                  " (" + std::to_string(number) +
                                                                  ") is outside SQLite's 64-bit integer range");
            }
            rc = sqlite3_bind_int64(stmt, position, static_cast<std::int64_t>(number));
            break;
        }
        case json::value_t::number_float:
            rc = sqlite3_bind_double(stmt, position, value.get<double>());
            break;
        case json::value_t::string: {
            const auto& text = value.get_ref<const std::string&>();
            rc = sqlite3_bind_text64(stmt, position, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        case json::value_t::array:
        case json::value_t::object: {
            // This string dies at the end of the case, so SQLITE_TRANSIENT is required: it makes
            // SQLite take its own copy before the bind call returns.
            const std::string text = value.dump();
            rc = sqlite3_bind_text64(stmt, position, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        // Reached by the library's binary and discarded kinds, which have no mapping here.
        default:
            return fail(error_category::invalid_argument,
                        "sql: value for parameter " + std::to_string(position) + " has an unsupported type");
    }
    if (rc != SQLITE_OK) {
        return fail(error_category::database,
                    "sql: cannot bind parameter " + std::to_string(position) + ": " + sqlite3_errstr(rc), rc);
    }
    return {};
}

}  // namespace

result<std::size_t> parameter_value_index(const char* name, int position) {
    if (name == nullptr) {
        return static_cast<std::size_t>(position - 1);
    }
    std::string_view text(name);
    // "$12" and "?12" leave "12"; a lone "$" or a name such as ":a" leaves nothing and is refused
    // below.
    std::string_view digits = text.size() > 1 && (text[0] == '$' || text[0] == '?') ? text.substr(1) : "";
    std::size_t number = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole remainder must be a number, so "$1a" fails because parsing stops before the end.
    // Zero is refused because subtracting 1 from it would wrap to a huge index.
    if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size() || number == 0) {
        return fail(error_category::invalid_argument,
                    "sql: parameter \"" + std::string(text) + "\" is not positional; use $1, $2, ...");
    }
    return number - 1;
}

result<void> bind_statement_values(sqlite3_stmt* stmt, const json& values) {
    if (!values.is_null() && !values.is_array()) {
        return fail(error_category::invalid_argument, "sql: `values` must be an array");
    }
    // A null `values` counts as zero values, so it suits only statements without parameters.
    const std::size_t given = values.is_array() ? values.size() : 0;
    const int count = sqlite3_bind_parameter_count(stmt);
    std::size_t highest_used = 0;
    // SQLite numbers "$N" parameters by first appearance, not by N. For "$2, $1" with [10, 20],
    // position 1 is named "$2" and gets 20, and position 2 gets 10.
    for (int position = 1; position <= count; ++position) {
        auto index = parameter_value_index(sqlite3_bind_parameter_name(stmt, position), position);
        if (!index) {
            return fail(index.error());
        }
        if (*index >= given) {
            return fail(error_category::invalid_argument, "sql: the statement uses $" + std::to_string(*index + 1) +
                                                              " but only " + std::to_string(given) +
                                                              " value(s) were given");
        }
        // Tracks the maximum rather than the last index, since parameters may come in any order:
        // "$2, $1" must end with 2, not 1.
        highest_used = std::max(highest_used, *index + 1);
        if (auto bound = bind_one(stmt, position, values[*index]); !bound) {
            return bound;
        }
    }
    // Extra values are a caller's mistake (a placeholder lost from the SQL);
    // running the statement anyway would store data in the wrong columns.
    if (given > highest_used) {
        return fail(error_category::invalid_argument, "sql: " + std::to_string(given) +
                                                          " value(s) were given but the statement uses " +
                                                          std::to_string(highest_used));
    }
    return {};
}

json column_value(sqlite3_stmt* stmt, int index) {
    switch (sqlite3_column_type(stmt, index)) {
        case SQLITE_INTEGER:
            return static_cast<std::int64_t>(sqlite3_column_int64(stmt, index));
        case SQLITE_FLOAT:
            return sqlite3_column_double(stmt, index);
        case SQLITE_TEXT: {
            // The text must be fetched before its size: sqlite3_column_text may convert the value,
            // and sqlite3_column_bytes then measures the converted form.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
            const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt, index));
            return make_valid_utf8(std::string_view(text == nullptr ? "" : text, text == nullptr ? 0 : size));
        }
        case SQLITE_BLOB: {
            // SQLite returns a null pointer for an empty blob; its size is 0, so the loop never
            // reads it and the result is an empty array.
            const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, index));
            const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt, index));
            json bytes = json::array();
            for (std::size_t i = 0; i < size; ++i) {
                bytes.push_back(data[i]);
            }
            return bytes;
        }
        // SQL NULL ends up here and becomes JSON null.
        default:
            return nullptr;
    }
}

}  // namespace deskhost
