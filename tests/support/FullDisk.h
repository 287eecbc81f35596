#pragma once

#include <filesystem>
#include <sys/types.h>

namespace morvane::test {

// A tmpfs of 1 MB over `folder`, seen by the calling process and its children only: call it in
// a child process. Root needs no more than a mount namespace; others become root of a user
// namespace of their own first. False where neither can be had (then skip).
bool privateTmpfs(const std::filesystem::path& folder);

// Fills the disk `folder` is on with a file ".filler" until no byte more fits, then frees
// `roomLeft` bytes of it (whole 4 KB pages).
bool fillUp(const std::filesystem::path& folder, off_t roomLeft);

} // namespace morvane::test
