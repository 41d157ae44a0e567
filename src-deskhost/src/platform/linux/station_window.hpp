#pragma once

#include <memory>
#include <string>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "framework/app.hpp"
#include "framework/window_ops.hpp"
#include "lib/window_source.hpp"
#include "platform/linux/webkit_ipc.hpp"

namespace deskhost::gtk {

// The application's one window: a GTK window holding the web view on the
// start page (embedded, or the development server's), with the invoke channel
// attached.
class station_window final : public window_ops {
public:
    station_window(GtkApplication* gtk_app, WebKitWebContext* context, app& application, main_dispatcher& main,
                   const window_source& source, bool automation);
    ~station_window() override;
    station_window(const station_window&) = delete;
    station_window& operator=(const station_window&) = delete;
    station_window(station_window&&) = delete;
    station_window& operator=(station_window&&) = delete;

    [[nodiscard]] WebKitWebView* view() const { return m_view; }
    [[nodiscard]] webkit_ipc& ipc() { return m_ipc; }
    // Whether a scheme request comes from this window's page while it shows
    // the application's origin, and was sent from that origin.
    [[nodiscard]] bool sent_by_page(WebKitURISchemeRequest* request) const;

    [[nodiscard]] std::string label() const override;
    [[nodiscard]] std::string title() const override;
    void set_title(std::string_view title) override;
    [[nodiscard]] window_state state() const override;
    [[nodiscard]] size_i inner_size() const override;
    [[nodiscard]] size_i outer_size() const override;
    [[nodiscard]] position_i inner_position() const override;
    [[nodiscard]] position_i outer_position() const override;
    [[nodiscard]] double scale_factor() const override;
    [[nodiscard]] std::string theme() const override;
    void minimize() override;
    void maximize() override;
    void toggle_maximize() override;
    void close() override;

private:
    static gboolean on_decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                     gpointer self);
    static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
    static void on_close(WebKitWebView* view, gpointer self);

    app& m_app;
    std::string m_label;
    std::string m_origin;
    GtkWidget* m_window = nullptr;    // owned by GTK (the application holds it)
    WebKitWebView* m_view = nullptr;  // owned by the window
    webkit_ipc m_ipc;
};

}  // namespace deskhost::gtk
