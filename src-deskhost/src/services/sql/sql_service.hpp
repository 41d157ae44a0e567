#pragma once

#include "framework/host_runtime.hpp"
#include "framework/invoke_router.hpp"

namespace deskhost {

// Registers the SQL service on the invoke channel:
//   plugin:sql|load    {db: "sqlite:{file}"}                 → db (the same text)
//   plugin:sql|execute {db, query: text, values?: array}     → [rowsAffected, lastInsertId]
//   plugin:sql|select  {db, query: text, values?: array}     → [{column: value, ...}, ...]
//   plugin:sql|close   {db?: text}                           → true if something was closed
// {file} is created in the app-config directory (created if missing). Each
// database has one connection and one worker thread, so its statements run one
// at a time in the order the page sent them, off the main thread.
void register_sql_service(invoke_router& router, host_runtime& runtime);

}  // namespace deskhost
