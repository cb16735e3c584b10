// The Linux process services: entering the program's folder.
#include "ui/qt/linux_process.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace quorvel {
namespace {

TEST(LinuxProcessServices, EnterTheExecutablesFolder) {
  ASSERT_EQ(chdir("/"), 0);
  ASSERT_TRUE(LinuxProcessServices().EnterProgramFolder());
  EXPECT_EQ(std::filesystem::current_path(),
            std::filesystem::read_symlink("/proc/self/exe").parent_path());
}

}  // namespace
}  // namespace quorvel
