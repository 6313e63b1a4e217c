/*
 * Shows the controller's activity list as a scrolling timeline. Each change of the list clears the
 * nodes and makes one TimelineNode per entry, in the order the controller holds them. A node
 * paints only its own half of each connector, so the rail looks unbroken only while nodes touch
 * and share the same rail geometry.
 */
#include "infrastructure/component/molekul/users/view/userdetail/user_detail_activity.h"

#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "presentation/users/controllers/users_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QFrame>
#include <QLabel>
#include <QLayoutItem>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr int kRail = 28;  // width of the painted rail
constexpr int kDot = 12;
}  // namespace

// Shows the time in UTC, not in the viewer's zone: 5 March 2024, 07:09 UTC reads "05/03/2024,
// 07:09" everywhere.
QString UserDetailActivity::timeText(const QString& createdAt) {
    const auto t = qb::parseIsoDateTime(createdAt.toStdString(), true);
    if (!t) return createdAt;
    return t->toUTC().toString(QStringLiteral("dd/MM/yyyy, HH:mm"));
}

TimelineNode::TimelineNode(const QString& page, const QString& time, bool first, bool last, QWidget* parent)
    : QWidget(parent), first_(first), last_(last) {
    setObjectName(QStringLiteral("activityNode"));
    auto* column = new QVBoxLayout(this);
    // The left margin of 28 + 8 = 36 keeps the texts clear of the rail that paintEvent() draws.
    column->setContentsMargins(kRail + 8, 6, 0, 14);
    column->setSpacing(2);
    auto* p = new KitLabel(page);
    p->setObjectName(QStringLiteral("activityPage"));
    headingSemi3.copyWith(KitColor::darkText).applyTo(p);
    column->addWidget(p);
    auto* t = new KitLabel(time);
    t->setObjectName(QStringLiteral("activityTime"));
    regular5.copyWith(KitColor::grey).applyTo(t);
    column->addWidget(t);
}

void TimelineNode::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal x = kRail / 2.0;
    // The dot's centre is at 6 + 6 + 2 = 14 from the top: the layout's top margin, half the dot,
    // and 2 more to sit beside the first text line. A changed top margin needs the same change
    // here.
    const qreal dotY = 6 + kDot / 2.0 + 2;
    QPen line(KitColor::argb(KitColor::brandRed), 2);
    p.setPen(line);
    // Solid connectors to the node above and below.
    if (!first_) p.drawLine(QPointF(x, 0), QPointF(x, dotY));
    if (!last_) p.drawLine(QPointF(x, dotY), QPointF(x, height()));
    p.setPen(Qt::NoPen);
    // The dot is drawn after the lines, so it covers their ends.
    p.setBrush(KitColor::argb(KitColor::brandRed));
    p.drawEllipse(QPointF(x, dotY), kDot / 2.0, kDot / 2.0);
}

UserDetailActivity::UserDetailActivity(UsersController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("UserDetailActivity"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* heading = new KitLabel(QStringLiteral("Activity"));
    heading->setObjectName(QStringLiteral("activityHeading"));
    headingB2.copyWith(KitColor::darkText).applyTo(heading);
    column->addWidget(heading);
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(KitColor::argb(KitColor::lightGrey).name()));
    column->addWidget(line);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("activityScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* host = new QWidget;
    nodes_ = new QVBoxLayout(host);
    nodes_->setContentsMargins(0, 0, 0, 0);
    // Any spacing here would show as breaks in the line between nodes.
    nodes_->setSpacing(0);
    // Stays the last item for good and pushes a short list to the top; rebuild() relies on it
    // being there.
    nodes_->addStretch();
    scroll->setWidget(host);
    column->addWidget(scroll, 1);
    if (controller) controller->listUserActivity.listen(this, [this] { rebuild(); });
    rebuild();
}

void UserDetailActivity::rebuild() {
    // Stops at one item to keep the stretch. takeAt() hands over the layout item only, so the
    // widget and the item are released separately.
    while (nodes_->count() > 1) {
        QLayoutItem* item = nodes_->takeAt(0);
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    UsersController* c = controller_;
    if (!c) return;
    const auto& list = c->listUserActivity();
    // Inserting at `i` keeps the nodes in list order ahead of the stretch. A single entry is both
    // first and last, so it gets a dot without connectors.
    for (int i = 0; i < list.size(); ++i)
        nodes_->insertWidget(i, new TimelineNode(list[i].page.value_or(QString()),
                                                 timeText(list[i].createdAt.value_or(QString())), i == 0,
                                                 i == list.size() - 1));
}
