#pragma once

#include "framework/app_dirs.hpp"
#include "framework/event_hub.hpp"
#include "framework/main_dispatcher.hpp"
#include "framework/task_pool.hpp"
#include "framework/user_dirs.hpp"

namespace deskhost {

// What every service of the host may use: the main loop, the worker pool,
// host-to-page events, the application's per-user directories and the user's
// own directories. Owned by the application;
// services keep references for the life of the process.
struct host_runtime {
    main_dispatcher& main;
    task_pool& tasks;
    event_hub& events;
    const app_dirs& dirs;
    const user_dirs& user;
};

}  // namespace deskhost
