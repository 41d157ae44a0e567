#pragma once

#include <curl/curl.h>

#include "support/handle.hpp"

namespace deskhost::net {

// Owning handles for libcurl objects.
using curl_easy_handle = handle<CURL, curl_easy_cleanup>;
using curl_multi_handle = handle<CURLM, curl_multi_cleanup>;
using curl_url_handle = handle<CURLU, curl_url_cleanup>;
using curl_slist_handle = handle<curl_slist, curl_slist_free_all>;

}  // namespace deskhost::net
