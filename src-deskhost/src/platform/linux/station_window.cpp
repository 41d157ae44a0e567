/*
 * Shows the application's page in a GTK window with one WebKit view, and answers the host's
 * queries and commands about that window. The constructor builds the window, the view and the
 * message channel, connects the signals, and only then loads the page. The signal handlers get the
 * object as their user data; they hold navigation to the application's origin and end the page's
 * event state when a document is replaced or the view closes. Sizes and positions are GTK's
 * logical units multiplied by the scale factor.
 */
#include "platform/linux/station_window.hpp"

#include <cstdio>

#include <libsoup/soup.h>

#include "framework/app_origin.hpp"
#include "framework/refused_navigation.hpp"
#include "support/host_log.hpp"

namespace deskhost::gtk {

station_window::station_window(GtkApplication* gtk_app, WebKitWebContext* context, app& application,
                               main_dispatcher& main, const window_source& source, bool automation)
    : m_app(application),
      m_label(application.context().window.label),
      m_origin(source.origin),
      m_ipc(application.context().window.label, source.origin, application.router(), main) {
    const app_window_spec& window_settings = application.context().window;
    m_window = gtk_application_window_new(gtk_app);
    gtk_window_set_title(GTK_WINDOW(m_window), window_settings.title.c_str());
    gtk_window_set_default_size(GTK_WINDOW(m_window), window_settings.width, window_settings.height);
    GdkGeometry hints{};
    hints.min_width = window_settings.min_width;
    hints.min_height = window_settings.min_height;
    // The flag tells GTK which fields of `hints` count; the rest stay zero and are ignored.
    gtk_window_set_geometry_hints(GTK_WINDOW(m_window), nullptr, &hints, GDK_HINT_MIN_SIZE);

    WebKitUserContentManager* manager = webkit_user_content_manager_new();
    // The context, the content manager and the automation flag can be set only while the view is
    // constructed, hence g_object_new with properties.
    m_view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", manager,
                                          "is-controlled-by-automation", automation ? TRUE : FALSE, nullptr));
    g_object_unref(manager);  // the view holds it
    // Attached before the load below, so that the channel is in place when the page's first script
    // runs.
    m_ipc.attach(webkit_web_view_get_user_content_manager(m_view), m_view);

    WebKitSettings* settings = webkit_web_view_get_settings(m_view);
    webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
    webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
    // A left page is not kept frozen in the back/forward cache: the station never goes back to
    // one, and a frozen page keeps what it had running (an IndexedDB upgrade held every later
    // opening of that database, in every page, for as long as the cache kept it).
    webkit_settings_set_enable_page_cache(settings, FALSE);

    // Connected before the load, so the first navigation passes through on_decide_policy too. The
    // handlers get a bare `this`: the object must live for as long as the view can emit signals.
    g_signal_connect(m_view, "decide-policy", G_CALLBACK(&station_window::on_decide_policy), this);
    g_signal_connect(m_view, "load-changed", G_CALLBACK(&station_window::on_load_changed), this);
    g_signal_connect(m_view, "close", G_CALLBACK(&station_window::on_close), this);

    gtk_container_add(GTK_CONTAINER(m_window), GTK_WIDGET(m_view));
    webkit_web_view_load_uri(m_view, source.url.c_str());
    gtk_widget_show_all(m_window);
}

station_window::~station_window() = default;

// TRUE tells WebKit that the decision was made here; FALSE leaves it to WebKit's default handling.
gboolean station_window::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                          gpointer self) {
    auto* window = static_cast<station_window*>(self);
    // Covers window.open and links that target a new window: they are refused whatever their
    // address, even one of the application's own.
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    // What is left here are response decisions, which concern content already requested.
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
        return FALSE;
    }
    // The window shows the shell and nothing else: top-level navigation away
    // from the application's origin is refused.
    auto* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    const char* uri = webkit_uri_request_get_uri(request);
    const std::string_view target = uri != nullptr ? uri : "";
    // `about:blank` is let through by exact match, since it does not belong to the application's
    // origin.
    if (!is_app_address(target, window->m_origin) && target != "about:blank") {
        webkit_policy_decision_ignore(decision);
        // Logged so that a refused navigation is visible; a closed or full
        // stdout is ignored, as for the page's own log lines.
        write_host_log(log_stream::out, refused_navigation_line(target));
        return TRUE;
    }
    return FALSE;
}

// Acts on the commit and not on the start of a load: until then the old document is still shown,
// and it stays if the load fails early.
void station_window::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
    // A new document replaced the old page: its listeners and requests go with it.
    if (event == WEBKIT_LOAD_COMMITTED) {
        auto* window = static_cast<station_window*>(self);
        window->m_app.events().end_page(window->m_label);
    }
}

