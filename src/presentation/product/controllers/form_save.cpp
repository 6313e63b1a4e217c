/*
 * Turns the reply to a category or sub-category save into a snackbar and a bool. It holds no state
 * and touches no form, so a save still reports its outcome after its form has closed.
 */
#include "presentation/product/controllers/form_save.h"

#include "datalayers/models/product/add_category_response_model.h"
#include "datalayers/models/product/add_sub_category_response_model.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"

namespace FormSave {

QString status(bool active) {
    return active ? QStringLiteral("Active") : QStringLiteral("Inactive");
}

// Gives callers that are not coroutines themselves a finished task holding false, so both of their
// paths return the same type.
QCoro::Task<bool> refused() {
    co_return false;
}

template <class Reply>
QCoro::Task<bool> report(QCoro::Task<std::optional<Reply>> call, Kind kind) {
    const std::optional<Reply> reply = co_await std::move(call);  // unguarded: the save's own outcome
    const bool add = kind == Kind::Add;
    if (!reply || !reply->status.value_or(false)) {
        AlertVeltaro::errorSnackBar(add ? QStringLiteral("Error add Category") : QStringLiteral("Error edit Category"));
        co_return false;
    }
    AlertVeltaro::validSnackBar(add ? QStringLiteral("You are successfully add category")
                                    : QStringLiteral("You are successfully edit category"));
    co_return true;
}

// The body of report is visible only here, so each reply type used by a form needs a line of its
// own.
template QCoro::Task<bool> report(QCoro::Task<std::optional<product::AddCategoryResponseModel>>, Kind);
template QCoro::Task<bool> report(QCoro::Task<std::optional<product::AddSubCategoryResponseModel>>, Kind);

}  // namespace FormSave
