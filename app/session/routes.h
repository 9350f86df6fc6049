#pragma once

namespace app::session::routes {

inline constexpr auto dLogin = "/DLogin";
inline constexpr auto dBase = "/DBase";
inline constexpr auto dDeviceBindingConcurrent = "/DDeviceBindingConcurrent";
inline constexpr auto dVerifyEmail = "/DVerifyEmail";
inline constexpr auto dVerified = "/DVerified";

inline constexpr auto login = "/Login";
inline constexpr auto base = "/Base";
inline constexpr auto deviceBinding = "/DeviceBinding";
inline constexpr auto deviceConcurrent = "/DeviceConcurrent";
inline constexpr auto verifyEmail = "/VerifyEmail";
inline constexpr auto verifiedEmail = "/VerifiedEmail";

} // namespace app::session::routes
