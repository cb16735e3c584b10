// The identifiers that name MainWindow and its controls. The window description and the
// handlers share them; the property numbers they use are in ui/services/property_numbers.h.
#pragma once

#include <cstdint>

namespace quorvel {

inline constexpr std::uint32_t kMainWindowId = 0x52010001;

inline constexpr std::uint32_t kEditBox1Id = 0x16010005;   // 编辑框1, first operand
inline constexpr std::uint32_t kEditBox2Id = 0x16010006;   // 编辑框2, second operand
inline constexpr std::uint32_t kEditBox3Id = 0x16010007;   // 编辑框3, result
inline constexpr std::uint32_t kLabel1Id = 0x16010009;     // 标签1, "="
inline constexpr std::uint32_t kButton1Id = 0x1601000A;    // 按钮1, "计算"
inline constexpr std::uint32_t kComboBox1Id = 0x1601000D;  // 组合框1, operator
inline constexpr std::uint32_t kLabel2Id = 0x1601001C;     // 标签2, credit line

}  // namespace quorvel
