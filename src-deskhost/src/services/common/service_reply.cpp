/*
 * Each outcome settles the responder once; a rejection passes on the error's message but not its
 * category.
 */
#include "services/common/service_reply.hpp"

namespace deskhost {

json rejection_value(const error& err) {
    return err.message;
}

void answer(const invoke_responder& responder, result<json> outcome) {
    if (outcome) {
        responder.resolve(std::move(*outcome));
    } else {
        responder.reject(rejection_value(outcome.error()));
    }
}

}  // namespace deskhost
