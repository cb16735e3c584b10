# The project's warning set. The dev preset (which CI builds) and the sanitizer, fuzz and
# benchmark presets turn QUORVEL_WARNINGS_AS_ERRORS on; a Release build by users and packagers
# leaves it off, so a newer compiler's new warning does not stop them building the program.

add_compile_options(
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
  -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Wnull-dereference
  -Wimplicit-fallthrough)
if(QUORVEL_WARNINGS_AS_ERRORS)
  add_compile_options(-Werror)
endif()

# GCC 12 at -O3 reports -Wrestrict on std::string concatenations such as "'" + std::string(1, c)
# inside libstdc++'s own char_traits (GCC bug 105651, fixed in GCC 13); the warning is a false
# positive there, so it is left out for that compiler only.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict)
endif()
