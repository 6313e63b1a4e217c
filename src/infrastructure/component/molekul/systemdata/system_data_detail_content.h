#pragma once
// The content of a customer reference's detail page: the mode and full-screen buttons over
// either the live cards of the opened project or the period row, the four energy charts (one
// group per period of a range) and the totals sections.
#include <QPointer>
#include <QWidget>

#include <memory>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class SystemdataChartSource;
class SystemdataController;

namespace systemdata::power_detail {
struct PowerDetailResponseModel;
}

class SystemDataDetailContent : public QWidget {
    Q_OBJECT
public:
    explicit SystemDataDetailContent(SystemdataController* controller, QWidget* parent = nullptr);
    ~SystemDataDetailContent() override;

    // The texts of the live cards for a frame, by card key, in card order.
    static QList<QPair<QString, QString>> liveValues(const systemdata::power_detail::PowerDetailResponseModel& frame);

private:
    void showMode();
    void showButtons();
    void showLive();
    void buildCharts();
    void showTotals();

    QPointer<SystemdataController> c_;
    std::unique_ptr<SystemdataChartSource> source_;
    QHBoxLayout* buttons_ = nullptr;
    QWidget* live_ = nullptr;
    QWidget* charts_ = nullptr;
    QVBoxLayout* chartColumn_ = nullptr;
    QWidget* chartBlock_ = nullptr;
    QVBoxLayout* totals_ = nullptr;
    QList<QLabel*> liveLabels_;
};
