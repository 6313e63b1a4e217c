/*
 * Shows one stage section's media for viewing only and builds it anew whenever the list is
 * replaced. The constructor makes the lasting title and calls rebuild(), which the list's change
 * signal calls again later. Each rebuild drops the old body, retires the old StageMediaState and
 * fills a new body from a new state, which the grid, the date field and the notes share.
 */
#include "infrastructure/component/molekul/crm/view/project/projectreport/atom/project_image_report.h"

#include "infrastructure/component/atom/dashed/dashed_frame.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/atom/cardsubcategory/sub_category_card_parts.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ProjectImageReport::ProjectImageReport(Options o, QWidget* parent) : QWidget(parent), o_(std::move(o)) {
    setObjectName(QStringLiteral("projectImageReport"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(20, 20, 20, 20);
    column_->setSpacing(12);
    auto* title = new KitLabel(o_.title);
    title->setObjectName(QStringLiteral("stagePanelTitle"));
    TextStyle{14, QFont::DemiBold}.copyWith(KitColor::darkText).applyTo(title);
    column_->addWidget(title);
    // `this` is the connection's context, so the connection ends with the panel. A list without a
    // signal is read once, by the call below.
    if (o_.pictures.changed) QObject::connect(o_.pictures.changed, &qb::RxSignal::changed, this, [this] { rebuild(); });
    rebuild();
}

// The state and its player go with the panel (a viewer still open keeps the state a while).
ProjectImageReport::~ProjectImageReport() {
    // Child widgets would be deleted by QWidget's destructor anyway, but only after retire();
    // deleting the body here takes the date field away while the state that owns its text
    // controller still exists.
    delete body_;
    if (state_) state_->retire();
}

void ProjectImageReport::rebuild() {
    // The tiles are children of the body deleted below, so their pointers are dropped first.
    tiles_.clear();
    if (body_) {
        column_->removeWidget(body_);
        delete body_;
    }
    // A replaced list starts a fresh state; the old one's player goes with it, and a viewer still
    // open keeps working on the old state until it closes.
    if (state_) state_->retire();
    state_ = new StageMediaState(StageMediaState::Mode::ReadOnly, o_.pictures.read ? o_.pictures.read() : QList<StageMediaItem>{},
                                 this);
    body_ = new QWidget;
    body_->setObjectName(QStringLiteral("stagePanelBody"));
    auto* row = new QHBoxLayout(body_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(20);

    auto* left = new QVBoxLayout;
    left->setSpacing(10);
    auto* box = new DashedFrame;
    box->setObjectName(QStringLiteral("stageMediaBox"));
    const QList<StageMediaItem>& items = state_->items();
    if (items.isEmpty()) {
        subcategorycard::addEmptyState(box->body(), 100);
    } else {
        // The callback pairs the index with the state this grid was built from, not with what
        // `state_` holds at the tap, so the index fits the list it was counted in. If either
        // object is gone, a tap does nothing.
        QPointer<ProjectImageReport> self(this);
        QPointer<StageMediaState> state(state_);
        box->body()->addWidget(stagemedia::panelGrid(
            state_,
            [self, state](int i) {
                if (self && state)
                    MediaViewerDialog::open(i, {.title = self->o_.title, .state = state, .showDate = self->o_.showDate});
            },
            tiles_));
    }
    left->addWidget(box);
    // The field sits on the state the viewer also works on, so choosing an item there changes the
    // date here.
    if (o_.showDate) left->addWidget(stagemedia::dateField(state_->selectedDate(), 0));
    left->addStretch(1);
    row->addLayout(left, 1);

    QVBoxLayout* right = stagemedia::notesColumn(state_, o_.hint);
    right->addStretch(1);
    row->addLayout(right, 1);
    column_->addWidget(body_);
}
