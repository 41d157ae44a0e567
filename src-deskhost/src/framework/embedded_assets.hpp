#pragma once

#include <span>

#include "framework/asset_table.hpp"

// Defined by the generated table of the web build (tools/embed_assets).
std::span<const deskhost::embedded_asset> deskhost_embedded_assets();
