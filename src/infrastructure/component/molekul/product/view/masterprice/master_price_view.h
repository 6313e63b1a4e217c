#pragma once
// The "Master Price" content of the administration: the heading, the search box, and per main
// category its name over a scrolling row of sub-category cards; a spinner while loading.
#include <QPointer>
#include <QWidget>

class MasterPriceController;
class QStackedWidget;
class QVBoxLayout;

namespace product {
struct DataSubCategory;
}

class MasterPriceView : public QWidget {
    Q_OBJECT
public:
    explicit MasterPriceView(QWidget* parent = nullptr);

private:
    void showList();
    static void openItems(const product::DataSubCategory& subCategory);

    QPointer<MasterPriceController> controller_;
    QStackedWidget* body_ = nullptr;
    QVBoxLayout* list_ = nullptr;
};
