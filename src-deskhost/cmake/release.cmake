# The release configuration: what a package of the station is built from.
#   cmake -S src-deskhost -B <folder> -G Ninja -C src-deskhost/cmake/release.cmake
# No WebDriver automation, no extra CA, no development certificate in the web view, no development server in the page's
# policy, and the production domains in the code allow-list and HTTP scope.
set(CMAKE_BUILD_TYPE Release CACHE STRING "")
set(DESKHOST_RELEASE ON CACHE BOOL "")
set(DESKHOST_AUTOMATION OFF CACHE BOOL "")
set(DESKHOST_EXTRA_CA_FILE "" CACHE STRING "")
set(DESKHOST_WEBVIEW_DEV_CERT_FILE "" CACHE STRING "")
set(DESKHOST_WEBVIEW_DEV_HOSTS "" CACHE STRING "")
set(DESKHOST_ALLOWED_DOMAINS "brisko.com.br;varnoq.com;brisko-cdn.com.br;quelso.com.br" CACHE STRING "")
set(DESKHOST_BUILD_TESTS OFF CACHE BOOL "")
set(DESKHOST_WERROR ON CACHE BOOL "")
# What the package carries: the shell built with its production settings
# (make web-release) and the production distribution file.
get_filename_component(_repo "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
set(DESKHOST_WEB_DIST "${_repo}/apps/shells/shell-deskhost/dist-release" CACHE PATH "")
set(DESKHOST_DISTRIBUTION_JSON "${_repo}/apps/shells/shell-deskhost/distribution.production.json" CACHE FILEPATH "")
# Debian's hardening: fortified calls, a stack protector, read-only relocations
# bound at start (the compiler makes position-independent executables already).
set(CMAKE_CXX_FLAGS "-D_FORTIFY_SOURCE=2 -fstack-protector-strong" CACHE STRING "")
set(CMAKE_C_FLAGS "-D_FORTIFY_SOURCE=2 -fstack-protector-strong" CACHE STRING "")
set(CMAKE_EXE_LINKER_FLAGS "-Wl,-z,relro -Wl,-z,now" CACHE STRING "")
