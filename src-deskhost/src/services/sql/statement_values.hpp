#pragma once

#include <cstddef>
#include <optional>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "support/error.hpp"

namespace deskhost {

// Which element of the page's `values` array feeds a statement parameter.
// Parameters are positional: "$N" and "?N" take values[N-1] whatever order they
// appear in ("$2" may come before "$1"); a bare "?" takes the value at its own
// position. Named parameters (":name", "@name", "$name") have no position and
// are refused. `name` is SQLite's parameter name (null for a bare "?"),
// `position` its 1-based index in the statement.
[[nodiscard]] result<std::size_t> parameter_value_index(const char* name, int position);

// Binds `values` (a JSON array, or null for none) to every parameter of
// `stmt`. Values are bound, never spliced into the SQL text:
//   null → NULL, boolean → INTEGER 0/1, integer → INTEGER (64-bit),
//   other number → REAL, string → TEXT, array/object → TEXT of its JSON form.
// A parameter without a value, or a value no parameter asks for, is refused.
[[nodiscard]] result<void> bind_statement_values(sqlite3_stmt* stmt, const nlohmann::json& values);

// The value of column `index` in the current row, mapped without loss:
//   INTEGER → integer, REAL → number, TEXT → string, BLOB → array of byte
//   values, NULL → null. Text that is not UTF-8 has its ill-formed bytes
//   replaced by U+FFFD (JSON cannot carry them).
[[nodiscard]] nlohmann::json column_value(sqlite3_stmt* stmt, int index);

}  // namespace deskhost
