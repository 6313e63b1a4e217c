#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/survey_calculation_report_view.h"

#include "datalayers/models/bid/bid_detail_response_model.h"
#include "datalayers/models/crm/building_detail.h"
#include "datalayers/models/crm/lead_detail_response_model.h"
#include "datalayers/models/project/project_detail_response_model.h"
#include "datalayers/models/crm/calculation_detail.h"
#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/dashed/dashed_frame.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "infrastructure/component/extentions/format_number.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/atom/media/survey_media.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/building_report_band.h"
#include "infrastructure/component/organism/global/global_page.h"
#include "infrastructure/component/organism/global/screen_blank.h"
#include "platform/rx.h"
#include "presentation/crm/controllers/building_report_host.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kThumbColumns = 6;

QLabel* text(const QString& t, TextStyle style, const char* name) {
    auto* l = new QLabel(t);
    l->setObjectName(QString::fromLatin1(name));
    style.applyTo(l);
    return l;
}

// A grouped whole number ("1.000") as the number it writes.
double grouped(const BuildingReportHost::TextField& field) {
    if (!field) return 0;
    bool ok = false;
    const double v = QString(field->text()).remove(u'.').trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

// A read-only field of the host, greyed.
InputVeltaroText* field(TextEditingController* controller, const QString& label, const QString& hint, const QString& unit,
                        const QString& name) {
    InputVeltaroText::Options o{.controller = controller,
                                .label = label,
                                .hint = hint,
                                .width = 0,
                                .readOnly = true,
                                .optional = true};
    if (!unit.isEmpty()) {
        o.unitBox = true;
        o.unitText = unit;
    }
    auto* f = new InputVeltaroText(o);
    f->setObjectName(name);
    return f;
}

QWidget* noData() {
    auto* blank = new ScreenBlank({.title = QStringLiteral("No data "),
                                   .desc = QStringLiteral("Please fill the form in edit mode first"),
                                   .icon = QStringLiteral("assets/icons/ic_no_data_calculation.svg"),
                                   .iconWidth = 80});
    blank->setObjectName(QStringLiteral("calculationNoData"));
    blank->setMinimumHeight(200);
    return blank;
}

// A titled card of the page.
QWidget* section(const QString& title, const char* name, QWidget* content) {
    auto* body = new QWidget;
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(16, 12, 16, 16);
    v->setSpacing(12);
    v->addWidget(text(title, headingSemi3.copyWith(KitColor::darkText), "calculationSectionTitle"));
    v->addWidget(content);
    auto* card = new CardVeltaro({.child = body});
    card->setObjectName(QString::fromLatin1(name));
    return card;
}

}  // namespace

SurveyCalculationReportView::SurveyCalculationReportView(BuildingReportHost& host, const QString& title, QWidget* parent)
    : QWidget(parent), host_(host), hostObject_(host.hostObject()), title_(title) {
    setObjectName(QStringLiteral("SurveyCalculationReportView"));
    selection_ = new SurveyMediaSelection(kNoSelection, this);
    auto* column = GlobalPage::frame(this, {.title = title + QStringLiteral(" / Survey Result / ") + host.nameCategorySurvey()()});
    appBar_ = findChild<GlobalAppBar*>();
    auto* pageBody = new QWidget;
    bodyBox_ = new QVBoxLayout(pageBody);
    bodyBox_->setContentsMargins(20, 20, 20, 20);
    column->addWidget(pageBody, 1);

    // One scope over the page: any member it reads redraws it.
    const auto redraw = [this] {
        if (hostObject_) rebuild();
    };
    host.nameCategorySurvey().listen(this, [this] {
        if (hostObject_ && appBar_)
            appBar_->titleLabel()->setText(title_ + QStringLiteral(" / Survey Result / ") + host_.nameCategorySurvey()());
    });
    host.buildingDetail().listen(this, redraw);
    host.leadDetail().listen(this, redraw);
    host.bidDetail().listen(this, redraw);
    host.projectDetail().listen(this, redraw);
    host.calculationSurveyData().listen(this, redraw);
    host.roofsLength().listen(this, redraw);
    host.pvPanel().listen(this, redraw);
    host.quantityPv().listen(this, redraw);
    host.descPv().listen(this, redraw);
    host.pvImage().listen(this, redraw);
    for (TextFieldHolder* h : {&host.dcCable(), &host.acCable(), &host.inverterType(), &host.inverterQty()})
        connect(h, &TextFieldHolder::replaced, this, redraw);
    // The Summary rows and the total are scopes of their own.
    const auto resum = [this] {
        if (hostObject_) fillSummary();
    };
    host.totalPvPanel().listen(this, resum);
    host.totalQuantityPv().listen(this, resum);
    selection_->index().listen(this, [this] { markThumbnails(); });
    rebuild();
}

