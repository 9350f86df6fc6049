#pragma once

#include "app/core/registry/service_rows.h"

#include <memory>
#include <qcoro/qcorotask.h>
#include <utility>

namespace app::core {

namespace detail {
template <class Operation> struct OperationResult;
template <class Class, class Result, class... Params>
struct OperationResult<QCoro::Task<Result> (Class::*)(Params...)> {
    using type = Result;
    using owner = Class;
};
} // namespace detail

// A use case: one repository and one of its operations. Calling it passes the parameters to that
// operation and gives its result unchanged. Each (repository, operation) pair is a type of its
// own, so every use case has its own registry entry:
//   using RiskSummaryUseCase = UseCase<RiskSummaryRepositoryImpl, &RiskSummaryRepositoryImpl::get>;
// `Repository` may be a subclass of the operation's class (one endpoint of a shared client class).
template <class RepositoryType, auto Operation> class UseCase {
public:
    using Repository = RepositoryType;
    using Result = typename detail::OperationResult<decltype(Operation)>::type;

    explicit UseCase(std::shared_ptr<Repository> repository)
        : m_repository(std::move(repository)) {}

    template <class... Params> QCoro::Task<Result> operator()(Params&&... params) const {
        // Through the operation's own class: the repository may be a subclass of it, and g++
        // mistakes the member call on the subclass object for type punning.
        using Owner = typename detail::OperationResult<decltype(Operation)>::owner;
        Owner& owner = *m_repository;
        return (owner.*Operation)(std::forward<Params>(params)...);
    }

    const std::shared_ptr<Repository>& repository() const { return m_repository; }

private:
    std::shared_ptr<Repository> m_repository;
};

// The wiring row of use case U: its factory looks up the one repository by its registered type
// and builds the use case over it.
template <class U> ServiceRow useCaseRow(int row, const char* typeName, RegistrationMode mode) {
    return wiredRow<U>(
        row, ServiceKind::UseCase, QLatin1String(typeName), QString(), mode,
        [](ServiceRegistry& r) { return std::make_shared<U>(r.find<typename U::Repository>()); });
}

// A use case's operation as a plain function, for the controllers that take their loads as
// functions: the use case lives as long as the function.
template <class U> auto callOf(std::shared_ptr<U> useCase) {
    return [useCase = std::move(useCase)](auto&&... params) {
        return (*useCase)(std::forward<decltype(params)>(params)...);
    };
}

} // namespace app::core
