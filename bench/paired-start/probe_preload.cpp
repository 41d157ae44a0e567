// Preloaded into the product's host (LD_PRELOAD) by the paired start-up
// benchmark, so the unmodified executable can report when the paired layout is
// painted. It wraps webkit_user_content_manager_new: the first content manager
// the host creates (its window's) gets the probe read from the file named by
// PAIRED_START_PROBE as a user script injected at document start in the top
// frame. Nothing else of the host changes. Both variables are removed from
// the environment at load, so the engine's own processes start without them.

#include <dlfcn.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr const char* probe_variable = "PAIRED_START_PROBE";

struct g_free_deleter {
    void operator()(gpointer p) const { g_free(p); }
};

// The probe's source, read once at load; empty when it could not be read.
std::string& probe_source() {
    static std::string source;
    return source;
}

bool probe_added = false;

__attribute__((constructor)) void read_probe() {
    const char* file = std::getenv(probe_variable);
    if (file == nullptr) {
        std::fprintf(stderr, "paired-start probe: %s is not set; no probe is added\n", probe_variable);
    } else {
        gchar* raw = nullptr;
        gsize length = 0;
        GError* error = nullptr;
        if (g_file_get_contents(file, &raw, &length, &error) == FALSE) {
            std::fprintf(stderr, "paired-start probe: cannot read %s: %s\n", file, error->message);
            g_error_free(error);
        } else {
            std::unique_ptr<gchar, g_free_deleter> owned(raw);
            probe_source().assign(raw, length);
        }
    }
    unsetenv(probe_variable);
    unsetenv("LD_PRELOAD");
}

using manager_factory = WebKitUserContentManager* (*)();

manager_factory real_factory() {
    static const auto factory = reinterpret_cast<manager_factory>(dlsym(RTLD_NEXT, "webkit_user_content_manager_new"));
    return factory;
}

}  // namespace

extern "C" WebKitUserContentManager* webkit_user_content_manager_new() {
    const manager_factory factory = real_factory();
    if (factory == nullptr) {
        std::fprintf(stderr, "paired-start probe: webkit_user_content_manager_new not found\n");
        std::abort();
    }
    WebKitUserContentManager* manager = factory();
    if (!probe_added && !probe_source().empty()) {
        probe_added = true;
        WebKitUserScript* script =
            webkit_user_script_new(probe_source().c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
        webkit_user_content_manager_add_script(manager, script);
        webkit_user_script_unref(script);
    }
    return manager;
}
