/*
 * Gives plugin names one spelling, shared by registration and lookup, and lists them in a fixed
 * sequence. The names are compile-time views over literals, so they allocate nothing and need no
 * start-up initialisation.
 */
#pragma once

#include <QLatin1StringView>
#include <array>

namespace engine::plugins {

// Registration names, in the order every engine registers them.
inline constexpr QLatin1StringView kConnectivity{"connectivity"};
inline constexpr QLatin1StringView kMultiWindow{"multi_window"};
inline constexpr QLatin1StringView kVendorSdkAuth{"vendor_sdk_auth"};
inline constexpr QLatin1StringView kVendorSdkCore{"vendor_sdk_core"};
inline constexpr QLatin1StringView kWindowTranslucency{"window_translucency"};
inline constexpr QLatin1StringView kWebView{"web_view"};
inline constexpr QLatin1StringView kLocalAuth{"local_auth"};
inline constexpr QLatin1StringView kPermissions{"permissions"};
inline constexpr QLatin1StringView kScreenRetriever{"screen_retriever"};
inline constexpr QLatin1StringView kShare{"share"};
inline constexpr QLatin1StringView kPdfViewer{"pdf_viewer"};
inline constexpr QLatin1StringView kUrlLauncher{"url_launcher"};
inline constexpr QLatin1StringView kWindowManager{"window_manager"};

// The order also decides teardown: PluginRegistrar deletes in reverse, so registering in this
// order destroys kWindowManager first and kConnectivity last. Keep the size in step with the list,
// as too few entries still compile and leave empty names at the end.
inline constexpr std::array<QLatin1StringView, 13> kRegistrationOrder{
    kConnectivity, kMultiWindow, kVendorSdkAuth, kVendorSdkCore, kWindowTranslucency, kWebView,
    kLocalAuth,    kPermissions, kScreenRetriever, kShare,       kPdfViewer,          kUrlLauncher,
    kWindowManager};

} // namespace engine::plugins
