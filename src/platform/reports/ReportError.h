#pragma once

// Numbers of the Errors that reports throw.

namespace reports {

inline constexpr int kTemplateMissing = 9001;
inline constexpr int kTemplateBroken = 9002;
inline constexpr int kBadRequest = 9003; ///< a selection, a sort field or a formula
inline constexpr int kBadBarCode = 9004;
inline constexpr int kPrintFailed = 9005;

} // namespace reports
