#pragma once

#include "app/accounts/brokerage_info.h"
#include "app/core/app_instance.h"
#include "app/core/config/app_config.h"
#include "app/core/net/api_request.h"

#include <memory>

namespace app::services {

namespace detail {
// A free coroutine: it holds the use case while the text loads.
template <class U>
QCoro::Task<accounts::BrokerageInfoReply> readBrokerageInfo(std::shared_ptr<U> useCase,
                                                            QString path) {
    auto task = (*useCase)(core::ApiRequestParams{std::move(path), std::nullopt});
    co_return accounts::brokerageInfoReplyOf(co_await std::move(task));
}
} // namespace detail

// The About Us or Contact Us text through the window's use case U (the firm's texts are public:
// the path is read under the public prefix).
template <class U>
accounts::BrokerageInfoLoader::Fetch brokerageInfoFetch(core::AppInstance& app,
                                                        std::shared_ptr<U> useCase) {
    core::AppInstance* a = &app;
    return [a, useCase = std::move(useCase)](QString path) {
        return detail::readBrokerageInfo(useCase, a->config().publicPath(path));
    };
}

} // namespace app::services
