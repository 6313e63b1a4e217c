/*
 * Joins several loading flags into one state. A change of any flag runs update(), which reads them
 * all again, then enables or disables the panes and adds or removes the veil.
 */
#include "infrastructure/component/organism/global/waiting_veil.h"

#include "infrastructure/component/atom/loading/loading_waiting_detail.h"

#include <QWidget>

WaitingVeil::WaitingVeil(QWidget* body, QList<QWidget*> panes, const qb::RxRead<bool>* loading)
    : WaitingVeil(body, std::move(panes), QList<const qb::RxRead<bool>*>{loading}) {}

WaitingVeil::WaitingVeil(QWidget* body, QList<QWidget*> panes, QList<const qb::RxRead<bool>*> loading)
    : QObject(body), body_(body) {
    for (QWidget* p : panes) panes_.append(p);
    for (const qb::RxRead<bool>* flag : loading) {
        if (!flag) continue;
        loading_.append(flag);
        flag->listen(this, [this] { update(); });
    }
    // With no usable flag the panes keep whatever enabled state they have.
    if (loading_.isEmpty()) return;
    update();
}

LoadingWaitingDetail* WaitingVeil::veil() const { return veil_; }

void WaitingVeil::update() {
    bool loading = false;
    for (const qb::RxRead<bool>* flag : loading_) loading = loading || (*flag)();
    // Panes are held by QPointer, so one destroyed earlier is skipped.
    for (const auto& p : panes_)
        if (p) p->setEnabled(!loading);
    if (loading && !veil_) {
        veil_ = new LoadingWaitingDetail(body_);
        veil_->show();
    } else if (!loading && veil_) {
        veil_->deleteLater();
        // Cleared by hand, as the deletion comes later: a flag set again before then gets a new
        // veil.
        veil_ = nullptr;
    }
}
