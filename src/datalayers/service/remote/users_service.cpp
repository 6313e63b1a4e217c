#include "datalayers/service/remote/users_service.h"

#include "datalayers/domain/config_environments.h"

using qb::Request;

UsersService::UsersService()
    : urlApps(ConfigEnvironments::getEnvironments().value(QStringLiteral("urlApps"))),
      urlSystemData(ConfigEnvironments::getEnvironments().value(QStringLiteral("urlSystemData"))) {}

qb::CallFrame UsersService::frame() const {
    return qb::CallFrame(urlApps, qb::CallPolicy{.minStatus = 200, .maxStatus = 404, .alertOnException = true});
}

QCoro::Task<std::optional<users::ListUsersResponseModel>> UsersService::fetchListUsers(int page, QString search,
                                                                                      QString orderType,
                                                                                      QString orderBy) const {
    const qb::CallFrame f = frame();
    Request r = Request::get(QStringLiteral("access/user/index"), {{"q_paging", QStringLiteral("50")},
                                                                   {"page", QString::number(page)},
                                                                   {"q_name", search},
                                                                   {"q_email", search},
                                                                   {"q_order_type", orderType},
                                                                   {"q_order_by", orderBy}});
    const auto json = co_await qb::CallFrame::send(f, std::move(r));
    if (!json) co_return std::nullopt;
    auto reply = users::list_users::readListUsers(*json);
    if (!reply) f.failed(false);
    co_return reply;
}
