// What tests of output files look at: the names a directory holds and the
// node a path stands for.
#pragma once

#include <sys/stat.h>

#include <string>
#include <vector>

namespace zelk::test_support {

// The names in `directory`, sorted.
std::vector<std::string> names_in(const std::string& directory);

// lstat of `path` (the link itself for a symbolic link); zeroes when it fails.
struct stat status_of(const std::string& path);

// Whether two statuses are of the same node, of the same type and mode:
// a file written through in place, not replaced.
bool same_node(const struct stat& before, const struct stat& after);

}  // namespace zelk::test_support
