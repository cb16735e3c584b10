// How error messages give a count with its noun: "1 field", "3 fields".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel::calc {

// `count` followed by `noun`, with an "s" unless the count is one.
std::string Counted(std::size_t count, std::string_view noun);

}  // namespace quorvel::calc
