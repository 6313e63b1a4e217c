#pragma once
// The catalogue: one button per main category, then one block per sub category of the chosen
// one with its first products (at most 6 cards) and "See More". Rebuilt from the controller.
#include <QPointer>
#include <QScrollArea>

class ProductClientController;
class QVBoxLayout;

class ProductListView : public QScrollArea {
    Q_OBJECT
public:
    explicit ProductListView(ProductClientController* controller, QWidget* parent = nullptr);
    // Cards a sub-category block shows at most.
    static constexpr int kBlockCards = 6;
    static int cardHeightFor(bool largeScreen) { return largeScreen ? 280 : 180; }

protected:
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    void rebuild();
    QWidget* categoryRow();
    QWidget* subCategoryBlock(int index);
    QWidget* outOfStock();
    int gap() const;

    QPointer<ProductClientController> controller_;
    bool rebuilding_ = false;
};
