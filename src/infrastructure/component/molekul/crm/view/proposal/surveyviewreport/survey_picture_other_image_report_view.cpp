#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/survey_picture_other_image_report_view.h"

#include "datalayers/models/bid/bid_detail_response_model.h"
#include "datalayers/models/crm/building_detail.h"
#include "datalayers/models/crm/lead_detail_response_model.h"
#include "datalayers/models/project/project_detail_response_model.h"
#include "datalayers/models/crm/other_detail.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/atom/cardsubcategory/card_sub_category_report.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/building_report_band.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/survey_calculation_report_view.h"
#include "infrastructure/component/organism/global/global_page.h"
#include "platform/navigator.h"
#include "platform/rx.h"
#include "presentation/crm/controllers/building_report_host.h"
#include "presentation/crm/controllers/crm_record_menu.h"

#include <QCoroTask>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QString pageTitle(const QString& title, BuildingReportHost& host) {
    return title + QStringLiteral(" / Survey Result / ") + host.nameCategorySurvey()();
}

QLabel* text(const QString& t, TextStyle style, const char* name) {
    auto* l = new QLabel(t);
    l->setObjectName(QString::fromLatin1(name));
    style.applyTo(l);
    return l;
}

}  // namespace

SurveyPictureOtherImageReportView::SurveyPictureOtherImageReportView(BuildingReportHost& host, const QString& title, QWidget* parent)
    : QWidget(parent), host_(host), hostObject_(host.hostObject()) {
    setObjectName(QStringLiteral("SurveyPictureOtherImageReportView"));
    auto* column = GlobalPage::frame(this, {.title = pageTitle(title, host)});
    appBar_ = findChild<GlobalAppBar*>();
    auto* pageBody = new QWidget;
    bodyBox_ = new QVBoxLayout(pageBody);
    bodyBox_->setContentsMargins(20, 20, 20, 20);
    column->addWidget(pageBody, 1);
    const auto redraw = [this] {
        if (hostObject_) rebuild();
    };
    host.otherBuildingSurvey().listen(this, redraw);
    host.buildingDetail().listen(this, redraw);
    host.leadDetail().listen(this, redraw);
    host.bidDetail().listen(this, redraw);
    host.projectDetail().listen(this, redraw);
    host.nameCategorySurvey().listen(this, [this, title] {
        if (hostObject_ && appBar_) appBar_->titleLabel()->setText(pageTitle(title, host_));
    });
    rebuild();
}

void SurveyPictureOtherImageReportView::rebuild() {
    cards_.clear();
    delete body_;
    auto* inner = new QWidget;
    auto* v = new QVBoxLayout(inner);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(buildingband::build(host_));
    auto* name = text(host_.buildingDetail()().name.value_or(QString()), headingB3.copyWith(KitColor::darkText), "othersBuildingName");
    name->setContentsMargins(16, 12, 16, 12);
    v->addWidget(name);
    v->addWidget(buildingband::divider());

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("othersScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* list = new QWidget;
    auto* lv = new QVBoxLayout(list);
    lv->setContentsMargins(16, 16, 16, 16);
    lv->setSpacing(24);
    const auto& subjects = host_.otherBuildingSurvey()();
    if (subjects.isEmpty()) {
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("othersEmpty"));
        box->setAutoFillBackground(true);
        QPalette pal = box->palette();
        pal.setColor(QPalette::Window, KitColor::argb(KitColor::lightGrey));
        box->setPalette(pal);
        auto* bv = new QVBoxLayout(box);
        bv->setContentsMargins(20, 30, 20, 30);
        auto* a = text(QStringLiteral("There are no field to fill"), headingSemi5.copyWith(KitColor::darkText), "othersEmptyTitle");
        auto* b = text(QStringLiteral("Please add the form first to complete the survey if needed "), regular6.copyWith(KitColor::grey),
                       "othersEmptyText");
        a->setAlignment(Qt::AlignCenter);
        b->setAlignment(Qt::AlignCenter);
        bv->addWidget(a);
        bv->addWidget(b);
        lv->addWidget(box);
    }
    for (const auto& s : subjects) {
        QStringList files;
        for (const auto& f : s.files) files << f.file.value_or(QString());
        const QString subject = s.subject.value_or(QString());
        auto* card = new CardSubCategoryReport({.cardTitle = subject,
                                                .cardMedia = files,
                                                .cardNotes = s.notes.value_or(QStringLiteral("null")),
                                                .cardDescription = QStringLiteral("Masukan ") + subject,
                                                .hostController = &host_});
        cards_ << card;
        lv->addWidget(card);
    }
    lv->addStretch(1);
    scroll->setWidget(list);
    v->addWidget(scroll, 1);
    auto* page = new CardVeltaro({.child = inner});
    page->setObjectName(QStringLiteral("othersPageCard"));
    body_ = page;
    bodyBox_->addWidget(page, 1);
}

namespace buildingreport {

namespace {

QCoro::Task<> calculation(BuildingReportHost* host) {
    QPointer<QObject> alive(host->hostObject());
    host->nameCategorySurvey() = QStringLiteral("Calculation");
    host->totalPvPanel() = 0;
    host->totalQuantityPv() = 0;
    co_await host->fetchLeadBuildingDetailCalculation();
    if (!alive) co_return;
    host->calculateTotal();
    host->isEdit() = false;
    const QString title = crmopen::stageTitle(host->statusSub()());
    qb::Navigator::instance().pushPage([host, title] { return new SurveyCalculationReportView(*host, title); });
}

QCoro::Task<> others(BuildingReportHost* host) {
    QPointer<QObject> alive(host->hostObject());
    host->nameCategorySurvey() = QStringLiteral("Others");
    co_await host->fetchLeadBuildingDetailOther();
    if (!alive) co_return;
    const QString title = crmopen::stageTitle(host->statusSub()());
    qb::Navigator::instance().pushPage([host, title] { return new SurveyPictureOtherImageReportView(*host, title); });
}

}  // namespace

void openCalculation(BuildingReportHost& host) { calculation(&host); }
void openOthers(BuildingReportHost& host) { others(&host); }

}  // namespace buildingreport
