#pragma once
// The report test host with the building pages' members as plain fields, the way a bid or
// project controller offers them. Its two loads record themselves in `calls` and fill what a test
// scripted in `nextCalculation` / `nextOthers`.
#include "datalayers/models/crm/building_detail.h"
#include "datalayers/models/crm/calculation_detail.h"
#include "datalayers/models/crm/other_detail.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "presentation/crm/controllers/building_report_host.h"
#include "report_test_host.h"

#include <QPair>

#include <array>

class BuildingReportTestHost : public ReportTestHost, public BuildingReportHost {
public:
    // The record the pages' tickets belong to; a test opens it to leave the building.
    qb::OpenRecord record;
    qb::Rx<crm::building_detail::BuildingDetail> building;
    qb::Rx<QString> category;
    qb::RxList<crm::other_detail::Datum> others;
    qb::Rx<bool> hasCalculation{false};
    qb::Rx<int> roofs{0};
    qb::RxList<TextField> panels;
    qb::RxList<TextField> pieces;
    qb::RxList<TextField> descriptions;
    TextFieldHolder dc;
    TextFieldHolder ac;
    TextFieldHolder inverter;
    TextFieldHolder inverterCount;
    qb::RxList<crm::calculation_detail::Image> images;
    qb::Rx<double> totalWp{0};
    qb::Rx<double> totalPieces{0};
    qb::Rx<bool> editing{true};
    // The five completion values, as a bid or project host holds them outside "Draft" and "Survey".
    qb::Rx<double> outside{100}, inside{100}, electrical{100}, othersDone{100}, calculationDone{100};
    // Renaming, removing and adding subjects: none, as on a bid or project host, unless a test
    // gives them.
    BuildingEdits* edits = nullptr;
    OthersSubjectWrites* subjectWrites = nullptr;
    // The ten picture lists, in the sub-category table's order.
    std::array<qb::RxList<crm::building_detail::Image>, 10> pictures;
    // What the loads fill in.
    QList<crm::other_detail::Datum> nextOthers;
    QList<QPair<QString, QString>> nextRoofs;  // Wp and pieces as the host writes them

    // Roofs of (Wp, pieces) fields; `roofsLength` as given (may exceed the lists).
    void setRoofs(const QList<QPair<QString, QString>>& list, int length = -1) {
        QList<TextField> w, q, d;
        for (int i = 0; i < list.size(); ++i) {
            w << std::make_shared<TextEditingController>(list[i].first);
            q << std::make_shared<TextEditingController>(list[i].second);
            d << std::make_shared<TextEditingController>(QStringLiteral("Atap %1").arg(i + 1));
        }
        panels.assign(w);
        pieces.assign(q);
        descriptions.assign(d);
        roofs = length < 0 ? int(list.size()) : length;
    }

    const qb::RxRead<crm::building_detail::BuildingDetail>& buildingDetail() override { return building; }
    const qb::RxRead<QString>& nameCategorySurvey() override { return category; }
    void chooseCategory(const QString& name) override { category = name; }
    qb::RecordTicket surveyTicket() const override { return record.ticket(); }
    const qb::RxRead<double>& outsideValue() override { return outside; }
    const qb::RxRead<double>& insideValue() override { return inside; }
    const qb::RxRead<double>& electricalValue() override { return electrical; }
    const qb::RxRead<double>& othersValue() override { return othersDone; }
    const qb::RxRead<double>& calculationValue() override { return calculationDone; }
    qb::Rx<QString>& idCreated() override { return userId; }
    BuildingEdits* buildingEdits() override { return edits; }
    OthersSubjectWrites* othersWrites() override { return subjectWrites; }
    const qb::RxRead<QList<crm::building_detail::Image>>& outsideOne() override { return pictures[0]; }
    const qb::RxRead<QList<crm::building_detail::Image>>& outsideTwo() override { return pictures[1]; }
    const qb::RxRead<QList<crm::building_detail::Image>>& outsideThree() override { return pictures[2]; }
    const qb::RxRead<QList<crm::building_detail::Image>>& outsideFour() override { return pictures[3]; }
    const qb::RxRead<QList<crm::building_detail::Image>>& insideOne() override { return pictures[4]; }
    const qb::RxRead<QList<crm::building_detail::Image>>& electricalOne() override { return pictures[5]; }
    const qb::RxRead<QList<crm::building_detail::Image>>& electricalTwo() override { return pictures[6]; }
    const qb::RxRead<QList<crm::building_detail::Image>>& electricalThree() override { return pictures[7]; }
    const qb::RxRead<QList<crm::building_detail::Image>>& electricalFour() override { return pictures[8]; }
    const qb::RxRead<QList<crm::building_detail::Image>>& electricalFive() override { return pictures[9]; }
    QCoro::Task<> downloadAndSaveFiles(QWidget* context, QStringList urls) override {
        return ReportTestHost::downloadAndSaveFiles(context, std::move(urls));
    }
    // A bid or project host: no picture writes.
    SurveyPictureWrites* surveyPictureWrites() override { return nullptr; }
    const qb::RxRead<QList<crm::other_detail::Datum>>& otherBuildingSurvey() override { return others; }
    QCoro::Task<bool> fetchLeadBuildingDetailOther() override {
        calls << QStringLiteral("others");
        others.assign(nextOthers);
        co_return true;
    }
    const qb::RxRead<bool>& calculationSurveyData() override { return hasCalculation; }
    const qb::RxRead<int>& roofsLength() override { return roofs; }
    const qb::RxRead<QList<TextField>>& pvPanel() override { return panels; }
    const qb::RxRead<QList<TextField>>& quantityPv() override { return pieces; }
    const qb::RxRead<QList<TextField>>& descPv() override { return descriptions; }
    TextFieldHolder& dcCable() override { return dc; }
    TextFieldHolder& acCable() override { return ac; }
    TextFieldHolder& inverterType() override { return inverter; }
    TextFieldHolder& inverterQty() override { return inverterCount; }
    const qb::RxRead<QList<crm::calculation_detail::Image>>& pvImage() override { return images; }
    const qb::RxRead<double>& totalPvPanel() override { return totalWp; }
    const qb::RxRead<double>& totalQuantityPv() override { return totalPieces; }
    qb::Rx<bool>& isEdit() override { return editing; }
    QCoro::Task<bool> fetchLeadBuildingDetailCalculation() override {
        calls << QStringLiteral("calculation totals %1 %2").arg(totalWp()).arg(totalPieces());
        hasCalculation = true;
        setRoofs(nextRoofs);
        co_return true;
    }
    void calculateTotal() override {
        calls << QStringLiteral("calculateTotal");
        double w = 0, q = 0;
        const qsizetype n = std::min({qsizetype(roofs()), panels.size(), pieces.size()});
        for (qsizetype i = 0; i < n; ++i) {
            const double pcs = QString(pieces.at(i)->text()).remove(u'.').toDouble();
            w += QString(panels.at(i)->text()).remove(u'.').toDouble() * pcs;
            q += pcs;
        }
        totalWp = w;
        totalPieces = q;
    }
};
