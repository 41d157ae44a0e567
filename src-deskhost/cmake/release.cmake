# The release configuration: what a package of the station is built from.
#   cmake -S src-deskhost -B <folder> -G Ninja -C src-deskhost/cmake/release.cmake
# No WebDriver automation, no extra CA, no development server in the page's
# policy, and the production domains in the code allow-list and HTTP scope.
set(CMAKE_BUILD_TYPE Release CACHE STRING "")
set(DESKHOST_RELEASE ON CACHE BOOL "")
set(DESKHOST_AUTOMATION OFF CACHE BOOL "")
set(DESKHOST_EXTRA_CA_FILE "" CACHE STRING "")
set(DESKHOST_ALLOWED_DOMAINS "brisko.com.br;varnoq.com;brisko-cdn.com.br;quelso.com.br" CACHE STRING "")
set(DESKHOST_BUILD_TESTS OFF CACHE BOOL "")
set(DESKHOST_WERROR ON CACHE BOOL "")
