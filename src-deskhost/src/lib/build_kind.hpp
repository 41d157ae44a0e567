#pragma once

namespace deskhost {

// What a build is for: a development build (make run, make test) keeps the
// facilities a developer needs; a release build is what a package is made of.
enum class build_kind { development, release };

}  // namespace deskhost
