#pragma once

#include <memory>
#include <type_traits>

namespace deskhost {

// Owning handle for a C resource released by a plain function, e.g.
//   using curl_handle = handle<CURL, curl_easy_cleanup>;
// The deleter is a stateless type, so the handle is the size of a pointer.
template <typename T, auto Release>
struct handle_deleter {
    void operator()(T* ptr) const noexcept {
        if (ptr != nullptr) {
            Release(ptr);
        }
    }
};

template <typename T, auto Release>
using handle = std::unique_ptr<T, handle_deleter<T, Release>>;

}  // namespace deskhost
