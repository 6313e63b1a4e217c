#pragma once
// The "PDF Report" tab of the print page: one card per report the server makes for the open
// record, made again whenever something it reads changes. A tap starts the report and opens
// the print dialog.
#include <QPointer>
#include <QWidget>

class CrmController;
namespace productoverview { class RebuildingBody; }

class PrintReportView : public QWidget {
    Q_OBJECT
public:
    explicit PrintReportView(CrmController& controller, QWidget* parent = nullptr);

    // The current column of cards.
    QWidget* body() const;

    // One report a card asks for: the controller's request by kind (with the building's or
    // connection's id for the single ones), then the dialog titled `title`.
    enum class Request { Print, AllReport, ProjectReport, SurveyReport, SingleSurveyReport };
    static void requestReport(CrmController& controller, Request request, const QString& kind,
                              const QString& title, const QString& itemId = {});

private:
    QWidget* buildBody();

    QPointer<CrmController> c_;
    productoverview::RebuildingBody* body_ = nullptr;
};