// WebKit emits this signal when the page calls window.close(); it takes the same path as a close
// asked for by the host.
void station_window::on_close(WebKitWebView*, gpointer self) {
    static_cast<station_window*>(self)->close();
}

// Three things must hold: the request comes from this view, the view currently shows an
// application address, and the Origin header equals the application's origin. A failed check gives
// false, and the runner's resolver then answers with an empty label.
bool station_window::sent_by_page(WebKitURISchemeRequest* request) const {
    if (webkit_uri_scheme_request_get_web_view(request) != m_view) {
        return false;
    }
    const char* uri = webkit_web_view_get_uri(m_view);
    if (uri == nullptr || !is_app_address(uri, m_origin)) {
        return false;
    }
    // The web view names the document's origin on every cross-origin fetch;
    // a frame of another origin, or a load without one, is not the page.
    SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
    const char* origin = headers != nullptr ? soup_message_headers_get_one(headers, "Origin") : nullptr;
    return origin != nullptr && m_origin == origin;
}

std::string station_window::label() const {
    return m_label;
}

std::string station_window::title() const {
    const char* title = gtk_window_get_title(GTK_WINDOW(m_window));
    return title != nullptr ? title : "";
}

void station_window::set_title(std::string_view title) {
    // A string_view need not end in a null character, which GTK's C string requires, so the title
    // is copied first.
    gtk_window_set_title(GTK_WINDOW(m_window), std::string(title).c_str());
}

window_state station_window::state() const {
    window_state out;
    // There is no GdkWindow until the widget is realised; the flags are then zero, and the first
    // four states read as false. The others come from the GTK window itself.
    GdkWindow* gdk = gtk_widget_get_window(m_window);
    const GdkWindowState flags = gdk != nullptr ? gdk_window_get_state(gdk) : GdkWindowState{};
    out.maximized = (flags & GDK_WINDOW_STATE_MAXIMIZED) != 0;
    out.minimized = (flags & GDK_WINDOW_STATE_ICONIFIED) != 0;
    out.fullscreen = (flags & GDK_WINDOW_STATE_FULLSCREEN) != 0;
    out.always_on_top = (flags & GDK_WINDOW_STATE_ABOVE) != 0;
    out.focused = gtk_window_is_active(GTK_WINDOW(m_window)) != FALSE;
    out.visible = gtk_widget_get_visible(m_window) != FALSE;
    out.decorated = gtk_window_get_decorated(GTK_WINDOW(m_window)) != FALSE;
    out.resizable = gtk_window_get_resizable(GTK_WINDOW(m_window)) != FALSE;
    return out;
}

// Measures the view, not the window: a view of 800 by 600 logical units at scale 2 gives 1600 by
// 1200.
size_i station_window::inner_size() const {
    const int scale = gtk_widget_get_scale_factor(m_window);
    return {gtk_widget_get_allocated_width(GTK_WIDGET(m_view)) * scale,
            gtk_widget_get_allocated_height(GTK_WIDGET(m_view)) * scale};
}

size_i station_window::outer_size() const {
    int width = 0;
    int height = 0;
    gtk_window_get_size(GTK_WINDOW(m_window), &width, &height);
    const int scale = gtk_widget_get_scale_factor(m_window);
    return {width * scale, height * scale};
}

position_i station_window::inner_position() const {
    return outer_position();
}

position_i station_window::outer_position() const {
    int x = 0;
    int y = 0;
    gtk_window_get_position(GTK_WINDOW(m_window), &x, &y);
    const int scale = gtk_widget_get_scale_factor(m_window);
    return {x * scale, y * scale};
}

double station_window::scale_factor() const {
    return gtk_widget_get_scale_factor(m_window);
}

// Follows GTK's preference for dark variants alone; the name of the theme is not consulted.
std::string station_window::theme() const {
    gboolean dark = FALSE;
    g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &dark, nullptr);
    return dark != FALSE ? "dark" : "light";
}

void station_window::minimize() {
    gtk_window_iconify(GTK_WINDOW(m_window));
}

void station_window::maximize() {
    gtk_window_maximize(GTK_WINDOW(m_window));
}

// Maximising is a request to the window manager, so state() shows the change only after GDK has
// been told of it.
void station_window::toggle_maximize() {
    if (state().maximized) {
        gtk_window_unmaximize(GTK_WINDOW(m_window));
    } else {
        gtk_window_maximize(GTK_WINDOW(m_window));
    }
}

// The page's event state ends first, while its window still exists. Destroying the window also
// removes it from the GtkApplication, whose main loop ends once its last window is gone, unless
// something else holds it.
void station_window::close() {
    m_app.events().end_page(m_label);
    gtk_widget_destroy(m_window);
}

}  // namespace deskhost::gtk