SurveyCalculationReportView::~SurveyCalculationReportView() = default;

int SurveyCalculationReportView::roofCount(BuildingReportHost& host) {
    const qsizetype lists = qMin(host.pvPanel().size(), qMin(host.quantityPv().size(), host.descPv().size()));
    return int(qBound<qsizetype>(0, qsizetype(host.roofsLength()()), lists));
}

QString SurveyCalculationReportView::piecesText(double pieces) {
    QString t = pieces == std::floor(pieces) && std::abs(pieces) < 1e15 ? QString::number(qint64(pieces)) + QStringLiteral(".0")
                                                                         : QString::number(pieces, 'g', 15);
    return QStringLiteral("(") + t.remove(QStringLiteral(".0")) + QStringLiteral(" pcs)");
}

void SurveyCalculationReportView::rebuild() {
    for (const auto& link : fieldLinks_) disconnect(link);
    fieldLinks_.clear();
    thumbnails_.clear();
    // Gone at once, so nothing of the old drawing is left to find or to answer.
    delete body_;
    auto* inner = new QWidget;
    auto* v = new QVBoxLayout(inner);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    v->addWidget(buildingband::build(host_));

    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 12, 16, 12);
    header->addWidget(text(host_.buildingDetail()().name.value_or(QString()), headingB3.copyWith(KitColor::darkText),
                           "calculationBuildingName"),
                      1);
    if (!host_.pvImage().isEmpty()) {
        QPointer<SurveyCalculationReportView> self(this);
        auto* save = new ElevatedVeltaroButton({.text = QStringLiteral("Save"),
                                                .textStyle = headingSemi5,
                                                .textColor = KitColor::white,
                                                .backgroundColor = KitColor::brandRed,
                                                .onPressed =
                                                    [self] {
                                                        if (self) surveymedia::saveFiles(self->window(), self->attachmentUrls());
                                                    },
                                                .width = 120});
        save->setObjectName(QStringLiteral("calculationSave"));
        header->addWidget(save);
    }
    v->addLayout(header);
    v->addWidget(buildingband::divider());

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("calculationScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* cards = new QWidget;
    auto* cv = new QVBoxLayout(cards);
    cv->setContentsMargins(16, 16, 16, 16);
    cv->setSpacing(16);
    cv->addWidget(section(QStringLiteral("Estimated PV Array"), "calculationArrayCard", buildArray()));
    cv->addWidget(section(QStringLiteral("Estimated PV Cable"), "calculationCableCard", buildCable()));
    cv->addWidget(section(QStringLiteral("Inverter Type"), "calculationInverterCard", buildInverter()));
    cv->addStretch(1);
    scroll->setWidget(cards);
    v->addWidget(scroll, 1);

    auto* page = new CardVeltaro({.child = inner});
    page->setObjectName(QStringLiteral("calculationPageCard"));
    body_ = page;
    bodyBox_->addWidget(page, 1);
    markThumbnails();
}

