#include "infrastructure/component/organism/global/waiting_veil.h"

#include "infrastructure/component/atom/loading/loading_waiting_detail.h"

#include <QWidget>

WaitingVeil::WaitingVeil(QWidget* body, QList<QWidget*> panes, const qb::RxRead<bool>* loading)
    : QObject(body), body_(body), loading_(loading) {
    for (QWidget* p : panes) panes_.append(p);
    if (!loading_) return;
    loading_->listen(this, [this] { update(); });
    update();
}

LoadingWaitingDetail* WaitingVeil::veil() const { return veil_; }

void WaitingVeil::update() {
    const bool loading = loading_ && (*loading_)();
    for (const auto& p : panes_)
        if (p) p->setEnabled(!loading);
    if (loading && !veil_) {
        veil_ = new LoadingWaitingDetail(body_);
        veil_->show();
    } else if (!loading && veil_) {
        veil_->deleteLater();
        veil_ = nullptr;
    }
}
