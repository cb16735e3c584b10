/*
 * Builds a count and its noun for messages, pluralizing every count but one, zero included.
 */
#include "quorvel_calc/counted.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel::calc {

std::string Counted(std::size_t count, std::string_view noun) {
  std::string text = std::to_string(count);
  text += ' ';
  text += noun;
  if (count != 1) {
    text += 's';
  }
  return text;
}

}  // namespace quorvel::calc