QWidget* SurveyCalculationReportView::buildArray() {
    if (!host_.calculationSurveyData()()) return noData();
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(12);

    auto* roofsScroll = new QScrollArea;
    roofsScroll->setObjectName(QStringLiteral("calculationRoofs"));
    roofsScroll->setFrameShape(QFrame::NoFrame);
    roofsScroll->setWidgetResizable(true);
    roofsScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* roofs = new QWidget;
    auto* row = new QHBoxLayout(roofs);
    row->setContentsMargins(0, 0, 0, 8);
    row->setSpacing(12);
    const int count = roofCount(host_);
    for (int i = 0; i < count; ++i) {
        auto* body = new QWidget;
        auto* rv = new QVBoxLayout(body);
        rv->setContentsMargins(12, 10, 12, 12);
        rv->setSpacing(8);
        rv->addWidget(text(QStringLiteral("Roof ") + QString::number(i + 1), headingSemi5.copyWith(KitColor::darkText), "roofTitle"));
        rv->addWidget(field(host_.pvPanel().at(i).get(), QStringLiteral("PV Panels"), QStringLiteral("e.g. 30"),
                            QStringLiteral("Wp"), QStringLiteral("roofPvPanel%1").arg(i)));
        rv->addWidget(field(host_.quantityPv().at(i).get(), QStringLiteral("Quantity of PV Panels"), QStringLiteral("e.g. 30"),
                            QStringLiteral("pcs"), QStringLiteral("roofQuantityPv%1").arg(i)));
        rv->addWidget(field(host_.descPv().at(i).get(), QStringLiteral("Description"), QStringLiteral("e.g. Arah Barat Daya"),
                            {}, QStringLiteral("roofDescPv%1").arg(i)));
        auto* card = new CardVeltaro({.child = body});
        card->setObjectName(QStringLiteral("roofCard%1").arg(i));
        card->setFixedWidth(300);
        row->addWidget(card);
        // The Summary follows the fields as the host changes them.
        for (const auto* f : {host_.pvPanel().at(i).get(), host_.quantityPv().at(i).get()})
            if (f) fieldLinks_ << connect(f, &TextEditingController::textChanged, this, [this] { fillSummary(); });
    }
    row->addStretch(1);
    roofsScroll->setWidget(roofs);
    roofsScroll->setFixedHeight(count > 0 ? 330 : 0);
    v->addWidget(roofsScroll);
    v->addWidget(buildSummary());
    v->addWidget(buildAttachments());
    return w;
}

QWidget* SurveyCalculationReportView::buildSummary() {
    auto* body = new QWidget;
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(12, 10, 12, 12);
    v->setSpacing(8);
    v->addWidget(text(QStringLiteral("Summary"), headingSemi5.copyWith(KitColor::darkText), "summaryTitle"));
    summaryRows_ = new QVBoxLayout;
    summaryRows_->setSpacing(6);
    v->addLayout(summaryRows_);
    auto* card = new CardVeltaro({.child = body});
    card->setObjectName(QStringLiteral("calculationSummary"));
    fillSummary();
    return card;
}

void SurveyCalculationReportView::fillSummary() {
    if (!summaryRows_) return;
    while (QLayoutItem* item = summaryRows_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const int count = roofCount(host_);
    for (int i = 0; i < count; ++i) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("summaryRow%1").arg(i));
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(text(QStringLiteral("PV System Roof ") + QString::number(i + 1), regular6.copyWith(KitColor::darkText),
                          "summaryRoofLabel"));
        h->addStretch(1);
        const double watts = grouped(host_.pvPanel().at(i)) * grouped(host_.quantityPv().at(i));
        h->addWidget(text(FormatNumber::convertToKwp(watts / 1000), headingSemi6.copyWith(KitColor::darkText), "summaryRoofPower"));
        summaryRows_->addWidget(row);
    }
    auto* divider = new QWidget;
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette dp = divider->palette();
    dp.setColor(QPalette::Window, KitColor::argb(KitColor::lightGrey));
    divider->setPalette(dp);
    summaryRows_->addWidget(divider);
    auto* total = new QWidget;
    total->setObjectName(QStringLiteral("summaryTotal"));
    auto* h = new QHBoxLayout(total);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(text(QStringLiteral("Total All PV Systems "), headingSemi6.copyWith(KitColor::darkText), "summaryTotalLabel"), 0,
                 Qt::AlignTop);
    h->addStretch(1);
    auto* figures = new QVBoxLayout;
    figures->setSpacing(0);
    auto* power = text(FormatNumber::convertToKwp(host_.totalPvPanel()() / 1000), headingB5.copyWith(KitColor::brandRed),
                       "summaryTotalPower");
    power->setAlignment(Qt::AlignRight);
    auto* pieces = text(piecesText(host_.totalQuantityPv()()), regular7.copyWith(KitColor::darkText), "summaryTotalPieces");
    pieces->setAlignment(Qt::AlignRight);
    figures->addWidget(power);
    figures->addWidget(pieces);
    h->addLayout(figures);
    summaryRows_->addWidget(total);
}

