#pragma once

#include <utility>

#include "framework/invoke.hpp"
#include "support/error.hpp"

namespace deskhost {

// The value a page receives when a service call fails: the error's message.
// Pages show it or log it, so it must never carry a secret.
[[nodiscard]] json rejection_value(const error& err);

// Answers a call with the outcome of a service operation: the value on
// success, the error's message as the rejection otherwise.
void answer(const invoke_responder& responder, result<json> outcome);

// Runs `work` (returning result<json>) and answers with its outcome. A thrown
// exception (a bug or an allocation failure) still answers the page, so no call
// is left waiting forever when the work runs on a worker thread.
template <typename Work>
void answer_with(const invoke_responder& responder, Work&& work) {
    try {
        answer(responder, std::forward<Work>(work)());
    } catch (const std::exception& ex) {
        answer(responder, fail(error_category::internal, std::string("internal error: ") + ex.what()));
    }
}

}  // namespace deskhost