QStringList SurveyCalculationReportView::attachmentUrls() const {
    QStringList urls;
    for (const auto& image : host_.pvImage()()) urls << image.image.value_or(QString());
    return urls;
}

QWidget* SurveyCalculationReportView::buildAttachments() {
    auto* frame = new DashedFrame;
    frame->setObjectName(QStringLiteral("calculationAttachments"));
    frame->setMinimumHeight(110);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    const QStringList urls = attachmentUrls();
    const int shown = int(qMin<qsizetype>(urls.size(), kThumbnails));
    QPointer<SurveyCalculationReportView> self(this);
    for (int i = 0; i < shown; ++i) {
        auto* tile = new MediaTile({.url = urls[i],
                                    .cacheGroup = surveymedia::kCacheGroup,
                                    .failed = i < kThumbnails - 1 ? MediaTile::Failed::IconAndText : MediaTile::Failed::Plain,
                                    .radius = 8,
                                    .onTap =
                                        [self, i] {
                                            if (self) self->openPreview(i);
                                        }});
        tile->setObjectName(QStringLiteral("calculationThumbnail%1").arg(i));
        tile->setFixedHeight(90);
        if (i == kThumbnails - 1 && urls.size() > kThumbnails) tile->setVeil(QStringLiteral("+%1").arg(urls.size() - kThumbnails));
        row->addWidget(tile, 1);
        thumbnails_ << tile;
    }
    // Six columns: the row keeps a column's room beyond the fifth thumbnail.
    for (int i = shown; i < kThumbColumns; ++i) row->addStretch(1);
    frame->body()->addLayout(row);
    return frame;
}

void SurveyCalculationReportView::markThumbnails() {
    const int selected = selection_->index()();
    // The veiled fifth is not marked.
    for (int i = 0; i < thumbnails_.size(); ++i) thumbnails_[i]->setSelected(i == selected && i < kThumbnails - 1);
}

QWidget* SurveyCalculationReportView::buildCable() {
    if (!host_.calculationSurveyData()()) return noData();
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(16);
    h->addWidget(field(host_.dcCable().current(), QStringLiteral("Quantity of PV DC Cable"), QStringLiteral("e.g. 30"),
                       QStringLiteral("meters"), QStringLiteral("calculationDcCable")));
    h->addWidget(field(host_.acCable().current(), QStringLiteral("Quantity of PV AC Cable"), QStringLiteral("e.g. 30"),
                       QStringLiteral("meters"), QStringLiteral("calculationAcCable")));
    return w;
}

QWidget* SurveyCalculationReportView::buildInverter() {
    if (!host_.calculationSurveyData()()) return noData();
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(16);
    h->addWidget(field(host_.inverterType().current(), QStringLiteral("Inverter Type"), QStringLiteral("e.g. SUN-10K-G05"), {},
                       QStringLiteral("calculationInverterType")));
    h->addWidget(field(host_.inverterQty().current(), QStringLiteral("Quantity of Inverter"), QStringLiteral("e.g. 30"),
                       QStringLiteral("pcs"), QStringLiteral("calculationInverterQty")));
    return w;
}

int SurveyCalculationReportView::openPreview(int index) {
    const QStringList urls = attachmentUrls();
    if (index < 0 || index >= urls.size()) return -1;
    selection_->select(index, urls[index]);
    return MediaPreview::open({.heading = QStringLiteral("Calculation"), .urls = urls, .selection = selection_});
}
